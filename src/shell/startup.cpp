/*
 * Sets screen mode 7, fills the run's assets for the scenes that follow, and hands over to the
 * questions without a key-wait.
 */
#include "shell/startup.h"

#include "scene_idioms.h"

namespace jorp {

SceneId startup(Run& run) {
  run.io.console.clearScreen();
  run.io.console.setScreenMode(7);
  // Must come before playMusic: until this assignment run.assets holds only its defaults, and the
  // tune is read from it.
  run.assets = gameAssets();
  run.io.sound.playMusic(run.assets.tuneWelcome);
  printLines(run, {
                      "Dit is het spannende en ontroerende",
                      "verhaal van Grote Jorpinus",
                      "Dit kleine programmaatje is voor",
                      "zijn verjaardag gemaakt, met heel",
                      "veel liefde en een beetje haast.",
                      "Het is niet bedoeld om iemand te",
                      "beledigen, ook niet als het zo lijkt.",
                      "Eerst komt er een vraag over de held",
                      "van dit verhaal. Lees goed en",
                      "antwoord eerlijk!",
                      "",
                  });
  return SceneId::Questions;
}

}  // namespace jorp
