// The main menu, the program's hub, and the confirmation before quitting.
#pragma once

#include "run.h"

namespace jorp {

SceneId mainMenu(Run& run);
SceneId quitConfirmation(Run& run);

}  // namespace jorp
