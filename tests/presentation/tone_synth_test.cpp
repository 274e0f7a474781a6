// The generator's sound: a short music string rendered into samples as an audio device would ask
// for them, checked for pitch (zero crossings), note and gap lengths, fades, and the absence of
// aliasing on a high note; and the renderer keeping to the clock when the device's pace is off.
#include "presentation/tone_synth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "platform/headless/headless_platform.h"
#include "presentation/music_string.h"
#include "presentation/sound_queue.h"
#include "presentation/tone_output.h"

namespace jorp {
namespace {

using namespace std::chrono_literals;

constexpr int kRate = 48000;
constexpr float kAudible = 0.02f;

double seconds(Duration d) {
  return std::chrono::duration<double>(d).count();
}
const double kTick = seconds(timeOfTick(1'193'182)) / 1'193'182;

// Queues the string on an idle generator started at the clock's present.
void queueMusic(SoundQueue& queue, HeadlessPlatform& clock, std::string_view music) {
  MusicSettings settings;
  readMusicString(music, settings, [&](const SoundEntry& e) { queue.add(e, clock.now()); });
  queue.start(clock.now());
}

// Renders blocks as a device would ask for them, the clock moving on by `blockTime` per block.
std::vector<float> renderBlocks(SoundQueue& queue, HeadlessPlatform& clock, int blocks,
                                int blockSamples, Duration blockTime) {
  ToneOutput output(queue, clock);
  output.deviceStarting(kRate, Duration{0});
  std::vector<float> samples(static_cast<std::size_t>(blocks) * blockSamples);
  for (int b = 0; b < blocks; ++b) {
    output.render(samples.data() + static_cast<std::size_t>(b) * blockSamples, blockSamples);
    clock.advance(blockTime);
  }
  return samples;
}

struct Span {
  int first = -1;
  int last = -1;
};

// The first and last audible sample in [from, to).
Span audibleSpan(const std::vector<float>& s, int from, int to) {
  Span span;
  for (int i = from; i < to; ++i) {
    if (std::abs(s[i]) < kAudible) continue;
    if (span.first < 0) span.first = i;
    span.last = i;
  }
  return span;
}

double zeroCrossingHz(const std::vector<float>& s, int from, int to) {
  int crossings = 0;
  for (int i = from + 1; i < to; ++i)
    if ((s[i - 1] < 0) != (s[i] < 0)) ++crossings;
  return crossings / 2.0 / (static_cast<double>(to - from) / kRate);
}

float peak(const std::vector<float>& s, int from, int to) {
  float p = 0;
  for (int i = from; i < to; ++i) p = std::max(p, std::abs(s[i]));
  return p;
}

// Power at one frequency over a Hann-windowed stretch (Goertzel).
double powerAt(const std::vector<float>& s, int from, int count, double hz) {
  const double w = 2 * std::numbers::pi * hz / kRate;
  double previous = 0, beforeThat = 0;
  for (int i = 0; i < count; ++i) {
    const double window = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * i / (count - 1));
    const double current = s[from + i] * window + 2 * std::cos(w) * previous - beforeThat;
    beforeThat = previous;
    previous = current;
  }
  return previous * previous + beforeThat * beforeThat - 2 * std::cos(w) * previous * beforeThat;
}

TEST(ToneSynthTest, ShortStringHasItsPitchesAndLengths) {
  HeadlessPlatform clock;
  SoundQueue queue;
  // A of octave 4 (1760 Hz) and C of octave 2 (262 Hz): 262 ticks each, then 37 ticks of gap.
  queueMusic(queue, clock, "o4a o2c");
  const std::vector<float> s = renderBlocks(queue, clock, 110, 480, 10ms);

  const int secondStart = static_cast<int>(299 * kTick * kRate);
  const Span first = audibleSpan(s, 0, secondStart);
  const Span second = audibleSpan(s, secondStart, static_cast<int>(s.size()));
  ASSERT_GE(first.first, 0);
  ASSERT_GE(second.first, 0);
  for (const Span& note : {first, second}) {
    const double length = static_cast<double>(note.last - note.first) / kRate;
    EXPECT_NEAR(length, 262 * kTick, 0.002);
  }
  EXPECT_NEAR(static_cast<double>(second.first - first.first) / kRate, 299 * kTick, 0.001);
  const int steady = kRate / 100;
  EXPECT_NEAR(zeroCrossingHz(s, first.first + steady, first.last - steady), 1760, 5);
  EXPECT_NEAR(zeroCrossingHz(s, second.first + steady, second.last - steady), 262, 2);
  // Silence in the gap, and a moderate volume.
  EXPECT_LT(peak(s, first.last + 1, second.first), kAudible);
  EXPECT_LT(peak(s, 0, static_cast<int>(s.size())), 0.3f);
  EXPECT_GT(peak(s, first.first, first.last), 0.15f);
}

TEST(ToneSynthTest, NotesFadeInAndOut) {
  HeadlessPlatform clock;
  SoundQueue queue;
  queueMusic(queue, clock, "o3c");
  const std::vector<float> s = renderBlocks(queue, clock, 50, 480, 10ms);
  const Span note = audibleSpan(s, 0, static_cast<int>(s.size()));
  ASSERT_GE(note.first, 0);
  const int quarterMs = kRate / 4000;
  EXPECT_LT(peak(s, note.first, note.first + quarterMs), ToneSynth::kVolume / 2);
  EXPECT_GT(peak(s, note.first + 3 * quarterMs, note.first + 8 * quarterMs),
            ToneSynth::kVolume * 0.9f);
  EXPECT_LT(peak(s, note.last - quarterMs, note.last + 1), ToneSynth::kVolume / 2);
}

TEST(ToneSynthTest, HighNotesDoNotAlias) {
  // B of octave 6 at 48 kHz: a naive square's 5th, 7th, 11th, 13th and 17th harmonics fold back
  // to 8490, 7314, 9078, 6726 and 9666 Hz, at most 25 dB below the tone.
  const std::vector<double> aliases = {8490, 7314, 9078, 6726, 9666};
  const int from = 4800, count = 9600;
  std::vector<float> s(from + count);
  ToneSynth synth;
  synth.render(s.data(), static_cast<int>(s.size()), 7902, kRate);
  const double tone = powerAt(s, from, count, 7902);
  for (double hz : aliases)
    EXPECT_LT(10 * std::log10(powerAt(s, from, count, hz) / tone), -60) << hz << " Hz";

  // The measurement itself does see the folding of a naive square.
  std::vector<float> naive(s.size());
  for (std::size_t i = 0; i < naive.size(); ++i)
    naive[i] = std::fmod(static_cast<double>(i) * 7902 / kRate, 1.0) < 0.5 ? 0.2f : -0.2f;
  EXPECT_GT(10 * std::log10(powerAt(naive, from, count, 8490) / powerAt(naive, from, count, 7902)),
            -30);
}

TEST(ToneSynthTest, EdgesFallingOnASampleStayWithinTheWave) {
  // At 1760 Hz every 150th sample holds an edge exactly; after a long silence the rounding of
  // its time once put the hard step on the wrong side, a spike of twice the volume.
  for (int silence : {0, 7680, 480000}) {
    ToneSynth synth;
    std::vector<float> s(static_cast<std::size_t>(silence) + 9600);
    synth.render(s.data(), silence, 0, kRate);
    synth.render(s.data() + silence, 9600, 1760, kRate);
    EXPECT_LT(peak(s, 0, static_cast<int>(s.size())), 0.25f) << silence;
  }
}

TEST(ToneSynthTest, LegatoNotesJoinWithoutSilence) {
  HeadlessPlatform clock;
  SoundQueue queue;
  queueMusic(queue, clock, "ml o4 c d");
  const std::vector<float> s = renderBlocks(queue, clock, 110, 480, 10ms);
  const int boundary = static_cast<int>(300 * kTick * kRate);
  const int tenMs = kRate / 100;
  EXPECT_GT(peak(s, boundary - tenMs, boundary + tenMs), 0.15f);
  EXPECT_NEAR(zeroCrossingHz(s, tenMs, boundary - tenMs), 1047, 5);
  EXPECT_NEAR(zeroCrossingHz(s, boundary + 2 * tenMs, 2 * boundary - tenMs), 1175, 5);
}

TEST(ToneSynthTest, RendererKeepsToTheClockWhateverTheDevicesPace) {
  struct Case {
    const char* name;
    int blockSamples;
    Duration blockTime;  // how much clock time passes per block
  };
  // A device that asks for its blocks too often, and one that asks too seldom.
  const std::vector<Case> cases = {{"fast", 512, 10ms}, {"slow", 480, 10500us}};
  for (const Case& c : cases) {
    HeadlessPlatform clock;
    SoundQueue queue;
    queueMusic(queue, clock, "o4c");
    const std::vector<float> s = renderBlocks(queue, clock, 60, c.blockSamples, c.blockTime);
    const Span note = audibleSpan(s, 0, static_cast<int>(s.size()));
    const double secondsPerSample = seconds(c.blockTime) / c.blockSamples;
    EXPECT_NEAR((note.last - note.first) * secondsPerSample, 262 * kTick, 0.003) << c.name;
  }
}

}  // namespace
}  // namespace jorp
