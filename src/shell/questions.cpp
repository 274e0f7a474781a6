/*
 * Asks for the girlfriend's name and an age, keeps both in the run's variables and echoes each
 * before leading to the main menu. The name is a whole typed line, taken unchecked; the age is one
 * key, read again until it fits.
 */
#include "shell/questions.h"

#include "presentation/text.h"
#include "scene_idioms.h"

namespace jorp {

namespace {

// Only the single keys "1" to "9" pass; every other key is dropped without a trace.
bool isAgeKey(const Text& key) {
  // Both ends are included: "1" does not sort before itself, but "0" does sort before "1" and
  // fails.
  return !textBefore(key, "1") && !textBefore("9", key);
}

}  // namespace

SceneId nameAndAgeQuestions(Run& run) {
  Console& console = run.io.console;
  // Nothing is cleared first, so the question appears below the dedication that startup printed.
  printLines(run, {"hoe heet jorp zijn vriendinnetje?", "typ in als je durft."});
  run.vars.girlfriendName = run.io.keyboard.readLine();

  console.clearScreen();
  console.printText("oh, heet jouw vriendin ");
  console.printText(run.vars.girlfriendName);
  console.printLine("?");
  printLines(run, {"eeh... dah wis ik niet.", "maar goed, Jorp, hoe oud ben je nu?", "typ in:"});
  do {
    run.vars.ageKey = run.io.keyboard.waitKey();
  } while (!isAgeKey(run.vars.ageKey));

  console.clearScreen();
  console.printText("Zo, dus jij bent ");
  console.printText(run.vars.ageKey);
  console.printLine(" hm, je lijkt");
  printLines(
      run, {"ouder dan je bent.", "maar dat maakt niet uit, laten", "we naar het hoofdmenu gaan"});
  keyWait(run);
  console.printLine("druk nog maar een keer");
  keyWait(run);
  return SceneId::MainMenu;
}

}  // namespace jorp
