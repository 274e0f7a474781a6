// Where an audio device plays its samples on the platform clock, learnt from when it asks for
// them, and where the tone renderer stands on that clock: the state that follows the output,
// owned by the audio thread alone and changed only through its methods, which keep its rules
// (each checked in debug builds):
//  - a device's first sample plays at the epoch: the latest of its blocks' times less the samples
//    before them (a block is asked for no later than it plays), so the epoch only moves later
//    while the device runs, and the steady stretch begins at the sample (no later than those
//    asked for) from which it last did not move by more than the jitter;
//  - an awaiting run begins at a device sample no earlier than the device's warm-up, so its start
//    plays at the epoch plus that sample's time: that is the anchor the queue hears;
//  - the lead (>= 0) is how far after their time the anchored run found the blocks played, the
//    mean over the blocks since the epoch last moved; the renderer keeps that much ahead of the
//    clock afterwards;
//  - the renderer's place is where on the platform clock the last block ended; a block continues
//    from there unless the renderer has not started or is too far off.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/duration.h"

namespace jorp {

class DeviceClock {
 public:
  // A device's blocks may come this much later than its pace without counting as a stall.
  static constexpr Duration kJitter = std::chrono::milliseconds(3);
  // How long a device must have asked steadily before an awaiting run's clock is fixed.
  static constexpr Duration kSteady = std::chrono::milliseconds(100);

  // A device (re)starting at `now`, whose first `warmUpSamples` may be lost: its samples count
  // from there.
  void restartDevice(Duration now, std::int64_t warmUpSamples);
  // The device asks for a block at `now`.
  void follow(Duration now, int sampleRate);
  // The block asked for, of `count` samples, has been rendered.
  void rendered(int count);
  // Whether the device has asked steadily for long enough to fix an awaiting run's clock.
  bool steady(int sampleRate) const;
  // Where the device plays its first sample.
  Duration epoch() const { return epoch_; }

  // The awaiting run. It begins at the sample asked for next, or after the warm-up in whole
  // blocks of `count`, fixed by the first block that renders it; forgetRun() lets it go.
  void beginRun(int count);
  bool hasRun() const { return runFrom_.has_value(); }
  void forgetRun() { runFrom_.reset(); }
  // Where the device plays the run's start, and how much of the run it has been given (less
  // than nothing while the warm-up's silence comes first).
  Duration runPoint(int sampleRate) const;
  Duration runRendered(int sampleRate) const;
  // An anchored block plays `lead` after its time; the block ends at `to`.
  void anchoredBlock(Duration lead, Duration to);
  // The anchored run's clock is fixed: the renderer keeps the lead the run found.
  void keepFoundLead();

  // The renderer's place on the platform clock.
  bool started() const { return started_; }
  Duration lead() const { return lead_; }
  Duration renderedTo() const { return renderedTo_; }
  // The renderer starts again at `from`, without a lead (a renderer far off).
  void restartRenderer(Duration from);
  // A block has been rendered up to `to`.
  void renderedUpTo(Duration to);

 private:
  void checkInvariants() const;

  std::int64_t samples_ = 0;  // asked for since the device started
  std::int64_t warmUp_ = 0;   // samples the device may lose after its start
  Duration epoch_{0};
  Duration epochAtRestart_{0};  // the epoch only moves later from here
  std::int64_t steadyFrom_ = 0;
  std::optional<std::int64_t> runFrom_;
  Duration lead_{0};
  Duration leadSum_{0};
  int leadCount_ = 0;
  bool started_ = false;
  Duration renderedTo_{0};
};

}  // namespace jorp
