// Placeholder until the tone generator lands.
#include "presentation/sound.h"

namespace jorp {
struct Sound::Impl {};
Sound::Sound(Platform&, Display&) {}
Sound::~Sound() = default;
void Sound::playMusic(std::string_view) {}
void Sound::playTone(int, float) {}
void Sound::silence() {}
void Sound::bell() {}
}  // namespace jorp
