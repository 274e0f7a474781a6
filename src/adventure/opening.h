// The story opening and the crossroads, the hub from which the three villages are entered.
#pragma once

#include "run.h"

namespace jorp {

SceneId storyOpening(Run& run);
SceneId crossroads(Run& run);

}  // namespace jorp
