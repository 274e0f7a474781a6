// The finale: two asides, the help-spell question and the two endings.
#pragma once

#include "run.h"

namespace jorp {

SceneId finaleFirstAside(Run& run);
SceneId helpSpellQuestion(Run& run);
SceneId gameOver(Run& run);
SceneId victoryAnimation(Run& run);
SceneId congratulation(Run& run);
SceneId credits(Run& run);

}  // namespace jorp
