// Polling and waiting for keys. Waiting sleeps on the platform's event wait; the screen is
// presented before every sleep so the player sees what the game is waiting on.
#include "presentation/keyboard.h"

namespace jorp {

Keyboard::Keyboard(Platform& platform, Console& console, Sound& sound)
    : platform_(platform), console_(console), sound_(sound) {}

std::optional<Text> Keyboard::takeKey(bool dropCtrlBreak) {
  console_.display().presentIfDue();
  for (;;) {
    std::optional<Text> key = platform_.takeKey();
    if (key) platform_.keyTaken(console_.display().text().view());
    if (!key || !dropCtrlBreak || *key != kCtrlBreakKey) return key;
  }
}

Text Keyboard::nextKey(bool dropCtrlBreak) {
  for (;;) {
    if (std::optional<Text> key = takeKey(dropCtrlBreak)) return *key;
    console_.display().presentNow();
    platform_.waitForEvent(kForever);
  }
}

Text Keyboard::pollKey() {
  return takeKey(true).value_or(Text{});
}

Text Keyboard::waitKey() {
  return nextKey(true);
}

void Keyboard::waitAnyKey(KeyWait wait) {
  // The platform hears that the wait is over however it ends (a closed window throws).
  struct AnyKey {
    Platform& platform;
    AnyKey(Platform& p, KeyWait w) : platform(p) { platform.keyWait(w); }
    ~AnyKey() { platform.keyWait(KeyWait::choice); }
    AnyKey(const AnyKey&) = delete;
    AnyKey& operator=(const AnyKey&) = delete;
  } anyKey(platform_, wait);
  nextKey(true);
}

void Keyboard::discardWaitingKeys() {
  while (platform_.takeKey()) {
  }
}

}  // namespace jorp
