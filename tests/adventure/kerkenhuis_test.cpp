// The Kerkenhuis arc played on the headless platform with scripted keys and a virtual clock: the
// errand chain from the crossroads and back, every scene's screen, Escape and keys without a
// meaning at every prompt, the village's pauses, and the thief alarm that ends the program.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <utility>

#include "support/screen_text.h"
#include "support/screens.h"
#include "support/story_screens.h"
#include "support/test_run.h"

namespace jorp::test {
namespace {

// Thirty characters: a name that no longer fits behind any fixed text of a row, but leaves room
// for the short text after it.
const Text kLongName = "Wilhelmina Josephina Bakkertje";

// --- Reading the screens ------------------------------------------------------------------------

const Screen kLoading =
    rowsAt({{20, "          entering kerkenhuis"}, {21, "       please wait while loading"}}, 21);
const Screen kSquare = rowsAt({{1, "Jorp kwam aan in Kerkenhuis."},
                               {2, "Jorp kon 3 gebouwen binnen gaan."},
                               {3, "Waar gaat Jorp naar binnen?"},
                               {4, ""},
                               {5, "1 Bij de bakker genaamd:"},
                               {6, "'aangevallendoortijgerbroodje'"},
                               {7, ""},
                               {8, "2 Bij de slager genaamd:"},
                               {9, "'besmetmetbse'"},
                               {10, ""},
                               {11, "3 Bij de bank genaamd:"},
                               {12, "de WHFTZ-bank"},
                               {13, ""},
                               {14, ""},
                               {15, "toets in 1,2 of 3"}},
                              15);

// The screen with one more option row below its last row, while that option is listed.
Screen withOption(Screen look, bool listed, const std::string& option) {
  if (listed) look.push_back(option);
  return look;
}

// The bakery, with or without its seventh choice.
Screen bakery(bool withSausage) {
  Screen look = rowsAt({{1, "Grote Jorp stapt koen de bakker binnen."},
                        {6, "Wat vraag je?"},
                        {7, ""},
                        {8, "1 Waarom dat verband?"},
                        {9, "2 Weet jij wat van Gurbo Kwabbelaar?"},
                        {10, "3 Waarom heb jij zo'n vreemde naam?"},
                        {11, "4 Zijn er nog meer problemen hierzo?"},
                        {12, "5 moet ik wat voor je doen?"},
                        {13, "6 Ik praat niet met zo'n zielig ventje"}},
                       13);
  return withOption(look, withSausage, "7 hier heb je je worst");
}

const Screen kBakeryAnswer5 = rowsAt({{1, "Ik zou graag wat belegde broodjes"},
                                      {2, "willen verkopen, maar ik heb geen worst"},
                                      {3, "hier in huis."},
                                      {4, "Als jij worst voor mij kan halen, krijg"},
                                      {5, "je een kaart van de route naar de grote"},
                                      {6, "magic user in het woud."}},
                                     6);
const Screen kSausageDelivery = rowsAt({{1, "Heerlijk, worst!"},
                                        {7, ""},
                                        {16, "Grote Jorp ging op pad in het donkere"},
                                        {17, "woud..."},
                                        {18, "toets een toets"}},
                                       18);

// The butcher's shop, with or without its fourth choice.
Screen butcherShop(bool withSausage) {
  Screen look = rowsAt({{1, "Grote Jorp loopt naar binnen en ziet"},
                        {9, "Maar goed, ik wou wat vragen"},
                        {10, "(toets in)"},
                        {11, "1 wat weet jij van Gurbo Kwabbelaar?"},
                        {12, "2 Hoe kom je aan die schuimbek?"},
                        {13, "3 eeh...laat ook maar, doei!"}},
                       13);
  return withOption(look, withSausage, "4 heb je worst?");
}

const Screen kRefusal = rowsAt({{1, "heb je geld bij je?"},
                                {2, "Nee? Dan heb ik ook geen worst."},
                                {3, ""},
                                {4, ""},
                                {5, "toets een toets"}},
                               5);
const Screen kSale = rowsAt({{1, "hier is je worst ventje"},
                             {2, "bedankt voor het geld."},
                             {3, ""},
                             {4, ""},
                             {5, "toets een toets"}},
                            5);

// The bank as it builds up through its queue: its first four rows, then one row after each pause,
// then its question menu.
std::vector<Screen> bankQueue() {
  Screen rows =
      rowsAt({{1, "Grote Jorp komt de WHFTZ-bank binnen"}, {4, "jorp trekt een nummertje."}}, 4);
  std::vector<Screen> looks{rows};
  for (const char* line : {"effe wachten", "effe wachten", "pizza!", "aan de beurt!"}) {
    rows.push_back(line);
    looks.push_back(rows);
  }
  for (const char* line :
       {"wat zullen we eens vragen?", "1 Heeft u geld?", "2 wat betekent WHFTZ ?",
        "3 Mag ik wat geld?", "4 Shit, verkeerde bank, doei!"})
    rows.push_back(line);
  looks.push_back(rows);
  return looks;
}
const Screen kBankMenu = bankQueue().back();

// The payout: its first two rows during the pause, then the rest.
std::vector<Screen> bankPayout() {
  const Screen first = {"Nou, hier vervelend pestventje,", "Hier heb jij je geld en nou opgerot!"};
  return {first, first + Screen{"Nou, wat wacht je nog?", "wegwezen!", "", "", "toets een toets"}};
}

const Screen kStatue = rowsAt({{1, "Jorp liep door het donkere woud."},
                               {12, "Oh ja? En wat is dan het wachtwoord?"},
                               {13, ""},
                               {14, ""},
                               {15, "1 Gammena gammena"},
                               {16, "2 ik zou het niet weten."}},
                              16);
const Screen kAttic1 = rowsAt({{1, "Mooi, zegt het beeld, je kunt naar"},
                               {20, ""},
                               {21, "toets een toets voor het vervolg."}},
                              21);

Screen attic2(const std::string& name) {
  return rowsAt({{1, "Ik ben 1 van die experimenten."},
                 {2, "Maar goed, waarom ben je hier?"},
                 {3, "Ik kom hier om " + name},
                 {4, "te redden van Gurbo Kwabbelaar"},
                 {10, "Hier heb je een Help-spell."},
                 {11, "Als je bij Gurbo bent Kast je hem gewoon"},
                 {12, "Dan komen de 3 experimenten (waaronder"},
                 {13, "ik) je helpen, je moet daarvoor wel"},
                 {14, "eerst vrienden worden met de andere 2"},
                 {21, ""},
                 {22, "toets een toets voor de rest van"},
                 {23, "deze text-adventure"}},
                23);
}

// A presented frame, decoded, with the time it was shown.
struct ShownFrame {
  Duration time;
  Screen rows;
  int width;
};

std::vector<ShownFrame> decodedFrames(const TestRun& t) {
  std::vector<ShownFrame> shown;
  for (const CapturedFrame& frame : t.platform.frames()) {
    Screen rows = decodeScreen(framePixels(frame), frameMode(frame));
    for (std::string& row : rows) row = trimRight(row);
    shown.push_back({frame.time, rows, frame.width});
  }
  return shown;
}

// The index of the first frame from `from` on that matches the look.
std::size_t findFrame(const std::vector<ShownFrame>& frames, const Screen& look,
                      std::size_t from = 0) {
  for (std::size_t i = from; i < frames.size(); ++i)
    if (shows(frames[i].rows, look)) return i;
  ADD_FAILURE() << "never shown:\n" << describe(look);
  return frames.size() - 1;
}

// Ticks of the tone generator's clock, in which every pause is counted.
double ticks(Duration d) {
  return std::chrono::duration<double>(d).count() * 1193182.0 / 2048.0;
}

// Rests at tempo 120: a length-L rest lasts floor(96000 / (120 L)) units, a unit 3/2 tick.
constexpr int restTicks(int length) {
  const int units = 96000 / (120 * length);
  return units + units / 2;
}
// A foreground pause gives the game back while its last rest has fewer than 2 ticks to go.
constexpr double kEarlyEnd = 2;

// --- Setting up ---------------------------------------------------------------------------------

void prepare(TestRun& t, const Text& name = "Anna", const KerkenhuisFlags& flags = {}) {
  t.run.assets = gameAssets();
  t.run.vars.girlfriendName = name;
  t.run.vars.kerkenhuis = flags;
}

// Each key long after the one before, so every pause has ended and every screen has been shown
// before the next key arrives.
void pressKeysApart(TestRun& t, const std::vector<Text>& keys) {
  Duration at = t.platform.now();
  for (const Text& key : keys) t.platform.pressKey(key, at += 20s);
}

const KerkenhuisFlags kNoFlags{};
const KerkenhuisFlags kRequested{"1", "", ""};
const KerkenhuisFlags kMoney{"", "1", ""};
const KerkenhuisFlags kRequestedAndMoney{"1", "1", ""};
const KerkenhuisFlags kAllFlags{"1", "1", "1"};

void expectFlags(const KerkenhuisFlags& actual, const KerkenhuisFlags& expected) {
  EXPECT_EQ(actual.sausageRequested, expected.sausageRequested);
  EXPECT_EQ(actual.hasMoney, expected.hasMoney);
  EXPECT_EQ(actual.hasSausage, expected.hasSausage);
}

// --- The errand chain ---------------------------------------------------------------------------

// A key and the screens it leads to (none when the screen it redraws is the same as before).
struct Step {
  Text key;
  std::vector<Screen> then;
};

// Plays the steps from the crossroads and checks that exactly these screens were shown, in order.
void playChain(const std::string& order, const std::vector<Step>& steps) {
  SCOPED_TRACE(order);
  TestRun t;
  prepare(t);
  std::vector<Text> keys;
  std::vector<Screen> expected{kCrossroads};
  for (const Step& step : steps) {
    keys.push_back(step.key);
    expected.insert(expected.end(), step.then.begin(), step.then.end());
  }
  pressKeysApart(t, keys);
  ASSERT_EQ(t.play(SceneId::Crossroads), std::nullopt);

  std::vector<Expected> exactly;
  for (const Screen& screen : expected) exactly.push_back({screen});
  expectShownScreens(t.shownScreens(), exactly);
  EXPECT_EQ(t.platform.keysLeft(), 0u);
  expectFlags(t.run.vars.kerkenhuis, kAllFlags);
  EXPECT_EQ(t.run.vars.doneKerkenhuis, "1");
  // The last "2" at the crossroads drew the crossroads once more.
  const std::vector<ShownFrame> frames = decodedFrames(t);
  ASSERT_GE(frames.size(), 2u);
  EXPECT_TRUE(shows(frames[frames.size() - 2].rows, kCrossroads));
  EXPECT_TRUE(shows(frames.back().rows, kCrossroads));
  EXPECT_EQ(frames.back().time, t.platform.now());
}

// From the sausage on the chain is the same in both orders.
const std::vector<Step> kSaleToCrossroads = {
    {"2", {butcherShop(true)}},
    {"4", {kSale}},
    {"x", {butcherShop(true)}},
    {"4", {}},  // a second sausage is not sold: the shop again, nothing else
    {"3", {kSquare}},
    {"1", {bakery(true)}},
    {"7", {kSausageDelivery}},
    {"x", {kStatue}},
    {"2", {kAttic1}},  // the statue stays while the scale runs
    {kEscapeKey, {attic2("Anna")}},
    {"x", {kCrossroads}},
    {"2", {}},  // Kerkenhuis is done: the crossroads again
};

TEST(KerkenhuisTest, ErrandChainBakeryFirst) {
  std::vector<Step> steps = {
      {"2", {kLoading, kSquare}},
      {"2", {butcherShop(false)}},
      {"4", {}},  // not asked for yet: the shop again
      {"3", {kSquare}},
      {"1", {bakery(false)}},
      {"7", {}},  // no sausage yet: the bakery again
      {"5", {kBakeryAnswer5}},
      {kEscapeKey, {bakery(false)}},
      {"6", {kSquare}},
      {"2", {butcherShop(true)}},
      {"4", {kRefusal}},
      {"x", {butcherShop(true)}},
      {"3", {kSquare}},
      {"3", bankQueue()},
      {"3", bankPayout()},
      {"x", {kSquare}},
  };
  steps.insert(steps.end(), kSaleToCrossroads.begin(), kSaleToCrossroads.end());
  playChain("bakery 5, then bank 3", steps);
}

TEST(KerkenhuisTest, ErrandChainBankFirst) {
  std::vector<Step> steps = {
      {"2", {kLoading, kSquare}},
      {"3", bankQueue()},
      {"3", bankPayout()},
      {"x", {kSquare}},
      {"2", {butcherShop(false)}},  // money alone does not open the sausage choice
      {"4", {}},
      {"3", {kSquare}},
      {"1", {bakery(false)}},
      {"5", {kBakeryAnswer5}},
      {"x", {bakery(false)}},
      {"5", {kBakeryAnswer5}},  // asking again changes nothing
      {"x", {bakery(false)}},
      {"6", {kSquare}},
      {"3", bankQueue()},
      {"3", {}},  // paid once: the bank menu stays
      {"1", {rowsAt({{1, "Jazeker, wij hebben genoeg geld."}, {2, "volgende!"}}, 2)}},
      {"x", bankQueue()},  // back to the end of the queue
      {"4", {kSquare}},
  };
  steps.insert(steps.end(), kSaleToCrossroads.begin(), kSaleToCrossroads.end());
  playChain("bank 3, then bakery 5", steps);
}

// --- Every scene's screen -----------------------------------------------------------------------

struct SceneCase {
  const char* name;
  SceneId scene;
  KerkenhuisFlags flags;
  std::vector<Text> keys;  // that lead to the wait looked at
  std::string firstRow;
  int rows;          // with an empty name
  int rowsLongName;  // with a 30-character name
};

const std::vector<SceneCase> kScenes = {
    {"square", SceneId::KerkenhuisSquare, kNoFlags, {}, "Jorp kwam aan in Kerkenhuis.", 15, 15},
    {"bakery", SceneId::Bakery, kNoFlags, {}, "Grote Jorp stapt koen de bakker binnen.", 13, 13},
    {"bakery-with-sausage",
     SceneId::Bakery,
     kAllFlags,
     {},
     "Grote Jorp stapt koen de bakker binnen.",
     14,
     14},
    {"bakery-answer-1",
     SceneId::BakeryAnswer1,
     kNoFlags,
     {},
     "Dat zal ik je zeggen ventje,",
     16,
     16},
    // The name and "-vlees." still fit one row.
    {"bakery-answer-2",
     SceneId::BakeryAnswer2,
     kNoFlags,
     {},
     "Ja, die vent is hier langs geweest met",
     11,
     11},
    {"bakery-answer-3",
     SceneId::BakeryAnswer3,
     kNoFlags,
     {},
     "Zie de vraag van het verband.",
     4,
     4},
    {"bakery-answer-4",
     SceneId::BakeryAnswer4,
     kNoFlags,
     {},
     "eeh... Nee, hierzo niet nee, maar in",
     8,
     8},
    {"bakery-answer-5",
     SceneId::BakeryAnswer5,
     kNoFlags,
     {},
     "Ik zou graag wat belegde broodjes",
     6,
     6},
    {"sausage-delivery", SceneId::SausageDelivery, kAllFlags, {}, "Heerlijk, worst!", 18, 18},
    {"butcher", SceneId::ButcherShop, kNoFlags, {}, "Grote Jorp loopt naar binnen en ziet", 13, 13},
    {"butcher-with-sausage",
     SceneId::ButcherShop,
     kRequested,
     {},
     "Grote Jorp loopt naar binnen en ziet",
     14,
     14},
    // Both rows with the name move it to a row of its own.
    {"butcher-answer-1",
     SceneId::ButcherAnswer1,
     kNoFlags,
     {},
     "Ja, die is hier langs (spetter)",
     8,
     10},
    {"butcher-answer-2",
     SceneId::ButcherAnswer2,
     kNoFlags,
     {},
     "Tja (spetter), ik weet niet waarvan ik",
     6,
     6},
    {"sausage-refused", SceneId::SausageSale, kRequested, {}, "heb je geld bij je?", 5, 5},
    {"sausage-sold", SceneId::SausageSale, kRequestedAndMoney, {}, "hier is je worst ventje", 5, 5},
    {"bank", SceneId::Bank, kNoFlags, {}, "Grote Jorp komt de WHFTZ-bank binnen", 13, 13},
    {"bank-answer-1", SceneId::BankAnswer1, kNoFlags, {}, "Jazeker, wij hebben genoeg geld.", 2, 2},
    {"bank-answer-2", SceneId::BankAnswer2, kNoFlags, {}, "WHFTZ betekent:", 5, 5},
    {"bank-payout", SceneId::BankPayout, kNoFlags, {}, "Nou, hier vervelend pestventje,", 7, 7},
    {"statue", SceneId::Statue, kAllFlags, {}, "Jorp liep door het donkere woud.", 16, 16},
    {"thief-alarm", SceneId::ThiefAlarm, kAllFlags, {}, "geen dieven in dit huis!", 3, 3},
    {"attic-1", SceneId::AtticStory, kAllFlags, {}, "Mooi, zegt het beeld, je kunt naar", 21, 21},
    // Twenty-four rows: the screen scrolls by one.
    {"attic-2", SceneId::AtticStory, kAllFlags, {"x"}, "Ik ben 1 van die experimenten.", 23, 24},
};

TEST(KerkenhuisTest, EveryScreenHasItsRows) {
  for (const SceneCase& c : kScenes) {
    for (const Text& name : {Text{}, kLongName}) {
      SCOPED_TRACE(std::string(c.name) + (name.empty() ? ", no name" : ", long name"));
      TestRun t;
      prepare(t, name, c.flags);
      t.pressKeysOneBySecond(c.keys);
      ASSERT_EQ(t.play(c.scene), std::nullopt);
      const int rows = name.empty() ? c.rows : c.rowsLongName;
      const Screen screen = t.trimmedScreen();
      const bool showsTheName = std::any_of(screen.begin(), screen.end(), [](const auto& row) {
        return row.find("Wilhelmina") != std::string::npos;
      });
      if (name.empty()) t.saveScreenshot(std::string("kerkenhuis-") + c.name);
      if (showsTheName) t.saveScreenshot(std::string("kerkenhuis-") + c.name + "-long-name");
      const int columns = t.services.console.mode().columns;
      for (const std::string& row : screen) EXPECT_LE(static_cast<int>(row.size()), columns);
      // The cursor stands on the row after the scene's last, unless the scene scrolled.
      const int scrolled = std::max(0, rows - 23);
      EXPECT_EQ(t.services.console.row(), rows + 1 - scrolled) << joinRows(screen);
      EXPECT_EQ(t.services.console.column(), 1);
      EXPECT_EQ(screen[0] == c.firstRow, scrolled == 0) << joinRows(screen);
      for (int r = rows - scrolled; r < 25; ++r) EXPECT_EQ(screen[r], "") << joinRows(screen);
    }
  }
}

// Rows that carry the name, as they stand on the screen: a name that no longer fits behind the
// fixed text starts a row of its own, and what follows it stays with it while it fits.
struct NameCase {
  SceneId scene;
  std::vector<Text> keys;
  Text name;
  int fromRow;
  Screen rows;
};

const Text kName34 = "Wilhelmina Josephina Bakkertje-Aap";

TEST(KerkenhuisTest, RowsWithTheNameMoveByTheFitRule) {
  const std::vector<NameCase> cases = {
      {SceneId::BakeryAnswer2, {}, "", 2, {"-vlees.", "Ik heb gezegd dat ik geen kannibaal was"}},
      {SceneId::BakeryAnswer2, {}, "Anna", 2, {"Anna-vlees."}},
      {SceneId::BakeryAnswer2,
       {},
       kLongName,
       2,
       {kLongName + "-vlees.", "Ik heb gezegd dat ik geen kannibaal was"}},
      {SceneId::BakeryAnswer2,
       {},
       kName34,
       2,
       {kName34, "-vlees.", "Ik heb gezegd dat ik geen kannibaal was"}},
      {SceneId::ButcherAnswer1,
       {},
       "",
       2,
       {"gekomen met -vlees", "(kwijl), maar ik heb geweigerd.",
        "Ik heb mischien wel een schuimbek,", "maar ik ben geen -", "eter."}},
      {SceneId::ButcherAnswer1,
       {},
       "Anna",
       2,
       {"gekomen met Anna-vlees", "(kwijl), maar ik heb geweigerd.",
        "Ik heb mischien wel een schuimbek,", "maar ik ben geen Anna-", "eter."}},
      {SceneId::ButcherAnswer1,
       {},
       kLongName,
       2,
       {"gekomen met", kLongName + "-vlees", "(kwijl), maar ik heb geweigerd.",
        "Ik heb mischien wel een schuimbek,", "maar ik ben geen", kLongName + "-", "eter."}},
      {SceneId::AtticStory, {"x"}, "", 3, {"Ik kom hier om", "te redden van Gurbo Kwabbelaar"}},
      {SceneId::AtticStory,
       {"x"},
       "Anna",
       3,
       {"Ik kom hier om Anna", "te redden van Gurbo Kwabbelaar"}},
      // After the scroll the screen's row 1 holds the scene's row 2.
      {SceneId::AtticStory,
       {"x"},
       kLongName,
       1,
       {"Maar goed, waarom ben je hier?", "Ik kom hier om", kLongName,
        "te redden van Gurbo Kwabbelaar"}},
  };
  for (const NameCase& c : cases) {
    SCOPED_TRACE("name \"" + c.name + "\"");
    TestRun t;
    prepare(t, c.name, kAllFlags);
    t.pressKeysOneBySecond(c.keys);
    ASSERT_EQ(t.play(c.scene), std::nullopt);
    const Screen screen = t.trimmedScreen();
    for (std::size_t i = 0; i < c.rows.size(); ++i)
      EXPECT_EQ(screen[c.fromRow - 1 + i], c.rows[i]) << joinRows(screen);
  }
}

TEST(KerkenhuisTest, TheCafeIsWrittenWithItsAccent) {
  TestRun t;
  prepare(t);
  ASSERT_EQ(t.play(SceneId::BakeryAnswer1), std::nullopt);
  EXPECT_EQ(t.trimmedScreen()[12], "in het CAF\x90 hiernaast.");
}

// --- Escape and keys without a meaning
// ------------------------------------------------------------

struct PromptCase {
  const char* name;
  SceneId scene;
  KerkenhuisFlags flags;
  Screen look;
  std::vector<Text> keysWithoutMeaning;  // besides the ones every prompt ignores
};

const std::vector<PromptCase> kPrompts = {
    {"square", SceneId::KerkenhuisSquare, kAllFlags, kSquare, {"4"}},
    {"bakery", SceneId::Bakery, kRequestedAndMoney, bakery(false), {"7"}},
    {"bakery with sausage", SceneId::Bakery, kAllFlags, bakery(true), {}},
    {"butcher", SceneId::ButcherShop, kMoney, butcherShop(false), {"4"}},
    {"butcher with sausage", SceneId::ButcherShop, kRequested, butcherShop(true), {"5"}},
    {"bank", SceneId::Bank, kRequested, kBankMenu, {"5"}},
    {"bank after the payout", SceneId::Bank, kAllFlags, kBankMenu, {"3"}},
    {"statue", SceneId::Statue, kAllFlags, kStatue, {"3"}},
};

TEST(KerkenhuisTest, EscapeAtEveryPromptGoesToTheMainMenuKeepingTheFlags) {
  for (const PromptCase& c : kPrompts) {
    SCOPED_TRACE(c.name);
    TestRun t;
    prepare(t, "Anna", c.flags);
    t.run.vars.doneHuisenkerk = "1";
    pressKeysApart(t, {kEscapeKey});
    ASSERT_EQ(t.play(c.scene), std::nullopt);
    EXPECT_TRUE(shows(t.trimmedScreen(), kMainMenu)) << joinRows(t.trimmedScreen());
    expectFlags(t.run.vars.kerkenhuis, c.flags);
    EXPECT_EQ(t.run.vars.doneKerkenhuis, "");
    EXPECT_EQ(t.run.vars.doneHuisenkerk, "1");
    EXPECT_EQ(t.run.vars.lastKey, kEscapeKey);
  }
}

TEST(KerkenhuisTest, KeysWithoutMeaningRedrawTheSceneOrAtTheBankChangeNothing) {
  for (const PromptCase& c : kPrompts) {
    std::vector<Text> keys = {"x", "A", "0", "8", "9", " ", kEnterKey, scanKey(72), scanKey(80)};
    keys.insert(keys.end(), c.keysWithoutMeaning.begin(), c.keysWithoutMeaning.end());
    const bool atTheBank = c.scene == SceneId::Bank;
    for (const Text& key : keys) {
      SCOPED_TRACE(std::string(c.name) + ", key code " + std::to_string(key.back()));
      TestRun t;
      prepare(t, "Anna", c.flags);
      const Duration pressed = 30s;
      t.platform.pressKey(key, pressed);
      ASSERT_EQ(t.play(c.scene), std::nullopt);
      EXPECT_EQ(t.platform.now(), pressed);
      expectFlags(t.run.vars.kerkenhuis, c.flags);
      EXPECT_EQ(t.run.vars.lastKey, key);
      const std::vector<ShownFrame> frames = decodedFrames(t);
      ASSERT_GE(frames.size(), 2u);
      const ShownFrame& last = frames.back();
      EXPECT_TRUE(shows(last.rows, c.look)) << joinRows(last.rows);
      if (atTheBank) {
        // Nothing is drawn again: no frame after the key.
        EXPECT_LT(last.time, pressed);
      } else {
        // The scene is drawn anew at once, with no pause (no loading gag, no music) before it.
        EXPECT_EQ(last.time, pressed);
        EXPECT_EQ(frames[frames.size() - 2].rows, last.rows);
        EXPECT_EQ(t.platform.frames()[frames.size() - 2].pixels, t.platform.frames().back().pixels);
      }
    }
  }
}

// The scene a key-wait leads on to, whatever the key.
struct WaitCase {
  const char* name;
  SceneId scene;
  KerkenhuisFlags flags;
  std::vector<Text> keysBefore;
  Screen next;
};

TEST(KerkenhuisTest, EscapeAtAKeyWaitOnlyContinues) {
  const std::vector<WaitCase> cases = {
      {"bakery answer 1", SceneId::BakeryAnswer1, kNoFlags, {}, bakery(false)},
      {"bakery answer 2", SceneId::BakeryAnswer2, kNoFlags, {}, bakery(false)},
      {"bakery answer 3", SceneId::BakeryAnswer3, kNoFlags, {}, bakery(false)},
      {"bakery answer 4", SceneId::BakeryAnswer4, kNoFlags, {}, bakery(false)},
      {"bakery answer 5", SceneId::BakeryAnswer5, kNoFlags, {}, bakery(false)},
      {"sausage delivery", SceneId::SausageDelivery, kAllFlags, {}, kStatue},
      {"butcher answer 1", SceneId::ButcherAnswer1, kNoFlags, {}, butcherShop(false)},
      {"butcher answer 2", SceneId::ButcherAnswer2, kRequested, {}, butcherShop(true)},
      {"sausage refused", SceneId::SausageSale, kRequested, {}, butcherShop(true)},
      {"sausage sold", SceneId::SausageSale, kRequestedAndMoney, {}, butcherShop(true)},
      {"bank answer 1", SceneId::BankAnswer1, kNoFlags, {}, kBankMenu},
      {"bank answer 2", SceneId::BankAnswer2, kNoFlags, {}, kBankMenu},
      {"bank payout", SceneId::BankPayout, kNoFlags, {}, kSquare},
      {"first attic screen", SceneId::AtticStory, kAllFlags, {}, attic2("Anna")},
      {"second attic screen", SceneId::AtticStory, kAllFlags, {"x"}, kCrossroads},
  };
  for (const WaitCase& c : cases) {
    SCOPED_TRACE(c.name);
    TestRun t;
    prepare(t, "Anna", c.flags);
    std::vector<Text> keys = c.keysBefore;
    keys.push_back(kEscapeKey);
    pressKeysApart(t, keys);
    ASSERT_EQ(t.play(c.scene), std::nullopt);
    EXPECT_TRUE(shows(t.trimmedScreen(), c.next)) << joinRows(t.trimmedScreen());
    EXPECT_EQ(t.platform.keysLeft(), 0u);
  }
}

// --- Pauses
// ---------------------------------------------------------------------------------------

TEST(KerkenhuisTest, TheLoadingPauseHoldsTheScreenAndTheKeyTypedMeanwhileWaits) {
  TestRun t;
  prepare(t);
  t.platform.pressKey("2", 1s);
  t.platform.pressKey("1", 2s);  // during the pause
  ASSERT_EQ(t.play(SceneId::Crossroads), std::nullopt);
  const std::vector<ShownFrame> frames = decodedFrames(t);
  const std::size_t loading = findFrame(frames, kLoading);
  const std::size_t square = findFrame(frames, kSquare, loading);
  EXPECT_EQ(square, loading + 1);
  EXPECT_EQ(frames[loading].time, 1s);
  // Three whole-note rests and a 64th-note rest.
  const double pause = 3 * restTicks(1) + restTicks(64);
  EXPECT_EQ(pause, 3618);
  const double held = ticks(frames[square].time - frames[loading].time);
  EXPECT_GT(held, pause - kEarlyEnd);
  EXPECT_LE(held, pause);
  // The "1" was taken by the square's prompt as soon as it polled.
  EXPECT_TRUE(shows(t.trimmedScreen(), bakery(false))) << joinRows(t.trimmedScreen());
  EXPECT_EQ(t.platform.now(), frames[square].time);

  // The picture stands above the two texts.
  const CapturedFrame& frame = t.platform.frames()[loading];
  writePng(std::string(JORP_SCREENSHOT_DIR) + "/kerkenhuis-loading.png", framePixels(frame),
           frame.palette);
  int pictureRows = 0;
  for (int r = 0; r < 19; ++r) pictureRows += frames[loading].rows[r].empty() ? 0 : 1;
  EXPECT_GT(pictureRows, 10);
}

TEST(KerkenhuisTest, TheBankQueueTakesElevenSecondsEveryTime) {
  TestRun t;
  prepare(t);
  t.platform.pressKey("3", 1s);
  t.platform.pressKey("2", 3s);   // during the queue: waits for the bank's prompt
  t.platform.pressKey("x", 30s);  // after answer 2: the whole queue again
  ASSERT_EQ(t.play(SceneId::KerkenhuisSquare), std::nullopt);
  const std::vector<ShownFrame> frames = decodedFrames(t);
  const std::vector<Screen> queue = bankQueue();
  const double pauses[] = {2.0 * restTicks(1), restTicks(1), restTicks(1), restTicks(1),
                           restTicks(2)};
  for (Duration entered : {1s, 30s}) {
    SCOPED_TRACE("entered at " + std::to_string(entered / 1s) + " s");
    std::size_t at = findFrame(frames, queue[0]);
    while (frames[at].time < entered) at = findFrame(frames, queue[0], at + 1);
    EXPECT_EQ(frames[at].time, entered);
    double total = 0;
    for (std::size_t step = 1; step < queue.size(); ++step) {
      ASSERT_TRUE(shows(frames[at + step].rows, queue[step])) << joinRows(frames[at + step].rows);
      const double held = ticks(frames[at + step].time - frames[at + step - 1].time);
      EXPECT_NEAR(held, pauses[step - 1], kEarlyEnd) << step;
      total += pauses[step - 1];
    }
    const double waited = ticks(frames[at + queue.size() - 1].time - entered);
    EXPECT_GT(waited, total - kEarlyEnd);
    EXPECT_LE(waited, total);
    EXPECT_NEAR(waited * 2048 / 1193182, 11.3, 0.1);
  }
  // The "2" typed during the first queue was answered at once when the menu came.
  const std::size_t answer = findFrame(frames, rowsAt({{1, "WHFTZ betekent:"}}, 5));
  EXPECT_EQ(frames[answer].time, frames[answer - 1].time);
  EXPECT_TRUE(shows(t.trimmedScreen(), kBankMenu));
}

TEST(KerkenhuisTest, TheStatueStaysWhileTheScaleRuns) {
  TestRun t;
  prepare(t);
  t.platform.pressKey("2", 1s);
  ASSERT_EQ(t.play(SceneId::Statue), std::nullopt);
  const std::vector<ShownFrame> frames = decodedFrames(t);
  const std::size_t attic = findFrame(frames, kAttic1);
  ASSERT_EQ(attic, 1u);
  EXPECT_TRUE(shows(frames[0].rows, kStatue));
  const double seconds = std::chrono::duration<double>(frames[attic].time - 1s).count();
  EXPECT_NEAR(seconds, 2.4, 0.2);
}

// --- The thief alarm
// ------------------------------------------------------------------------------

const Screen kAlarm = rowsAt({{1, "geen dieven in dit huis!"}, {2, ""}}, 2);
const Screen kAlarmGameOver = rowsAt(
    {{1, "geen dieven in dit huis!"}, {2, ""}, {3, "                                   game over"}},
    3);

TEST(KerkenhuisTest, TheThiefAlarmBlinksAHundredFramesAndEndsTheProgram) {
  TestRun t;
  prepare(t, "Anna", kAllFlags);
  t.platform.pressKey("1", 1s);
  for (Duration during : {2s, 4s, 6s, 7s}) t.platform.pressKey("x", during);  // count for nothing
  t.platform.pressKey("q", 20s);
  ASSERT_EQ(t.play(SceneId::Statue), 0);
  EXPECT_EQ(t.platform.now(), 20s);
  expectFlags(t.run.vars.kerkenhuis, kAllFlags);
  EXPECT_EQ(t.run.vars.doneKerkenhuis, "");

  const std::vector<ShownFrame> frames = decodedFrames(t);
  ASSERT_EQ(frames.size(), 101u);
  EXPECT_TRUE(shows(frames[0].rows, kStatue));
  for (std::size_t i = 1; i <= 100; ++i) {
    SCOPED_TRACE(i);
    const ShownFrame& frame = frames[i];
    EXPECT_EQ(frame.width, 640);
    EXPECT_EQ(t.platform.frames()[i].height, 350);
    EXPECT_TRUE(shows(frame.rows, i % 2 == 0 ? kAlarmGameOver : kAlarm)) << joinRows(frame.rows);
    const std::vector<std::uint8_t>& pixels = t.platform.frames()[i].pixels;
    EXPECT_TRUE(std::all_of(pixels.begin(), pixels.end(), [](auto p) { return p == 0 || p == 7; }));
    if (i > 1) {
      EXPECT_NEAR(ticks(frame.time - frames[i - 1].time), 2 * restTicks(64), kEarlyEnd);
    }
  }
  EXPECT_EQ(frames[1].time, 1s);
  // A hundred frames of two 64th-note rests: a little over six seconds.
  const double alarm = ticks(frames[100].time - frames[1].time) + 2 * restTicks(64);
  EXPECT_NEAR(alarm, 100 * 2 * restTicks(64), 2 * kEarlyEnd);
  EXPECT_NEAR(alarm * 2048 / 1193182, 6.18, 0.01);
}

TEST(KerkenhuisTest, TheAlarmsLastScreenStaysUntilAKeyPressedAfterIt) {
  TestRun t;
  prepare(t, "Anna", kAllFlags);
  t.platform.pressKey("1", 1s);
  t.platform.pressKey("x", 3s);  // during the alarm
  ASSERT_EQ(t.play(SceneId::Statue), std::nullopt);
  EXPECT_EQ(t.services.display.mode().number, 9);
  EXPECT_EQ(t.services.console.foregroundColour(), 7);
  EXPECT_TRUE(shows(t.trimmedScreen(), kAlarmGameOver)) << joinRows(t.trimmedScreen());
  t.saveScreenshot("kerkenhuis-thief-alarm-end");
}

}  // namespace
}  // namespace jorp::test
