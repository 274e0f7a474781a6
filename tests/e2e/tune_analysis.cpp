// Checks a tune the way a listener hears it: reads the raw samples that SDL's disk audio driver
// wrote while the real game ran (mono 32-bit floats in the machine's byte order), cuts them into
// notes at the silences between them, measures each note's pitch and length, prints them as a
// table and compares them with the notes expected. Used by the end-to-end scripts:
//   jorp_tune_analysis <raw file> <sample rate> [--taken=<samples a second> | --real-clock]
//                      [<Hz>:<length> ...]
//   jorp_tune_analysis <raw file> <sample rate> --heard
// --taken is how fast the driver really took samples, as the caller measured it from the file's
// growth. --real-clock: the samples were recorded from a real sound server, which plays them at
// their rate: nothing is taken out, and every length must be within 10 ms. A note length is written
// as in music strings (4 a quarter, 8 an eighth) and played at tempo 120 with normal articulation;
// without notes the welcome tune is expected. --heard only asks that some notes were heard (a
// recording that starts or ends in the middle of a tune). Exit code 0 when the tune matches, 1 when
// it does not, 2 when the arguments or the file are unusable.
#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace jorp::test {
namespace {

constexpr double kTickSeconds = 2048.0 / 1193182.0;
constexpr int kTempo = 120;

// Pitches may be off by this fraction: a listener hears 1% as a slightly sour note.
constexpr double kPitchTolerance = 0.01;

// The disk driver is not an audio device: it sleeps a whole number of milliseconds between
// blocks, so it takes its samples faster than the rate it was opened at (1024 samples every 21 ms
// instead of every 21.33 ms: about 48,800 a second instead of 48,000), and slower when the machine
// is busy. The game keeps its sound on the real clock, so in the file every length is stretched by
// the driver's pace while the pitches, rendered sample by sample at the nominal rate, stay exact.
// The tune's pace is therefore measured from its whole span and taken out of each length before
// it is compared. It must agree with the driver's pace measured from outside, which shows that
// the tune keeps real time; without that measurement it must at least lie within the bounds
// the driver can reach (it never takes more than 1024 samples in 21 ms).
constexpr double kSlowestPace = 0.90;
constexpr double kFastestPace = 1.07;
constexpr double kPaceAgreement = 0.02;
// After the pace is taken out, a length may be off by this fraction, plus kLengthSlack seconds:
// the driver's blocks of 21 ms come unevenly, and the game nudges its sound towards the clock a
// little every block rather than jumping, so a single note can be a few milliseconds off (within
// 2 ms on an idle machine, up to 11 ms with every core busy). A wrong articulation, note length,
// tempo or unit of time is off by far more.
constexpr double kLengthTolerance = 0.03;
constexpr double kLengthSlack = 0.006;
// Recorded from a sound server: the pace must be the rate's, and each length within 10 ms.
constexpr double kRealClockPace = 0.005;
constexpr double kRealClockSlack = 0.010;
bool realClock = false;  // --real-clock
bool heardOnly = false;  // --heard
// A quiet stretch this long ends a note (the shortest articulation gap lasts about 31 ms; the
// lowest note of a tune has half periods far shorter).
constexpr double kShortestSilence = 0.010;
// Between the notes the generator is silent: nothing louder than this fraction of the peak once
// a note's fade and the band-limited edge's ringing (kEdgeSeconds) are over.
constexpr double kQuietFraction = 0.01;
constexpr double kEdgeSeconds = 0.0015;
// Inside a note the wave is never exactly zero for more than a sample or two (its crossings fall
// between samples): this many exact zeros in a row are a hole, an output left without samples.
constexpr long kHoleSamples = 3;

struct ExpectedNote {
  int hz;
  int length;  // 4 a quarter note, 8 an eighth
};

const std::vector<ExpectedNote> kWelcomeTune = {{784, 4}, {784, 4}, {784, 8}, {784, 4}, {587, 4},
                                                {988, 4}, {988, 4}, {988, 8}, {988, 4}, {784, 4}};

// A note's parts at normal articulation: seven eighths of its units sound, one eighth is silent;
// a unit lasts 3/2 tick of the tone generator, rounded down.
int unitsToTicks(int units) {
  return units + units / 2;
}
int wholeUnits(int length) {
  return 96000 / (kTempo * length);
}
double soundingSeconds(int length) {
  return unitsToTicks(std::max(wholeUnits(length) * 7 / 8, 1)) * kTickSeconds;
}
double gapSeconds(int length) {
  return unitsToTicks(wholeUnits(length) / 8) * kTickSeconds;
}

struct Note {
  long first;  // the first and the last sample that sound
  long last;
  double hz;
};

struct Recording {
  std::vector<float> samples;
  int rate;
  float peak = 0;
  std::vector<Note> notes;

