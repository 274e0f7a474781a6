// The keys of whole playthroughs, part by part: the introduction, the story's opening, each
// village's errands in turn, the finale; and the players who press them.
#pragma once

#include <initializer_list>
#include <vector>

#include "platform/headless/headless_platform.h"
#include "support/test_run.h"

namespace jorp::test {

using Keys = std::vector<Text>;

inline Keys concat(std::initializer_list<Keys> parts) {
  Keys all;
  for (const Keys& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

inline const Keys kIntroduction = {"A", "n", "n", "a", kEnterKey, "5", " ", " "};
inline const Keys kStory = {"1", "a", "b", "c", "d", "e", " "};  // the menu's "1", the waits
inline const Keys kKerkenhuis = {
    "2",                 // crossroads
    "1", "5", " ", "6",  // the baker asks for a sausage
    "3", "3", " ",       // the bank pays out
    "2", "4", " ", "3",  // the butcher sells it
    "1", "7", " ",       // delivered; into the forest
    "2", " ", " ",       // the statue lets him in; the attic story
};
inline const Keys kHuisenkerk = {
    "1", " ",            // crossroads, the arrival story
    "2", "3", " ", "4",  // the singing lesson
    "1", "5", " ", "4",  // singing wins the magnet
    "3", "3", " ",       // the magnet ending
};
inline const Keys kLaatookmaar = {
    "3",            // crossroads
    "3", "5", " ",  // the pharmacy, and out of it with the aspirins
    "2", "7", " ",  // the potter's headache is over
    "3", " ", "6",  // his tip
    "1", "3", " ",  // the duel offer
    "5", " ",       // the duel won
};
// All three villages, then the finale's first aside; the help-spell question is next.
inline const Keys kToTheFinale =
    concat({kIntroduction, kStory, kKerkenhuis, kHuisenkerk, kLaatookmaar, {" ", " "}});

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
