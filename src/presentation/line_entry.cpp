// Line entry: the player types and edits one line of at most 255 characters. The line is shown
// from where the cursor stood when entry began, wrapping and scrolling like printed text, with
// an inverted cell as cursor (the lower half only while inserting).
#include <algorithm>
#include <cctype>

#include "platform/pc_keys.h"
#include "presentation/failure.h"
#include "presentation/keyboard.h"

namespace jorp {

namespace {

constexpr std::size_t kMaxLength = 255;

// The editing keys' texts.
Text keyText(PcKey key, bool ctrl = false) {
  return *pcKeyText({.key = key, .ctrl = ctrl});
}
const Text kUp = keyText(PcKey::up), kDown = keyText(PcKey::down);
const Text kLeft = keyText(PcKey::left), kRight = keyText(PcKey::right);
const Text kHome = keyText(PcKey::home), kEnd = keyText(PcKey::end);
const Text kInsert = keyText(PcKey::insert), kDelete = keyText(PcKey::del);
const Text kCtrlLeft = keyText(PcKey::left, true), kCtrlRight = keyText(PcKey::right, true);
const Text kCtrlEnd = keyText(PcKey::end, true);
const Text kEnter = keyText(PcKey::enter), kEscape = keyText(PcKey::escape);
const Text kBackspace = keyText(PcKey::backspace), kTab = keyText(PcKey::tab);
const Text kCtrlC = *pcKeyText({.character = U'c', .ctrl = true});

// Digits and every letter of code page 437, accented (é 130, ë 137, É 144), Greek and ß alike, so
// that Ctrl+Left and Ctrl+Right stop at the start of "Renée", not in its middle.
bool isWordCharacter(char c) {
  const auto code = static_cast<unsigned char>(c);
  if (code < 128) return std::isalnum(code) != 0;
  return (code >= 128 && code <= 154) || (code >= 160 && code <= 167) ||
         (code >= 224 && code <= 235) || code == 237 || code == 238;
}

class LineEntry {
 public:
  explicit LineEntry(Console& console) : console_(console) {
    if (console_.column() > columns()) console_.newLine();
    startRow_ = console_.row();
    startColumn_ = console_.column();
    showCursor();
  }

  const Text& line() const { return line_; }
  std::size_t position() const { return position_; }

  // Applies one key; false when the key asks for the bell.
  bool apply(const Text& key);

  // Hides the cursor and leaves the console at the start of the row after the line.
  void finish() {
    hideCursor();
    const int end = startColumn_ - 1 + static_cast<int>(line_.size());
    if (!line_.empty() && end % columns() == 0)
      console_.moveCursor(startRow_ + end / columns() - 1, columns() + 1);
    else
      console_.moveCursor(startRow_ + end / columns(), end % columns() + 1);
    console_.newLine();
  }

 private:
  int columns() const { return console_.mode().columns; }

  // The screen cell of position i of the line, scrolling the viewport until it is on screen.
  std::pair<int, int> cellOf(std::size_t i) {
    const int offset = startColumn_ - 1 + static_cast<int>(i);
    while (startRow_ + offset / columns() > console_.viewportLastRow()) {
      console_.scrollViewport();
      --startRow_;
    }
    return {startRow_ + offset / columns(), offset % columns() + 1};
  }

  void showCursor() {
    auto [row, column] = cellOf(position_);
    console_.invertCell(row, column, insert_);
  }
  void hideCursor() { showCursor(); }  // exclusive-or undoes itself

  // Replaces the line, redrawing from the first changed character and blanking what it lost.
  void change(Text next, std::size_t firstChanged, std::size_t nextPosition) {
    hideCursor();
    const std::size_t oldLength = line_.size();
    line_ = std::move(next);
    for (std::size_t i = firstChanged; i < std::max(oldLength, line_.size()); ++i) {
      auto [row, column] = cellOf(i);
      console_.drawCharacter(row, column, i < line_.size() ? line_[i] : ' ');
    }
    position_ = nextPosition;
    showCursor();
  }

  void move(std::size_t nextPosition) {
    hideCursor();
    position_ = nextPosition;
    showCursor();
  }

  bool type(char c);
  std::size_t previousWordStart() const;
  std::size_t nextWordStart() const;

  Console& console_;
  Text line_;
  std::size_t position_ = 0;
  bool insert_ = false;
  int startRow_ = 1;
  int startColumn_ = 1;
};

bool LineEntry::type(char c) {
  Text next = line_;
  if (insert_ || position_ == line_.size()) {
    if (line_.size() >= kMaxLength) return false;
    next.insert(position_, 1, c);
  } else {
    next[position_] = c;
  }
  change(std::move(next), position_, position_ + 1);
  return true;
}

std::size_t LineEntry::previousWordStart() const {
  std::size_t i = position_;
  while (i > 0 && !isWordCharacter(line_[i - 1])) --i;
  while (i > 0 && isWordCharacter(line_[i - 1])) --i;
  return i;
}

std::size_t LineEntry::nextWordStart() const {
  std::size_t i = position_;
  while (i < line_.size() && isWordCharacter(line_[i])) ++i;
  while (i < line_.size() && !isWordCharacter(line_[i])) ++i;
  return i;
}

bool LineEntry::apply(const Text& key) {
  if (key.size() == 1 && static_cast<unsigned char>(key[0]) >= 32) return type(key[0]);
  if (key == kBackspace) {
    if (line_.empty()) return true;
    const std::size_t at = position_ > 0 ? position_ - 1 : 0;
    if (at >= line_.size()) return true;
    change(Text(line_).erase(at, 1), at, at);
  } else if (key == kDelete) {
    if (position_ < line_.size()) change(Text(line_).erase(position_, 1), position_, position_);
  } else if (key == kLeft) {
    if (position_ > 0) move(position_ - 1);
  } else if (key == kRight) {
    if (position_ < line_.size())
      move(position_ + 1);
    else
      return type(' ');
  } else if (key == kHome) {
    move(0);
  } else if (key == kEnd) {
    move(line_.size());
  } else if (key == kCtrlLeft) {
    move(previousWordStart());
  } else if (key == kCtrlRight) {
    move(nextWordStart());
  } else if (key == kCtrlEnd) {
    change(line_.substr(0, position_), position_, position_);
  } else if (key == kEscape) {
    change(Text{}, 0, 0);
  } else if (key == kInsert) {
    hideCursor();
    insert_ = !insert_;
    showCursor();
  } else if (key == kTab) {
    do {
      if (!type(' ')) return false;
    } while (position_ % 8 != 0);
  } else if (key == kUp || key == kDown) {
    return false;
  }
  return true;  // other keys have no effect here
}

}  // namespace

Text Keyboard::readLine() {
  // The platform hears that a line is being typed, and that it is over however it ends.
  struct Typing {
    Platform& platform;
    explicit Typing(Platform& p) : platform(p) { platform.typingLine(true); }
    ~Typing() { platform.typingLine(false); }
    Typing(const Typing&) = delete;
    Typing& operator=(const Typing&) = delete;
  } typing(platform_);
  LineEntry entry(console_);
  platform_.typedLine(entry.line(), entry.position());
  for (;;) {
    const Text key = nextKey(false);
    if (key == kEnter) break;
    if (key == kCtrlC || key == kCtrlBreakKey) {
      entry.finish();
      discardWaitingKeys();
      throw PresentationFailure{"*Break*", ""};
    }
    if (!entry.apply(key)) sound_.bell();
    platform_.typedLine(entry.line(), entry.position());
  }
  entry.finish();
  return entry.line();
}

}  // namespace jorp
