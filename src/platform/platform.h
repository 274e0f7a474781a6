// The platform interface: the one door through which the presentation services reach a machine.
// A realisation shows indexed frames, collects key presses into its own buffer, sleeps until an
// event or a deadline, tells the time and, where it can, runs an audio device that pulls samples.
// The SDL realisation drives a real window, the web one a browser's page; the headless one a
// virtual clock for tests. What the interface speaks of has a header each, included here.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "platform/audio_source.h"
#include "platform/duration.h"
#include "platform/frame.h"
#include "platform/game_store.h"
#include "platform/text.h"

namespace jorp {

// Thrown to end the run, from wherever the end starts (an ending, a closed window, a failure).
// main catches it, lets the platform give the display back and exits with the code.
struct ProgramEnd {
  int exitCode = 0;
};

// What the game waits for when it waits for a key: a choice's key (any wait that is not one of
// the others), any key to go on ("toets een toets"), or any key to end the run, whose last
// screen stays until then.
enum class KeyWait { choice, anyKey, endOfRun };

// The refresh interval taken where a display does not say its own.
inline constexpr Duration kUsualRefreshInterval = std::chrono::milliseconds(16);

class Platform {
 public:
  virtual ~Platform() = default;

  // Shows the frame. The realisation copies what it needs before returning.
  virtual void present(const Frame& frame) = 0;

  // The oldest key text waiting in the platform's buffer, removed from it; never blocks.
  // Also services the window (resize, full-screen toggle); a closed window throws ProgramEnd{0}.
  virtual std::optional<Text> takeKey() = 0;

  // Sleeps until a key is pressed or the deadline has come, whichever is first (it may also
  // return early). Keys already waiting in the buffer do not end the sleep, so a pause is not
  // cut short by type-ahead. Services the window meanwhile; keys stay in the buffer.
  virtual void waitForEvent(Duration deadline) = 0;

  // Monotonic time. Safe to call from the audio thread too.
  virtual Duration now() = 0;

  // Asks for an audio device pulling mono float samples from the source. The device may come
  // later (the real platforms open it only once the first frame is shown) or not at all; the
  // source hears which (deviceStarting, noDevice). False when there is no device to ask for: the
  // game then runs its tone generator on now() alone.
  virtual bool openAudio(AudioSource& source) = 0;

  // Stops the device; after return render() is no longer running nor called again.
  virtual void closeAudio() = 0;

  // Sound has been queued for the source: a device stopped while the source was quiet starts
  // again. A device that never stops needs nothing here.
  virtual void resumeAudio() {}

  // The game starts (true) or stops (false) reading a typed line: a platform may then offer a way
  // to type text, such as a phone's own keyboard, and close it again.
  virtual void typingLine(bool /*typing*/) {}
  // The line being typed as the game shows it, and the cursor's place in it: once typing starts
  // and after every key while it goes on. A platform may hold it in a text field of its own, so
  // that a screen reader's echo and review of that field give the line.
  virtual void typedLine(const Text& /*line*/, std::size_t /*cursor*/) {}

  // What the game's key wait is for, whenever that changes: a platform may then let a gesture of
  // its own stand for a key (a tap on the picture) and say how the last screen ends.
  virtual void keyWait(KeyWait /*wait*/) {}

  // The display's refresh interval: frames are presented at most this often while drawing.
  virtual Duration refreshInterval() { return kUsualRefreshInterval; }

  // Keeping a game (kept_game_platform.h). The store the platform keeps games in, or none (the
  // desktop keeps nothing).
  virtual GameStore* gameStore() { return nullptr; }
  // False while frames would not be shown (a kept game being replayed): the display then keeps
  // its frame for when they are.
  virtual bool showsFrames() { return true; }
  // Takes at once the looks for a key that the platform knows will find none (a replay's record
  // says how many come before its next key), as if takeKey() had been called so often; how many.
  // A loop that looks without waiting (the circle demo) may then skip what those looks would
  // have done. A live platform knows of none.
  virtual std::uint64_t skipLooksInVain() { return 0; }
  // The game has just taken a key (from takeKey) with this text on its screen.
  virtual void keyTaken(const ScreenText& /*screen*/) {}
  // The game has reached its end (an ending, the quit, a failure): it is not to be continued.
  virtual void gameEnded() {}
};

}  // namespace jorp
