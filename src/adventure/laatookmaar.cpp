// Laatookmaar, the village behind the crossroads' "3": the square with its three buildings, the
// fencing school whose fencer (also a Jorp) offers a duel, the pottery whose potter has a
// headache, and the pharmacy whose sad pharmacist wants his wife back. The errands run pharmacy,
// pharmacy exit (the aspirins), pottery aspirins, pottery tip, duel; winning the duel is the only
// way out of the village, apart from Escape at a prompt.
#include "adventure/laatookmaar.h"

#include "scene_idioms.h"

namespace jorp {

namespace {

// The pharmacy has been visited and its exit scene is still due on the square.
bool pharmacyExitDue(const LaatookmaarFlags& flags) {
  // "binnen" is written by pharmacy and replaced by "geweest" in pharmacyExit, so this holds only
  // between the two, also while the hero is away from the village after an Escape.
  return flags.pharmacyState == "binnen";
}

// The exit scene has run: the hero has the aspirins and the pharmacy is closed to him.
bool hasAspirins(const LaatookmaarFlags& flags) {
  // One state decides two things: the square refuses key 3, and the pottery lists and accepts key
  // 7. Handing the aspirins to the potter does not change it, so both stay that way afterwards.
  return flags.pharmacyState == "geweest";
}

}  // namespace

// The buildings' leave keys lead to the square and not here, so walking between them does not
// repeat the loading gag.
SceneId laatookmaarArrival(Run& run) {
  loadingGag(run, "          entering laatookmaar");
  return SceneId::LaatookmaarSquare;
}

// The hub of the village: key 4 in the fencing school, 6 in the pottery and 5 in the pharmacy lead
// back here.
SceneId laatookmaarSquare(Run& run) {
  // The one call that returns: the hero steps out of the pharmacy before the square is shown,
  // whether he left it by "5" or by Escape and came back later.
  if (pharmacyExitDue(run.vars.laatookmaar)) pharmacyExit(run);
  // After pharmacyExit the state has already moved on, so key 3 is refused on this same display:
  // "binnen" on entry becomes "geweest", hasAspirins gives true, and the option's condition below
  // is false.
  showScreen(run, {
                      "Jorp kwam Laatookmaar binnen,",
                      "hij kon 3 gebouwen binnen gaan:",
                      "",
                      "1 schermschool",
                      "",
                      "2 de pottenwinkel",
                      "",
                      "3 De apotheek",
                  });
  // The pharmacy stays listed after the visit, but is refused.
  return choicePrompt(run,
                      {{"1", SceneId::FencingSchool},
                       {"2", SceneId::Pottery},
                       {"3", SceneId::Pharmacy, !hasAspirins(run.vars.laatookmaar)}},
                      SceneId::LaatookmaarSquare);
}

// Key 3 leads through duelOffer, which sets the flag and returns here; only then is key 5
// accepted. Losing the duel leaves the flag alone, so the hero can try again without asking anew.
SceneId fencingSchool(Run& run) {
  const bool duelOffered = run.vars.laatookmaar.duelOffered == "gevraagd";
  showScreen(run, {
                      "Grote Jorp komt de schermschool binnen.",
                      "Hij ziet daar iemand die hem ontzettend",
                      "bekend voorkomt. Hoi, zegt die man, ik",
                      "ben Jorp. Hee, zegt Jorp, ik ook!",
                      "Wat een toeval zeg. Dan vraagt Jorp",
                      "aan Jorp iets.",
                      "Wat vraagt ie?",
                      "",
                      "1 mag ik schermen?",
                      "2 mag ik niet schermen?",
                      "3 wat mot ik met jou?",
                      "4 doegies!",
                  });
  // Has to follow showScreen, which puts up the rest of the menu, so that it continues the list
  // under option 4.
  if (duelOffered) printLines(run, {"5 en garde"});
  return choicePrompt(run,
                      {{"1", SceneId::FencingReply1},
                       {"2", SceneId::FencingReply2},
                       {"3", SceneId::DuelOffer},
                       {"4", SceneId::LaatookmaarSquare},
                       {"5", SceneId::Duel, duelOffered}},
                      SceneId::FencingSchool);
}

// The replies change no flag and name the school as the next scene, so the same question can be
// asked again and again.
SceneId fencingReply1(Run& run) {
  return replyScreen(run, {"ja"}, SceneId::FencingSchool);
}

SceneId fencingReply2(Run& run) {
  return replyScreen(run, {"nee"}, SceneId::FencingSchool);
}

// Key 3 stays open after the offer; a second visit shows the same text and writes the same value.
SceneId duelOffer(Run& run) {
  showScreen(run, {
                      "Als je mij kan verslaan, wordt ik",
                      "je vriend. goed?",
                      "Hoezo? vraagt Grote Jorp.",
                      "Weet ik veel, zegt Jorp de schermer.",
                      "Er moet toch ergens in dit dorp een",
                      "puzzel zijn, dus die maak ik dan maar.",
                  });
  keyWait(run);
  // The spelling must match the comparison in fencingSchool; any other text would keep "5 en
  // garde" hidden and so block the way to the duel.
  run.vars.laatookmaar.duelOffered = "gevraagd";
  return SceneId::FencingSchool;
}

// The outcome rests on gotFencingTip alone, without chance or skill. Losing leads back to the
// school with no flag changed; winning marks the village as done and leads to the crossroads.
SceneId duel(Run& run) {
  // The losing text goes out through printLines, so the school's menu has to be cleared away here
  // first.
  run.io.console.clearScreen();
  // Anything but "gehad" loses, including the value held before any tip was given. The offer is
  // not tested again, because the school accepts key 5 only once it has been made.
  if (run.vars.laatookmaar.gotFencingTip != "gehad") {
    printLines(run, {
                        "Ha! zegt Jorp (de schermer), je kunt er",
                        "helemaal niks van!",
                        "Grote Jorp ziet dat ook wel en bedenkt",
                        "dat hij ergens lessen moet nemen.",
                    });
    keyWait(run);
    return SceneId::FencingSchool;
  }
  // Won with the potter's tip: a second clear, which nobody sees, then the end of the village.
  showScreen(run, {
                      "Jorp en Jorp gaan vechten.",
                      "Jorp stormt op de andere Jorp af en",
                      "geeft hem een keiharde kopstoot. BONK!",
                      "De andere Jorp valt om als een blok.",
                      "Goed, nu ben je mijn vriend.",
                      "Zeg Jorp, vraagt Jorp aan Jorp,",
                      "Weet jij nog wat over gurbo kwabbelaar",
                      Text("en ") + run.vars.girlfriendName + " ?",
                      "Nee, zegt Jorp",
                      "Jammer.",
                      "Jorp vindt het wel genoeg en gaat koen",
                      "verder met zijn avontuur.",
                  });
  // The crossroads tests this with isSet: from its next display on it refuses "3", and once the
  // other two villages are done as well, any key there leads to the finale.
  run.vars.doneLaatookmaar = "1";
  keyWait(run);
  return SceneId::Crossroads;
}

// Key 3 is accepted with or without the headache, since potteryTip chooses the answer itself. The
// reply functions are numbered after their keys, which is why there is no potteryReply3.
SceneId pottery(Run& run) {
  const bool aspirinsOffered = hasAspirins(run.vars.laatookmaar);
  showScreen(run, {
                      "Jorp stapt de pottenwinkel binnen",
                      "en ziet daar een man die de ene pot na",
                      "de andere op zijn kop kapot slaat.",
                      "Jorp loopt maar eens naar hem toe.",
                      "Wat vraagt Jorp?",
                      "",
                      "1 wat doet gij?",
                      "2 mot ik wat voor gij doen.",
                      "3 heeft u nog een tip voor mij",
                      "4 wat verkoopt u?",
                      "5 weet jij wat van Gurbo kwabbelaar",
                      Text("en ") + run.vars.girlfriendName,
                      "6 Ik rot op",
                  });
  // The same value governs the line and the key, as in the school. It stays true after the potter
  // is cured, and using key 7 again just writes "over" once more.
  if (aspirinsOffered) printLines(run, {"7 hier zijn asperines"});
  return choicePrompt(run,
                      {{"1", SceneId::PotteryReply1},
                       {"2", SceneId::PotteryReply2},
                       {"3", SceneId::PotteryTip},
                       {"4", SceneId::PotteryReply4},
                       {"5", SceneId::PotteryReply5},
                       {"6", SceneId::LaatookmaarSquare},
                       {"7", SceneId::PotteryAspirins, aspirinsOffered}},
                      SceneId::Pottery);
}

SceneId potteryReply1(Run& run) {
  return replyScreen(
      run, {"Ik sla kleipotten op mijn kop verrot", "Zie je dat niet?", "", "toets een toets"},
      SceneId::Pottery);
}

// A hint for the player only: no flag is set, so the aspirins can be fetched and handed over
// without this question ever being asked.
SceneId potteryReply2(Run& run) {
  return replyScreen(run,
                     {
                         "Ik heb op het moment een knallende",
                         "koppijn, echt niet normaal meer. Ik",
                         "weet echt niet waar het vandaan komt.",
                         "Wil jij wat asperines voor mij halen?",
                     },
                     SceneId::Pottery);
}

SceneId potteryReply4(Run& run) {
  return replyScreen(run, {"Ik verkoop niks meer, ik heb het", "allemaal kapotgeslagen."},
                     SceneId::Pottery);
}

SceneId potteryReply5(Run& run) {
  return replyScreen(run, {"Nee, ik weet er niks over."}, SceneId::Pottery);
}

// The link between the cure and the duel: it needs the "over" that potteryAspirins writes and
// leaves the "gehad" that duel needs. With the headache still there it returns before touching the
// tip flag.
SceneId potteryTip(Run& run) {
  if (run.vars.laatookmaar.potterHeadache != "over")
    return replyScreen(run, {"Ik kan je geen tip geven, ik heb te", "veel koppijn."},
                       SceneId::Pottery);
  run.io.console.clearScreen();
  run.vars.laatookmaar.gotFencingTip = "gehad";
  printLines(run, {
                      "Hier is je tip ventje, het beste is om",
                      "bij schermen je hoofd te gebruiken.",
                      "Meer kan ik niet zeggen.",
                  });
  keyWait(run);
  return SceneId::Pottery;
}

// Does not check for the aspirins itself; it relies on the pottery accepting key 7 only when
// hasAspirins is true.
SceneId potteryAspirins(Run& run) {
  showScreen(run, {
                      "Hier zijn de asperines zegt Jorp",
                      "Ha, gelukkig, zegt de verkoper.",
                      "Mijn koppijn is over.",
                  });
  // Must be spelled as in potteryTip's comparison, or the potter would go on refusing the tip.
  run.vars.laatookmaar.potterHeadache = "over";
  keyWait(run);
  return SceneId::Pottery;
}

// Writes "binnen" whatever the state was. Entering after "geweest" would therefore take the
// aspirins away and make the exit scene due again; the square's refusal of key 3 prevents that.
SceneId pharmacy(Run& run) {
  // Set on every display, so that however the hero leaves, the square knows he was inside.
  run.vars.laatookmaar.pharmacyState = "binnen";
  showScreen(run, {
                      "Je komt de apotheek binnen, je ziet een",
                      "nogal zielige man zitten. Je loopt",
                      "maar eens naar hem toe voor een babbel.",
                      "Hoi zegt Jorp",
                      "Hoi Jorp, heb jij Anna gezien?",
                      "Wat praat je nog meer tegen hem?",
                      "",
                      "1 wat is je naam?",
                      "2 Wat weet jij van Gurbo Kwabbelaar",
                      Text("en ") + run.vars.girlfriendName,
                      "3 Wie is Anna?",
                      "4 heb je asperines voor me?",
                      "5 Doegies",
                      "",
                  });
  // The replies lead back here and change nothing else, so talking is optional. It is key 5,
  // through the square, that brings on the exit scene.
  return choicePrompt(run,
                      {{"1", SceneId::PharmacyReply1},
                       {"2", SceneId::PharmacyReply2},
                       {"3", SceneId::PharmacyReply3},
                       {"4", SceneId::PharmacyReply4},
                       {"5", SceneId::LaatookmaarSquare}},
                      SceneId::Pharmacy);
}

SceneId pharmacyReply1(Run& run) {
  return replyScreen(run, {"Mijn naam is Nikolai, heb jij mijn Anna", "gezien?"},
                     SceneId::Pharmacy);
}

SceneId pharmacyReply2(Run& run) {
  return replyScreen(run, {"Anna, ik zoek naar Anna!"}, SceneId::Pharmacy);
}

SceneId pharmacyReply3(Run& run) {
  return replyScreen(run, {"Anna is mijn vrouw, heb je haar gezien?"}, SceneId::Pharmacy);
}

// This refusal does not end the errand: the aspirins come from pharmacyExit, whatever was asked
// inside.
SceneId pharmacyReply4(Run& run) {
  return replyScreen(run, {"Nee, ik wil alleen mijn Anna."}, SceneId::Pharmacy);
}

// Returns no SceneId because laatookmaarSquare calls it directly instead of the scene loop
// choosing it; the caller then goes on to show the square.
void pharmacyExit(Run& run) {
  showScreen(run, {
                      "Grote Jorp stapt de apotheek van",
                      "Nikolai uit.",
                      "Daar ziet hij een vrouw voorbij lopen.",
                      "Hoe heet u? vraagt Jorp. Anna, zegt ze.",
                      "En ik heet Jorp, zegt Jorp netjes.",
                      "Hee, denkt Jorp, die naam Anna komt mij",
                      "vreselijk bekend voor, maar waarom",
                      "weet ik eigenlijk niet. Nou ja.",
                      "Ondertussen loopt mevrouw Anna de",
                      "apotheek binnen en een dolblije Nikolai",
                      "Komt naar buiten en geeft jorp de",
                      "asperines.",
                      "Dat was makkelijk!",
                  });
  keyWait(run);
  // Makes pharmacyExitDue false and hasAspirins true in one step. Without it the square would play
  // this scene again at every display, and the pottery would never offer key 7.
  run.vars.laatookmaar.pharmacyState = "geweest";
}

}  // namespace jorp