  double seconds(long count) const { return static_cast<double>(count) / rate; }
  double length(std::size_t note) const {
    return seconds(notes[note].last - notes[note].first + 1);
  }
  // The silence after a note.
  double gap(std::size_t note) const {
    return seconds(notes[note + 1].first - notes[note].last - 1);
  }
};

std::vector<float> readSamples(const char* path) {
  std::ifstream file(path, std::ios::binary);
  const std::vector<char> bytes((std::istreambuf_iterator<char>(file)),
                                std::istreambuf_iterator<char>());
  std::vector<float> samples(bytes.size() / sizeof(float));
  std::copy_n(bytes.data(), samples.size() * sizeof(float),
              reinterpret_cast<char*>(samples.data()));
  return samples;
}

// The longest run of exact zeros from `from` to `to` (both included).
long longestZeros(const std::vector<float>& samples, long from, long to) {
  long longest = 0, run = 0;
  for (long i = std::max(from, 0L); i <= std::min(to, static_cast<long>(samples.size()) - 1); ++i) {
    run = samples[i] == 0.0f ? run + 1 : 0;
    longest = std::max(longest, run);
  }
  return longest;
}

float loudest(const std::vector<float>& samples, long from, long to) {
  float peak = 0;
  for (long i = std::max(from, 0L); i < std::min(to, static_cast<long>(samples.size())); ++i)
    peak = std::max(peak, std::fabs(samples[i]));
  return peak;
}

// Rising zero crossings over the middle of the note, placed between samples by linear
// interpolation; the frequency is the number of whole periods between the first and the last.
double measurePitch(const Recording& recording, const Note& note) {
  const long margin = (note.last - note.first) / 8;
  std::vector<double> crossings;
  for (long i = note.first + margin; i < note.last - margin; ++i) {
    const float a = recording.samples[i], b = recording.samples[i + 1];
    if (a < 0 && b >= 0) crossings.push_back(static_cast<double>(i) + a / (a - b));
  }
  if (crossings.size() < 3) return 0;
  const double periods = static_cast<double>(crossings.size() - 1);
  return periods * recording.rate / (crossings.back() - crossings.front());
}

// Every stretch louder than half the peak, with quiet stretches shorter than kShortestSilence
// (the wave's own zero crossings) bridged. Notes fade in and out linearly, so the half-peak
// points are where a note nominally starts and ends.
void findNotes(Recording& recording) {
  const float threshold = recording.peak / 2;
  const long bridge = static_cast<long>(kShortestSilence * recording.rate);
  long start = -1, lastLoud = -1;
  for (long i = 0; i < static_cast<long>(recording.samples.size()); ++i) {
    if (std::fabs(recording.samples[i]) < threshold) continue;
    if (start >= 0 && i - lastLoud > bridge) {
      recording.notes.push_back({start, lastLoud, 0});
      start = -1;
    }
    if (start < 0) start = i;
    lastLoud = i;
  }
  if (start >= 0) recording.notes.push_back({start, lastLoud, 0});
  for (Note& note : recording.notes) note.hz = measurePitch(recording, note);
}

// From the first note's start to the last note's start, measured against expected.
double tunePace(const Recording& recording, const std::vector<ExpectedNote>& expected) {
  double span = 0;
  for (std::size_t i = 0; i + 1 < expected.size(); ++i)
    span += soundingSeconds(expected[i].length) + gapSeconds(expected[i].length);
  const std::vector<Note>& notes = recording.notes;
  if (notes.size() != expected.size() || span == 0) return 1;
  return recording.seconds(notes.back().first - notes.front().first) / span;
}

class Checker {
 public:
  __attribute__((format(printf, 3, 4))) void require(bool holds, const char* pattern, ...) {
    if (holds) return;
    std::va_list values;
    va_start(values, pattern);
    std::printf("FAIL: ");
    std::vprintf(pattern, values);
    std::printf("\n");
    va_end(values);
    failed_ = true;
  }
  bool failed() const { return failed_; }

