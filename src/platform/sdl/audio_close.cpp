// The close runs on a helper thread; the caller waits for it at most `patience`.
#include "platform/sdl/audio_close.h"

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace jorp {

namespace {
// Set but never cleared, so one late close marks the process for good.
std::atomic<bool> abandonedAny{false};

struct CloseState {
  std::mutex mutex;
  std::condition_variable closed;
  bool done = false;
};
}  // namespace

bool closeAudioDeviceWithin(SDL_AudioDeviceID device, std::chrono::milliseconds patience) {
  // Shared ownership, because a helper left behind still locks and notifies after this call has
  // returned.
  auto state = std::make_shared<CloseState>();
  std::thread closer([device, state] {
    SDL_CloseAudioDevice(device);
    std::lock_guard lock(state->mutex);
    state->done = true;
    state->closed.notify_all();
  });
  std::unique_lock lock(state->mutex);
  // The predicate also catches a close that finished before the wait began.
  const bool done = state->closed.wait_for(lock, patience, [&] { return state->done; });
  lock.unlock();
  // Destroying a std::thread that is still joinable calls std::terminate, so either outcome must
  // settle it.
  if (done)
    closer.join();
  else
    closer.detach();
  if (!done) abandonAudioDevice();
  return done;
}

void abandonAudioDevice() {
  abandonedAny.store(true);
}

bool audioDeviceAbandoned() {
  return abandonedAny.load();
}

}  // namespace jorp
