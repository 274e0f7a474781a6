// The platform interface: the one door through which the presentation services reach a machine.
// A realisation shows indexed frames, collects key presses into its own buffer, sleeps until an
// event or a deadline, tells the time and, where it can, runs an audio device that pulls samples.
// The SDL realisation drives a real window; the headless one a virtual clock for tests.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace jorp {

// A text: 8-bit code page 437 codes. Key texts, typed lines and the game's literals are texts.
using Text = std::string;

// Time since the platform started; a virtual clock on the headless platform.
using Duration = std::chrono::nanoseconds;

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};
using Palette = std::array<Rgb, 256>;

// The screen's text as the console printed it, for a platform that offers it as text too (to a
// screen reader, for copying, for a translation): columns × rows code page 437 codes, row by
// row, and beside them per cell whether it now shows something other than its character: bit 1
// where a drawing covers it (the character is gone), bit 2 where line entry's cursor inverts it
// (the character still shows, inverted). `changes` grows whenever the text or the
// cells covered may have changed, so a platform sees at once that nothing did.
struct ScreenText {
  int columns = 0;
  int rows = 0;
  const std::uint8_t* codes = nullptr;
  const std::uint8_t* covered = nullptr;
  std::uint64_t changes = 0;
};

// One picture to show: width × height palette indexes, row by row, and the text on it.
struct Frame {
  int width = 0;
  int height = 0;
  const std::uint8_t* pixels = nullptr;
  const Palette* palette = nullptr;
  ScreenText text;
};

// Thrown to end the run, from wherever the end starts (an ending, a closed window, a failure).
// main catches it, lets the platform give the display back and exits with the code.
struct ProgramEnd {
  int exitCode = 0;
};

// The key text of a key with a character: its code page 437 code.
inline Text charKey(int code) {
  return Text(1, static_cast<char>(code));
}
// The key text of a key without a character: code 0, then the PC scan code.
inline Text scanKey(int scanCode) {
  return Text{'\0', static_cast<char>(scanCode)};
}

// Ctrl+Break arrives as this two-character key text (code 0, scan code 0), as on the PC.
inline const Text kCtrlBreakKey{'\0', '\0'};

// How long so many samples last at the sample rate.
constexpr Duration samplesTime(std::int64_t samples, int sampleRate) {
  return Duration{samples * 1'000'000'000 / sampleRate};
}

// Fills sample buffers for the audio device. render() runs on the audio thread.
class AudioSource {
 public:
  virtual ~AudioSource() = default;
  // The platform's word, before the first render() of each start of its device: the device's
  // sample rate, and how long after its start the device may still lose or slow its first
  // samples (a browser's fresh output does; a desktop device does not): a run waiting for the
  // device starts no earlier. From the thread that starts the device.
  virtual void deviceStarting(int sampleRate, Duration warmUp) = 0;
  // The platform's word that no device came (opening it failed): the source's clock must not
  // wait for one. From the thread that opens the device.
  virtual void noDevice() {}
  virtual void render(float* samples, int count) = 0;
  // True when render() has been giving only silence for a while and will go on doing so until
  // more sound is queued: a platform may then stop its device until resumeAudio(). Called on the
  // audio thread after render(), or elsewhere while render() cannot run.
  virtual bool quiet() { return false; }
};

// What the game waits for when it waits for a key: a choice's key (any wait that is not one of
// the others), any key to go on ("toets een toets"), or any key to end the run, whose last
// screen stays until then.
enum class KeyWait { choice, anyKey, endOfRun };

// Where a platform keeps a game between its runs (the page: the browser's storage): the bytes of
// the game's key record, stored whole or not at all, and handed back at the next start.
class GameStore {
 public:
  virtual ~GameStore() = default;
  // The bytes kept, or none.
  virtual std::vector<std::uint8_t> load() = 0;
  // Replaces what is kept; empty bytes forget it. A store that cannot keep them (storage refused
  // or full) keeps nothing new and says nothing: the game plays on.
  virtual void keep(std::span<const std::uint8_t> bytes) = 0;
};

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
  virtual Duration refreshInterval() { return std::chrono::milliseconds(16); }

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

inline constexpr Duration kForever = Duration::max();

// Sums and differences of times that stop at the ends of time rather than overflow: a time
// that far off means "never", as kForever does.
constexpr Duration addSaturated(Duration a, Duration b) {
  Duration::rep sum = 0;
  if (__builtin_add_overflow(a.count(), b.count(), &sum))
    return b.count() > 0 ? kForever : Duration::min();
  return Duration{sum};
}
constexpr Duration subtractSaturated(Duration a, Duration b) {
  Duration::rep difference = 0;
  if (__builtin_sub_overflow(a.count(), b.count(), &difference))
    return b.count() < 0 ? kForever : Duration::min();
  return Duration{difference};
}

}  // namespace jorp
