// The screen atlas: every scene's screens as text and as a picture, made from the real scenes on
// the headless platform, so that a changed scene shows in review and a newcomer finds any scene's
// screens in one step (docs/screens/README.md). Each scene is played from its start on a fresh
// story (the girlfriend's name Anna, no errand done) until it first waits for a key the run does
// not have, or the program ends, or a minute of the virtual clock has gone by (the animations
// that run until a key). <scene>.txt holds every different screen shown, as decoded from its
// pixels; <scene>.png the last one, in the screen's own pixels and palette.
//   jorp_screen_atlas <directory>           writes the atlas there
//   jorp_screen_atlas --check <directory>   exit 1 when the atlas there is not the scenes' own
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "game.h"
#include "platform/headless/headless_platform.h"
#include "png_writer.h"
#include "run.h"
#include "support/screen_text.h"
#include "support/test_run.h"

namespace {

using namespace std::chrono_literals;
using jorp::Duration;
using jorp::SceneId;

// The name does three jobs: key in the map of pages, stem of the scene's .txt and .png files, and
// label in the index. It must therefore be unique and usable as a file name.
struct SceneName {
  SceneId id;
  const char* name;
  const char* group;  // the part of the game, as scene_id.h groups them
};

// Every scene, in the order and groups of scene_id.h.
constexpr SceneName kScenes[] = {
    {SceneId::Startup, "Startup", "The program shell"},
    {SceneId::Questions, "Questions", "The program shell"},
    {SceneId::MainMenu, "MainMenu", "The program shell"},
    {SceneId::QuitConfirmation, "QuitConfirmation", "The program shell"},
    {SceneId::ProgramViewer, "ProgramViewer", "The program shell"},
    {SceneId::CircleDemo, "CircleDemo", "The program shell"},
    {SceneId::PlaceholderProgram, "PlaceholderProgram", "The program shell"},
    {SceneId::StoryOpening, "StoryOpening", "The opening and the crossroads"},
    {SceneId::Crossroads, "Crossroads", "The opening and the crossroads"},
    {SceneId::KerkenhuisArrival, "KerkenhuisArrival", "Kerkenhuis: the square and the bakery"},
    {SceneId::KerkenhuisSquare, "KerkenhuisSquare", "Kerkenhuis: the square and the bakery"},
    {SceneId::Bakery, "Bakery", "Kerkenhuis: the square and the bakery"},
    {SceneId::BakeryAnswer1, "BakeryAnswer1", "Kerkenhuis: the square and the bakery"},
    {SceneId::BakeryAnswer2, "BakeryAnswer2", "Kerkenhuis: the square and the bakery"},
    {SceneId::BakeryAnswer3, "BakeryAnswer3", "Kerkenhuis: the square and the bakery"},
    {SceneId::BakeryAnswer4, "BakeryAnswer4", "Kerkenhuis: the square and the bakery"},
    {SceneId::BakeryAnswer5, "BakeryAnswer5", "Kerkenhuis: the square and the bakery"},
    {SceneId::SausageDelivery, "SausageDelivery", "Kerkenhuis: the square and the bakery"},
    {SceneId::ButcherShop, "ButcherShop", "Kerkenhuis: the butcher and the bank"},
    {SceneId::ButcherAnswer1, "ButcherAnswer1", "Kerkenhuis: the butcher and the bank"},
    {SceneId::ButcherAnswer2, "ButcherAnswer2", "Kerkenhuis: the butcher and the bank"},
    {SceneId::SausageSale, "SausageSale", "Kerkenhuis: the butcher and the bank"},
    {SceneId::Bank, "Bank", "Kerkenhuis: the butcher and the bank"},
    {SceneId::BankAnswer1, "BankAnswer1", "Kerkenhuis: the butcher and the bank"},
    {SceneId::BankAnswer2, "BankAnswer2", "Kerkenhuis: the butcher and the bank"},
    {SceneId::BankPayout, "BankPayout", "Kerkenhuis: the butcher and the bank"},
    {SceneId::Statue, "Statue", "Kerkenhuis: the forest and the magic user"},
    {SceneId::ThiefAlarm, "ThiefAlarm", "Kerkenhuis: the forest and the magic user"},
    {SceneId::AtticStory, "AtticStory", "Kerkenhuis: the forest and the magic user"},
    {SceneId::HuisenkerkArrival, "HuisenkerkArrival", "Huisenkerk: the square and the gym"},
    {SceneId::HuisenkerkSquare, "HuisenkerkSquare", "Huisenkerk: the square and the gym"},
    {SceneId::Gym, "Gym", "Huisenkerk: the square and the gym"},
    {SceneId::GymReply1, "GymReply1", "Huisenkerk: the square and the gym"},
    {SceneId::GymReply2, "GymReply2", "Huisenkerk: the square and the gym"},
    {SceneId::GymReply3, "GymReply3", "Huisenkerk: the square and the gym"},
    {SceneId::SingingScene, "SingingScene", "Huisenkerk: the square and the gym"},
    {SceneId::FootballClub, "FootballClub",
     "Huisenkerk: the football club and the thief's hideout"},
    {SceneId::FootballReply1, "FootballReply1",
     "Huisenkerk: the football club and the thief's hideout"},
    {SceneId::FootballReply2, "FootballReply2",
     "Huisenkerk: the football club and the thief's hideout"},
    {SceneId::SingingLesson, "SingingLesson",
     "Huisenkerk: the football club and the thief's hideout"},
    {SceneId::ThiefHideout, "ThiefHideout",
     "Huisenkerk: the football club and the thief's hideout"},
    {SceneId::FailedTheft, "FailedTheft", "Huisenkerk: the football club and the thief's hideout"},
    {SceneId::MagnetEnding, "MagnetEnding",
     "Huisenkerk: the football club and the thief's hideout"},
    {SceneId::LaatookmaarArrival, "LaatookmaarArrival",
     "Laatookmaar: the square and the fencing school"},
    {SceneId::LaatookmaarSquare, "LaatookmaarSquare",
     "Laatookmaar: the square and the fencing school"},
    {SceneId::FencingSchool, "FencingSchool", "Laatookmaar: the square and the fencing school"},
    {SceneId::FencingReply1, "FencingReply1", "Laatookmaar: the square and the fencing school"},
    {SceneId::FencingReply2, "FencingReply2", "Laatookmaar: the square and the fencing school"},
    {SceneId::DuelOffer, "DuelOffer", "Laatookmaar: the square and the fencing school"},
    {SceneId::Duel, "Duel", "Laatookmaar: the square and the fencing school"},
    {SceneId::Pottery, "Pottery", "Laatookmaar: the pottery"},
    {SceneId::PotteryReply1, "PotteryReply1", "Laatookmaar: the pottery"},
    {SceneId::PotteryReply2, "PotteryReply2", "Laatookmaar: the pottery"},
    {SceneId::PotteryReply4, "PotteryReply4", "Laatookmaar: the pottery"},
    {SceneId::PotteryReply5, "PotteryReply5", "Laatookmaar: the pottery"},
    {SceneId::PotteryTip, "PotteryTip", "Laatookmaar: the pottery"},
    {SceneId::PotteryAspirins, "PotteryAspirins", "Laatookmaar: the pottery"},
    {SceneId::Pharmacy, "Pharmacy",
     "Laatookmaar: the pharmacy (its exit scene is a sub-scene, run from the square)"},
    {SceneId::PharmacyReply1, "PharmacyReply1",
     "Laatookmaar: the pharmacy (its exit scene is a sub-scene, run from the square)"},
    {SceneId::PharmacyReply2, "PharmacyReply2",
     "Laatookmaar: the pharmacy (its exit scene is a sub-scene, run from the square)"},
    {SceneId::PharmacyReply3, "PharmacyReply3",
     "Laatookmaar: the pharmacy (its exit scene is a sub-scene, run from the square)"},
    {SceneId::PharmacyReply4, "PharmacyReply4",
     "Laatookmaar: the pharmacy (its exit scene is a sub-scene, run from the square)"},
    {SceneId::FinaleFirstAside, "FinaleFirstAside", "The finale"},
    {SceneId::HelpSpellQuestion, "HelpSpellQuestion", "The finale"},
    {SceneId::GameOver, "GameOver", "The finale"},
    {SceneId::VictoryAnimation, "VictoryAnimation", "The finale"},
    {SceneId::Congratulation, "Congratulation", "The finale"},
    {SceneId::Credits, "Credits", "The finale"},
};
// Relies on SceneId counting up from 0 with Credits last. A scene added before Credits then stops
// the build until kScenes has one more entry.
static_assert(std::size(kScenes) == static_cast<std::size_t>(SceneId::Credits) + 1,
              "every scene has its place in the atlas");

// Virtual time, so a scene that animates until a key costs only the work of its frames.
constexpr Duration kLongest = 60s;
// A scene that looks for a key this many times in a row without waiting runs until one comes
// (the circle demo). Such looks take this long, as drawing does on a real machine, so that the
// screen is presented between them.
constexpr int kMostLooks = 200;
// The first look after a wait is free and the next 199 take this long, so a scene that never waits
// is stopped at its 201st look, 3.98 s after the first if nothing else moves the clock.
constexpr Duration kLookTime = 20ms;
// An animation's frames decode to a new screen almost every time: the atlas keeps its first ones.
constexpr std::size_t kMostScreens = 12;

// One screen of the text page. The mode is kept as its number, which play looks up again for the
// size. The rows have lost their trailing blanks and are not yet UTF-8.
struct Shown {
  Duration time;
  int mode;
  std::vector<std::string> rows;
};

// Keeps each newly decoded screen instead of every frame, and ends the run at the longest time.
class AtlasPlatform : public jorp::HeadlessPlatform {
 public:
  // Thrown out of the middle of a scene, through runScenes, to the handler in play. It is not a
  // std::exception, so a handler for those lets it pass.
  struct Stopped {};
  // The present below stores what the atlas needs itself and does not call the base class's
  // version.
  AtlasPlatform() { keepFrames(false); }

