#include "adventure/opening.h"

namespace jorp {

// The story is not written yet: until its scenes land, choosing it leads back to the menu.
SceneId storyOpening(Run&) {
  return SceneId::MainMenu;
}

}  // namespace jorp
