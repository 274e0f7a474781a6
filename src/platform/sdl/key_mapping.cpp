// The PC keyboard's codes for SDL's keys: control characters for Enter, Escape, Backspace, Tab
// and Ctrl with a letter; code 0 plus the scan code for the keys without a character (with the
// PC's own codes for their Shift, Ctrl and Alt combinations); code page 437 for typed text.
#include "platform/sdl/key_mapping.h"

#include <array>
#include <optional>

#include "presentation/cp437.h"

namespace jorp {

namespace {

KeyDown gameKey(Text text) {
  return {KeyAction::key, std::move(text)};
}

struct NavigationKey {
  SDL_Keycode key;
  int scanCode;
  int withCtrl;
};

constexpr std::array<NavigationKey, 10> kNavigationKeys{{
    {SDLK_HOME, 71, 119},
    {SDLK_UP, 72, 141},
    {SDLK_PAGEUP, 73, 132},
    {SDLK_LEFT, 75, 115},
    {SDLK_RIGHT, 77, 116},
    {SDLK_END, 79, 117},
    {SDLK_DOWN, 80, 145},
    {SDLK_PAGEDOWN, 81, 118},
    {SDLK_INSERT, 82, 146},
    {SDLK_DELETE, 83, 147},
}};

// The numeric keypad with Num Lock off is the second set of navigation keys.
SDL_Keycode keypadNavigation(SDL_Scancode scancode) {
  switch (scancode) {
    case SDL_SCANCODE_KP_7:
      return SDLK_HOME;
    case SDL_SCANCODE_KP_8:
      return SDLK_UP;
    case SDL_SCANCODE_KP_9:
      return SDLK_PAGEUP;
    case SDL_SCANCODE_KP_4:
      return SDLK_LEFT;
    case SDL_SCANCODE_KP_6:
      return SDLK_RIGHT;
    case SDL_SCANCODE_KP_1:
      return SDLK_END;
    case SDL_SCANCODE_KP_2:
      return SDLK_DOWN;
    case SDL_SCANCODE_KP_3:
      return SDLK_PAGEDOWN;
    case SDL_SCANCODE_KP_0:
      return SDLK_INSERT;
    case SDL_SCANCODE_KP_PERIOD:
      return SDLK_DELETE;
    default:
      return SDLK_UNKNOWN;
  }
}

std::optional<Text> navigationKey(SDL_Keycode key, bool ctrl) {
  for (const NavigationKey& entry : kNavigationKeys)
    if (entry.key == key) return scanKey(ctrl ? entry.withCtrl : entry.scanCode);
  return std::nullopt;
}

// F1..F10 are 59..68, then 84.. with Shift, 94.. with Ctrl, 104.. with Alt; F12 is 134 and
// 136, 138, 140 with those. (F11 toggles full screen.)
std::optional<Text> functionKey(SDL_Keycode key, bool shift, bool ctrl, bool alt) {
  const int variant = alt ? 3 : ctrl ? 2 : shift ? 1 : 0;
  if (key >= SDLK_F1 && key <= SDLK_F10) {
    constexpr std::array<int, 4> kFirst{59, 84, 94, 104};
    return scanKey(kFirst[variant] + static_cast<int>(key - SDLK_F1));
  }
  if (key == SDLK_F12) return scanKey(134 + 2 * variant);
  return std::nullopt;
}

// The letter (0 for A .. 25 for Z) of a letter key: by the layout's letter where it has a Latin
// one, else by the key's place.
std::optional<int> letterIndex(SDL_Keycode key, SDL_Scancode scancode) {
  if (key >= SDLK_a && key <= SDLK_z) return static_cast<int>(key - SDLK_a);
  if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
    return static_cast<int>(scancode - SDL_SCANCODE_A);
  return std::nullopt;
}

// The PC scan code of the letter key at this place (Q is 16, A is 30, Z is 44).
std::optional<int> letterScanCode(SDL_Scancode scancode) {
  constexpr std::array<std::string_view, 3> kRows{"qwertyuiop", "asdfghjkl", "zxcvbnm"};
  constexpr std::array<int, 3> kFirst{16, 30, 44};
  if (scancode < SDL_SCANCODE_A || scancode > SDL_SCANCODE_Z) return std::nullopt;
  const char letter = static_cast<char>('a' + (scancode - SDL_SCANCODE_A));
  for (std::size_t row = 0; row < kRows.size(); ++row) {
    const std::size_t place = kRows[row].find(letter);
    if (place != std::string_view::npos) return kFirst[row] + static_cast<int>(place);
  }
  return std::nullopt;
}

// Alt with the top row: 1..9, 0, minus, equals are 120..131.
std::optional<int> digitRowScanCode(SDL_Scancode scancode) {
  if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_0)
    return 120 + static_cast<int>(scancode - SDL_SCANCODE_1);
  if (scancode == SDL_SCANCODE_MINUS) return 130;
  if (scancode == SDL_SCANCODE_EQUALS) return 131;
  return std::nullopt;
}

std::optional<Text> controlKey(SDL_Keycode key, bool shift, bool ctrl) {
  switch (key) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return charKey(ctrl ? 10 : 13);
    case SDLK_ESCAPE:
      return charKey(27);
    case SDLK_BACKSPACE:
      return charKey(ctrl ? 127 : 8);
    case SDLK_TAB:
      return shift ? scanKey(15) : charKey(9);
    default:
      return std::nullopt;
  }
}

