// The music-string reader on its own: the entries each command gives (pitch, sounding and gap
// ticks), the settings it leaves, the number rules and the strings it refuses.
#include "presentation/music_string.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "presentation/failure.h"

namespace jorp {
namespace {

std::vector<SoundEntry> entriesOf(std::string_view music, MusicSettings& settings) {
  std::vector<SoundEntry> entries;
  readMusicString(music, settings, [&](const SoundEntry& e) { entries.push_back(e); });
  return entries;
}

std::vector<SoundEntry> entriesOf(std::string_view music) {
  MusicSettings settings;
  return entriesOf(music, settings);
}

SoundEntry note(int hz, int ticks) {
  return {hz, ticks, true};
}
SoundEntry rest(int ticks) {
  return {0, ticks, true};
}
SoundEntry gap(int ticks) {
  return {0, ticks, false};
}

TEST(MusicStringTest, EntriesOfNotesAndRests) {
  struct Case {
    const char* music;
    std::vector<SoundEntry> expected;
  };
  // At the defaults a quarter note is 200 units: 175 sounding (262 ticks), 25 gap (37 ticks).
  const std::vector<Case> cases = {
      {"c", {note(1047, 262), gap(37)}},
      {"a", {note(1760, 262), gap(37)}},
      {"o3f", {note(699, 262), gap(37)}},
      {"o1c", {note(131, 262), gap(37)}},
      {"o0c", {note(65, 262), gap(37)}},
      {"o6b", {note(7902, 262), gap(37)}},
      {"c#", {note(1109, 262), gap(37)}},
      {"c+", {note(1109, 262), gap(37)}},
      {"d-", {note(1109, 262), gap(37)}},
      {"g-", {note(1480, 262), gap(37)}},
      {"b-", {note(1865, 262), gap(37)}},
      {"c8", {note(1047, 130), gap(18)}},    // 100 units: 87 + 12
      {"c#+8", {note(1109, 130), gap(18)}},  // a length may carry a sign, after a sharp too
      {"e-+8", {note(1245, 130), gap(18)}},
      {"c1", {note(1047, 1050), gap(150)}},   // 800 units: 700 + 100
      {"c0", {note(1047, 262), gap(37)}},     // length 0 is the default length
      {"c.", {note(1047, 393), gap(55)}},     // 300 units: 262 + 37
      {"c..", {note(1047, 459), gap(64)}},    // 350 units: 306 + 43
      {"c4...", {note(1047, 492), gap(69)}},  // 375 units: 328 + 46
      {"p1", {rest(1200)}},                   // the whole-note rest of the loading pause
      {"p64", {rest(18)}},                    // 12 units
      {"p4.", {rest(450)}},
      {"p0", {}},
      {"p0..", {}},
      {"n0", {rest(300)}},
      {"n1", {note(65, 262), gap(37)}},     // C of octave 0
      {"n49", {note(1047, 262), gap(37)}},  // C of octave 4
      {"n84", {note(7902, 262), gap(37)}},
      {"l8n58", {note(1760, 130), gap(18)}},  // N takes the default length
      {"mlc", {note(1047, 300)}},
      {"msc", {note(1047, 225), gap(75)}},       // 150 + 50 units
      {"t32l1c", {note(1047, 3937), gap(562)}},  // 3000 units: 2625 + 375
      {"t255l64c", {note(1047, 6)}},             // 5 units: 4 sounding, a gap of 0 is left out
      {"t255l64msc", {note(1047, 4), gap(1)}},   // 5 units: 3 + 1
  };
  for (const Case& c : cases) EXPECT_EQ(entriesOf(c.music), c.expected) << c.music;
}

TEST(MusicStringTest, TheGamesStringsHaveTheirLength) {
  struct Case {
    const char* music;
    int entries;
    double seconds;
  };
  const std::vector<Case> cases = {
      {"mbo3l4ggl8gl4gl4dl4bbl8bl4bg", 20, 4.6},
      {"mfp1p1p1p64", 4, 6.2},
      {"mfp1p1", 2, 4.1},
      {"mfp2", 1, 1.0},
      {"o1l32cdefgabo2cdefgabo3cdefgabo4cdel2f", 50, 2.5},
      {"p64p64", 2, 0.06},
  };
  for (const Case& c : cases) {
    const std::vector<SoundEntry> entries = entriesOf(c.music);
    std::int64_t ticks = 0;
    for (const SoundEntry& e : entries) ticks += e.ticks;
    EXPECT_EQ(static_cast<int>(entries.size()), c.entries) << c.music;
    EXPECT_NEAR(std::chrono::duration<double>(timeOfTick(ticks)).count(), c.seconds, 0.05)
        << c.music;
  }
}

TEST(MusicStringTest, SettingsChangeAndCarryOver) {
  MusicSettings settings;
  EXPECT_TRUE(entriesOf("o2 l8 t200 ms mb", settings).empty());
  EXPECT_EQ(settings, (MusicSettings{200, 8, 2, Articulation::Staccato, PlayMode::Background}));
  EXPECT_TRUE(entriesOf("MF MN", settings).empty());
  EXPECT_EQ(settings.playMode, PlayMode::Foreground);
  EXPECT_EQ(settings.articulation, Articulation::Normal);

  MusicSettings octaves;
  entriesOf("o6>", octaves);
  EXPECT_EQ(octaves.octave, 6);
  entriesOf("<<", octaves);
  EXPECT_EQ(octaves.octave, 4);
  entriesOf("o0<", octaves);
  EXPECT_EQ(octaves.octave, 0);
  entriesOf(">", octaves);
  EXPECT_EQ(octaves.octave, 1);

  MusicSettings numbered;
  entriesOf("o2n60", numbered);  // N plays in its own octave and leaves the setting alone
  EXPECT_EQ(numbered.octave, 2);
}

TEST(MusicStringTest, BlanksTabsAndCase) {
  EXPECT_EQ(entriesOf(" O 3 F "), entriesOf("o3f"));
  EXPECT_EQ(entriesOf("c\t8 ."), entriesOf("C8."));
  EXPECT_EQ(entriesOf("c 1 6"), entriesOf("c16"));
  EXPECT_EQ(entriesOf("m l c"), entriesOf("MLC"));
  EXPECT_EQ(entriesOf("c #"), entriesOf("c#"));
  EXPECT_TRUE(entriesOf("").empty());
  EXPECT_TRUE(entriesOf(" \t ").empty());
}

TEST(MusicStringTest, NumberRules) {
  struct Case {
    const char* music;
    const char* same;  // reads as this
  };
  const std::vector<Case> cases = {
      {"o+3c", "o3c"},   {"o260c", "o4c"},   // 260 has 4 as its lowest eight bits
      {"t288c", "t32c"}, {"l0260c", "l4c"},  // four digits with a leading zero
      {"c260", "c4"},                        // note lengths are cut too
      {"c256", "c"},                         // and 0 is the default length
      {"p256", ""},                          // P0 does nothing
      {"l00004", "l4"},                      // five digits at the end of the string
      {"o-250c", "o6c"},                     // -250 is ...00000110 in two's complement
      {"n-207", "n49"},
  };
  for (const Case& c : cases) EXPECT_EQ(entriesOf(c.music), entriesOf(c.same)) << c.music;
}

TEST(MusicStringTest, ErrorsAreIllegalFunctionCalls) {
  const std::vector<const char*> errors = {
      "o7", "o",  "o+",  "o-1", "t20", "t31", "t256", "l0", "l65",     "l",       "c65",  "p65",
      "p",  "p-", "n85", "n",   "c-",  "f-",  "b#",   "e#", "e+",      "h",       "x",    "xa",
      "m",  "mx", "m1",  ";",   ".",   "c#-", "#",    "1",  "l000004", "l00004c", "c4 ,", "n1.",
  };
  for (const char* music : errors) {
    try {
      entriesOf(music);
      ADD_FAILURE() << music << " was accepted";
    } catch (const PresentationFailure& failure) {
      EXPECT_EQ(failure.message, "Illegal function call") << music;
      EXPECT_EQ(failure.where, "playMusic") << music;
    }
  }
}

TEST(MusicStringTest, EntriesBeforeAnErrorAreHandedOutAndSettingsKept) {
  MusicSettings settings;
  std::vector<SoundEntry> entries;
  EXPECT_THROW(readMusicString("o2 c mb d z e", settings,
                               [&](const SoundEntry& e) { entries.push_back(e); }),
               PresentationFailure);
  EXPECT_EQ(entries.size(), 4u);
  EXPECT_EQ(settings.octave, 2);
  EXPECT_EQ(settings.playMode, PlayMode::Background);
}

}  // namespace
}  // namespace jorp
