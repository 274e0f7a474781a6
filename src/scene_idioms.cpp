/*
 * Prints screens and turns key presses into the next scene. Rows reach the console in order, the
 * last piece of each ending its line. A choice prompt reads a key into lastKey, tries the offered
 * options, then Escape, and either returns a scene or reads again.
 */
#include "scene_idioms.h"

namespace jorp {

// Pieces past the fourth are dropped silently, and the views are not copied, so their text must
// outlive the row.
Row::Row(std::initializer_list<std::string_view> pieces) {
  for (std::string_view piece : pieces)
    if (count_ < kMostPieces) pieces_[count_++] = piece;
}

void Row::print(Console& console) const {
  if (count_ == 0) return console.printLine("");
  for (std::size_t i = 0; i + 1 < count_; ++i) console.printText(pieces_[i]);
  console.printLine(pieces_[count_ - 1]);
}

void printLines(Run& run, std::initializer_list<Row> rows) {
  for (const Row& row : rows) row.print(run.io.console);
}

void showScreen(Run& run, std::initializer_list<Row> rows) {
  run.io.console.clearScreen();
  printLines(run, rows);
}

void keyWait(Run& run) {
  run.io.keyboard.waitAnyKey();
}

SceneId replyScreen(Run& run, std::initializer_list<Row> rows, SceneId back) {
  showScreen(run, rows);
  keyWait(run);
  return back;
}

const Text& choiceKey(Run& run) {
  run.vars.lastKey = run.io.keyboard.waitKey();
  return run.vars.lastKey;
}

std::optional<SceneId> matchOption(const Text& key, std::initializer_list<Option> options) {
  for (const Option& option : options)
    if (option.offered && key == option.key) return option.next;
  return std::nullopt;
}

SceneId choicePrompt(Run& run, std::initializer_list<Option> options, SceneId again,
                     OtherKey otherKey) {
  for (;;) {
    const Text& key = choiceKey(run);
    // Options are tried before Escape, so one keyed to Escape would win here.
    if (std::optional<SceneId> next = matchOption(key, options)) return *next;
    if (key == kEscape) return SceneId::MainMenu;
    if (otherKey == OtherKey::ShowAgain) return again;
  }
}

void loadingGag(Run& run, std::string_view enteringText) {
  Console& console = run.io.console;
  console.clearScreen();
  // Nineteen empty lines after the clear put the entering text on row 20, beneath the picture.
  for (int row = 1; row <= 19; ++row) console.printLine("");
  console.printLine(enteringText);
  console.printLine("       please wait while loading");
  run.io.drawing.drawString(run.assets.pictureVillage);
  run.io.sound.playMusic(run.assets.pauseLoading);
}

}  // namespace jorp
