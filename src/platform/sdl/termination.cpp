// The signal handler does only what is safe in one: it records the signal and posts a semaphore.
// Everything else happens on the watchdog thread, which waits on that semaphore.
#include "platform/sdl/termination.h"

#include <semaphore.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <thread>

namespace jorp {

namespace {

// Time the game gets to end the regular way before the watchdog ends the process.
constexpr auto kGrace = std::chrono::milliseconds(600);

// Read by the game's and the watchdog's threads, so an atomic (lock-free, safe in a handler).
std::atomic<int> caughtSignal{0};
static_assert(std::atomic<int>::is_always_lock_free);
sem_t signalled;
std::atomic<Uint32> wakeEvent{0};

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
  if (const Uint32 type = wakeEvent.load(); type != 0) {
    SDL_Event event{};
    event.type = type;
    SDL_PushEvent(&event);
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
  wakeEvent.store(type);
}

}  // namespace jorp
