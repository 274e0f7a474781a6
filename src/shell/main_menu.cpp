/*
 * Shows the main menu and the quit question, each reading one key into lastKey and choosing the
 * next scene from it. A key that fits no choice returns the same scene's identifier, so its screen
 * is drawn afresh.
 */
#include "shell/main_menu.h"

#include "scene_idioms.h"

namespace jorp {

SceneId mainMenu(Run& run) {
  run.io.console.clearScreen();
  printLines(run, {
                      "welkom in het kopmenu",
                      "ik had hier wel hoofdmenu willen zetten",
                      ", maar daar was geen schijfruimte voor",
                      "Wat zal je eens gaan doen?",
                      "",
                      "1 spel spelen",
                      "",
                      "2 programmaatjes van jorp bekijken",
                      "",
                      "3 Ik wil weg!!!!!!",
                  });
  const Text& key = choiceKey(run);
  if (key == "1") return SceneId::StoryOpening;
  if (key == "2") return SceneId::ProgramViewer;
  if (key == "3") return SceneId::QuitConfirmation;
  // Escape lands here too, since this menu compares only 1, 2 and 3.
  return SceneId::MainMenu;
}

SceneId quitConfirmation(Run& run) {
  Console& console = run.io.console;
  console.clearScreen();
  console.printLine("wil je echt weg?");
  // printText leaves the line open, so the next text joins the name's row.
  console.printText(run.vars.girlfriendName);
  console.printLine(" blijft dan voor altijd");
  printLines(run, {"opgesloten (zie verhaal)", "toets: j of n"});
  const Text& key = choiceKey(run);
  if (key == "j") {
    console.printLine("thank you for trying this bugfullprogram");
    run.io.endProgram();
  }
  if (key == "n") return SceneId::MainMenu;
  return SceneId::QuitConfirmation;
}

}  // namespace jorp
