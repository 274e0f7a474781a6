// Laatookmaar played on the headless platform: the errand chain from the crossroads to the won
// duel (leaving the pharmacy by "5" and by Escape), every scene's screen and row count for short
// and long names, and what Escape, refused digits and key-waits do at every prompt.
#include "adventure/laatookmaar.h"

#include <gtest/gtest.h>

#include <functional>

#include "support/screen_text.h"
#include "support/screens.h"
#include "support/story_screens.h"
#include "support/test_run.h"

namespace jorp::test {
namespace {

// Joins the parts top to bottom. Both a fixed row list and the result of printedLine fit in one
// call, so a line that may wrap can sit between fixed rows and push the later ones down.
Screen concat(std::initializer_list<Screen> parts) {
  Screen rows;
  for (const Screen& part : parts) rows.insert(rows.end(), part.begin(), part.end());
  return rows;
}

// A text printed with one printLine, as it stands on the 40-column screen.
Screen printedLine(const std::string& text) {
  Screen rows;
  // The at == 0 test gives an empty text its one blank row; without it the loop would add nothing.
  // Exactly 40 characters still make one row, while 43 make two, of 40 and 3.
  for (std::size_t at = 0; at == 0 || at < text.size(); at += 40)
    rows.push_back(trimRight(text.substr(at, 40)));
  return rows;
}

// ---- The screens of the village, their quoted rows exactly.

const Screen kSquare = {
    "Jorp kwam Laatookmaar binnen,",
    "hij kon 3 gebouwen binnen gaan:",
    "",
    "1 schermschool",
    "",
    "2 de pottenwinkel",
    "",
    "3 De apotheek",
};

// Each kTold entry stands for one printed row, so the list also fixes the scene's height: 12 rows,
// or 13 once the duel is offered.
Screen fencingSchoolScreen(bool duelOffered) {
  Screen rows = {"Grote Jorp komt de schermschool binnen.",
                 kTold,
                 kTold,
                 kTold,
                 kTold,
                 kTold,
                 "Wat vraagt ie?",
                 "",
                 "1 mag ik schermen?",
                 "2 mag ik niet schermen?",
                 "3 wat mot ik met jou?",
                 "4 doegies!"};
  if (duelOffered) rows.push_back("5 en garde");
  return rows;
}

const Screen kDuelOffer = {"Als je mij kan verslaan, wordt ik",
                           "je vriend. goed?",
                           "Hoezo? vraagt Grote Jorp.",
                           kTold,
                           kTold,
                           kTold};

const Screen kDuelLost = {"Ha! zegt Jorp (de schermer), je kunt er", "helemaal niks van!",
                          "Grote Jorp ziet dat ook wel en bedenkt",
                          "dat hij ergens lessen moet nemen."};

// The name shares its row with "en " and " ?", five characters in all, so names up to 35
// characters keep the screen at 12 rows. A name of 40 makes a text of 45, which takes two rows and
// moves the closing lines down by one.
Screen duelWonScreen(const std::string& name) {
  return concat({{"Jorp en Jorp gaan vechten.", kTold, kTold, kTold, "Goed, nu ben je mijn vriend.",
                  "Zeg Jorp, vraagt Jorp aan Jorp,", "Weet jij nog wat over gurbo kwabbelaar"},
                 printedLine("en " + name + " ?"),
                 {"Nee, zegt Jorp", "Jammer.", "Jorp vindt het wel genoeg en gaat koen",
                  "verder met zijn avontuur."}});
}

// Here only "en " precedes the name, so it wraps from 38 characters on. The wrapped row comes
// before option 6, which means that options 6 and 7 both shift down.
Screen potteryScreen(const std::string& name, bool aspirinsOffered) {
  Screen rows =
      concat({{"Jorp stapt de pottenwinkel binnen", kTold, kTold, kTold, "Wat vraagt Jorp?", "",
               "1 wat doet gij?", "2 mot ik wat voor gij doen.", "3 heeft u nog een tip voor mij",
               "4 wat verkoopt u?", "5 weet jij wat van Gurbo kwabbelaar"},
              printedLine("en " + name),
              {"6 Ik rot op"}});
  if (aspirinsOffered) rows.push_back("7 hier zijn asperines");
  return rows;
}

const Screen kPotteryReply1 = {"Ik sla kleipotten op mijn kop verrot", "Zie je dat niet?", "",
                               "toets een toets"};
const Screen kPotteryReply2 = {"Ik heb op het moment een knallende", kTold, kTold,
                               "Wil jij wat asperines voor mij halen?"};
const Screen kPotteryReply4 = {"Ik verkoop niks meer, ik heb het", "allemaal kapotgeslagen."};
const Screen kPotteryReply5 = {"Nee, ik weet er niks over."};
// The same menu choice leads to this text or to kTip; potterHeadache decides which, and only the
// value "over" is tested as giving the tip.
const Screen kTipRefused = {"Ik kan je geen tip geven, ik heb te", "veel koppijn."};
const Screen kTip = {"Hier is je tip ventje, het beste is om",
                     "bij schermen je hoofd te gebruiken.", "Meer kan ik niet zeggen."};
const Screen kAspirins = {"Hier zijn de asperines zegt Jorp", "Ha, gelukkig, zegt de verkoper.",
                          "Mijn koppijn is over."};

// The last, empty entry counts as a printed row: with a short name the scene is 14 rows high, not
// 13.
Screen pharmacyScreen(const std::string& name) {
  return concat({{"Je komt de apotheek binnen, je ziet een", kTold, kTold, "Hoi zegt Jorp",
                  "Hoi Jorp, heb jij Anna gezien?", "Wat praat je nog meer tegen hem?", "",
                  "1 wat is je naam?", "2 Wat weet jij van Gurbo Kwabbelaar"},
                 printedLine("en " + name),
                 {"3 Wie is Anna?", "4 heb je asperines voor me?", "5 Doegies", ""}});
}

const Screen kPharmacyReply1 = {"Mijn naam is Nikolai, heb jij mijn Anna", "gezien?"};
const Screen kPharmacyReply2 = {"Anna, ik zoek naar Anna!"};
const Screen kPharmacyReply3 = {"Anna is mijn vrouw, heb je haar gezien?"};
const Screen kPharmacyReply4 = {"Nee, ik wil alleen mijn Anna."};

// Not a scene of its own: the square shows these 13 rows in place of its menu while pharmacyState
// is "binnen".
const Screen kPharmacyExit = {"Grote Jorp stapt de apotheek van",
                              "Nikolai uit.",
                              kTold,
                              kTold,
                              kTold,
                              kTold,
                              kTold,
                              kTold,
                              "Ondertussen loopt mevrouw Anna de",
                              "apotheek binnen en een dolblije Nikolai",
                              "Komt naar buiten en geeft jorp de",
                              "asperines.",
                              "Dat was makkelijk!"};

// The village picture covers the top; the entering text stands on rows 20 and 21.
const Screen kLoading = concat(
    {Screen(19, kAnyRow), {"          entering laatookmaar", "       please wait while loading"}});

// ---- Playing.

// Keys a second apart, with longer pauses where the game holds (loading, the opening's tune).
struct KeyScript {
  // Held by reference, so the keys go straight to the platform of the run under test. They are all
  // scheduled before play starts.
  TestRun& t;
  // Time of the last scheduled key, or later after a pause. It starts at zero, so the first key
  // falls at one second.
  Duration at{0};
  KeyScript& keys(std::initializer_list<Text> keys) {
    // The clock moves on before the key is placed. After a key at 1s and pause(10s), the next key
    // therefore falls at 12s, not 11s.
    for (const Text& key : keys) t.platform.pressKey(key, at += 1s);
    return *this;
  }
  KeyScript& pause(Duration d) {
    at += d;
    return *this;
  }
};

// Fills in what the scenes need before they run. It leaves the Laatookmaar flags alone, so a test
// may set those before or after this call.
TestRun& prepared(TestRun& t, const std::string& name = "Anna") {
  t.run.assets = gameAssets();
  t.run.vars.girlfriendName = name;
  return t;
}

// ---- The errand chain.

TEST(LaatookmaarTest, ErrandChainFromTheCrossroadsToTheWonDuel) {
  // Both ways out of the pharmacy must lead to the same exit scene and the same rest of the story,
  // so the two runs differ only in the keys between the pharmacy and that scene.
  for (bool leaveByEscape : {false, true}) {
    SCOPED_TRACE(leaveByEscape ? "pharmacy left by Escape" : "pharmacy left by 5");
    TestRun t;
    prepared(t);
    KeyScript script{t};
    // The pause must outlast the loading screen, which
    // ArrivalShowsTheLoadingScreenForTheLoadingPause puts between 6 and 7 seconds.
    script.keys({"3"}).pause(10s);                            // the loading gag
    // The first "5" comes before the offer and is refused; "3" brings the offer and "x" leaves it.
    // The second "5" is then accepted, but without the tip the duel is lost. Escape merely ends
    // that text, and "4" returns to the square.
    script.keys({"1", "5", "3", "x", "5", kEscapeKey, "4"});  // fencing: offer, lost duel
    // "7" is refused because the pharmacy has not been visited, and "3" gets the refusal because
    // the headache is not over yet.
    script.keys({"2", "7", "3", "x", "6"});                   // pottery: no aspirins, no tip
    script.keys({"3", "4", "x"});                             // pharmacy: no aspirins either
    if (leaveByEscape) {
      // Escape leaves pharmacyState at "binnen", and that survives the main menu and a new start.
      // This is why the exit scene still turns up on the next arrival.
      script.keys({kEscapeKey, "1"}).pause(15s);    // main menu, the opening's tune
      script.keys({"a", "b", "c", "d", "e", "f"});  // the redo gag and its last wait
      script.keys({"3"}).pause(30s);                // loading behind the tune's tail
    } else {
      script.keys({"5"});
    }
    // Ending the exit scene turns "binnen" into "geweest", which the next keys rely on: it closes
    // the pharmacy and opens the aspirins option.
    script.keys({"x"});                                       // the exit scene
    // The order matters: the aspirins end the headache, and only then does "3" give the tip.
    // Swapped, the potter would refuse again and the duel below would be lost.
    script.keys({"3", "2", "7", "x", "3", kEscapeKey, "6"});  // refused pharmacy; aspirins, tip
    script.keys({"1", "5", "x"});                             // the won duel
    script.keys({"3"});                                       // Laatookmaar is closed now
    // No next scene comes back: the run stops at a wait once the scripted keys are used up.
    EXPECT_EQ(t.play(SceneId::Crossroads), std::nullopt);

    // A refused digit has no entry of its own here. The early "5" at the fencing school and the
    // early "7" at the pottery redraw the screen that already stands there, so the list goes
    // straight on to the next different one.
    std::vector<Expected> expected = {
        {kCrossroads},     {kLoading},
        {kSquare},         {fencingSchoolScreen(false)},
        {kDuelOffer},      {fencingSchoolScreen(true)},
        {kDuelLost},       {fencingSchoolScreen(true)},
        {kSquare},         {potteryScreen("Anna", false)},
        {kTipRefused},     {potteryScreen("Anna", false)},
        {kSquare},         {pharmacyScreen("Anna")},
        {kPharmacyReply4}, {pharmacyScreen("Anna")},
    };
    if (leaveByEscape) {
      // The exit scene waits for the next arrival and follows its loading gag at once.
      expected.insert(expected.end(),
                      {{kMainMenu}, {kCrossroads, true}, {kLoading}, {kPharmacyExit}});
    } else {
      expected.push_back({kPharmacyExit});
    }
    // From here on the two runs share their screens. The pottery now has its seventh option and
    // keeps it after the aspirins are handed over, since pharmacyState stays "geweest".
    expected.insert(expected.end(), {{kSquare},
                                     {potteryScreen("Anna", true)},
                                     {kAspirins},
                                     {potteryScreen("Anna", true)},
                                     {kTip},
                                     {potteryScreen("Anna", true)},
                                     {kSquare},
                                     {fencingSchoolScreen(true)},
                                     {duelWonScreen("Anna")},
                                     {kCrossroads}});
    expectShownScreens(t.shownScreens(), expected);

    // The last "3" only redrew the crossroads: no loading pause followed it.
    EXPECT_EQ(t.platform.now(), script.at);
    EXPECT_TRUE(shows(t.trimmedScreen(), kCrossroads));
    const LaatookmaarFlags& flags = t.run.vars.laatookmaar;
    EXPECT_EQ(flags.pharmacyState, "geweest");
    EXPECT_EQ(flags.potterHeadache, "over");
    EXPECT_EQ(flags.gotFencingTip, "gehad");
    EXPECT_EQ(flags.duelOffered, "gevraagd");
    // The flag for the finished village is expected to be set only here, after the won duel. The
    // Escape and flag tests below expect it to be still empty.
    EXPECT_EQ(t.run.vars.doneLaatookmaar, "1");
    if (!leaveByEscape) t.saveScreenshot("laatookmaar-crossroads-after");
  }
}

TEST(LaatookmaarTest, ArrivalShowsTheLoadingScreenForTheLoadingPause) {
  TestRun t;
  prepared(t);
  // Called directly instead of through play, so the square it names as next is not run and the
  // loading screen is still there to compare.
  EXPECT_EQ(laatookmaarArrival(t.run), SceneId::LaatookmaarSquare);
  EXPECT_TRUE(shows(t.trimmedScreen(), kLoading)) << joinRows(t.trimmedScreen());
  EXPECT_GT(t.platform.now(), 6s);
  EXPECT_LT(t.platform.now(), 7s);
  t.saveScreenshot("laatookmaar-arrival");
}

// ---- Every scene's screen, for names of several lengths.

using Flags = std::function<void(LaatookmaarFlags&)>;

void noFlags(LaatookmaarFlags&) {}
// Second of the three values of pharmacyState, after the empty one. The pharmacy sets it on entry,
// and it makes the square show the exit scene next.
void exitDue(LaatookmaarFlags& f) {
  f.pharmacyState = "binnen";
}
// The last value, set when the exit scene is done. With it the square refuses "3" and the pottery
// offers "7".
void pharmacyVisited(LaatookmaarFlags& f) {
  f.pharmacyState = "geweest";
}
void duelOffered(LaatookmaarFlags& f) {
  f.duelOffered = "gevraagd";
}
void headacheOver(LaatookmaarFlags& f) {
  f.potterHeadache = "over";
}
// Enough by itself to win: the duel-won cases set this flag without duelOffered, which only
// governs whether the fencing school accepts "5".
void gotTip(LaatookmaarFlags& f) {
  f.gotFencingTip = "gehad";
}

TEST(LaatookmaarTest, EveryScenePrintsItsRowsWithoutWrappingAFixedRow) {
  // Lengths 0, 30 and 40. The first two leave the name's line on one row in each scene that prints
  // it; the third fills a row by itself, so any text in front of it forces a wrap.
  const std::string names[] = {"", "Annemarie Josephine van Dijken", std::string(40, 'm')};
  struct Case {
    const char* label;
    SceneId scene;
    Flags flags;
    std::function<Screen(const std::string&)> screen;
    std::array<int, 3> rows;  // rows printed at the scene's wait, for each of `names`
  };
  // Lets a screen that ignores the name fit the same table as the builders that use it. The inner
  // lambda must hold a copy, because rows such as {"ja"} are temporaries that are gone by the time
  // the case runs.
  auto fixed = [](const Screen& s) { return [s](const std::string&) { return s; }; };
  const std::vector<Case> cases = {
      {"square", SceneId::LaatookmaarSquare, noFlags, fixed(kSquare), {8, 8, 8}},
      {"square-after-pharmacy",
       SceneId::LaatookmaarSquare,
       pharmacyVisited,
       fixed(kSquare),
       {8, 8, 8}},
      {"pharmacy-exit", SceneId::LaatookmaarSquare, exitDue, fixed(kPharmacyExit), {13, 13, 13}},
      {"fencing-school",
       SceneId::FencingSchool,
       noFlags,
       fixed(fencingSchoolScreen(false)),
       {12, 12, 12}},
      {"fencing-school-duel-offered",
       SceneId::FencingSchool,
       duelOffered,
       fixed(fencingSchoolScreen(true)),
       {13, 13, 13}},
      {"fencing-reply-1", SceneId::FencingReply1, noFlags, fixed({"ja"}), {1, 1, 1}},
      {"fencing-reply-2", SceneId::FencingReply2, noFlags, fixed({"nee"}), {1, 1, 1}},
      {"duel-offer", SceneId::DuelOffer, noFlags, fixed(kDuelOffer), {6, 6, 6}},
      {"duel-lost", SceneId::Duel, duelOffered, fixed(kDuelLost), {4, 4, 4}},
      {"duel-won", SceneId::Duel, gotTip, duelWonScreen, {12, 12, 13}},
      {"pottery",
       SceneId::Pottery,
       noFlags,
       [](const std::string& name) { return potteryScreen(name, false); },
       {13, 13, 14}},
      {"pottery-with-aspirins",
       SceneId::Pottery,
       pharmacyVisited,
       [](const std::string& name) { return potteryScreen(name, true); },
       {14, 14, 15}},
      {"pottery-reply-1", SceneId::PotteryReply1, noFlags, fixed(kPotteryReply1), {4, 4, 4}},
      {"pottery-reply-2", SceneId::PotteryReply2, noFlags, fixed(kPotteryReply2), {4, 4, 4}},
      {"pottery-reply-4", SceneId::PotteryReply4, noFlags, fixed(kPotteryReply4), {2, 2, 2}},
      {"pottery-reply-5", SceneId::PotteryReply5, noFlags, fixed(kPotteryReply5), {1, 1, 1}},
      {"pottery-tip-refused", SceneId::PotteryTip, noFlags, fixed(kTipRefused), {2, 2, 2}},
      {"pottery-tip", SceneId::PotteryTip, headacheOver, fixed(kTip), {3, 3, 3}},
      {"pottery-aspirins", SceneId::PotteryAspirins, pharmacyVisited, fixed(kAspirins), {3, 3, 3}},
      {"pharmacy", SceneId::Pharmacy, noFlags, pharmacyScreen, {14, 14, 15}},
      {"pharmacy-reply-1", SceneId::PharmacyReply1, exitDue, fixed(kPharmacyReply1), {2, 2, 2}},
      {"pharmacy-reply-2", SceneId::PharmacyReply2, exitDue, fixed(kPharmacyReply2), {1, 1, 1}},
      {"pharmacy-reply-3", SceneId::PharmacyReply3, exitDue, fixed(kPharmacyReply3), {1, 1, 1}},
      {"pharmacy-reply-4", SceneId::PharmacyReply4, exitDue, fixed(kPharmacyReply4), {1, 1, 1}},
  };
  // Each pair of case and name gets its own TestRun, so no flag or screen row carries over.
  for (const Case& c : cases)
    for (std::size_t n = 0; n < std::size(names); ++n) {
      SCOPED_TRACE(std::string(c.label) + ", name of " + std::to_string(names[n].size()));
      TestRun t;
      prepared(t, names[n]);
      c.flags(t.run.vars.laatookmaar);
      EXPECT_EQ(t.play(c.scene), std::nullopt);  // stands at the scene's wait
      // The console's row is one past the last printed one: after the 8 rows of the square it must
      // be 9. Counting this way catches an extra or missing blank row at the bottom, which is hard
      // to see in a trimmed screen.
      EXPECT_EQ(t.services.console.row() - 1, c.rows[n]);
      const Screen expected = c.screen(names[n]);
      // Checks the table against itself: the pottery with a name of 40 builds 11 + 2 + 1 = 14 rows
      // and must match the 14 written in its case.
      EXPECT_EQ(static_cast<int>(expected.size()), c.rows[n]);
      EXPECT_TRUE(shows(t.trimmedScreen(), expected)) << joinRows(t.trimmedScreen());
      // One picture per case, for the 30-character name. The file name carries only the label, so
      // pictures for the other names would need names of their own.
      if (n == 1) t.saveScreenshot(std::string("laatookmaar-") + c.label);
    }
}

// ---- Keys at the prompts and the key-waits.

void allFlags(LaatookmaarFlags& f) {
  // Gives each of the four flags a value other than its empty start, so that a reset on the way to
  // the main menu would show.
  f.pharmacyState = "geweest";
  f.duelOffered = "gevraagd";
  f.gotFencingTip = "gehad";
  f.potterHeadache = "over";
}

TEST(LaatookmaarTest, EscapeAtEveryPromptGoesToTheMainMenuKeepingTheFlags) {
  struct Case {
    const char* label;
    SceneId scene;
    // Set after allFlags and replacing its value. The pharmacy starts from empty so that its
    // change to "binnen" is visible; the other three prompts must leave "geweest" as it was.
    const char* pharmacyStateBefore;
    const char* pharmacyStateAfter;  // the pharmacy marks every visit
  };
  const Case cases[] = {
      {"square", SceneId::LaatookmaarSquare, "geweest", "geweest"},
      {"fencing school", SceneId::FencingSchool, "geweest", "geweest"},
      {"pottery", SceneId::Pottery, "geweest", "geweest"},
      {"pharmacy", SceneId::Pharmacy, "", "binnen"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    TestRun t;
    prepared(t);
    allFlags(t.run.vars.laatookmaar);
    t.run.vars.laatookmaar.pharmacyState = c.pharmacyStateBefore;
    t.pressKeysOneBySecond({kEscapeKey});
    EXPECT_EQ(t.play(c.scene), std::nullopt);
    EXPECT_TRUE(shows(t.trimmedScreen(), kMainMenu)) << joinRows(t.trimmedScreen());
    const LaatookmaarFlags& flags = t.run.vars.laatookmaar;
    EXPECT_EQ(flags.pharmacyState, c.pharmacyStateAfter);
    EXPECT_EQ(flags.duelOffered, "gevraagd");
    EXPECT_EQ(flags.gotFencingTip, "gehad");
    EXPECT_EQ(flags.potterHeadache, "over");
    EXPECT_EQ(t.run.vars.doneLaatookmaar, "");
  }
}

TEST(LaatookmaarTest, PromptsTakeOnlyTheirOfferedDigits) {
  struct Case {
    const char* label;
    Scene scene;
    Flags flags;
    Text key;
    SceneId next;
  };
  // Refusal shows as a scene naming itself as the next one. Where an option depends on a flag, the
  // same key is tried with and without it; for the aspirins "binnen" is tried too, and is not
  // enough.
  const std::vector<Case> cases = {
      {"square, pharmacy", laatookmaarSquare, noFlags, "3", SceneId::Pharmacy},
      {"square, pharmacy after the visit", laatookmaarSquare, pharmacyVisited, "3",
       SceneId::LaatookmaarSquare},
      {"square, unknown digit", laatookmaarSquare, noFlags, "4", SceneId::LaatookmaarSquare},
      {"fencing, duel before the offer", fencingSchool, noFlags, "5", SceneId::FencingSchool},
      {"fencing, duel after the offer", fencingSchool, duelOffered, "5", SceneId::Duel},
      {"fencing, special key", fencingSchool, duelOffered, scanKey(72), SceneId::FencingSchool},
      {"fencing, back to the square", fencingSchool, noFlags, "4", SceneId::LaatookmaarSquare},
      {"pottery, aspirins before the pharmacy", pottery, noFlags, "7", SceneId::Pottery},
      {"pottery, aspirins while the exit is due", pottery, exitDue, "7", SceneId::Pottery},
      {"pottery, aspirins after the pharmacy", pottery, pharmacyVisited, "7",
       SceneId::PotteryAspirins},
      {"pottery, back to the square", pottery, noFlags, "6", SceneId::LaatookmaarSquare},
      {"pharmacy, goodbye", pharmacy, noFlags, "5", SceneId::LaatookmaarSquare},
      {"pharmacy, unknown digit", pharmacy, noFlags, "6", SceneId::Pharmacy},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    TestRun t;
    prepared(t);
    c.flags(t.run.vars.laatookmaar);
    t.platform.pressKey(c.key);
    // The scene function runs once, outside play, so the returned id can be checked without the
    // next scene starting.
    EXPECT_EQ(c.scene(t.run), c.next);
    // The key is kept in lastKey even when the prompt refuses it.
    EXPECT_EQ(t.run.vars.lastKey, c.key);
  }
}

TEST(LaatookmaarTest, EscapeAtAKeyWaitOnlyContinues) {
  struct Case {
    const char* label;
    Scene scene;
    Flags flags;
    SceneId next;
  };
  // These scenes wait for a key without reading a choice from it, so Escape leads where another
  // key would and not to the main menu. The won duel is the one that leaves the village; the
  // others return to the menu they were opened from.
  const std::vector<Case> cases = {
      {"fencing reply 1", fencingReply1, noFlags, SceneId::FencingSchool},
      {"fencing reply 2", fencingReply2, noFlags, SceneId::FencingSchool},
      {"duel offer", duelOffer, noFlags, SceneId::FencingSchool},
      {"duel lost", duel, duelOffered, SceneId::FencingSchool},
      {"duel won", duel, gotTip, SceneId::Crossroads},
      {"pottery reply 1", potteryReply1, noFlags, SceneId::Pottery},
      {"pottery reply 2", potteryReply2, noFlags, SceneId::Pottery},
      {"pottery reply 4", potteryReply4, noFlags, SceneId::Pottery},
      {"pottery reply 5", potteryReply5, noFlags, SceneId::Pottery},
      {"tip refused", potteryTip, noFlags, SceneId::Pottery},
      {"tip", potteryTip, headacheOver, SceneId::Pottery},
      {"aspirins", potteryAspirins, pharmacyVisited, SceneId::Pottery},
      {"pharmacy reply 1", pharmacyReply1, exitDue, SceneId::Pharmacy},
      {"pharmacy reply 2", pharmacyReply2, exitDue, SceneId::Pharmacy},
      {"pharmacy reply 3", pharmacyReply3, exitDue, SceneId::Pharmacy},
      {"pharmacy reply 4", pharmacyReply4, exitDue, SceneId::Pharmacy},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    TestRun t;
    prepared(t);
    c.flags(t.run.vars.laatookmaar);
    t.platform.pressKey(kEscapeKey);
    EXPECT_EQ(c.scene(t.run), c.next);
    // Proves that the scene did wait. One that returned at once would name the same next scene but
    // leave the Escape unread.
    EXPECT_EQ(t.platform.keysLeft(), 0u);
  }
}

TEST(LaatookmaarTest, EscapeAtThePharmacyExitGoesOnToTheSquare) {
  TestRun t;
  prepared(t);
  exitDue(t.run.vars.laatookmaar);
  t.pressKeysOneBySecond({kEscapeKey});
  EXPECT_EQ(t.play(SceneId::LaatookmaarSquare), std::nullopt);
  EXPECT_TRUE(shows(t.trimmedScreen(), kSquare)) << joinRows(t.trimmedScreen());
  // With "binnen" left in place, the square would show the exit scene again on the next visit
  // instead of its menu.
  EXPECT_EQ(t.run.vars.laatookmaar.pharmacyState, "geweest");
}

// The flags each scene sets, and that the refusals and replies set none.
TEST(LaatookmaarTest, ScenesSetTheirFlagsOnly) {
  struct Case {
    const char* label;
    Scene scene;
    Flags flags;
    Flags expected;
  };
  // Combines two setters into one. The copies are needed because the returned lambda outlives the
  // parameters. b runs last, so it would win if both wrote the same field.
  auto both = [](Flags a, Flags b) {
    return [a, b](LaatookmaarFlags& f) {
      a(f);
      b(f);
    };
  };
  // Flags set beforehand appear again in the expected column, since a scene must keep what it does
  // not change. The repeated aspirins case checks that a second handover alters nothing.
  const std::vector<Case> cases = {
      {"duel offer", duelOffer, noFlags, duelOffered},
      {"duel lost", duel, duelOffered, duelOffered},
      {"tip refused", potteryTip, pharmacyVisited, pharmacyVisited},
      {"tip", potteryTip, headacheOver, both(headacheOver, gotTip)},
      {"aspirins", potteryAspirins, pharmacyVisited, both(pharmacyVisited, headacheOver)},
      {"aspirins again", potteryAspirins, both(pharmacyVisited, headacheOver),
       both(pharmacyVisited, headacheOver)},
      {"pharmacy", pharmacy, noFlags, exitDue},
      {"pharmacy reply", pharmacyReply4, exitDue, exitDue},
      {"pottery reply", potteryReply2, noFlags, noFlags},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    TestRun t;
    prepared(t);
    c.flags(t.run.vars.laatookmaar);
    // One key serves both kinds of scene: it ends a key-wait, and at the pharmacy's prompt it is
    // simply not an offered digit.
    t.pressKeysOneBySecond({"x"});
    c.scene(t.run);
    // Starts from fresh flags and applies only the expected setters. Comparing all four fields
    // then also catches a scene that writes a flag it should not touch.
    LaatookmaarFlags expected;
    c.expected(expected);
    const LaatookmaarFlags& flags = t.run.vars.laatookmaar;
    EXPECT_EQ(flags.pharmacyState, expected.pharmacyState);
    EXPECT_EQ(flags.duelOffered, expected.duelOffered);
    EXPECT_EQ(flags.gotFencingTip, expected.gotFencingTip);
    EXPECT_EQ(flags.potterHeadache, expected.potterHeadache);
    EXPECT_EQ(t.run.vars.doneLaatookmaar, "");
  }
}

}  // namespace
}  // namespace jorp::test
