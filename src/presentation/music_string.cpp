// Reading music strings. Blanks and tabs are skipped everywhere, letters count in either case, and
// every number is cut to its lowest eight bits before it is checked, as the old tone commands did.
#include "presentation/music_string.h"

#include <array>
#include <optional>

#include "presentation/failure.h"

namespace jorp {
namespace {

constexpr std::array<int, 12> kOctaveSixHz = {4186, 4435, 4699, 4978, 5274, 5588,
                                              5920, 6272, 6645, 7040, 7459, 7902};
// Where the letters A to G sit in the octave, counted from C.
constexpr std::array<int, 7> kLetterNote = {9, 11, 0, 2, 4, 5, 7};

constexpr int kTopOctave = 6;
constexpr int kLongestUnits = 65535;

[[noreturn]] void fail() {
  illegalFunctionCall("playMusic");
}

// Octave 6 divided down, halves rounded up.
int noteFrequency(int octave, int note) {
  const int divisor = 1 << (kTopOctave - octave);
  return (kOctaveSixHz[note] + divisor / 2) / divisor;
}

char upperCase(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}
bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

class MusicReader {
 public:
  MusicReader(std::string_view music, MusicSettings& settings, const EntrySink& sink)
      : music_(music), settings_(settings), sink_(sink) {}

  void readAll() {
    while (!atEnd()) command();
  }

 private:
  void skipBlanks() {
    while (position_ < music_.size() && (music_[position_] == ' ' || music_[position_] == '\t'))
      ++position_;
  }
  bool atEnd() {
    skipBlanks();
    return position_ == music_.size();
  }
  // The next character in upper case, not taken; the end of the string reads as code 0.
  char peek() { return atEnd() ? '\0' : upperCase(music_[position_]); }
  char next() {
    const char c = peek();
    if (!atEnd()) ++position_;
    return c;
  }
  bool take(char c) {
    if (atEnd() || peek() != c) return false;
    ++position_;
    return true;
  }

  void command();
  void note(char letter);
  void numberedNote();
  void rest();
  void articulationOrMode();

  std::optional<int> number();
  int requiredNumber(int lowest, int highest);
  int dots();
  int units(int length, int dotCount);
  void playNote(int frequency, int units);

  std::string_view music_;
  std::size_t position_ = 0;
  MusicSettings& settings_;
  const EntrySink& sink_;
};

void MusicReader::command() {
  const char c = next();
  if (c >= 'A' && c <= 'G') {
    note(c);
    return;
  }
  switch (c) {
    case 'N':
      numberedNote();
      break;
    case 'O':
      settings_.octave = requiredNumber(0, kTopOctave);
      break;
    case '<':
      if (settings_.octave > 0) --settings_.octave;
      break;
    case '>':
      if (settings_.octave < kTopOctave) ++settings_.octave;
      break;
    case 'L':
      settings_.noteLength = requiredNumber(1, 64);
      break;
    case 'T':
      settings_.tempo = requiredNumber(32, 255);
      break;
    case 'P':
      rest();
      break;
    case 'M':
      articulationOrMode();
      break;
    default:
      fail();  // X included: the game never plays embedded strings
  }
}

void MusicReader::note(char letter) {
  int note = kLetterNote[letter - 'A'];
  if (take('#') || take('+')) {
    if (letter == 'E' || letter == 'B') fail();
    ++note;
  } else if (take('-')) {
    if (letter == 'C' || letter == 'F') fail();
    --note;
  }
  int length = number().value_or(0);
  if (length > 64) fail();
  if (length == 0) length = settings_.noteLength;
  playNote(noteFrequency(settings_.octave, note), units(length, dots()));
}

void MusicReader::numberedNote() {
  const int n = requiredNumber(0, 84);
  const int u = units(settings_.noteLength, 0);
  if (n == 0) {
    sink_({0, unitsToTicks(u), true});
    return;
  }
  playNote(noteFrequency((n - 1) / 12, (n - 1) % 12), u);
}

void MusicReader::rest() {
  const int length = requiredNumber(0, 64);
  const int dotCount = dots();
  if (length == 0) return;
  sink_({0, unitsToTicks(units(length, dotCount)), true});
}

void MusicReader::articulationOrMode() {
  switch (next()) {
    case 'F':
      settings_.playMode = PlayMode::Foreground;
      break;
    case 'B':
      settings_.playMode = PlayMode::Background;
      break;
    case 'N':
      settings_.articulation = Articulation::Normal;
      break;
    case 'L':
      settings_.articulation = Articulation::Legato;
      break;
    case 'S':
      settings_.articulation = Articulation::Staccato;
      break;
    default:
      fail();
  }
}

// An optional sign, then digits, at most four (five when the number ends the string); only the
// lowest eight bits count. No digits at all gives no number; a sign without digits is an error.
std::optional<int> MusicReader::number() {
  bool negative = false;
  const bool signed_ = take('+') || (negative = take('-'));
  int digits = 0;
  long value = 0;
  while (isDigit(peek())) {
    if (++digits > 5) fail();
    value = value * 10 + (music_[position_++] - '0');
  }
  if (digits == 0) {
    if (signed_) fail();
    return std::nullopt;
  }
  if (digits == 5 && !atEnd()) fail();
  if (negative) value = -value;
  return static_cast<int>(value & 0xFF);
}

int MusicReader::requiredNumber(int lowest, int highest) {
  const std::optional<int> n = number();
  if (!n || *n < lowest || *n > highest) fail();
  return *n;
}

int MusicReader::dots() {
  int count = 0;
  while (take('.')) ++count;
  return count;
}

// A note of the given length at the tempo, each dot adding half of what the one before added.
int MusicReader::units(int length, int dotCount) {
  const int whole = 96000 / (settings_.tempo * length);
  int total = whole;
  int added = whole / 2;
  for (int i = 0; i < dotCount && added > 0; ++i) {
    total += added;
    added /= 2;
  }
  if (total > kLongestUnits) fail();
  return total;
}

void MusicReader::playNote(int frequency, int u) {
  int sounding = u, gap = 0;
  switch (settings_.articulation) {
    case Articulation::Normal:
      sounding = 7 * u / 8;
      gap = u / 8;
      break;
    case Articulation::Staccato:
      sounding = 3 * u / 4;
      gap = u / 4;
      break;
    case Articulation::Legato:
      break;
  }
  sink_({frequency, unitsToTicks(std::max(sounding, 1)), true});
  if (gap > 0) sink_({0, unitsToTicks(gap), false});
}

}  // namespace

void readMusicString(std::string_view music, MusicSettings& settings, const EntrySink& sink) {
  MusicReader(music, settings, sink).readAll();
}

}  // namespace jorp
