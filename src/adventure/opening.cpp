// The story opening, shown each time the story is chosen at the main menu: how Jorp was born and
// how Gurbo Kwabbelaar kidnapped his girlfriend, the hero's face, the story tune and the redo gag.
// Then the crossroads, the story's hub, which enters the villages not yet finished and, once all
// three are done, leads to the finale on any key.
#include "adventure/opening.h"

#include "scene_idioms.h"

namespace jorp {

namespace {

// The joke: the old line entry's complaint about a wrong answer, five times over.
void redoFromStart(Run& run) {
  for (int pass = 1; pass <= 5; ++pass) {
    printLines(run, {"?", ""});
    keyWait(run);
    printLines(run, {"redo from start"});
  }
}

}  // namespace

SceneId storyOpening(Run& run) {
  const Text& name = run.vars.girlfriendName;
  showScreen(run, {
                      "Op een dag werd Jorp geboren,",
                      "en zijn ouders wilden hem Piet noemen,",
                      "maar zijn neef Klaas uit Timboektoe",
                      "had die naam al. Pech gehad.",
                      "Dit is jorp:",
                      "",
                      "Later toen Jorp al een grote jongen",
                      {"was ontmoette hij ", name},
                      "Ze konden het goed met elkaar vinden",
                      "en het werd een hele goede relatie",
                      "(tenminste, dat zeggen ze zelf...)",
                      "",
                      "Maar op een boze dag (je weet wel,",
                      "met donder en bliksem en zo) werd er",
                      "een schurk geboren. Zijn naam was:",
                      "Gurbo Kwabbelaar en die snode snoodling",
                      {"ontvoerde ", name},
                      "",
                      "Je raadt het al: Grote Jorp ging op pad",
                      "om haar te gaan redden!",
                      "",
                      "toets een toets",
                  });
  run.io.drawing.drawString("bm110,34" + run.assets.figureHero);
  // Returns once the tune's tail fits in the queue, about twelve seconds in.
  run.io.sound.playMusic("mb" + run.assets.tuneStory);
  redoFromStart(run);
  printLines(run, {"haat je dat ook al zo?", "laten we maar gauw verder gaan..."});
  keyWait(run);
  return SceneId::Crossroads;
}

SceneId crossroads(Run& run) {
  const GameVariables& vars = run.vars;
  showScreen(run, {
                      "Grote Jorp ging dus op pad.",
                      "Hij wist dat Gurbo Kwabbelaar",
                      "3 dorpjes had waar hij graag heen ging",
                      "(Jorp wist dat uit de roddelbladen,",
                      "maar dat doet hier niet ter zake.)",
                      "",
                      "Waar ging Jorp heen?",
                      "",
                      "1 naar het dorp: Huisenkerk",
                      "",
                      "2 naar het dorp: Kerkenhuis",
                      "",
                      "3 naar het dorp: Laatookmaar",
                      "",
                      "",
                      "toets 1,2 of 3",
                  });
  const Text& key = choiceKey(run);
  // The villages are tested in this order; a finished one counts as any other key.
  if (std::optional<SceneId> village =
          matchOption(key, {{"2", SceneId::KerkenhuisArrival, !isSet(vars.doneKerkenhuis)},
                            {"1", SceneId::HuisenkerkArrival, !isSet(vars.doneHuisenkerk)},
                            {"3", SceneId::LaatookmaarArrival, !isSet(vars.doneLaatookmaar)}}))
    return *village;
  if (isSet(vars.doneKerkenhuis) && isSet(vars.doneHuisenkerk) && isSet(vars.doneLaatookmaar))
    return SceneId::FinaleFirstAside;
  if (key == kEscape) return SceneId::MainMenu;
  return SceneId::Crossroads;
}

}  // namespace jorp