  // Every frame replaces last_, even one whose text was seen before, so the picture is the frame
  // really shown last. Pixels and palette are copied because last_ must outlive the scene's own
  // frame.
  void present(const jorp::Frame& frame) override {
    last_ = {now(),
             frame.width,
             frame.height,
             std::vector<std::uint8_t>(frame.pixels, frame.pixels + frame.width * frame.height),
             *frame.palette,
             {}};
    const jorp::ScreenMode& mode = jorp::test::frameMode(last_);
    std::vector<std::string> rows = jorp::test::decodeScreen(jorp::test::framePixels(last_), mode);
    // Trailing blanks carry nothing, and play pads the rows again to the width of the mode.
    for (std::string& row : rows) row = jorp::test::trimRight(row);
    // The comparison is with all earlier screens and not just the previous one: A, B, A counts as
    // two. Only the text counts, so frames with different pixels but equal rows are one screen.
    if (!seen_.insert(rows).second) return;  // a blink or a redraw shows an earlier screen again
    // Counted past the kept ones too, so that the page can say how many there were: with 30
    // different screens this reaches 30 while shown_ stays at 12.
    ++screensSeen_;
    // The rows may be moved away only here, after seen_ has taken its own copy.
    if (shown_.size() < kMostScreens) shown_.push_back({now(), mode.number, std::move(rows)});
  }
  // Counts the looks since the last wait; only waitForEvent sets the count back. The flag is set
  // before the throw, so that play can tell this stop from the one at the longest time.
  std::optional<jorp::Text> takeKey() override {
    if (++looksInARow_ > kMostLooks) {
      stoppedLooking_ = true;
      throw Stopped{};
    }
    // Moves the clock only from the second look on, so a scene that looks once between waits keeps
    // its own timing.
    if (looksInARow_ > 1) advance(kLookTime);
    return HeadlessPlatform::takeKey();
  }
  // A wait shows that the scene is not looking in a loop, so the count starts again.
  void waitForEvent(Duration deadline) override {
    looksInARow_ = 0;
    // A wait without a deadline is left to the base class, so that a scene waiting for a key is
    // not reported as an animation still going.
    if (deadline != jorp::kForever && deadline >= kLongest) {
      // Brings the clock to exactly the longest time: a wait at 59.99 s until 60.04 s advances 10
      // ms and stops. The test keeps the step from being negative when looks for a key have
      // already carried the clock past it.
      if (now() < kLongest) advance(kLongest - now());
      throw Stopped{};
    }
    HeadlessPlatform::waitForEvent(deadline);
  }

