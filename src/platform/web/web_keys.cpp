// The browser's keys named as the PC's (pc_keys.h holds their codes): key names, the function
// keys, and the places of the letter and digit keys. The numeric keypad needs nothing of its
// own: without Num Lock the browser already names its keys Home, ArrowUp and so on.
#include "platform/web/web_keys.h"

#include <array>

#include "platform/pc_keys.h"

namespace jorp {

namespace {

struct NamedKey {
  std::string_view name;
  PcKey key;
};

constexpr std::array<NamedKey, 14> kNamedKeys{{
    {"Enter", PcKey::enter},
    {"Escape", PcKey::escape},
    {"Backspace", PcKey::backspace},
    {"Tab", PcKey::tab},
    {"Home", PcKey::home},
    {"ArrowUp", PcKey::up},
    {"PageUp", PcKey::pageUp},
    {"ArrowLeft", PcKey::left},
    {"ArrowRight", PcKey::right},
    {"End", PcKey::end},
    {"ArrowDown", PcKey::down},
    {"PageDown", PcKey::pageDown},
    {"Insert", PcKey::insert},
    {"Delete", PcKey::del},
}};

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

// Pause and Scroll Lock by the key's place: the browser names Ctrl+Pause "Cancel".
PcKey pcKey(const WebKeyEvent& event) {
  if (event.code == "Pause") return PcKey::pause;
  if (event.code == "ScrollLock") return PcKey::scrollLock;
  for (const NamedKey& entry : kNamedKeys)
    if (entry.name == event.name) return entry.key;
  if (const std::optional<int> number = functionKeyNumber(event.name)) return functionKey(*number);
  return PcKey::other;
}

// The key's place ("KeyQ", "Digit1", "Minus") as the US layout's character there.
char place(std::string_view code) {
  if (code.size() == 4 && code.substr(0, 3) == "Key" && code[3] >= 'A' && code[3] <= 'Z')
    return static_cast<char>(code[3] - 'A' + 'a');
  if (code.size() == 6 && code.substr(0, 5) == "Digit" && code[5] >= '0' && code[5] <= '9')
    return code[5];
  if (code == "Minus") return '-';
  if (code == "Equal") return '=';
  return 0;
}

}  // namespace

std::optional<Text> webKeyText(const WebKeyEvent& event) {
  const PcKeyPress press{pcKey(event), event.character, place(event.code),
                         event.shift,  event.ctrl,      event.alt};
  if (auto text = pcKeyText(press)) return text;
  // With Ctrl or Alt a key types nothing: the combinations the PC has are above.
  if (event.ctrl || event.alt || event.character == 0) return std::nullopt;
  return typedKeyText(event.character);
}

}  // namespace jorp