 private:
  bool failed_ = false;
};

bool near(double measured, double wanted, double fraction, double slack = 0) {
  return std::fabs(measured - wanted) <= wanted * fraction + slack;
}

// Measured lengths beside the expected ones stretched by the pace, in milliseconds.
void printTable(const Recording& recording, const std::vector<ExpectedNote>& expected,
                double pace) {
  std::printf(
      "note  pitch Hz (wanted)  sounds ms (wanted x pace)  then silent ms (wanted x pace)\n");
  for (std::size_t i = 0; i < recording.notes.size(); ++i) {
    const bool known = i < expected.size();
    std::printf("%4zu  %8.1f", i + 1, recording.notes[i].hz);
    if (known) std::printf(" (%4d)", expected[i].hz);
    std::printf("  %9.1f", recording.length(i) * 1000);
    if (known) std::printf(" (%6.1f)", soundingSeconds(expected[i].length) * pace * 1000);
    if (i + 1 < recording.notes.size()) {
      std::printf("  %14.1f", recording.gap(i) * 1000);
      if (known) std::printf(" (%5.1f)", gapSeconds(expected[i].length) * pace * 1000);
    }
    std::printf("\n");
  }
}

void checkPace(Checker& check, double pace, double driverPace) {
  if (realClock)
    check.require(near(pace, 1, kRealClockPace), "the tune keeps a pace of %.4f, not the rate's",
                  pace);
  else if (driverPace > 0)
    check.require(near(pace, driverPace, kPaceAgreement),
                  "the tune keeps a pace of %.4f, the driver took samples at %.4f", pace,
                  driverPace);
  else
    check.require(pace >= kSlowestPace && pace <= kFastestPace,
                  "the tune's pace %.4f is outside %.2f..%.2f", pace, kSlowestPace, kFastestPace);
}

double lengthTolerance() {
  return realClock ? 0 : kLengthTolerance;
}
double lengthSlack() {
  return realClock ? kRealClockSlack : kLengthSlack;
}

void checkNote(Checker& check, const Recording& recording, std::size_t i, const ExpectedNote& want,
               double pace) {
  const double hz = recording.notes[i].hz;
  check.require(near(hz, want.hz, kPitchTolerance), "note %zu: pitch %.1f Hz, expected %d Hz",
                i + 1, hz, want.hz);
  const double sounds = recording.length(i) / pace, wanted = soundingSeconds(want.length);
  check.require(near(sounds, wanted, lengthTolerance(), lengthSlack()),
                "note %zu: sounds %.1f ms (pace taken out), expected %.1f ms", i + 1, sounds * 1000,
                wanted * 1000);
  const Note& note = recording.notes[i];
  const long hole = longestZeros(recording.samples, note.first, note.last);
  check.require(hole < kHoleSamples, "note %zu: a hole of %ld samples of silence inside it", i + 1,
                hole);
}

void checkGap(Checker& check, const Recording& recording, std::size_t i, const ExpectedNote& want,
              double pace) {
  const double silent = recording.gap(i) / pace, wanted = gapSeconds(want.length);
  check.require(near(silent, wanted, lengthTolerance(), lengthSlack()),
                "after note %zu: silent %.1f ms (pace taken out), expected %.1f ms", i + 1,
                silent * 1000, wanted * 1000);
  const long edge = static_cast<long>(kEdgeSeconds * recording.rate);
  const float noise = loudest(recording.samples, recording.notes[i].last + edge,
                              recording.notes[i + 1].first - edge);
  check.require(noise <= recording.peak * kQuietFraction,
                "after note %zu: the silence is not silent (%.4f, the peak is %.4f)", i + 1, noise,
                recording.peak);
}

// The rhythm as heard, whatever the driver's pace: each note length's average against that of
// the first note's length.
void checkRatios(Checker& check, const Recording& recording,
                 const std::vector<ExpectedNote>& expected) {
  std::map<int, std::pair<double, int>> byLength;  // total seconds and count
  for (std::size_t i = 0; i < expected.size(); ++i) {
    auto& [total, count] = byLength[expected[i].length];
    total += recording.length(i);
    ++count;
  }
  const int base = expected.front().length;
  const double baseAverage = byLength[base].first / byLength[base].second;
  for (const auto& [length, sum] : byLength) {
    const double ratio = sum.first / sum.second / baseAverage;
    const double wanted = soundingSeconds(length) / soundingSeconds(base);
    check.require(near(ratio, wanted, kLengthTolerance),
                  "notes of length %d sound %.3f of those of length %d, expected %.3f", length,
                  ratio, base, wanted);
  }
}

// One line for scripts that repeat a recording: the note furthest from its pitch, the note or
// silence furthest from its length (the pace taken out), and the notes with a hole inside.
void printWorst(const Recording& recording, const std::vector<ExpectedNote>& expected,
                double pace) {
  double pitch = 0, length = 0;
  int holes = 0;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const Note& note = recording.notes[i];
    pitch = std::max(pitch, std::fabs(note.hz / expected[i].hz - 1) * 100);
    const double sounds = recording.length(i) / pace;
    length = std::max(length, std::fabs(sounds - soundingSeconds(expected[i].length)) * 1000);
    if (i + 1 < expected.size())
      length = std::max(length,
                        std::fabs(recording.gap(i) / pace - gapSeconds(expected[i].length)) * 1000);
    if (longestZeros(recording.samples, note.first, note.last) >= kHoleSamples) ++holes;
  }
  std::printf("worst: pitch %.2f %%, length %.1f ms, notes with a hole %d\n", pitch, length, holes);
}

