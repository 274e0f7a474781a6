// The program viewer and its two little programs: the circle demo and the placeholder.
#pragma once

#include "run.h"

namespace jorp {

SceneId programViewer(Run& run);
SceneId circleDemo(Run& run);
SceneId placeholderProgram(Run& run);

}  // namespace jorp
