// SDL's keys named as the PC's (pc_keys.h holds their codes): keycodes, the keypad without Num
// Lock, the places of the letter and digit keys, and the window's own keys; typed text decoded
// from UTF-8.
#include "platform/sdl/key_mapping.h"

#include <array>
#include <optional>

#include "platform/pc_keys.h"

namespace jorp {

namespace {

KeyDown gameKey(Text text) {
  return {KeyAction::key, std::move(text)};
}

template <typename Key>
struct Named {
  Key key;
  PcKey pcKey;
};

template <typename Key, std::size_t N>
PcKey lookUp(const std::array<Named<Key>, N>& table, Key key) {
  for (const Named<Key>& entry : table)
    if (entry.key == key) return entry.pcKey;
  return PcKey::other;
}

constexpr std::array<Named<SDL_Keycode>, 17> kKeys{{
    {SDLK_RETURN, PcKey::enter},
    {SDLK_KP_ENTER, PcKey::enter},
    {SDLK_ESCAPE, PcKey::escape},
    {SDLK_BACKSPACE, PcKey::backspace},
    {SDLK_TAB, PcKey::tab},
    {SDLK_HOME, PcKey::home},
    {SDLK_UP, PcKey::up},
    {SDLK_PAGEUP, PcKey::pageUp},
    {SDLK_LEFT, PcKey::left},
    {SDLK_RIGHT, PcKey::right},
    {SDLK_END, PcKey::end},
    {SDLK_DOWN, PcKey::down},
    {SDLK_PAGEDOWN, PcKey::pageDown},
    {SDLK_INSERT, PcKey::insert},
    {SDLK_DELETE, PcKey::del},
    {SDLK_PAUSE, PcKey::pause},
    {SDLK_SCROLLLOCK, PcKey::scrollLock},
}};

// The numeric keypad with Num Lock off is the second set of navigation keys.
constexpr std::array<Named<SDL_Scancode>, 10> kKeypadNavigation{{
    {SDL_SCANCODE_KP_7, PcKey::home},
    {SDL_SCANCODE_KP_8, PcKey::up},
    {SDL_SCANCODE_KP_9, PcKey::pageUp},
    {SDL_SCANCODE_KP_4, PcKey::left},
    {SDL_SCANCODE_KP_6, PcKey::right},
    {SDL_SCANCODE_KP_1, PcKey::end},
    {SDL_SCANCODE_KP_2, PcKey::down},
    {SDL_SCANCODE_KP_3, PcKey::pageDown},
    {SDL_SCANCODE_KP_0, PcKey::insert},
    {SDL_SCANCODE_KP_PERIOD, PcKey::del},
}};

PcKey pcKey(SDL_Keycode key, SDL_Scancode scancode, Uint16 modifiers) {
  if ((modifiers & KMOD_NUM) == 0) {
    if (const PcKey keypad = lookUp(kKeypadNavigation, scancode); keypad != PcKey::other)
      return keypad;
  }
  if (key >= SDLK_F1 && key <= SDLK_F12) return functionKey(1 + static_cast<int>(key - SDLK_F1));
  return lookUp(kKeys, key);
}

// The key's place as the US layout's character there.
char place(SDL_Scancode scancode) {
  if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
    return static_cast<char>('a' + (scancode - SDL_SCANCODE_A));
  if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9)
    return static_cast<char>('1' + (scancode - SDL_SCANCODE_1));
  if (scancode == SDL_SCANCODE_0) return '0';
  if (scancode == SDL_SCANCODE_MINUS) return '-';
  if (scancode == SDL_SCANCODE_EQUALS) return '=';
  return 0;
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

// Ctrl or the left Alt held, without AltGr (the right Alt, or Ctrl with it as some systems
// report AltGr), which types characters of its own.
bool isCombination(Uint16 modifiers) {
  if ((modifiers & (KMOD_RALT | KMOD_MODE)) != 0) return false;
  return (modifiers & (KMOD_CTRL | KMOD_LALT)) != 0;
}

}  // namespace

KeyDown mapKeyDown(SDL_Keycode key, SDL_Scancode scancode, Uint16 modifiers) {
  if (isFullScreenToggle(key, modifiers)) return {KeyAction::toggleFullScreen, {}};
  PcKeyPress press;
  press.key = pcKey(key, scancode, modifiers);
  // A letter key's keycode is its layout's letter.
  if ((key & SDLK_SCANCODE_MASK) == 0) press.character = static_cast<char32_t>(key);
  press.place = place(scancode);
  press.shift = (modifiers & KMOD_SHIFT) != 0;
  press.ctrl = (modifiers & KMOD_CTRL) != 0;
  press.alt = (modifiers & KMOD_LALT) != 0;
  if (auto text = pcKeyText(press)) return gameKey(*text);
  return {};
}

std::vector<Text> mapTextInput(std::string_view utf8) {
  std::vector<Text> keys;
  std::size_t at = 0;
  while (at < utf8.size()) {
    std::optional<char32_t> character = nextCharacter(utf8, at);
    if (!character) continue;
    if (std::optional<Text> key = typedKeyText(*character)) keys.push_back(std::move(*key));
  }
  return keys;
}

KeyDown KeyTranslator::keyDown(SDL_Keycode key, SDL_Scancode scancode, Uint16 modifiers,
                               KeyPress press) {
  KeyDown result = mapKeyDown(key, scancode, modifiers);
  echo_ = result.action == KeyAction::key && typesCharacter(key) ? key : SDLK_UNKNOWN;
  // A combination the PC gives no key for is no key: the text the system types for it is
  // dropped too.
  dropText_ = result.action == KeyAction::none && isCombination(modifiers);
  if (result.action == KeyAction::none) pendingTextPress_ = press;
  return result;
}

std::vector<Text> KeyTranslator::textInput(std::string_view utf8) {
  textPress_ = pendingTextPress_;
  pendingTextPress_ = KeyPress::first;
  const SDL_Keycode echo = echo_;
  echo_ = SDLK_UNKNOWN;
  const bool drop = dropText_;
  dropText_ = false;
  if (drop) return {};
  if (echo != SDLK_UNKNOWN) {
    std::size_t at = 0;
    std::optional<char32_t> character = nextCharacter(utf8, at);
    if (character && at == utf8.size() && sameLetter(echo, *character)) return {};
  }
  return mapTextInput(utf8);
}

}  // namespace jorp
