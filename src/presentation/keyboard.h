// Reading keys: polling without waiting, waiting (asleep, not spinning) and line entry with its
// editing keys. The platform collects the key presses; this service takes them out in order.
#pragma once

#include "platform/platform.h"
#include "presentation/console.h"
#include "presentation/sound.h"

namespace jorp {

class Keyboard {
 public:
  Keyboard(Platform& platform, Console& console, Sound& sound);

  // The oldest waiting key text, or the empty text; never blocks. Ctrl+Break is dropped.
  Text pollKey();
  // The next key text, sleeping until there is one.
  Text waitKey();
  // Sleeps until any key comes and drops it: the platform hears that any key will do, and
  // whether it ends the run.
  void waitAnyKey(KeyWait wait = KeyWait::anyKey);
  // Lets the player type and edit one line.
  Text readLine();

  // The looks that will find no key, taken at once (Platform::skipLooksInVain); how many.
  std::uint64_t skipLooksInVain() { return platform_.skipLooksInVain(); }

  // Throws away every key that is waiting.
  void discardWaitingKeys();

 private:
  // The oldest waiting key, if any; Ctrl+Break is dropped for the game but kept for line entry.
  std::optional<Text> takeKey(bool dropCtrlBreak);
  // The next key, sleeping until there is one.
  Text nextKey(bool dropCtrlBreak);

  Platform& platform_;
  Console& console_;
  Sound& sound_;
};

}  // namespace jorp