bool isBreak(SDL_Keycode key, bool ctrl) {
  return ctrl && (key == SDLK_PAUSE || key == SDLK_SCROLLLOCK);
}

bool isFullScreenToggle(SDL_Keycode key, Uint16 modifiers) {
  const bool isEnter = key == SDLK_RETURN || key == SDLK_KP_ENTER;
  return key == SDLK_F11 || (isEnter && (modifiers & KMOD_ALT) != 0);
}

// Decodes one UTF-8 character at `at`, moving past it; nullopt (and one byte on) if malformed.
std::optional<char32_t> nextCharacter(std::string_view utf8, std::size_t& at) {
  const auto lead = static_cast<unsigned char>(utf8[at++]);
  if (lead < 0x80) return lead;
  int more = 0;
  char32_t character = 0;
  if ((lead & 0xE0) == 0xC0) {
    more = 1;
    character = lead & 0x1Fu;
  } else if ((lead & 0xF0) == 0xE0) {
    more = 2;
    character = lead & 0x0Fu;
  } else if ((lead & 0xF8) == 0xF0) {
    more = 3;
    character = lead & 0x07u;
  } else {
    return std::nullopt;
  }
  const std::size_t start = at;
  for (int i = 0; i < more; ++i) {
    if (at >= utf8.size()) return std::nullopt;
    const auto next = static_cast<unsigned char>(utf8[at]);
    if ((next & 0xC0) != 0x80) return std::nullopt;
    character = (character << 6) | (next & 0x3Fu);
    ++at;
  }
  const char32_t smallest = more == 1 ? 0x80 : more == 2 ? 0x800 : 0x10000;
  if (character < smallest || character > 0x10FFFF) {
    at = start;
    return std::nullopt;
  }
  return character;
}

bool sameLetter(SDL_Keycode key, char32_t character) {
  auto lower = [](char32_t c) { return c >= U'A' && c <= U'Z' ? c - U'A' + U'a' : c; };
  return lower(static_cast<char32_t>(key)) == lower(character);
}

// A key whose keycode is a printable character: the system may type it as text too.
bool typesCharacter(SDL_Keycode key) {
  return key >= 32 && key != SDLK_DELETE && (key & SDLK_SCANCODE_MASK) == 0;
}

}  // namespace

KeyDown mapKeyDown(SDL_Keycode key, SDL_Scancode scancode, Uint16 modifiers) {
  const bool shift = (modifiers & KMOD_SHIFT) != 0;
  const bool ctrl = (modifiers & KMOD_CTRL) != 0;
  const bool alt = (modifiers & KMOD_LALT) != 0;

  if (isFullScreenToggle(key, modifiers)) return {KeyAction::toggleFullScreen, {}};
  if (isBreak(key, ctrl)) return gameKey(kCtrlBreakKey);
  if (auto text = controlKey(key, shift, ctrl)) return gameKey(*text);
  if ((modifiers & KMOD_NUM) == 0 && keypadNavigation(scancode) != SDLK_UNKNOWN)
    key = keypadNavigation(scancode);
  if (auto text = navigationKey(key, ctrl)) return gameKey(*text);
  if (auto text = functionKey(key, shift, ctrl, alt)) return gameKey(*text);

  if (ctrl && !alt) {
    if (auto letter = letterIndex(key, scancode)) return gameKey(charKey(1 + *letter));
  }
  if (alt && !ctrl) {
    if (auto scanCode = letterScanCode(scancode)) return gameKey(scanKey(*scanCode));
    if (auto scanCode = digitRowScanCode(scancode)) return gameKey(scanKey(*scanCode));
  }
  return {};
}

std::vector<Text> mapTextInput(std::string_view utf8) {
  std::vector<Text> keys;
  std::size_t at = 0;
  while (at < utf8.size()) {
    std::optional<char32_t> character = nextCharacter(utf8, at);
    if (!character) continue;
    std::optional<std::uint8_t> code = unicodeToCp437(*character);
    // Codes below 32 and 127 are the keyboard's control keys (3 is Ctrl+C): a typed picture
    // character must not act as one.
    if (!code || *code < 32 || *code == 127) continue;
    keys.push_back(charKey(*code));
  }
  return keys;
}

KeyDown KeyTranslator::keyDown(SDL_Keycode key, SDL_Scancode scancode, Uint16 modifiers,
                               KeyPress press) {
  KeyDown result = mapKeyDown(key, scancode, modifiers);
  echo_ = result.action == KeyAction::key && typesCharacter(key) ? key : SDLK_UNKNOWN;
  if (result.action == KeyAction::none) pendingTextPress_ = press;
  return result;
}

std::vector<Text> KeyTranslator::textInput(std::string_view utf8) {
  textPress_ = pendingTextPress_;
  pendingTextPress_ = KeyPress::first;
  const SDL_Keycode echo = echo_;
  echo_ = SDLK_UNKNOWN;
  if (echo != SDLK_UNKNOWN) {
    std::size_t at = 0;
    std::optional<char32_t> character = nextCharacter(utf8, at);
    if (character && at == utf8.size() && sameLetter(echo, *character)) return {};
  }
  return mapTextInput(utf8);
}

}  // namespace jorp