// `driverPace` is the driver's pace measured from outside, or 0 when it was not measured.
bool analyse(Recording& recording, double driverPace, const std::vector<ExpectedNote>& expected) {
  Checker check;
  recording.peak = loudest(recording.samples, 0, static_cast<long>(recording.samples.size()));
  check.require(recording.peak > 0.01f, "the file is silent (peak %.4f)", recording.peak);
  if (check.failed()) return false;
  findNotes(recording);
  if (heardOnly) {
    std::printf("%zu notes heard\n", recording.notes.size());
    return !recording.notes.empty();
  }
  double pace = tunePace(recording, expected);
  printTable(recording, expected, pace);
  std::printf("%zu notes; the tune's pace: %.4f (%.0f samples a second)", recording.notes.size(),
              pace, pace * recording.rate);
  if (driverPace > 0)
    std::printf("; the driver's: %.4f (%.0f samples a second)", driverPace,
                driverPace * recording.rate);
  std::printf("\n");
  check.require(recording.notes.size() == expected.size(), "%zu notes heard, expected %zu",
                recording.notes.size(), expected.size());
  if (check.failed()) return false;
  checkPace(check, pace, driverPace);
  if (realClock) pace = 1;  // a sound server's rate is the real one: nothing to take out
  for (std::size_t i = 0; i < expected.size(); ++i) {
    checkNote(check, recording, i, expected[i], pace);
    if (i + 1 < expected.size()) checkGap(check, recording, i, expected[i], pace);
  }
  checkRatios(check, recording, expected);
  printWorst(recording, expected, pace);
  return !check.failed();
}

bool parseNote(const char* text, ExpectedNote& note) {
  char rest = 0;
  return std::sscanf(text, "%d:%d%c", &note.hz, &note.length, &rest) == 2 && note.hz > 0 &&
         note.length >= 1 && note.length <= 64;
}

struct Arguments {
  const char* path = nullptr;
  int rate = 0;
  double taken = 0;  // samples a second, 0 when not measured
  std::vector<ExpectedNote> expected;
};

bool parseArguments(int argc, char** argv, Arguments& arguments) {
  if (argc < 3) return false;
  arguments.path = argv[1];
  arguments.rate = std::atoi(argv[2]);
  int next = 3;
  if (next < argc && std::string(argv[next]) == "--heard") {
    heardOnly = true;
    return argc == next + 1 && arguments.rate > 0;
  }
  if (next < argc && std::sscanf(argv[next], "--taken=%lf", &arguments.taken) == 1) ++next;
  if (next < argc && std::string(argv[next]) == "--real-clock") {
    realClock = true;
    ++next;
  }
  for (; next < argc; ++next) {
    ExpectedNote note{};
    if (!parseNote(argv[next], note)) {
      std::fprintf(stderr, "not a note: %s (write Hz:length, e.g. 784:4)\n", argv[next]);
      return false;
    }
    arguments.expected.push_back(note);
  }
  if (arguments.expected.empty()) arguments.expected = kWelcomeTune;
  return arguments.rate > 0 && arguments.taken >= 0;
}

int run(int argc, char** argv) {
  Arguments arguments;
  if (!parseArguments(argc, argv, arguments)) {
    std::fprintf(stderr,
                 "usage: %s <raw file> <sample rate> [--taken=<samples a second> | --real-clock] "
                 "[<Hz>:<note length> ...]\n",
                 argv[0]);
    return 2;
  }
  Recording recording{readSamples(arguments.path), arguments.rate, 0, {}};
  if (recording.samples.empty()) {
    std::fprintf(stderr, "no samples in %s\n", arguments.path);
    return 2;
  }
  std::printf("%s: %zu samples, %.2f s at %d samples a second\n", arguments.path,
              recording.samples.size(),
              recording.seconds(static_cast<long>(recording.samples.size())), arguments.rate);
  return analyse(recording, arguments.taken / arguments.rate, arguments.expected) ? 0 : 1;
}

}  // namespace
}  // namespace jorp::test

int main(int argc, char** argv) {
  return jorp::test::run(argc, argv);
}
