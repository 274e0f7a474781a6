// The signal handler does only what is safe in one: it records the signal and posts a semaphore.
// Everything else happens on the watchdog thread, which waits on that semaphore. The wake event
// is handed over under a lock that the watchdog holds while it pushes the event, so once the
// platform has taken it back (and goes on to quit SDL) no push is under way or to come.
#include "platform/sdl/termination.h"

#include <semaphore.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <mutex>
#include <thread>

namespace jorp {

namespace {

// Time the game gets to end the regular way before the watchdog ends the process.
constexpr auto kGrace = std::chrono::milliseconds(600);

// Read by the game's and the watchdog's threads, so an atomic (lock-free, safe in a handler).
std::atomic<int> caughtSignal{0};
static_assert(std::atomic<int>::is_always_lock_free);
sem_t signalled;
std::mutex wakeEventLock;
Uint32 wakeEvent = 0;  // under wakeEventLock

void onSignal(int number) {
  int none = 0;
  caughtSignal.compare_exchange_strong(none, number);
  const int saved = errno;
  sem_post(&signalled);
  errno = saved;
}

void watchdog() {
  while (sem_wait(&signalled) != 0) {
  }
  {
    const std::lock_guard lock(wakeEventLock);
    if (wakeEvent != 0) {
      SDL_Event event{};
      event.type = wakeEvent;
      SDL_PushEvent(&event);
    }
  }
  std::this_thread::sleep_for(kGrace);
  _exit(128 + caughtSignal.load());
}

}  // namespace

void watchForTermination() {
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  sem_init(&signalled, 0, 0);
  std::thread(watchdog).detach();
  struct sigaction action {};
  action.sa_handler = onSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
}

int terminationSignal() {
  return caughtSignal.load();
}

void setTerminationWakeEvent(Uint32 type) {
  const std::lock_guard lock(wakeEventLock);
  wakeEvent = type;
}

}  // namespace jorp
