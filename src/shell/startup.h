// The program's entry scene: the display prepared, the assets set, the welcome tune started and
// the dedication printed.
#pragma once

#include "run.h"

namespace jorp {

SceneId startup(Run& run);

}  // namespace jorp
