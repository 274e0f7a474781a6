// The PC's codes for its keys, each combination once.
#include "platform/pc_keys.h"

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/cp437.h"

namespace jorp {

namespace {

struct NavigationKey {
  PcKey key;
  int scanCode;
  int withCtrl;
};

constexpr std::array<NavigationKey, 10> kNavigationKeys{{
    {PcKey::home, 71, 119},
    {PcKey::up, 72, 141},
    {PcKey::pageUp, 73, 132},
    {PcKey::left, 75, 115},
    {PcKey::right, 77, 116},
    {PcKey::end, 79, 117},
    {PcKey::down, 80, 145},
    {PcKey::pageDown, 81, 118},
    {PcKey::insert, 82, 146},
    {PcKey::del, 83, 147},
}};

std::optional<Text> navigationKey(const PcKeyPress& press) {
  for (const NavigationKey& entry : kNavigationKeys)
    if (entry.key == press.key) return scanKey(press.ctrl ? entry.withCtrl : entry.scanCode);
  return std::nullopt;
}

// F1..F10 are 59..68, then 84.. with Shift, 94.. with Ctrl, 104.. with Alt; F12 is 134 and
// 136, 138, 140 with those.
std::optional<Text> functionKeyText(const PcKeyPress& press) {
  const int number = static_cast<int>(press.key) - static_cast<int>(PcKey::f1) + 1;
  const int variant = press.alt ? 3 : press.ctrl ? 2 : press.shift ? 1 : 0;
  if (number >= 1 && number <= 10) {
    constexpr std::array<int, 4> kFirst{59, 84, 94, 104};
    return scanKey(kFirst[variant] + number - 1);
  }
  if (number == 12) return scanKey(134 + 2 * variant);
  return std::nullopt;
}

std::optional<Text> controlKey(const PcKeyPress& press) {
  switch (press.key) {
    case PcKey::enter:
      return charKey(press.ctrl ? 10 : 13);
    case PcKey::escape:
      return charKey(27);
    case PcKey::backspace:
      return charKey(press.ctrl ? 127 : 8);
    case PcKey::tab:
      return press.shift ? scanKey(15) : charKey(9);
    default:
      return std::nullopt;
  }
}

// The letter (0 for A .. 25 for Z) of a letter key: by the layout's letter where it has a Latin
// one, else by the key's place.
std::optional<int> letterIndex(const PcKeyPress& press) {
  const char32_t c = press.character;
  if (c >= U'a' && c <= U'z') return static_cast<int>(c - U'a');
  if (c >= U'A' && c <= U'Z') return static_cast<int>(c - U'A');
  if (press.place >= 'a' && press.place <= 'z') return press.place - 'a';
  return std::nullopt;
}

// The PC scan code of the letter key at this place (Q is 16, A is 30, Z is 44).
std::optional<int> letterScanCode(char place) {
  constexpr std::array<std::string_view, 3> kRows{"qwertyuiop", "asdfghjkl", "zxcvbnm"};
  constexpr std::array<int, 3> kFirst{16, 30, 44};
  if (place < 'a' || place > 'z') return std::nullopt;
  for (std::size_t row = 0; row < kRows.size(); ++row) {
    const std::size_t at = kRows[row].find(place);
    if (at != std::string_view::npos) return kFirst[row] + static_cast<int>(at);
  }
  return std::nullopt;
}

// Alt with the top row: 1..9, 0, minus, equals are 120..131.
std::optional<int> digitRowScanCode(char place) {
  if (place >= '1' && place <= '9') return 120 + (place - '1');
  if (place == '0') return 129;
  if (place == '-') return 130;
  if (place == '=') return 131;
  return std::nullopt;
}

}  // namespace

std::optional<Text> pcKeyText(const PcKeyPress& press) {
  if (press.ctrl && (press.key == PcKey::pause || press.key == PcKey::scrollLock))
    return kCtrlBreakKey;
  if (auto text = controlKey(press)) return text;
  if (auto text = navigationKey(press)) return text;
  if (auto text = functionKeyText(press)) return text;
  // Ctrl with Alt (not AltGr, which types characters) is no key of the PC's.
  if (press.ctrl && press.alt) return std::nullopt;
  if (press.ctrl) {
    if (auto letter = letterIndex(press)) return charKey(1 + *letter);
    return std::nullopt;
  }
  if (press.alt) {
    if (auto scanCode = letterScanCode(press.place)) return scanKey(*scanCode);
    if (auto scanCode = digitRowScanCode(press.place)) return scanKey(*scanCode);
  }
  return std::nullopt;
}

std::optional<Text> typedKeyText(char32_t character) {
  const std::optional<std::uint8_t> code = unicodeToCp437(character);
  // Codes below 32 and 127 are the keyboard's control keys (3 is Ctrl+C): a typed picture
  // character must not act as one.
  if (!code || *code < 32 || *code == 127) return std::nullopt;
  return charKey(*code);
}

}  // namespace jorp
