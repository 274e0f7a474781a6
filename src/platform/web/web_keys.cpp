// The PC keyboard's codes for the browser's keys: control characters for Enter, Escape,
// Backspace, Tab and Ctrl with a letter; code 0 plus the scan code for the keys without a
// character (with the PC's own codes for their Shift, Ctrl and Alt combinations); code page 437
// for typed characters. The numeric keypad needs nothing of its own: without Num Lock the browser
// already names its keys Home, ArrowUp and so on.
#include "platform/web/web_keys.h"

#include <array>
#include <cstdint>

#include "presentation/cp437.h"

namespace jorp {

namespace {

struct NavigationKey {
  std::string_view name;
  int scanCode;
  int withCtrl;
};

constexpr std::array<NavigationKey, 10> kNavigationKeys{{
    {"Home", 71, 119},
    {"ArrowUp", 72, 141},
    {"PageUp", 73, 132},
    {"ArrowLeft", 75, 115},
    {"ArrowRight", 77, 116},
    {"End", 79, 117},
    {"ArrowDown", 80, 145},
    {"PageDown", 81, 118},
    {"Insert", 82, 146},
    {"Delete", 83, 147},
}};

std::optional<Text> navigationKey(std::string_view name, bool ctrl) {
  for (const NavigationKey& entry : kNavigationKeys)
    if (entry.name == name) return scanKey(ctrl ? entry.withCtrl : entry.scanCode);
  return std::nullopt;
}

// "F1" .. "F12" as 1 .. 12.
std::optional<int> functionKeyNumber(std::string_view name) {
  if (name.size() < 2 || name.size() > 3 || name[0] != 'F') return std::nullopt;
  int number = 0;
  for (char digit : name.substr(1)) {
    if (digit < '0' || digit > '9') return std::nullopt;
    number = number * 10 + (digit - '0');
  }
  if (number < 1 || number > 12) return std::nullopt;
  return number;
}

// F1..F10 are 59..68, then 84.. with Shift, 94.. with Ctrl, 104.. with Alt; F12 is 134 and
// 136, 138, 140 with those. (F11 is the page's full-screen key.)
std::optional<Text> functionKey(std::string_view name, bool shift, bool ctrl, bool alt) {
  const std::optional<int> number = functionKeyNumber(name);
  if (!number) return std::nullopt;
  const int variant = alt ? 3 : ctrl ? 2 : shift ? 1 : 0;
  if (*number <= 10) {
    constexpr std::array<int, 4> kFirst{59, 84, 94, 104};
    return scanKey(kFirst[variant] + *number - 1);
  }
  if (*number == 12) return scanKey(134 + 2 * variant);
  return std::nullopt;
}

// The letter (0 for A .. 25 for Z) of a key with a Latin letter, else of the letter key at its
// place ("KeyA" .. "KeyZ").
std::optional<int> letterIndex(char32_t character, std::string_view code) {
  if (character >= U'a' && character <= U'z') return static_cast<int>(character - U'a');
  if (character >= U'A' && character <= U'Z') return static_cast<int>(character - U'A');
  if (code.size() == 4 && code.substr(0, 3) == "Key" && code[3] >= 'A' && code[3] <= 'Z')
    return code[3] - 'A';
  return std::nullopt;
}

// The PC scan code of the letter key at this place (Q is 16, A is 30, Z is 44).
std::optional<int> letterScanCode(std::string_view code) {
  constexpr std::array<std::string_view, 3> kRows{"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
  constexpr std::array<int, 3> kFirst{16, 30, 44};
  if (code.size() != 4 || code.substr(0, 3) != "Key") return std::nullopt;
  for (std::size_t row = 0; row < kRows.size(); ++row) {
    const std::size_t place = kRows[row].find(code[3]);
    if (place != std::string_view::npos) return kFirst[row] + static_cast<int>(place);
  }
  return std::nullopt;
}

// Alt with the top row: 1..9, 0, minus, equals are 120..131.
std::optional<int> digitRowScanCode(std::string_view code) {
  if (code.size() == 6 && code.substr(0, 5) == "Digit" && code[5] >= '0' && code[5] <= '9')
    return code[5] == '0' ? 129 : 120 + (code[5] - '1');
  if (code == "Minus") return 130;
  if (code == "Equal") return 131;
  return std::nullopt;
}

std::optional<Text> controlKey(std::string_view name, bool shift, bool ctrl) {
  if (name == "Enter") return charKey(ctrl ? 10 : 13);
  if (name == "Escape") return charKey(27);
  if (name == "Backspace") return charKey(ctrl ? 127 : 8);
  if (name == "Tab") return shift ? scanKey(15) : charKey(9);
  return std::nullopt;
}

// Ctrl with Pause or Scroll Lock, by the key's place: the browser names Ctrl+Pause "Cancel".
bool isBreak(const WebKeyEvent& event) {
  return event.ctrl && (event.code == "Pause" || event.code == "ScrollLock");
}

std::optional<Text> characterKey(char32_t character) {
  const std::optional<std::uint8_t> code = unicodeToCp437(character);
  // Codes below 32 and 127 are the keyboard's control keys (3 is Ctrl+C): a typed picture
  // character must not act as one.
  if (!code || *code < 32 || *code == 127) return std::nullopt;
  return charKey(*code);
}

}  // namespace

std::optional<Text> webKeyText(const WebKeyEvent& event) {
  if (isBreak(event)) return kCtrlBreakKey;
  if (auto text = controlKey(event.name, event.shift, event.ctrl)) return text;
  if (auto text = navigationKey(event.name, event.ctrl)) return text;
  if (auto text = functionKey(event.name, event.shift, event.ctrl, event.alt)) return text;
  // Ctrl with Alt (not AltGr, which the page has taken out) is no key of the PC's.
  if (event.ctrl && event.alt) return std::nullopt;
  if (event.ctrl) {
    if (auto letter = letterIndex(event.character, event.code)) return charKey(1 + *letter);
    return std::nullopt;
  }
  if (event.alt) {
    if (auto scanCode = letterScanCode(event.code)) return scanKey(*scanCode);
    if (auto scanCode = digitRowScanCode(event.code)) return scanKey(*scanCode);
    return std::nullopt;
  }
  if (event.character != 0) return characterKey(event.character);
  return std::nullopt;
}

}  // namespace jorp