  // These return references into the platform, so play copies what it needs before the platform
  // goes.
  const std::vector<Shown>& shown() const { return shown_; }
  std::size_t screensSeen() const { return screensSeen_; }
  const jorp::CapturedFrame& lastFrame() const { return last_; }
  bool stoppedLooking() const { return stoppedLooking_; }

 private:
  // In order of first showing, at most kMostScreens.
  std::vector<Shown> shown_;
  // The rows of every different screen, also of those beyond the limit of shown_; without them a
  // late screen would be counted again at each redraw.
  std::set<std::vector<std::string>> seen_;
  std::size_t screensSeen_ = 0;
  jorp::CapturedFrame last_{};
  int looksInARow_ = 0;
  // Tells the two reasons for Stopped apart.
  bool stoppedLooking_ = false;
};

// All a scene leaves behind. It holds copies, because the platform that made them is gone when
// play returns.
struct Page {
  std::string text;
  std::string firstRow;  // what the index says the scene shows
  jorp::CapturedFrame picture;
};

// The cast fixes the unit, whatever the tick of Duration is, and drops anything below a
// microsecond. The rounding to three decimals follows: 1234567 microseconds give "1.235 s".
std::string seconds(Duration d) {
  char text[32];
  std::snprintf(
      text, sizeof text, "%.3f s",
      static_cast<double>(std::chrono::duration_cast<std::chrono::microseconds>(d).count()) / 1e6);
  return text;
}

// Platform, services and run are new for each scene, so no page depends on the scenes played
// before it. Their order matters: each is built on the one above and is destroyed before it. No
// key is scripted, so a scene goes only as far as it can alone.
Page play(const SceneName& scene) {
  AtlasPlatform platform;
  jorp::Services services(platform);
  jorp::Run run(services);
  run.assets = jorp::gameAssets();
  run.vars.girlfriendName = "Anna";
  std::string end;
  // The three exceptions caught here are ordinary ends of a run and only choose the words for the
  // page. Others pass through to main and end the program, since a page from a scene that failed
  // would be wrong.
  try {
    jorp::runScenes(run, scene.id);
    end = "the scenes ended";
  } catch (const jorp::ProgramEnd& programEnd) {
    end = "then the program ends with exit code " + std::to_string(programEnd.exitCode);
  } catch (const jorp::ScriptFinished&) {
    end = "then it waits for a key";
  } catch (const AtlasPlatform::Stopped&) {
    end = platform.stoppedLooking()
              ? "still going after " + std::to_string(kMostLooks) + " looks for a key"
              : "still going at " + seconds(kLongest) + " without a key";
  }
  // Must come before the text is made: the code below takes the last screen with back(), which
  // needs at least one.
  if (platform.shown().empty())
    throw std::runtime_error(std::string(scene.name) + ": nothing shown");

  std::ostringstream text;
  text << scene.name << ": " << platform.screensSeen() << " different screen"
       << (platform.screensSeen() == 1 ? "" : "s") << " from the scene's start, " << end << ".\n";
  // Says that screens were left out, so that the count in the first line and the shorter list do
  // not seem to disagree.
  if (platform.screensSeen() > platform.shown().size())
    text << "(the first " << platform.shown().size() << " are shown here)\n";
  int number = 0;
  for (const Shown& screen : platform.shown()) {
    const jorp::ScreenMode& mode = *jorp::findScreenMode(screen.mode);
    // The frame is as wide as the mode, so blank columns at the right can be seen although the
    // rows were trimmed.
    const std::string rule(static_cast<std::size_t>(mode.columns), '-');
    text << "\nscreen " << ++number << ", " << mode.width << " x " << mode.height << " pixels, "
         << mode.columns << " x " << mode.rows << " characters, shown at " << seconds(screen.time)
         << "\n+" << rule << "+\n";
    // The padding is reckoned from the row before its conversion, where a character is one byte;
    // the UTF-8 form can be longer and would give too few blanks. A row of 30 characters in an
    // 80-column mode gets 50. No row may be longer than the mode is wide, as the subtraction is
    // unsigned.
    for (const std::string& row : screen.rows)
      text << "|" << jorp::test::utf8(row)
           << std::string(static_cast<std::size_t>(mode.columns) - row.size(), ' ') << "|\n";
    text << "+" << rule << "+\n";
  }
  // The index names a scene by the first row of words on its last screen.
  std::string firstRow = "(a picture)";
  // Three letters or more, one blank and another letter, which passes over borders, numbers and
  // single short words: "You are" matches, "Go on" does not. The search runs on the unconverted
  // row, and a screen without a match keeps "(a picture)".
  const std::regex words("[A-Za-z]{3,} [A-Za-z]");
  for (const std::string& row : platform.shown().back().rows)
    if (std::regex_search(row, words)) {
      firstRow = jorp::test::utf8(row);
      break;
    }
  return {text.str(), firstRow, platform.lastFrame()};
}

// Makes a row of a screen fit one table cell. A bare | would end the cell, and the other
// characters could start Markdown of their own: "  a|b" becomes "a\|b". A row of blanks gives an
// empty cell.
std::string markdownCell(std::string text) {
  std::string out;
  for (char c : text) {
    if (c == '|' || c == '\\' || c == '*' || c == '_' || c == '`' || c == '<' || c == '[')
      out += '\\';
    out += c;
  }
  size_t start = out.find_first_not_of(' ');
  return start == std::string::npos ? "" : out.substr(start);
}

// Goes through kScenes and not through the map, which is sorted by name, so the index keeps the
// order of the game. Each scene must have its page, as at() throws for a missing one.
std::string index(const std::map<std::string, Page>& pages) {
  std::string text =
      "# The screen atlas\n\n"
      "Every scene of the game (`src/scene_id.h`, mapped to its function in `src/game.cpp`) with "
      "the screens it shows: played from the scene's start on a fresh story (the girlfriend's "
      "name Anna, no errand done) until it first waits for a key, as the text read back from the "
      "pixels and as a picture of the last screen. Made by `jorp_screen_atlas` "
      "(`tools/screen_atlas.cpp`) on the headless platform; the test `screen_atlas` fails when a "
      "scene's screens change without the atlas. Renew it with\n\n"
      "    cmake --build build/test --target screen_atlas\n";
  std::string group;
  for (const SceneName& scene : kScenes) {
    // A new heading and table start whenever the group differs from the previous scene's, so the
    // scenes of a group must stand together in kScenes. The group starts empty, which gives the
    // first scene its heading.
    if (scene.group != group) {
      group = scene.group;
      text += "\n## " + group + "\n\n| Scene | Its last screen begins | Text | Picture |\n" +
              "|---|---|---|---|\n";
    }
    const Page& page = pages.at(scene.name);
    text += std::string("| ") + scene.name + " | " + markdownCell(page.firstRow) + " | [text](" +
            scene.name + ".txt) | [picture](" + scene.name + ".png) |\n";
  }
  return text;
}

// The colours the picture uses, in the order of their indices, so that the file's palette holds
// only those.
void writePicture(const std::filesystem::path& file, const jorp::CapturedFrame& frame) {
  // Holds -1 for a colour not used, 0 for one seen in the pixels, and in the end its place in the
  // new palette.
  std::vector<int> newIndex(256, -1);
  std::vector<std::uint32_t> palette;
  for (std::uint8_t index : frame.pixels)
    if (newIndex[index] < 0) newIndex[index] = 0;
  // Going by the old index and not by first appearance keeps the palette's order independent of
  // where the colours stand in the picture: pixels using 7 and 2 give 2 the new index 0 and 7 the
  // new index 1. Each entry is tested once, before its number is set, so a new index 0 is not
  // taken for the mark.
  for (int index = 0; index < 256; ++index)
    if (newIndex[index] == 0) {
      // The size before the push is the place the colour is about to get.
      newIndex[index] = static_cast<int>(palette.size());
      const jorp::Rgb& c = frame.palette[static_cast<std::size_t>(index)];
      palette.push_back(static_cast<std::uint32_t>(c.r) << 16 |
                        static_cast<std::uint32_t>(c.g) << 8 | c.b);
    }
  std::vector<std::uint8_t> indices;
  indices.reserve(frame.pixels.size());
  for (std::uint8_t index : frame.pixels)
    indices.push_back(static_cast<std::uint8_t>(newIndex[index]));
  jorp::tools::writePalettePng(file.string(), frame.width, frame.height, indices, palette);
}

// A file that cannot be opened reads as empty. No text of the atlas is empty, so check reports a
// missing file as one that differs. Both this and writeFile work in binary, so the comparison is
// byte for byte, without changed line ends.
std::string readFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return "";
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void writeFile(const std::filesystem::path& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary);
  out << text;
  if (!out) throw std::runtime_error("cannot write " + file.string());
}

