// Huisenkerk, the village behind the crossroads' "1": the arrival with its thief, the square with
// its three buildings, the gym where the song contest is on, the football club with its singing
// lesson and the thief's hideout. The errands go in one order only: the lesson opens the gym's
// "5", singing there wins the magnet, and the magnet opens the hideout's "3", which ends the
// village and goes back to the crossroads.
#include "adventure/huisenkerk.h"

#include "scene_idioms.h"

namespace jorp {

// Plays the village as a graph of scene functions: a scene draws on the screen through run and
// hands back the SceneId of the scene to play next, so no scene here calls another. Menu scenes
// get that id from choicePrompt, answer scenes from replyScreen after their text. Progress lives
// in run.vars as text flags that are set by assigning "1" and read with isSet. A menu reads its
// flag afresh at every showing, so a flag set in one building changes what another offers on the
// next visit.
SceneId huisenkerkArrival(Run& run) {
  // The gag comes before the first text. It belongs to the arrival and not to the square, so
  // walking back to the square from a building does not play it again.
  loadingGag(run, "          entering huisenkerk");
  return replyScreen(run,
                     {
                         "Jorp komt huisenkerk binnen.",
                         "Opeens hoort hij iemand roepen:",
                         "'Houd de dief! Houd de dief!'",
                         "Hout de dief? denkt Jorp. Een houten",
                         "dief? Wat een raar dorp is dit zeg.",
                         "Maar dan wordt hij omver gelopen door",
                         "een dief met een zak parels onder zijn",
                         "arm. Grote Jorp zou geen Grote Jorp",
                         "zijn als hij die dief niet tegenhield!",
                         "",
                         "toets een toets.",
                     },
                     SceneId::HuisenkerkSquare);
}

// No flag is checked here: the three doors are open from the start, and the gym and the hideout
// decide for themselves what they offer. No choice leads out of the village either, since the
// crossroads are reached through magnetEnding.
SceneId huisenkerkSquare(Run& run) {
  showScreen(run, {
                      "Jorp kan 3 gebouwen binnen,",
                      "welke gaat hij binnen?",
                      "",
                      "1 de gymzaal",
                      "",
                      "2 de voetbalclub",
                      "",
                      "3 de geheime schuilplaats van de",
                      "  dief",
                  });
  // The last argument is the square itself, so the player stays here until one of the three listed
  // answers is given.
  return choicePrompt(
      run, {{"1", SceneId::Gym}, {"2", SceneId::FootballClub}, {"3", SceneId::ThiefHideout}},
      SceneId::HuisenkerkSquare);
}

SceneId gym(Run& run) {
  // Read once and used twice below, for the printed line and for the answer, so that what the menu
  // shows and what it accepts cannot differ. Before the lesson both are off; after singingLesson
  // has stored "1" both are on.
  const bool maySing = isSet(run.vars.huisenkerk.hadSingingLesson);
  showScreen(run, {
                      "Grote Jorp stapt de gymzaal binnen.",
                      "Hij ziet dat daar toevallig net het",
                      "eurovisie-songfestival bezig is.",
                      "Jorp gaat aan een tafeltje zitten waar",
                      "al iemand anders zit, en hij vraagt",
                      "hem wat.",
                      "Wat vraagt Jorp?",
                      "",
                      "1 Waarom is hier het eurovisie-",
                      "  songfestival?",
                      "",
                      {"2 wat weet jij van ", run.vars.girlfriendName},
                      "  en Gurbo Kwabbelaar?",
                      "",
                      "3 Wat valt er te winnen?",
                      "",
                      "4 Wat doe ik hier? Doei!",
                      "",
                  });
  // Printed under the fixed menu, whose closing empty string already leaves the blank line between
  // "4" and "5".
  if (maySing) printLines(run, {"5 mag ik wat zingen?"});
  // Every showing of the gym starts the contest tune anew, behind whatever still sounds.
  run.io.sound.playMusic("mb" + run.assets.tuneSongContest);
  // The first four answers carry no condition. "5" stays in the list with maySing as its
  // condition, so typing it before the lesson does not reach singingScene, even though that scene
  // does not check the lesson itself.
  return choicePrompt(run,
                      {{"1", SceneId::GymReply1},
                       {"2", SceneId::GymReply2},
                       {"3", SceneId::GymReply3},
                       {"4", SceneId::HuisenkerkSquare},
                       {"5", SceneId::SingingScene, maySing}},
                      SceneId::Gym);
}

// Text only: no flag changes, and the return to the gym draws its menu again. The name is joined
// in from run.vars, so the width of that line depends on how long the name is.
SceneId gymReply1(Run& run) {
  return replyScreen(run,
                     {
                         "Nou ventje, dat zou ik echt niet weten,",
                         "het had iets te maken met een man die",
                         "hier kwam met een gouden stem. Nou, hij",
                         "zong zelf echt vreselijk, maar de",
                         "zangeres die hij had meegenomen, die",
                         "zong prachtig, als een nachtegaal.",
                         {"zij heette ", run.vars.girlfriendName, " geloof ik"},
                         "",
                         "toets een toets",
                     },
                     SceneId::Gym);
}

SceneId gymReply2(Run& run) {
  return replyScreen(run,
                     {
                         "Ja, die is hier in het dorp geweest,",
                         "aardige man hoor, maar hij ging er snel",
                         "vandoor toen hij hoorde dat jij kwam.",
                     },
                     SceneId::Gym);
}

// This answer tells the player that the magnet can be won, but it is a hint and not a condition:
// singing works without having asked.
SceneId gymReply3(Run& run) {
  return replyScreen(run,
                     {
                         "Er valt hier niks bijzonders te winnen,",
                         "de eerste prijs is een magneet",
                         "de tweede prijs is een reis naar een",
                         "heel ver weg land, en de derde prijs is",
                         "een potje met de laatste adem van een",
                         "beroemde zanger die dood is gegaan.",
                         "Zoals je hoort, niks bijzonders",
                     },
                     SceneId::Gym);
}

// Expects to be entered through the gym's "5", which is where the lesson is checked. The sole
// check made here is whether the prize has been won already.
SceneId singingScene(Run& run) {
  // A reference and not a copy, so the assignment further down changes the flag in run itself,
  // which thiefHideout reads later.
  Text& hasMagnet = run.vars.huisenkerk.hasMagnet;
  // There is one first prize: singing again only shows the gym again.
  if (isSet(hasMagnet)) return SceneId::Gym;
  // Drawing and waiting are separate calls here, where the plain answers use replyScreen, because
  // the tune has to start between the two.
  showScreen(run, {
                      "Jorp begint met zingen.",
                      "Net als de avond ervoor zingt hij de",
                      "sterren van de hemel. Als Grote",
                      "Jorpinus zingt hij 'vader Jacob, vader",
                      "Jacob...' en de hele jury zit te huilen",
                      "van ontroering.",
                      "Een jankend jury lid geeft hem de",
                      "magneet.",
                      "'Snik... hier, de eerste prijs, snif,",
                      "dat was zo mooi... boehoehoe!'",
                  });
  // The "mb" prefix asks for background music, so the tune plays while the player reads and the
  // key wait below is reached without sitting it out.
  run.io.sound.playMusic("mb" + run.assets.tuneVaderJacob);
  // First visit: the flag is unset, the screen is shown and "1" is stored here. Second visit: the
  // check at the top returns to the gym at once, with no text, no tune and no key wait.
  hasMagnet = "1";
  keyWait(run);
  return SceneId::Gym;
}

// Unlike the gym's "5", the lesson is listed at every visit, also after it has been given. The
// repeat is caught inside singingLesson, so this menu needs no flag.
SceneId footballClub(Run& run) {
  showScreen(run, {
                      "Jorp stapt de voetbalclub binnen.",
                      "Hij hoort hooligans vrolijk zingen en",
                      "begint een praatje met een van hen.",
                      "Wat vraagt ie?",
                      "",
                      "1 Wat weet je van Gurbo Kwabbelaar?",
                      "",
                      "2 Waarom zijn jullie zo blij?",
                      "",
                      "3 mag ik een zangles?",
                      "",
                      "4 eeh... laat ook maar",
                  });
  // "3" has no condition and may therefore be chosen again and again; the scene behind it must
  // cope with that.
  return choicePrompt(run,
                      {{"1", SceneId::FootballReply1},
                       {"2", SceneId::FootballReply2},
                       {"3", SceneId::SingingLesson},
                       {"4", SceneId::HuisenkerkSquare}},
                      SceneId::FootballClub);
}

// Text only. It changes no flag and leads back to the club's menu, so it can be asked any number
// of times.
SceneId footballReply1(Run& run) {
  return replyScreen(run,
                     {
                         "Wat, Gurbo? oh die!",
                         "Die man kon echt niks van voetballen.",
                         "Zo zielig, hij schoot zelfs van een",
                         "meter afstand nog naast het doel.",
                         "Hij had ook een supporter meegenomen,",
                         "een mevrouw, en die was zo enthousiast",
                         "dat ze haar boeien wilde breken om van",
                         "blijdschap het stadion uit te rennen.",
                         "Dat denk ik tenminste.",
                         "",
                         "",
                         "toets een toets",
                     },
                     SceneId::FootballClub);
}

SceneId footballReply2(Run& run) {
  return replyScreen(run,
                     {
                         "Jochie, als je het nog niet wist,",
                         "FC Huisenkerk heeft thuis gespeeld en",
                         "we hebben nog gewonnen ook! Oke, het",
                         "enige doelpunt was een eigen doelpunt,",
                         "maar dat maakt niet uit.",
                         "",
                         "Tegen wie speelden jullie? vraagt Jorp",
                         "",
                         "eeh... niemand, afijn",
                     },
                     SceneId::FootballClub);
}

// Needs nothing beforehand, which makes it the first step of the errands. Its flag is what the gym
// looks at when it is next shown.
SceneId singingLesson(Run& run) {
  Text& hadSingingLesson = run.vars.huisenkerk.hadSingingLesson;
  // The lesson is given once; asking again only shows the club again.
  if (isSet(hadSingingLesson)) return SceneId::FootballClub;
  // Stored before the reply because the return statement below ends the function. From here on the
  // gym prints its "5" line and accepts that answer.
  hadSingingLesson = "1";
  return replyScreen(run,
                     {
                         "tuurlijk mag je leren zingen,",
                         "laten we beginnen.",
                         "",
                         "Jorp oefent de hele avond en zingt de",
                         "sterren van de hemel. De volgende dag",
                         "zegt een van de hooligans tegen hem:",
                         "'Jorp, jij hebt echt goed gezongen,",
                         "je kunt wel meedoen met het eurovisie-",
                         "songfestival!'",
                         "",
                         "toets een toets",
                     },
                     SceneId::FootballClub);
}

SceneId thiefHideout(Run& run) {
  // The same pattern as in the gym: one reading of the flag decides both the extra line and the
  // extra answer. Changing one without the other would offer a choice that does nothing or hide
  // one that works.
  const bool hasMagnet = isSet(run.vars.huisenkerk.hasMagnet);
  showScreen(run, {
                      "Grote Jorp loopt de geheime",
                      "schuilplaats van de dief binnen.",
                      "Onderweg ziet hij felverlichte borden:",
                      "'Welkom in de geheime schuilplaats van",
                      "Jorp' en 'Jorp's hideout: hide and",
                      "sneak!'. Raar, want Grote Jorp heeft",
                      "nog nooit een schuilplaats gehad.",
                      "Dan komt hij de dief tegen.",
                      "'Hallo, ik heet Jorp' zegt de dief.",
                      "'Ik ook!' zegt Jorp, 'wat toevallig!'",
                      "'Ja, heel toevallig,' zegt de dief,",
                      "'en dat in zo'n klein dorpje.'",
                      "juist ja, en waarvoor kom jij hier?",
                      "",
                      "1 om je geld te stelen.",
                      "",
                      "2 laat ook maar",
                      "",
                  });
  if (hasMagnet) printLines(run, {"3 gebruik magneet op geld"});
  // Without the magnet the player can try "1", which leads back here, or leave with "2". With it
  // "3" opens as well, and that is the one answer that gets on with the story.
  return choicePrompt(run,
                      {{"1", SceneId::FailedTheft},
                       {"2", SceneId::HuisenkerkSquare},
                       {"3", SceneId::MagnetEnding, hasMagnet}},
                      SceneId::ThiefHideout);
}

// The theft fails whatever the player carries: no flag is read or changed, and the way leads back
// to the hideout.
SceneId failedTheft(Run& run) {
  return replyScreen(run,
                     {
                         "mijn geld? kom nou!",
                         "Als het je lukt word ik je vriend en",
                         "mag je het geld houden, hahaha!",
                         "Grote Jorp probeert het geld toch te",
                         "stelen, maar het lukt hem niet.",
                     },
                     SceneId::ThiefHideout);
}

SceneId magnetEnding(Run& run) {
  // This flag sits directly in run.vars, not among the village's own flags, because it records the
  // village as a whole. It is stored before the reply, so it is in place by the time the
  // crossroads are the next scene.
  run.vars.doneHuisenkerk = "1";
  return replyScreen(run,
                     {
                         "Jorp gebruikt de magneet en grijpt de",
                         "zak met geld.",
                         "'Zo, nu heb jij lekker geen geld meer!'",
                         "zegt Grote Jorp. De dief (ook Jorp)",
                         "huilt tranen met tuiten.",
                         "'Niet zo zeuren,' zegt Grote Jorp, 'jij",
                         "huilde toch ook niet toen het geld",
                         "gestolen werd?'",
                         "Grote Jorp vindt het wel genoeg voor dit",
                         "dorpje en gaat koen verder met zijn",
                         "avontuur.",
                     },
                     SceneId::Crossroads);
}

}  // namespace jorp
