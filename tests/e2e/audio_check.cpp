// Checks stretches of the sound the real game played through SDL's disk audio driver (mono
// 32-bit floats in the machine's byte order, rendered at the rate the device was opened with):
//   jorp_audio_check silent <raw file> <from byte> <to byte>
//     every sample in the range is silent (a pause of rests sounds nothing);
//   jorp_audio_check tones <raw file> <sample rate> <from byte> <Hz> <Hz> ...
//     from the byte on, the sound is exactly this sequence of tones, each told from the next by
//     its pitch (tones may follow each other without a gap), then silence.
// Exit code 0 when the check holds, 1 when it does not, 2 when the arguments are unusable.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr float kSilence = 1e-4f;
constexpr double kPitchTolerance = 0.05;  // per half-period: sampling rounds each crossing

std::vector<float> readSamples(const char* path, long from, long to) {
  std::ifstream in(path, std::ios::binary);
  std::vector<float> samples;
  if (!in) return samples;
  in.seekg(0, std::ios::end);
  const long size = static_cast<long>(in.tellg());
  if (to < 0 || to > size) to = size;
  from -= from % 4;
  if (from >= to) return samples;
  samples.resize(static_cast<std::size_t>((to - from) / 4));
  in.seekg(from);
  in.read(reinterpret_cast<char*>(samples.data()),
          static_cast<std::streamsize>(samples.size() * 4));
  return samples;
}

int checkSilent(const std::vector<float>& samples) {
  for (std::size_t i = 0; i < samples.size(); ++i)
    if (std::fabs(samples[i]) > kSilence) {
      std::printf("sound at sample %zu of %zu of the pause\n", i, samples.size());
      return 1;
    }
  std::printf("silent: %zu samples\n", samples.size());
  return 0;
}

// Measures every half-period (the time between zero crossings) of the sound, names each after
// the expected pitch it lies near, and collapses the names into runs: the tones heard, in order.
// Half-periods near no expected pitch (the rounded edges where one tone meets the next, the
// silence between rests) and runs of fewer than three are not tones of their own.
int checkTones(const std::vector<float>& samples, double rate, const std::vector<double>& tones) {
  std::vector<double> pitches(tones);
  std::sort(pitches.begin(), pitches.end());
  pitches.erase(std::unique(pitches.begin(), pitches.end()), pitches.end());

  struct Run {
    double pitch;
    int halfPeriods;
  };
  std::vector<Run> runs;
  long lastCrossing = -1;
  int lastSign = 0;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    if (std::fabs(samples[i]) <= kSilence) continue;
    const int sign = samples[i] > 0 ? 1 : -1;
    if (lastSign != 0 && sign != lastSign) {
      const long at = static_cast<long>(i);
      if (lastCrossing >= 0) {
        const double heard = rate / (2.0 * static_cast<double>(at - lastCrossing));
        for (double pitch : pitches)
          if (std::fabs(heard - pitch) <= pitch * kPitchTolerance) {
            if (runs.empty() || runs.back().pitch != pitch) runs.push_back({pitch, 0});
            ++runs.back().halfPeriods;
          }
      }
      lastCrossing = at;
    }
    lastSign = sign;
  }
  std::vector<double> heard;
  for (const Run& run : runs)
    if (run.halfPeriods >= 3 && (heard.empty() || heard.back() != run.pitch))
      heard.push_back(run.pitch);
  for (std::size_t i = 0; i < heard.size(); ++i)
    std::printf("tone %2zu: %.0f Hz\n", i + 1, heard[i]);
  if (heard != tones) {
    std::printf("%zu tones heard, %zu expected, or in another order\n", heard.size(), tones.size());
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string what = argc > 1 ? argv[1] : "";
  if (what == "silent" && argc == 5) {
    const std::vector<float> samples = readSamples(argv[2], std::atol(argv[3]), std::atol(argv[4]));
    if (samples.empty()) return 2;
    return checkSilent(samples);
  }
  if (what == "tones" && argc >= 6) {
    const std::vector<float> samples = readSamples(argv[2], std::atol(argv[4]), -1);
    if (samples.empty()) return 2;
    std::vector<double> tones;
    for (int i = 5; i < argc; ++i) tones.push_back(std::atof(argv[i]));
    return checkTones(samples, std::atof(argv[3]), tones);
  }
  std::fprintf(stderr,
               "usage: jorp_audio_check silent <file> <from> <to> | tones <file> <rate> <from> "
               "<Hz>...\n");
  return 2;
}