// Plays every scene before anything is returned; one that throws ends the whole run. The map sorts
// by name, which fixes the order in which files are written and reported.
std::map<std::string, Page> playAll() {
  std::map<std::string, Page> pages;
  for (const SceneName& scene : kScenes) pages.emplace(scene.name, play(scene));
  return pages;
}

// The files of the atlas: the index and the texts (the pictures are checked for being there).
std::map<std::string, std::string> texts(const std::map<std::string, Page>& pages) {
  std::map<std::string, std::string> files{{"README.md", index(pages)}};
  // Both write and check take their files from here, so they agree on names and contents.
  for (const auto& [name, page] : pages) files[name + ".txt"] = page.text;
  return files;
}

// Only .txt and .png files are cleared, so anything else in the directory stays; the README.md is
// overwritten.
int write(const std::filesystem::path& directory) {
  std::filesystem::create_directories(directory);
  // What an earlier atlas had for scenes that are gone.
  for (const auto& entry : std::filesystem::directory_iterator(directory))
    if (entry.path().extension() == ".txt" || entry.path().extension() == ".png")
      std::filesystem::remove(entry.path());
  const std::map<std::string, Page> pages = playAll();
  for (const auto& [file, text] : texts(pages)) writeFile(directory / file, text);
  for (const auto& [name, page] : pages) writePicture(directory / (name + ".png"), page.picture);
  std::printf("%zu scenes written to %s\n", pages.size(), directory.string().c_str());
  return 0;
}

