// The sound queue and its clock, with times given by hand: when the generator takes entries, when
// the queue is full, and when each kind of wait may end.
#include "presentation/sound_queue.h"

#include <gtest/gtest.h>

#include <vector>

namespace jorp {
namespace {

using namespace std::chrono_literals;

const SoundEntry kNote{1047, 262, true};
const SoundEntry kGap{0, 37, false};
const SoundEntry kRest{0, 18, true};

TEST(TickClockTest, TicksAndTimesAgree) {
  EXPECT_EQ(timeOfTick(0), 0ns);
  EXPECT_EQ(timeOfTick(1), 1716419ns);  // 2048 / 1193182 s, rounded up
  EXPECT_EQ(timeOfTick(1193182), 2048s);
  for (std::int64_t tick : {1LL, 17LL, 1199LL, 3618LL, 65535LL, 1193183LL, 4000000000LL}) {
    EXPECT_EQ(ticksAt(timeOfTick(tick)), tick);
    EXPECT_EQ(ticksAt(timeOfTick(tick) - 1ns), tick - 1);
  }
  EXPECT_EQ(unitsToTicks(175), 262);
  EXPECT_EQ(unitsToTicks(1), 1);
  EXPECT_EQ(unitsToTicks(65535), 65535);
}

TEST(SoundQueueTest, IdleGeneratorWaitsForStart) {
  SoundQueue queue;
  queue.add(kNote, 0s);
  queue.add(kGap, 0s);
  EXPECT_FALSE(queue.running(5s));
  EXPECT_EQ(queue.waiting(5s), 2);
  queue.start(5s);
  EXPECT_TRUE(queue.running(5s));
  EXPECT_EQ(queue.waiting(5s), 1);  // the note sounds, the gap waits
  EXPECT_EQ(queue.waiting(5s + timeOfTick(262) - 1ns), 1);
  EXPECT_EQ(queue.waiting(5s + timeOfTick(262)), 0);
  EXPECT_TRUE(queue.running(5s + timeOfTick(298)));
  EXPECT_FALSE(queue.running(5s + timeOfTick(299)));
}

TEST(SoundQueueTest, FullAtThirtyEightWaiting) {
  SoundQueue queue;
  for (int i = 0; i < SoundQueue::kCapacity; ++i) {
    EXPECT_FALSE(queue.full(0s));
    queue.add(kRest, 0s);
  }
  EXPECT_TRUE(queue.full(0s));
  queue.start(0s);
  EXPECT_FALSE(queue.full(0s));  // the first rest has been taken
  queue.add(kRest, 0s);
  EXPECT_TRUE(queue.full(0s));
  EXPECT_EQ(queue.roomAt(0s), timeOfTick(18));
  EXPECT_EQ(queue.roomAt(timeOfTick(18)), std::nullopt);
}

TEST(SoundQueueTest, ForegroundWaitEndsBeforeTheLastNotesGap) {
  SoundQueue queue;
  queue.add(kNote, 0s);
  queue.add(kGap, 0s);
  queue.add(kNote, 0s);
  queue.add(kGap, 0s);
  queue.start(1s);
  // The last note ends at tick 561; the wait may end when it has one tick to go.
  EXPECT_EQ(queue.notesPlayedAt(1s), 1s + timeOfTick(560));
  EXPECT_EQ(queue.notesPlayedAt(1s + timeOfTick(560)), std::nullopt);
  EXPECT_EQ(queue.playedOutAt(1s), 1s + timeOfTick(598));
  EXPECT_EQ(queue.playedOutAt(1s + timeOfTick(598)), std::nullopt);
}

TEST(SoundQueueTest, OnlyGapsLeftIsNothingToWaitFor) {
  SoundQueue queue;
  queue.add(kGap, 0s);
  queue.start(0s);
  EXPECT_EQ(queue.notesPlayedAt(0s), std::nullopt);
  EXPECT_EQ(queue.playedOutAt(0s), timeOfTick(37));
}

TEST(SoundQueueTest, EntriesAddedWhileRunningFollowWithoutAStart) {
  SoundQueue queue;
  queue.add(kNote, 0s);
  queue.start(0s);
  queue.add(kRest, 100ms);
  EXPECT_TRUE(queue.running(timeOfTick(262)));
  EXPECT_EQ(queue.playedOutAt(100ms), timeOfTick(280));
}

TEST(SoundQueueTest, AfterFallingSilentANewRunStartsAtItsOwnStart) {
  SoundQueue queue;
  queue.add(kRest, 0s);
  queue.start(0s);
  queue.add(kRest, 10s);  // long after the first rest
  EXPECT_FALSE(queue.running(10s));
  EXPECT_EQ(queue.waiting(10s), 1);
  queue.start(12s);
  EXPECT_EQ(queue.playedOutAt(12s), 12s + timeOfTick(18));
}

// A question is answered for the time it names, but changes nothing: the renderer sees the queue
// as the game's thread last moved it on.
TEST(SoundQueueTest, QuestionsChangeNothingUntilTheQueueIsMovedOn) {
  SoundQueue queue;
  queue.add(kNote, 0s);
  queue.start(0s, /*awaitOutput=*/true);
  // No output has played the run yet: its clock stands, so the note is still all to come.
  EXPECT_TRUE(queue.running(1s));
  EXPECT_EQ(queue.playedOutAt(1s), 1s + timeOfTick(262));
  // Past the limit the run has been given up on the clock of its request, and is long over...
  const Duration late = SoundQueue::kOutputStartLimit + 1s;
  EXPECT_FALSE(queue.running(late));
  EXPECT_EQ(queue.playedOutAt(late), std::nullopt);
  // ...yet only moving the queue on makes it so for the renderer.
  EXPECT_EQ(queue.awaitsOutput(), true);
  queue.advance(late);
  EXPECT_EQ(queue.awaitsOutput(), false);
  EXPECT_FALSE(queue.running(late));
}

TEST(SoundQueueTest, ClearForgetsEverything) {
  SoundQueue queue;
  for (int i = 0; i < 10; ++i) queue.add(kNote, 0s);
  queue.start(0s);
  queue.clear();
  EXPECT_FALSE(queue.running(0s));
  EXPECT_EQ(queue.waiting(0s), 0);
  std::vector<ScheduledTone> tones(SoundQueue::kSlots);
  EXPECT_EQ(queue.copyTones(0s, tones), 0);
}

TEST(SoundQueueTest, RendererSeesStartedEntriesOnTheClock) {
  SoundQueue queue;
  queue.add(kNote, 0s);
  queue.add(kGap, 0s);
  std::vector<ScheduledTone> tones(SoundQueue::kSlots);
  EXPECT_EQ(queue.copyTones(0s, tones), 0);  // not started yet
  queue.start(2s);
  ASSERT_EQ(queue.copyTones(0s, tones), 2);
  EXPECT_EQ(tones[0].start, 2s);
  EXPECT_EQ(tones[0].end, 2s + timeOfTick(262));
  EXPECT_EQ(tones[0].frequency, 1047);
  EXPECT_EQ(tones[1].start, tones[0].end);
  EXPECT_EQ(tones[1].frequency, 0);
  EXPECT_EQ(queue.copyTones(2s + timeOfTick(262), tones), 1);
}

TEST(SoundQueueTest, ManyShortEntriesNeverRunOutOfSlots) {
  SoundQueue queue;
  const SoundEntry tick{500, 1, true};
  Duration now = 0s;
  for (int i = 0; i < 1000; ++i) {
    while (queue.full(now)) now = *queue.roomAt(now);
    queue.add(tick, now);
    queue.start(now);
  }
  EXPECT_EQ(queue.waiting(now), SoundQueue::kCapacity);
  EXPECT_EQ(*queue.playedOutAt(now), timeOfTick(1000));
}

}  // namespace
}  // namespace jorp
