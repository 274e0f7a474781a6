// The game's driver: the table of scenes and the loop that runs them one after another.
#pragma once

#include "platform/platform.h"
#include "run.h"

namespace jorp {

// Runs scenes from `first` on until the run ends; ends by throwing ProgramEnd. A presentation
// failure inside a scene becomes the failure screen.
[[noreturn]] void runScenes(Run& run, SceneId first);

// A whole run on the platform, from the start-up, or continuing the game the platform kept
// (kept_game_platform.h); returns the exit code.
int runGame(Platform& platform);

}  // namespace jorp
