// The keys of whole playthroughs, part by part, from the story's route (story_route.h): the
// introduction, the story's opening, each village's errands in turn, the finale; and the players
// who press them.
#pragma once

#include <initializer_list>
#include <vector>

#include "platform/headless/headless_platform.h"
#include "support/story_route.h"
#include "support/test_run.h"

namespace jorp::test {

using Keys = std::vector<Text>;

inline Keys concat(std::initializer_list<Keys> parts) {
  Keys all;
  for (const Keys& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

inline const Keys kIntroduction = routeKeys({"introduction"});
inline const Keys kStory = routeKeys({"story-opening"});  // the menu's "1", the waits
inline const Keys kKerkenhuis =
    routeKeys({"kerkenhuis-errands", "kerkenhuis-back-to-the-square", "kerkenhuis-finish"});
inline const Keys kHuisenkerk = routeKeys({"huisenkerk"});
inline const Keys kLaatookmaar = routeKeys({"laatookmaar"});
// All three villages, then the finale's first aside; the help-spell question is next.
inline const Keys kToTheFinale = concat({kIntroduction, kStory, kKerkenhuis, kHuisenkerk,
                                         kLaatookmaar, routeKeys({"finale-question"})});

// A player who presses the keys one after another and stops when they run out (the game's next
// look for a key then throws ScriptFinished). A patient player presses each key a second after
// the game starts waiting for it, or after a few looks in vain where the game looks without
// waiting (the circle demo); a quick one has the next key waiting whenever the game looks (so
// keys it presses at the end of the game are taken away unread). Out of keys, both stop at the
// next wait, once the screen has been shown.
class Player : public HeadlessPlatform {
 public:
  enum class Pace { patient, quick };
  static constexpr int kLooksBeforeKey = 5;

  // `lookTime`: how long the clock moves on at every look, as on a real machine, where drawing
  // takes time between looks. `looksBeforeKey`: how many looks in vain a patient player lets go
  // by where the game looks without waiting.
  Player(Keys keys, Pace pace, Duration lookTime = Duration{0},
         int looksBeforeKey = kLooksBeforeKey)
      : keys_(std::move(keys)), pace_(pace), lookTime_(lookTime), looksBeforeKey_(looksBeforeKey) {}

  std::optional<Text> takeKey() override {
    advance(lookTime_);
    if (std::optional<Text> key = HeadlessPlatform::takeKey()) {
      looks_ = 0;
      return key;
    }
    if (keysLeft() > 0) return std::nullopt;  // one is on its way
    if ((pace_ == Pace::quick && next_ < keys_.size()) || ++looks_ >= looksBeforeKey_) {
      looks_ = 0;
      pressNext(now());
      return HeadlessPlatform::takeKey();
    }
    return std::nullopt;
  }

  // What the game waited for when the keys ran out.
  KeyWait waitAtFinish() const { return waitAtFinish_; }

  void waitForEvent(Duration deadline) override {
    if (deadline == kForever && keysLeft() == 0) {
      // Out of keys, the headless platform's own wait ends the run, having seen what it waits on.
      if (next_ == keys_.size())
        waitAtFinish_ = keyWaitNow();
      else
        pressNext(now() + std::chrono::seconds(1));
    }
    HeadlessPlatform::waitForEvent(deadline);
  }

 private:
  void pressNext(Duration at) {
    if (next_ == keys_.size()) {
      waitAtFinish_ = keyWaitNow();
      throw ScriptFinished{};
    }
    pressKey(keys_[next_++], at);
  }

  KeyWait waitAtFinish_ = KeyWait::choice;
  Keys keys_;
  Pace pace_;
  Duration lookTime_;
  int looksBeforeKey_;
  std::size_t next_ = 0;
  int looks_ = 0;
};

}  // namespace jorp::test
