// The idioms scenes are written in, so that a scene reads like its screen: its rows, then its
// choice table. Shared by the shell and the story, which never include each other.
#pragma once

#include <array>
#include <initializer_list>
#include <optional>
#include <string_view>

#include "run.h"

namespace jorp {

// One row of a screen: a fixed text; pieces printed on one line (printText of each piece but the
// last, printLine of the last), so that a name inside a row moves by the console's fit rule; or a
// text joined first and printed with one printLine.
class Row {
 public:
  Row(const char* text) : Row(std::string_view(text)) {}  // NOLINT: rows are written as literals
  Row(std::string_view text) : count_(1) { pieces_[0] = text; }                     // NOLINT
  Row(Text joined) : owned_(std::move(joined)), count_(1) { pieces_[0] = owned_; }  // NOLINT
  Row(std::initializer_list<std::string_view> pieces);
  Row(const Row&) = delete;
  Row& operator=(const Row&) = delete;

  void print(Console& console) const;

 private:
  static constexpr std::size_t kMostPieces = 4;
  Text owned_;
  std::array<std::string_view, kMostPieces> pieces_{};
  std::size_t count_ = 0;
};

// printLine of each row in turn; an empty row is an empty line.
void printLines(Run& run, std::initializer_list<Row> rows);

// A scene's screen: clearScreen, then its rows from the top.
void showScreen(Run& run, std::initializer_list<Row> rows);

// Any key continues, Escape included; the key is discarded.
void keyWait(Run& run);

// A reply screen: its rows, a key-wait, then back to the scene whose prompt led here.
SceneId replyScreen(Run& run, std::initializer_list<Row> rows, SceneId back);

// Waits for the prompt's key and keeps it in lastKey, which the scene then compares.
const Text& choiceKey(Run& run);

// One option of a choice prompt: its key and where it leads. A flag-gated option is offered
// only while its flag holds; otherwise its key counts as any other key.
struct Option {
  std::string_view key;
  SceneId next;
  bool offered = true;
};

// The first offered option whose key equals `key`, in the order given (the screen's order).
std::optional<SceneId> matchOption(const Text& key, std::initializer_list<Option> options);

// What a story prompt does with a key that is neither an option nor Escape.
enum class OtherKey {
  ShowAgain,  // the scene `again` is shown anew from its beginning
  PollAgain,  // nothing is redrawn; the prompt reads the next key
};

// A story choice prompt: the options in order, then Escape (to the main menu), then any other key.
SceneId choicePrompt(Run& run, std::initializer_list<Option> options, SceneId again,
                     OtherKey otherKey = OtherKey::ShowAgain);

// The one-character text of Escape.
inline const Text kEscape(1, '\x1b');

// The fake loading screen that opens every village arrival: the village picture, the entering
// text and "please wait" below it, and a silent foreground pause of a little over six seconds.
void loadingGag(Run& run, std::string_view enteringText);

}  // namespace jorp