// Plays all scenes again and compares, without changing the directory. It gathers every difference
// before reporting, so one run names them all.
int check(const std::filesystem::path& directory) {
  const std::map<std::string, Page> pages = playAll();
  std::vector<std::string> stale;
  for (const auto& [file, text] : texts(pages))
    if (readFile(directory / file) != text) stale.push_back(file);
  for (const auto& [name, page] : pages)
    if (!std::filesystem::exists(directory / (name + ".png"))) stale.push_back(name + ".png");
  // Finds what a removed or renamed scene left behind: a .txt or .png whose stem is no scene's
  // name. The README.md has another extension and is passed over. A directory that does not exist
  // makes the iterator throw, which main reports.
  for (const auto& entry : std::filesystem::directory_iterator(directory)) {
    const std::string scene = entry.path().stem().string();
    if ((entry.path().extension() == ".txt" || entry.path().extension() == ".png") &&
        pages.count(scene) == 0)
      stale.push_back(entry.path().filename().string() + " (no such scene)");
  }
  if (stale.empty()) return 0;
  std::fprintf(stderr, "The screen atlas in %s is not the scenes' own; these differ:\n",
               directory.string().c_str());
  for (const std::string& file : stale) std::fprintf(stderr, "  %s\n", file.c_str());
  std::fprintf(stderr,
               "Renew it with: cmake --build build/test --target screen_atlas (then review the "
               "changes)\n");
  return 1;
}

}  // namespace

// Exit code 0 is success, 1 a stale atlas or a failure, 2 a wrong command line.
int main(int argc, char** argv) {
  try {
    // An argument that begins with a dash is not taken for a directory, so --check without one
    // prints the usage instead of writing an atlas into a directory of that name.
    if (argc == 2 && argv[1][0] != '-') return write(argv[1]);
    if (argc == 3 && std::string(argv[1]) == "--check") return check(argv[2]);
    std::fprintf(stderr, "usage: jorp_screen_atlas [--check] <directory>\n");
    return 2;
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "jorp_screen_atlas: %s\n", failure.what());
    return 1;
  }
}
