// A key storm: a million random key events (characters, special keys, Escape, Ctrl combinations,
// Ctrl+Break) thrown at every scene of the game, each run started at a random scene with random
// flags, until the run ends and the next begins. Nothing may crash or hang, and the heap must not
// grow. The seed is printed; JORP_STORM_SEED replays a failure.
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <random>

#include "game.h"
#include "platform/headless/headless_platform.h"
#include "support/heap_usage.h"
#include "support/test_run.h"

namespace jorp::test {
namespace {

constexpr long kKeys = 1'000'000;
constexpr int kLastScene = static_cast<int>(SceneId::Credits);

// A keyboard with a key always waiting, drawn at random; the storm ends when its keys run out.
class StormPlatform : public HeadlessPlatform {
 public:
  explicit StormPlatform(std::mt19937& random) : random_(random) {}

  std::optional<Text> takeKey() override {
    if (left_ <= 0) throw ScriptFinished{};
    --left_;
    return randomKey();
  }

  long left_ = 0;

 private:
  Text randomKey() {
    const int kind = pick(100);
    if (kind < 40) return Text(1, static_cast<char>('0' + pick(10)));
    if (kind < 52) return Text(1, static_cast<char>(' ' + pick(95)));  // printable ASCII
    if (kind < 60) return kEscapeKey;
    if (kind < 65) return kEnterKey;
    if (kind < 77) {
      static constexpr int kScanCodes[] = {0x3b, 0x3c, 0x3d, 0x44, 0x47, 0x48, 0x49, 0x4b,
                                           0x4d, 0x4f, 0x50, 0x51, 0x52, 0x53, 0x85, 0x86};
      return scanKey(kScanCodes[pick(std::size(kScanCodes))]);
    }
    if (kind < 88) return Text(1, static_cast<char>(1 + pick(31)));  // Ctrl combinations
    if (kind < 91) return kCtrlBreakKey;
    return Text(1, static_cast<char>(128 + pick(128)));  // the code page's upper half
  }
  int pick(std::size_t n) {
    return static_cast<int>(std::uniform_int_distribution<std::size_t>(0, n - 1)(random_));
  }
  std::mt19937& random_;
};

// Each flag set to its value or left empty, at random.
void randomFlags(GameVariables& v, std::mt19937& random) {
  const auto maybe = [&random](Text& flag, const char* value) {
    flag = (random() & 1) ? value : "";
  };
  maybe(v.girlfriendName, "Anna");
  maybe(v.doneKerkenhuis, "1");
  maybe(v.doneHuisenkerk, "1");
  maybe(v.doneLaatookmaar, "1");
  maybe(v.kerkenhuis.sausageRequested, "1");
  maybe(v.kerkenhuis.hasMoney, "1");
  maybe(v.kerkenhuis.hasSausage, "1");
  maybe(v.huisenkerk.hadSingingLesson, "1");
  maybe(v.huisenkerk.hasMagnet, "1");
  maybe(v.laatookmaar.pharmacyState, (random() & 1) ? "binnen" : "geweest");
  maybe(v.laatookmaar.duelOffered, "gevraagd");
  maybe(v.laatookmaar.gotFencingTip, "gehad");
  maybe(v.laatookmaar.potterHeadache, "over");
}

unsigned stormSeed() {
  if (const char* seed = std::getenv("JORP_STORM_SEED"))
    return static_cast<unsigned>(std::atoll(seed));
  return std::random_device{}();
}

TEST(KeyStormTest, AMillionRandomKeysAcrossEveryScene) {
  const unsigned seed = stormSeed();
  std::cout << "key storm seed: " << seed << " (replay with JORP_STORM_SEED=" << seed << ")\n";
  RecordProperty("seed", std::to_string(seed));
  std::mt19937 random(seed);

  long keysLeft = kKeys;
  long runs = 0;
  std::size_t heapAfterWarmUp = 0;
  while (keysLeft > 0) {
    StormPlatform platform(random);
    platform.keepFrames(false);
    // Runs are short, so that every scene is a start now and then.
    platform.left_ = std::min<long>(keysLeft, 1 + static_cast<long>(random() % 400));
    keysLeft -= platform.left_;
    {
      Services services(platform);
      jorp::Run run(services);
      run.assets = gameAssets();
      randomFlags(run.vars, random);
      const auto first = static_cast<SceneId>(random() % (kLastScene + 1));
      playScenes(run, first);
    }
    if (++runs == 100) heapAfterWarmUp = heapInUse();
  }
  EXPECT_LT(heapInUse(), heapAfterWarmUp + 64 * 1024) << "the heap grew over " << runs << " runs";
}

}  // namespace
}  // namespace jorp::test
