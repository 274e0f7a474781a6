// The program in a web page: started by the page once the player has pressed a key or clicked
// (browsers allow sound only after that), it takes over the page's canvas, keyboard and audio,
// plays the game and ends with the game's exit code. The page then says that the game has ended;
// the canvas keeps the last screen.
#include <emscripten/console.h>

#include <exception>
#include <string>

#include "game.h"
#include "platform/web/web_page.h"
#include "platform/web/web_platform.h"

int main() {
  int exitCode = 1;
  try {
    jorp::WebPlatform platform;
    exitCode = jorp::runGame(platform);
  } catch (const std::exception& failure) {
    // Straight to the console: formatted output would bring the printf family into the program
    // for this one line.
    emscripten_console_error((std::string("grote-jorp: ") + failure.what()).c_str());
  }
  // A program that has slept would otherwise leave its runtime running, and the page would never
  // learn that the game has ended.
  jorp_page_exit(exitCode);
  return exitCode;
}
