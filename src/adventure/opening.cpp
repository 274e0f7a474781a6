#include "adventure/opening.h"

#include "scene_idioms.h"

namespace jorp {

SceneId storyOpening(Run&) {
  return SceneId::MainMenu;
}

SceneId crossroads(Run&) {
  return SceneId::MainMenu;
}

}  // namespace jorp
