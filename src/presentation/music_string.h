// The music-string language: a reader that takes a tune or pause written as one-letter commands,
// updates the music settings as it goes and hands out the sound-queue entries of every note and
// rest in order. It knows nothing of time or of the generator, so it can be tested on its own.
#pragma once

#include <functional>
#include <string_view>

#include "presentation/sound_entry.h"

namespace jorp {

enum class Articulation { Normal, Legato, Staccato };
enum class PlayMode { Foreground, Background };

// The settings carry over from one music string to the next for the whole run.
struct MusicSettings {
  int tempo = 120;     // quarter notes per minute, 32-255
  int noteLength = 4;  // 1-64, 4 is a quarter note
  int octave = 4;      // 0-6
  Articulation articulation = Articulation::Normal;
  PlayMode playMode = PlayMode::Foreground;
  friend bool operator==(const MusicSettings&, const MusicSettings&) = default;
};

using EntrySink = std::function<void(const SoundEntry&)>;

// Reads the string from left to right, passing each entry to the sink as soon as its command has
// been read. An invalid command throws the "Illegal function call" failure of playMusic; the
// settings changed and the entries passed before it stay so.
void readMusicString(std::string_view music, MusicSettings& settings, const EntrySink& sink);

}  // namespace jorp
