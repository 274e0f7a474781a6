// Polling and waiting for keys. Waiting sleeps on the platform's event wait; the screen is
// presented before every sleep so the player sees what the game is waiting on.
#include "presentation/keyboard.h"

namespace jorp {

Keyboard::Keyboard(Platform& platform, Console& console, Sound& sound)
    : platform_(platform), console_(console), sound_(sound) {}

Text Keyboard::pollKey() {
  console_.display().presentIfDue();
  for (;;) {
    std::optional<Text> key = platform_.takeKey();
    if (!key) return {};
    if (*key != kCtrlBreakKey) return *key;
  }
}

Text Keyboard::waitKey() {
  for (;;) {
    Text key = pollKey();
    if (!key.empty()) return key;
    console_.display().presentNow();
    platform_.waitForEvent(kForever);
  }
}

Text Keyboard::nextRawKey() {
  for (;;) {
    if (std::optional<Text> key = platform_.takeKey()) return *key;
    console_.display().presentNow();
    platform_.waitForEvent(kForever);
  }
}

void Keyboard::discardWaitingKeys() {
  while (platform_.takeKey()) {
  }
}

}  // namespace jorp
