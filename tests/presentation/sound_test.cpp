// The sound service on the headless platform's virtual clock: how long playMusic and playTone
// hold the game in each play mode, what a full queue does, silencing, the bell, the errors, and
// keys pressed during a pause.
#include "presentation/sound.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/headless_platform.h"
#include "presentation/display.h"
#include "presentation/failure.h"
#include "presentation/music_string.h"
#include "presentation/sound_entry.h"

namespace jorp {
namespace {

using namespace std::chrono_literals;

const char* const kTuneWelcome = "mbo3l4ggl8gl4gl4dl4bbl8bl4bg";
const char* const kTuneStory =
    "mbo3l4gl2bl4al8ggl4gbo4ddel2do3l4l2bl4al8ggl4gbo4ddel2dl4ceco3bo4do3babo4cl2dl4ceco3bo4do3"
    "babal2g";

class SoundTest : public testing::Test {
 protected:
  // The time since the test started, in whole ticks of the generator.
  std::int64_t ticksNow() { return ticksAt(platform.now() - start); }
  void skip(Duration d) { platform.advance(d); }

  HeadlessPlatform platform;
  Display display{platform};
  Sound sound{platform, display};
  Duration start = platform.now();
};

std::vector<SoundEntry> entriesOf(std::string_view music) {
  MusicSettings settings;
  std::vector<SoundEntry> entries;
  readMusicString(music, settings, [&](const SoundEntry& e) { entries.push_back(e); });
  return entries;
}

std::int64_t ticksOf(const std::vector<SoundEntry>& entries, std::size_t count) {
  std::int64_t ticks = 0;
  for (std::size_t i = 0; i < count; ++i) ticks += entries[i].ticks;
  return ticks;
}

TEST_F(SoundTest, ForegroundPausesLastTheirLengthLessOneTick) {
  struct Case {
    const char* music;
    std::int64_t ticks;
  };
  // Whole-note rests of 1200 ticks (2.06 s) and a 64th rest of 18 (31 ms).
  const std::vector<Case> cases = {
      {"mfp1", 1200}, {"mfp1p1", 2400}, {"mfp1p1p1p64", 3618}, {"p64", 18}, {"mfp2", 600}};
  for (const Case& c : cases) {
    skip(1s);  // the generator has fallen silent
    const Duration before = platform.now();
    sound.playMusic(c.music);
    EXPECT_EQ(platform.now() - before, timeOfTick(c.ticks - 1)) << c.music;
  }
}

TEST_F(SoundTest, PausesOneAfterAnotherLastTheirWholeLength) {
  // Each call returns with one tick of its rest to go, so the next rest starts after it.
  sound.playMusic("mfp1");
  EXPECT_EQ(ticksNow(), 1199);
  sound.playMusic("p1");
  EXPECT_EQ(ticksNow(), 2399);
  sound.playMusic("p64");
  EXPECT_EQ(ticksNow(), 2417);
}

TEST_F(SoundTest, BackgroundRestReturnsAtOnceAndRunsOn) {
  sound.playMusic("mbp1");
  EXPECT_EQ(platform.now(), start);
  skip(1s);
  sound.playMusic("mfp64");  // waits for the rest of the whole note, then its own 18 ticks
  EXPECT_EQ(ticksNow(), 1200 + 18 - 1);
}

TEST_F(SoundTest, TwentyNotesInBackgroundReturnAfterTheFirstNotesSoundingPart) {
  std::string music = "mb";
  for (int i = 0; i < 20; ++i) music += "c";
  sound.playMusic(music);
  EXPECT_EQ(platform.now() - start, timeOfTick(262));
}

TEST_F(SoundTest, LongBackgroundTuneWaitsUntilItsTailFits) {
  // 82 entries: the last can be queued when the 44th is taken.
  const std::vector<SoundEntry> entries = entriesOf(kTuneStory);
  ASSERT_EQ(entries.size(), 82u);
  sound.playMusic(kTuneStory);
  EXPECT_EQ(platform.now() - start, timeOfTick(ticksOf(entries, 43)));
  EXPECT_NEAR(std::chrono::duration<double>(platform.now() - start).count(), 12.3, 0.1);
}

TEST_F(SoundTest, ForegroundRestAfterABackgroundTuneWaitsForTheWholeTune) {
  sound.playMusic(kTuneWelcome);
  EXPECT_EQ(platform.now(), start);
  const std::int64_t tune = ticksOf(entriesOf(kTuneWelcome), 20);
  sound.playMusic("mfp64");
  EXPECT_EQ(ticksNow(), tune + 18 - 1);
}

TEST_F(SoundTest, ForegroundNoteReturnsWhileItsGapRuns) {
  sound.playMusic("c");
  EXPECT_EQ(ticksNow(), 262 - 1);
  sound.playMusic("c");  // queued behind the first note's gap
  EXPECT_EQ(ticksNow(), 299 + 262 - 1);
}

TEST_F(SoundTest, SettingsLastFromCallToCall) {
  sound.playMusic("mb l8 o2");
  sound.playMusic("c");  // background, so no wait
  EXPECT_EQ(platform.now(), start);
  sound.playMusic("mf p64");  // an eighth note of 148 ticks goes first
  EXPECT_EQ(ticksNow(), 148 + 18 - 1);
}

TEST_F(SoundTest, ToneOfDurationZeroEmptiesTheQueue) {
  sound.playMusic(kTuneWelcome);
  skip(1s);
  sound.playTone(440, 0);
  const Duration before = platform.now();
  sound.playMusic("mfp64");
  EXPECT_EQ(platform.now() - before, timeOfTick(17));
}

TEST_F(SoundTest, SilenceStopsATuneAtOnce) {
  sound.playMusic(kTuneWelcome);
  skip(500ms);
  sound.silence();
  const Duration before = platform.now();
  sound.bell();  // nothing left to wait for
  EXPECT_EQ(platform.now(), before);
}

TEST_F(SoundTest, ForegroundTonesFollowOneAnother) {
  // 0.5 clock ticks of 1/18.2 s: 11 units, 16 ticks. Each call waits for the one before.
  sound.playTone(500, 0.5f);
  EXPECT_EQ(ticksNow(), 0);
  sound.playTone(600, 0.5f);
  EXPECT_EQ(ticksNow(), 16 - 1);
  sound.playMusic("p64");
  EXPECT_EQ(ticksNow(), 16 + 16 + 18 - 1);
}

TEST_F(SoundTest, BackgroundTonesQueueWithoutWaiting) {
  sound.playMusic("mb");
  for (int i = 0; i < 5; ++i) sound.playTone(37, 1.0f);  // 22 units, 33 ticks
  EXPECT_EQ(platform.now(), start);
  sound.playMusic("mfp64");
  EXPECT_EQ(ticksNow(), 5 * 33 + 18 - 1);
}

TEST_F(SoundTest, TonesTooShortToQueueAreDropped) {
  sound.playTone(440, 0.01f);  // 0.22 units rounds to none
  sound.playTone(0, 1.0f);     // a silent tone still takes its time
  EXPECT_EQ(ticksNow(), 0);
  sound.playMusic("p64");
  EXPECT_EQ(ticksNow(), 33 + 18 - 1);
}

TEST_F(SoundTest, ToneErrors) {
  struct Case {
    int frequency;
    float duration;
  };
  const std::vector<Case> errors = {{440, -1.0f}, {440, -0.25f},   {36, 1.0f},      {32768, 1.0f},
                                    {-5, 1.0f},   {440, 65535.5f}, {440, 70000.0f}, {36, 0.01f}};
  for (const Case& c : errors) {
    try {
      sound.playTone(c.frequency, c.duration);
      ADD_FAILURE() << c.frequency << " Hz for " << c.duration << " was accepted";
    } catch (const PresentationFailure& failure) {
      EXPECT_EQ(failure.message, "Illegal function call");
      EXPECT_EQ(failure.where, "playTone");
    }
  }
  sound.playMusic("mb");
  EXPECT_NO_THROW(sound.playTone(37, 1.0f));
  EXPECT_NO_THROW(sound.playTone(32767, 1.0f));
  EXPECT_NO_THROW(sound.playTone(36, 0.0f));  // duration 0 only silences
  EXPECT_NO_THROW(sound.playTone(440, 65535.4f));
}

TEST_F(SoundTest, MusicErrorThrowsAndWhatCameBeforePlays) {
  try {
    sound.playMusic("mb c o7");
    ADD_FAILURE() << "octave 7 was accepted";
  } catch (const PresentationFailure& failure) {
    EXPECT_EQ(failure.message, "Illegal function call");
    EXPECT_EQ(failure.where, "playMusic");
  }
  EXPECT_EQ(platform.now(), start);
  sound.playMusic("mfp64");  // the C sounds before the rest
  EXPECT_EQ(ticksNow(), 299 + 18 - 1);
}

TEST_F(SoundTest, BellWaitsUntilTheQueueHasPlayedOut) {
  sound.playMusic("mbc");
  sound.bell();
  EXPECT_EQ(platform.now() - start, timeOfTick(299));
  sound.playMusic("mfp64");  // the bell's tone goes first
  EXPECT_GT(ticksNow(), 299 + 18);
}

TEST_F(SoundTest, ABellWhileTheLastOneSoundsIsNotRung) {
  sound.bell();
  sound.bell();  // dropped: it neither waits for the first nor queues a second
  sound.bell();
  EXPECT_EQ(platform.now(), start);
  sound.playMusic("mfp64");  // only the one bell's tone goes first
  EXPECT_LT(ticksNow(), 2 * 90 + 18);
  EXPECT_GT(ticksNow(), 90);
  // Once it has sounded the next bell rings again.
  const Duration before = platform.now();
  sound.bell();
  sound.playMusic("mfp64");
  EXPECT_GT(platform.now() - before, timeOfTick(90));
}

TEST_F(SoundTest, KeysPressedDuringAPauseStayBuffered) {
  platform.pressKey("5", 1s);
  sound.playMusic("mfp1p1p1p64");
  EXPECT_EQ(platform.now() - start, timeOfTick(3618 - 1));
  EXPECT_EQ(platform.takeKey(), Text("5"));
}

TEST_F(SoundTest, KeysAlreadyWaitingDoNotShortenAPause) {
  platform.pressKey("a");
  platform.pressKey("b");
  sound.playMusic("mfp1");
  EXPECT_EQ(platform.now() - start, timeOfTick(1200 - 1));
  EXPECT_EQ(platform.takeKey(), Text("a"));
  EXPECT_EQ(platform.takeKey(), Text("b"));
}

TEST_F(SoundTest, TheScreenIsShownBeforeAPause) {
  sound.playMusic("mfp1");
  ASSERT_EQ(platform.frames().size(), 1u);
  EXPECT_EQ(platform.frames()[0].time, start);
}

}  // namespace
}  // namespace jorp
