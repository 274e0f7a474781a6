// The finale, reached from the crossroads once all three villages are done: two asides that set
// up the fight with Gurbo Kwabbelaar, the help-spell question, and the two endings. Casting the
// spell plays the victory animation (three hero faces slide down onto the villain, then circles
// and beeps burst around him), the congratulation and the credits; not casting it is game over.
// Both endings end the program; Escape at the question goes back to the main menu.
#include "adventure/finale.h"

#include "scene_idioms.h"

namespace jorp {

namespace {

// The faces slide from pixel row 1 down to pixel row 170, where they land on the villain.
constexpr int kLastDescentRow = 170;
constexpr int kBurstCircles = 20;

// Three hero faces side by side, their top-right corners at (248, row), (260, row), (272, row).
Text threeHeroes(const Run& run, int row) {
  const Text y = numberText(static_cast<float>(row));
  const Text& hero = run.assets.figureHero;
  return "bm248," + y + hero + "bm260," + y + hero + "bm272," + y + hero;
}

void descent(Run& run) {
  Drawing& drawing = run.io.drawing;
  for (int n = 1; n <= kLastDescentRow; ++n) {
    drawing.drawString(threeHeroes(run, n));
    // Wipes the row the faces' tops stood on one frame ago, the full width of the three.
    drawing.drawString("bm238," + numberText(static_cast<float>(n - 1)) + "c0r34");
    // Paces the frames: each waits for its rest in foreground play, queues it in background.
    run.io.sound.playMusic("p64");
  }
}

// floorValue(randomFraction × 10) + from: a whole number from `from` to from + 9.
float burstCoordinate(RandomNumbers& random, int from) {
  return static_cast<float>(floorValue(static_cast<double>(random.randomFraction()) * 10) + from);
}

// Circles and beeps around the villain's face, from the run's one random sequence.
void burst(Run& run) {
  for (int circle = 1; circle <= kBurstCircles; ++circle) {
    const float x = burstCoordinate(run.io.random, 250);
    const float y = burstCoordinate(run.io.random, 180);
    run.io.drawing.drawCircle(x, y, 10, 7);
    run.io.sound.playTone(500, 0.5f);
    run.io.sound.playTone(600, 0.5f);
  }
}

// An ending: its rows on an 80-column screen (the switch clears it), then the program ends.
[[noreturn]] void endingScreen(Run& run, std::initializer_list<Row> rows) {
  run.io.console.setScreenMode(12);
  printLines(run, rows);
  run.io.endProgram();
}

}  // namespace

SceneId finaleFirstAside(Run& run) {
  const Text& name = run.vars.girlfriendName;
  showScreen(run, {
                      "Jorp had alle 3 de steden uitgespeeld,",
                      {"maar Gurbo Kwabbelaar en ", name},
                      "nog steeds niet gevonden.",
                      "",
                      "Dan opeens wordt de lucht donker en",
                      "er landt een reusachtig ruimteschip in",
                      "de vijver van het eens zo mooie park.",
                      "(oeps, dit is de tekst van het spel",
                      "Kladderbommetron, binnenkort te zien",
                      "op een PC bij jou in de buurt!)",
                      "",
                      "Nou ja, laten we maar gauw verder gaan",
                      "met het echte verhaal...",
                  });
  keyWait(run);
  return SceneId::HelpSpellQuestion;
}

SceneId helpSpellQuestion(Run& run) {
  const Text& name = run.vars.girlfriendName;
  showScreen(run, {
                      "Terwijl jij daar achter het scherm de",
                      "tekst van Kladderbommetron las, was",
                      "Grote Jorp opeens midden in een",
                      "knokpartij beland. Oeps!",
                      "",
                      "Ha, ha, ha zegt Gurbo Kwabbelaar.",
                      "Jorp, ik ben nu onoverwinnelijk!",
                      "Je ziet hoe een vent genaamd Grommelaar",
                      "een mes in zijn hand houd om",
                      {name, " te offeren"},
                      "(wie is die Grommelaar en wat doet",
                      "hij hier? Als je dat wilt weten, dan",
                      "had je de tekst van Kladderbommetron",
                      "maar moeten lezen!)",
                      "In ieder geval, wat doe je nu?",
                      "1 je kast de Help-spell",
                      "2 je kast de Help-spell niet.",
                  });
  return choicePrompt(run, {{"1", SceneId::VictoryAnimation}, {"2", SceneId::GameOver}},
                      SceneId::HelpSpellQuestion, OtherKey::PollAgain);
}

SceneId gameOver(Run& run) {
  endingScreen(run, {
                        "                    Game over",
                        "",
                        "He, verdorie, was je net zo ver, kast je de help-spell niet!",
                        "Nou ja, gewoon overnieuw beginnen waar je laatste savegame was.",
                        "SAVEGAME? welke SAVEGAME?",
                    });
}

SceneId victoryAnimation(Run& run) {
  run.io.console.clearScreen();
  run.io.drawing.drawString("bm10,10" + run.assets.figureHero);
  run.io.drawing.drawString("bm260,180" + run.assets.figureVillain);
  descent(run);
  burst(run);
  // Nothing has been printed since the screen was cleared: this stands in the top row.
  printLines(run, {"toets een toets"});
  keyWait(run);
  return SceneId::Congratulation;
}

SceneId congratulation(Run& run) {
  showScreen(run, {
                      "Hoera! je hebt de avonturen van grote",
                      "Jorp uit gespeeld!",
                      "Als je nog niet genoeg hebt van dit",
                      "spel, speel het dan nog eens met de",
                      "andere 2 ventjes die er niet zijn.",
                      "doei!",
                  });
  keyWait(run);
  return SceneId::Credits;
}

SceneId credits(Run& run) {
  endingScreen(run, {
                        "Thank jou voor starting up de avonturen van Grote Jorp",
                        "",
                        "aan verbonden.",
                    });
}

}  // namespace jorp
