// The story's opening scene.
#pragma once

#include "run.h"

namespace jorp {

SceneId storyOpening(Run& run);

}  // namespace jorp
