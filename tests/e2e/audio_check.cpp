// Checks stretches of the sound the real game played through SDL's disk audio driver (mono
// 32-bit floats in the machine's byte order, rendered at the rate the device was opened with):
//   jorp_audio_check silent <raw file> <from byte> <to byte>
//     every sample in the range is silent (a pause of rests sounds nothing);
//   jorp_audio_check tones <raw file> <sample rate> <from byte> <Hz> <Hz> ... 
//     from the byte on, the sound is exactly this sequence of tones, each told from the next by
//     its pitch (tones may follow each other without a gap), then silence.
// Exit code 0 when the check holds, 1 when it does not, 2 when the arguments are unusable.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr float kSilence = 1e-4f;
constexpr double kPitchTolerance = 0.03;  // per half-period: a band-limited edge wobbles a little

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
  in.read(reinterpret_cast<char*>(samples.data()), static_cast<std::streamsize>(samples.size() * 4));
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

// Splits the sound into runs of equal half-periods (the time between zero crossings) and
// compares the runs' pitches with the expected tones.
int checkTones(const std::vector<float>& samples, double rate, const std::vector<double>& tones) {
  std::vector<double> pitches;  // one per run of crossings at the same pitch
  long lastCrossing = -1;
  int lastSign = 0;
  double runPitch = 0;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    if (std::fabs(samples[i]) <= kSilence) continue;
    const int sign = samples[i] > 0 ? 1 : -1;
    if (lastSign != 0 && sign != lastSign) {
      const long at = static_cast<long>(i);
      if (lastCrossing >= 0) {
        const double pitch = rate / (2.0 * static_cast<double>(at - lastCrossing));
        if (pitches.empty() || std::fabs(pitch - runPitch) > runPitch * kPitchTolerance * 4) {
          // Far from the run's pitch: a new tone begins (or the first edge of a long rest).
          if (pitches.empty() || pitch > 20) pitches.push_back(pitch);
          runPitch = pitch;
        }
      }
      lastCrossing = at;
    }
    lastSign = sign;
  }
  bool ok = pitches.size() == tones.size();
  for (std::size_t i = 0; i < pitches.size(); ++i) {
    const bool match = i < tones.size() && std::fabs(pitches[i] - tones[i]) <= tones[i] * kPitchTolerance;
    ok = ok && match;
    std::printf("tone %2zu: %6.1f Hz%s\n", i + 1, pitches[i], match ? "" : "  (unexpected)");
  }
  if (pitches.size() != tones.size())
    std::printf("%zu tones heard, %zu expected\n", pitches.size(), tones.size());
  return ok ? 0 : 1;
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
