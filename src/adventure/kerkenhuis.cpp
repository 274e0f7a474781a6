// Kerkenhuis, the village behind the crossroads' "2": a little errand chain. The baker wants a
// sausage and promises the map to the magic user; the butcher sells one, but only once the baker
// has asked and only for money; the bank pays out once, after its queue of silent pauses. With the
// sausage delivered the hero walks into the forest, where a talking statue asks for the password:
// the wrong answer sets off the thief alarm and ends the program, the right one leads to the magic
// user's story in the attic, which finishes the village.
//
// All music here plays in the foreground (the loading pause selects it), so every pause holds the
// screen and reads no key.
#include "adventure/kerkenhuis.h"

#include "presentation/text.h"
#include "scene_idioms.h"

namespace jorp {

// Runs the village as scene functions that draw on the screen through run and hand back the
// SceneId to play next. The errands are tied together by three flags in run.vars.kerkenhuis, each
// set in one scene and read in another, so the player has to go from baker and bank to butcher and
// back to the baker. Flags are stored as "1" and are not cleared here. Delivering the sausage
// leaves the shops behind for the forest, where one answer ends the program and the other sets
// doneKerkenhuis and returns to the crossroads.
SceneId kerkenhuisArrival(Run& run) {
  // Has to run before the other scenes because it puts the music in the foreground. Huisenkerk's
  // tunes switch to the background with "mb", and a rest such as thiefAlarm's "p64p64", which
  // names no mode, would then no longer hold the screen.
  loadingGag(run, "          entering kerkenhuis");
  // The arrival has no text of its own; the square's first line tells it, and does so again at
  // every return to the square.
  return SceneId::KerkenhuisSquare;
}

// The three shops are open from the start and no flag is read. There is no choice for the forest
// or the crossroads: the way out runs through the bakery's "7".
SceneId kerkenhuisSquare(Run& run) {
  showScreen(run, {
                      "Jorp kwam aan in Kerkenhuis.",
                      "Jorp kon 3 gebouwen binnen gaan.",
                      "Waar gaat Jorp naar binnen?",
                      "",
                      "1 Bij de bakker genaamd:",
                      "'aangevallendoortijgerbroodje'",
                      "",
                      "2 Bij de slager genaamd:",
                      "'besmetmetbse'",
                      "",
                      "3 Bij de bank genaamd:",
                      "de WHFTZ-bank",
                      "",
                      "",
                      "toets in 1,2 of 3",
                  });
  return choicePrompt(run,
                      {{"1", SceneId::Bakery}, {"2", SceneId::ButcherShop}, {"3", SceneId::Bank}},
                      SceneId::KerkenhuisSquare);
}

// --- The bakery --------------------------------------------------------------------------------

SceneId bakery(Run& run) {
  // Read once for both the line and the answer below, so that they agree. It is the sausage itself
  // that counts here, not whether the baker asked for it, because the butcher has already checked
  // that.
  const bool hasSausage = isSet(run.vars.kerkenhuis.hasSausage);
  showScreen(run, {
                      "Grote Jorp stapt koen de bakker binnen.",
                      "Er hangt een heerlijke brandlucht.",
                      "De bakker zit helemaal in het verband,",
                      "net een mummie met een bakkersmuts op.",
                      "Grote Jorp begint maar een praatje.",
                      "Wat vraag je?",
                      "",
                      "1 Waarom dat verband?",
                      "2 Weet jij wat van Gurbo Kwabbelaar?",
                      "3 Waarom heb jij zo'n vreemde naam?",
                      "4 Zijn er nog meer problemen hierzo?",
                      "5 moet ik wat voor je doen?",
                      "6 Ik praat niet met zo'n zielig ventje",
                  });
  // Follows directly under "6", as the fixed menu ends without an empty line.
  if (hasSausage) printLines(run, {"7 hier heb je je worst"});
  // "5" stays available after the errand has been given, and asking again merely stores the same
  // flag once more. "7" carries hasSausage as its condition and is the way on to the forest.
  return choicePrompt(run,
                      {{"1", SceneId::BakeryAnswer1},
                       {"2", SceneId::BakeryAnswer2},
                       {"3", SceneId::BakeryAnswer3},
                       {"4", SceneId::BakeryAnswer4},
                       {"5", SceneId::BakeryAnswer5},
                       {"6", SceneId::KerkenhuisSquare},
                       {"7", SceneId::SausageDelivery, hasSausage}},
                      SceneId::Bakery);
}

// Why the bandages: the tiger roll.
SceneId bakeryAnswer1(Run& run) {
  // The accented letter is made from its character code, so it does not depend on how this source
  // file is encoded. Below it is joined to "CAF" and " hiernaast." to make one line of text.
  const Text eAcute = charText(144);
  return replyScreen(run,
                     {
                         "Dat zal ik je zeggen ventje,",
                         "op een wilde dag met bliksem en donder",
                         "stond ik lekker broodjes te bakken.",
                         "Opeens kwam er een geel-zwart gestreept",
                         "broodje binnen rennen! Dat beest beet",
                         "me zomaar in mijn arm en sleurde me",
                         "door de hele winkel. Au!",
                         "Toen kwam er een man binnen die zich",
                         "ook Jorp noemde. Die sprak een paar",
                         "spreuken uit over dat broodje, en",
                         "daarna stuurde hij mij een dagje",
                         "vissen",
                         {"in het CAF", eAcute, " hiernaast."},
                         "",
                         "",
                         "toets een toets",
                     },
                     SceneId::Bakery);
}

// About the villain, who came shopping for the girlfriend.
SceneId bakeryAnswer2(Run& run) {
  // A reference to the stored name. It is joined to "-vlees" without a space, so the two read as
  // one compound word.
  const Text& name = run.vars.girlfriendName;
  return replyScreen(run,
                     {
                         "Ja, die vent is hier langs geweest met",
                         {name, "-vlees."},
                         "Ik heb gezegd dat ik geen kannibaal was",
                         "en dat ie daarvoor bij de slager",
                         "hiernaast moest zijn.",
                         "Toen kwam zijn moeder ook nog langs,",
                         "want kleine Gurbie moest nog even zijn",
                         "kamer opruimen. Foei, Gurbie!",
                         "",
                         "",
                         "toets een toets",
                     },
                     SceneId::Bakery);
}

SceneId bakeryAnswer3(Run& run) {
  return replyScreen(run, {"Zie de vraag van het verband.", "", "", "toets een toets"},
                     SceneId::Bakery);
}

// Other problems: the other Jorp, in Huisenkerk.
SceneId bakeryAnswer4(Run& run) {
  // Text only, and the same whether or not Huisenkerk has been finished, as no flag is read.
  return replyScreen(run,
                     {
                         "eeh... Nee, hierzo niet nee, maar in",
                         "Huisenkerk woont een zogenaamde held",
                         "die ook Jorp heet. Nou ja, held... als",
                         "je het mij vraagt is het geen echte.",
                         "Eerst wint hij je vertrouwen en dan",
                         "rooft hij je hele huis leeg!",
                         "",
                         "",
                     },
                     SceneId::Bakery);
}

// The errand: a sausage for the map to the magic user.
SceneId bakeryAnswer5(Run& run) {
  // Drawn with showScreen and keyWait instead of replyScreen, so that the flag can be stored
  // between the text and the wait.
  showScreen(run, {
                      "Ik zou graag wat belegde broodjes",
                      "willen verkopen, maar ik heb geen worst",
                      "hier in huis.",
                      "Als jij worst voor mij kan halen, krijg",
                      "je een kaart van de route naar de grote",
                      "magic user in het woud.",
                  });
  // This is what opens "4" at the butcher's. A player who goes there first does not see that line
  // and has to come back after asking here.
  run.vars.kerkenhuis.sausageRequested = "1";
  keyWait(run);
  return SceneId::Bakery;
}

// The sausage was far too old: the baker does not survive it, the hero takes to the forest.
SceneId sausageDelivery(Run& run) {
  // Leads to the statue and not back to the bakery. From there the game goes to the alarm or the
  // attic, and neither returns to the square, so this step closes the shops for this visit. No
  // flag changes here.
  return replyScreen(run,
                     {
                         "Heerlijk, worst!",
                         "De bakker grist de worst uit de handen",
                         "van Grote Jorp en schrokt hem op.",
                         "Hier heb je de kaart naar de grote",
                         "magic user in het wou... grrrgl...",
                         "kuch... kuch... hrrrk... blub.",
                         "",
                         "Grote Jorp kijkt verbaasd naar het lijk",
                         "van de bakker. Dan raapt hij het",
                         "papiertje van de worst op en leest",
                         "hardop voor:",
                         "TE GEBRUIKEN TOT 3 APRIL 3000",
                         "VOOR CHRISTUS!!!",
                         "Tja, denkt Grote Jorp, dat is dan pech",
                         "gehad.",
                         "Grote Jorp ging op pad in het donkere",
                         "woud...",
                         "toets een toets",
                     },
                     SceneId::Statue);
}

// --- The butcher -------------------------------------------------------------------------------

SceneId butcherShop(Run& run) {
  // Tests whether the baker asked, not whether the sausage has been sold. The "4" line therefore
  // stays after the sale, and sausageSale deals with a second request.
  const bool sausageRequested = isSet(run.vars.kerkenhuis.sausageRequested);
  showScreen(run, {
                      "Grote Jorp loopt naar binnen en ziet",
                      "een man met een schuimbek achter de",
                      "toonbank zitten. Wie ben jij (spetter)?",
                      "vraagt de man. Grote Jorp veegt eerst",
                      "zijn kleren schoon. Ik ben Jorp, zegt",
                      "hij. Hmm, dit wordt net een gesprek uit",
                      "een tekenfilmpje voor kleine kinderen,",
                      "denkt Grote Jorp.",
                      "Maar goed, ik wou wat vragen",
                      "(toets in)",
                      "1 wat weet jij van Gurbo Kwabbelaar?",
                      "2 Hoe kom je aan die schuimbek?",
                      "3 eeh...laat ook maar, doei!",
                  });
  if (sausageRequested) printLines(run, {"4 heb je worst?"});
  // Money is not checked at this point: "4" opens as soon as the baker has asked, and a player
  // without money gets the refusal from sausageSale.
  return choicePrompt(run,
                      {{"1", SceneId::ButcherAnswer1},
                       {"2", SceneId::ButcherAnswer2},
                       {"3", SceneId::KerkenhuisSquare},
                       {"4", SceneId::SausageSale, sausageRequested}},
                      SceneId::ButcherShop);
}

// About the villain, who came with the girlfriend for the mincer.
SceneId butcherAnswer1(Run& run) {
  // The name goes into two lines of the reply, each joined from three pieces, so both lines grow
  // with the length of the name.
  const Text& name = run.vars.girlfriendName;
  return replyScreen(run,
                     {
                         "Ja, die is hier langs (spetter)",
                         {"gekomen met ", name, "-vlees"},
                         "(kwijl), maar ik heb geweigerd.",
                         "Ik heb mischien wel een schuimbek,",
                         {"maar ik ben geen ", name, "-"},
                         "eter.",
                         "",
                         "toets een toets",
                     },
                     SceneId::ButcherShop);
}

// The foam at his mouth.
SceneId butcherAnswer2(Run& run) {
  return replyScreen(run,
                     {
                         "Tja (spetter), ik weet niet waarvan ik",
                         "het heb. Ik heb het al sinds ik een",
                         "nachtje in een koeienstal in Engeland",
                         "heb geslapen (kwijl).",
                         "",
                         "",
                     },
                     SceneId::ButcherShop);
}

// Only with money, and only one sausage; the money is not used up.
SceneId sausageSale(Run& run) {
  // A reference, so that storing the sausage below changes the flags in run and not a local copy.
  KerkenhuisFlags& flags = run.vars.kerkenhuis;
  // Money is tested first. Without it the refusal is shown and nothing changes; with money and no
  // sausage the sale goes through; with both, the shop is shown again at once, without text or key
  // wait.
  if (!isSet(flags.hasMoney))
    return replyScreen(
        run, {"heb je geld bij je?", "Nee? Dan heb ik ook geen worst.", "", "", "toets een toets"},
        SceneId::ButcherShop);
  if (isSet(flags.hasSausage)) return SceneId::ButcherShop;
  showScreen(run, {"hier is je worst ventje", "bedankt voor het geld.", "", "", "toets een toets"});
  // Opens the baker's "7" at the next visit. hasMoney is left at "1", which also keeps the bank's
  // "3" closed after the sale.
  flags.hasSausage = "1";
  keyWait(run);
  return SceneId::ButcherShop;
}

// --- The bank ----------------------------------------------------------------------------------

SceneId bank(Run& run) {
  // The queue is part of this scene, so every return to SceneId::Bank plays it again from the
  // first line.
  showScreen(run, {
                      "Grote Jorp komt de WHFTZ-bank binnen",
                      "Hij hoort het vrolijke gehuil van",
                      "mensen die geen rente kunnen betalen.",
                      "jorp trekt een nummertje.",
                  });
  // The queue: silent pauses of about eleven seconds in all before Jorp may ask anything.
  Sound& sound = run.io.sound;
  // A rest sounds like nothing but still takes its time, and "mf" makes the program wait for it.
  // At BASIC's usual tempo of 120 quarter notes a minute, p1 lasts two seconds and p2 one. The
  // five calls take 4 + 2 + 2 + 2 + 1 = 11 seconds.
  sound.playMusic("mfp1p1");
  // Each line of the queue is printed after the rest before it has run out. Swapping a rest with
  // its line would change which text the player is waiting for.
  printLines(run, {"effe wachten"});
  sound.playMusic("mfp1");
  printLines(run, {"effe wachten"});
  sound.playMusic("mfp1");
  printLines(run, {"pizza!"});
  sound.playMusic("mfp1");
  printLines(run, {"aan de beurt!"});
  sound.playMusic("mfp2");
  // Added with printLines, so the queue's lines stay on the screen above the menu. The prompt
  // below uses PollAgain, which keeps waiting after an unknown key; showing the bank again would
  // cost the player another eleven seconds for a typing slip.
  printLines(run, {
                      "wat zullen we eens vragen?",
                      "1 Heeft u geld?",
                      "2 wat betekent WHFTZ ?",
                      "3 Mag ik wat geld?",
                      "4 Shit, verkeerde bank, doei!",
                  });
  // Once paid, "3" is ignored like any key the bank does not know.
  return choicePrompt(run,
                      {{"1", SceneId::BankAnswer1},
                       {"2", SceneId::BankAnswer2},
                       {"3", SceneId::BankPayout, !isSet(run.vars.kerkenhuis.hasMoney)},
                       {"4", SceneId::KerkenhuisSquare}},
                      SceneId::Bank, OtherKey::PollAgain);
}

// Both answers end in "volgende!": back to the end of the queue.
SceneId bankAnswer1(Run& run) {
  // Returning to Bank rather than straight to its menu is what makes the player queue again after
  // a question.
  return replyScreen(run, {"Jazeker, wij hebben genoeg geld.", "volgende!"}, SceneId::Bank);
}

// Costs another turn in the queue like the first answer, and changes no flag.
SceneId bankAnswer2(Run& run) {
  return replyScreen(run,
                     {
                         "WHFTZ betekent:",
                         "Wij Horen Failliet Te Zijn.",
                         "En als je dat niet bevalt, dan kun je",
                         "maar beter oprotten, ventje.",
                         "en... eeh... nou ja, volgende!",
                     },
                     SceneId::Bank);
}

// Money, once, to be rid of him.
SceneId bankPayout(Run& run) {
  // Reached through the bank's "3", which is closed once hasMoney is set, so this scene does not
  // check for a second payout itself.
  showScreen(run, {"Nou, hier vervelend pestventje,", "Hier heb jij je geld en nou opgerot!"});
  // Does two things at once: it closes "3" at the bank and lets sausageSale go through. The
  // baker's request is not needed for it, so the money may be fetched first.
  run.vars.kerkenhuis.hasMoney = "1";
  // Two whole rests in the foreground, about four seconds, between the banker's first words and
  // his impatient follow-up. The lines below have to be printed after this call for the pause to
  // be noticed.
  run.io.sound.playMusic("mfp1p1");
  printLines(run, {"Nou, wat wacht je nog?", "wegwezen!", "", "", "toets een toets"});
  // Afterwards the hero stands on the square and not in the bank, so the queue is not played
  // again.
  keyWait(run);
  return SceneId::KerkenhuisSquare;
}

// --- The forest --------------------------------------------------------------------------------

SceneId statue(Run& run) {
  // Entered from sausageDelivery. Nothing is checked or stored here; the answer alone decides how
  // the village ends.
  showScreen(run, {
                      "Jorp liep door het donkere woud.",
                      "Hij kwam wat gruwelijke beesten tegen,",
                      "maar die doen er nu even niet toe.",
                      "Na 5 keer in een rondje gelopen te",
                      "hebben kwam Grote Jorp bij een klein",
                      "paars huisje met een raar standbeeld.",
                      "Het beeld begon te praten: wie ben jij?",
                      "Ik ben Jorp, zei Jorp. Dat kan niet,",
                      "zei het beeld, want Jorp is op dit",
                      "moment binnen! Nou, zei Grote Jorp,",
                      "ik heet toevallig ook Jorp.",
                      "Oh ja? En wat is dan het wachtwoord?",
                      "",
                      "",
                      "1 Gammena gammena",
                      "2 ik zou het niet weten.",
                  });
  // The answer that looks like a password is the wrong one, and admitting not to know it is right.
  // Swapping these two targets would turn the joke round and end the game for the honest answer.
  return choicePrompt(run, {{"1", SceneId::ThiefAlarm}, {"2", SceneId::AtticStory}},
                      SceneId::Statue);
}

// The wrong password: "game over" blinks fifty times and the program ends.
SceneId thiefAlarm(Run& run) {
  // Draws on the console directly, without the scene helpers, because it needs its own screen mode
  // and a frame rhythm instead of a key wait.
  Console& console = run.io.console;
  // Mode and colour are set once, ahead of the loop; the frames after that merely clear and print.
  console.setScreenMode(9);
  console.setColour(7);
  // One pair is a frame without "game over" followed by one with it, which gives a single blink.
  // Fifty pairs make 100 frames, and at a sixteenth of a second each the blinking lasts about 6.25
  // seconds.
  for (int pair = 1; pair <= 50; ++pair) {
    for (int frame = 1; frame <= 2; ++frame) {
      // Needed in every frame: without it the "game over" of the second frame would still be there
      // in the first frame of the next pair, and nothing would blink.
      console.clearScreen();
      console.printLine("geen dieven in dit huis!");
      console.printLine("");
      // The one difference between the two frames. The last frame of the loop has frame equal to
      // 2, so the words are on the screen when the program ends.
      if (frame == 2) console.printLine("                                   game over");
      // Holds the frame for a sixteenth of a second: the arc's music is in the foreground.
      run.io.sound.playMusic("p64p64");
    }
  }
  // Ends the run, so there is no next scene to name and no SceneId is returned.
  run.io.endProgram();
}

// The right password: the magic user in the attic, the Help-spell, and the village is done.
SceneId atticStory(Run& run) {
  // The statue stays on screen while the scale runs up.
  run.io.sound.playMusic(run.assets.scaleRun);
  // The first of two pages. The scale above plays in the foreground and is finished before this
  // text replaces the statue. No flag has been stored yet at this point.
  showScreen(run, {
                      "Mooi, zegt het beeld, je kunt naar",
                      "binnen gaan.",
                      "Grote Jorp loopt het huisje in, een",
                      "trap op en komt in een zolderkamertje.",
                      "Daar zit een man: Hallo Jorp!",
                      "Hoe komt het dat jij ook Jorp heet?",
                      "vraagt Grote Jorp. Nou, lang geleden,",
                      "toen jij nog een baby was, was er een",
                      "man die door het leven ging als:",
                      "Bartholomeus Snorrewiebel",
                      "Die man was de baas van een dorp en",
                      "als hobby kloonde hij mensen.",
                      "Hij wilde een dochter en een zoon",
                      "klonen en dat is ook gelukt, maar",
                      "eerst waren er een paar experimenten",
                      "die niet helemaal lukten. 3 daarvan",
                      "leven nog en ze hebben allemaal jouw",
                      "herinneringen, want jij was 1 van zijn",
                      "DNA-banken.",
                      "",
                      "toets een toets voor het vervolg.",
                  });
  // Without this wait the second page would wipe the first before it could be read.
  keyWait(run);
  const Text& name = run.vars.girlfriendName;
  showScreen(run, {
                      "Ik ben 1 van die experimenten.",
                      "Maar goed, waarom ben je hier?",
                      {"Ik kom hier om ", name},
                      "te redden van Gurbo Kwabbelaar",
                      "Ik weet daar wel wat voor,",
                      "Je moet de krachten van de 3",
                      "experimenten bundelen en daarmee",
                      "Gurbo verslaan.",
                      "Maar hoe moet dat dan?",
                      "Hier heb je een Help-spell.",
                      "Als je bij Gurbo bent Kast je hem gewoon",
                      "Dan komen de 3 experimenten (waaronder",
                      "ik) je helpen, je moet daarvoor wel",
                      "eerst vrienden worden met de andere 2",
                      "Pas wel op voor Jorp uit Huisenkerk,",
                      "die is namelijk heel erg hebberig.",
                      "Of heb je hem al verslagen?",
                      "Nou ja, dat maakt ook niet uit.",
                      "Ga maar gewoon verder met waar je mee",
                      "bezig was.",
                      "",
                      "toets een toets voor de rest van",
                      "deze text-adventure",
                  });
  // Stored in run.vars itself, beside Huisenkerk's flag and apart from the errand flags. It is set
  // after the second page is drawn and before the last key wait, so it is in place when the
  // crossroads follow.
  run.vars.doneKerkenhuis = "1";
  keyWait(run);
  // Along with the end of the program in thiefAlarm this is the way out of the village, and the
  // one that lets the adventure go on.
  return SceneId::Crossroads;
}

}  // namespace jorp
