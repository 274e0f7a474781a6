// A player can wander the game for as long as they like: a million scene transitions on the
// headless platform must leave memory and stack depth where they were.
#include <gtest/gtest.h>

#include <cstdint>
#include <iostream>

#include "game.h"
#include "platform/headless/headless_platform.h"
#include "support/heap_usage.h"
#include "support/test_run.h"

namespace jorp::test {
namespace {

// Hands out one round of keys over and over, without a script; notes the deepest stack seen at
// each look at the keyboard and how much heap is in use at chosen rounds.
class RoundsOfKeysPlatform : public HeadlessPlatform {
 public:
  RoundsOfKeysPlatform(std::vector<Text> round, long rounds)
      : round_(std::move(round)), rounds_(rounds) {}

  std::optional<Text> takeKey() override {
    volatile char probe = 0;
    const auto depth = reinterpret_cast<std::uintptr_t>(&probe);
    if (next_ == 0) {
      ++roundsDone_;
      if (roundsDone_ == 2) {
        deepestAfterWarmUp_ = deepest_;
        heapAfterWarmUp_ = heapInUse();
      }
      if (roundsDone_ > rounds_) throw ScriptFinished{};
    }
    deepest_ = std::min(deepest_, depth);
    Text key = round_[next_];
    next_ = (next_ + 1) % round_.size();
    return key;
  }

  std::uintptr_t deepest_ = UINTPTR_MAX;
  std::uintptr_t deepestAfterWarmUp_ = 0;
  std::size_t heapAfterWarmUp_ = 0;

 private:
  std::vector<Text> round_;
  long rounds_;
  std::size_t next_ = 0;
  long roundsDone_ = 0;
};

TEST(LongPlayTest, AMillionSceneTransitionsAccumulateNothing) {
  // From the main menu: the viewer and back, the story (its opening with five gag keys and one
  // more), the crossroads, unknown keys there, Escape back to the menu.
  std::vector<Text> round = {"2", "3", "1", "a", "b", "c", "d", "e", "f"};
  constexpr int kUnknownKeys = 40;
  round.insert(round.end(), kUnknownKeys, "9");
  round.push_back(kEscapeKey);
  // viewer, menu, opening, crossroads, a crossroads for each unknown key, menu
  constexpr long kTransitionsPerRound = 5 + kUnknownKeys;
  constexpr long kRounds = 1'000'000 / kTransitionsPerRound;

  RoundsOfKeysPlatform platform(round, kRounds);
  platform.keepFrames(false);
  Services services(platform);
  jorp::Run run(services);
  run.assets = gameAssets();
  EXPECT_EQ(playScenes(run, SceneId::MainMenu), std::nullopt);
  EXPECT_EQ(platform.deepest_, platform.deepestAfterWarmUp_) << "the stack grew";
  const std::size_t heapAtEnd = heapInUse();
  std::cout << "heap after the first round " << platform.heapAfterWarmUp_ << " bytes, after "
            << kRounds * kTransitionsPerRound << " transitions " << heapAtEnd << " bytes\n";
  EXPECT_LT(heapAtEnd, platform.heapAfterWarmUp_ + 64 * 1024) << "the heap grew";
}

}  // namespace
}  // namespace jorp::test
