// One run of the game: its presentation services, its assets and the game variables, all passed
// by reference from scene to scene.
#pragma once

#include "platform/platform.h"
#include "presentation/services.h"
#include "scene_id.h"
#include "shell/assets.h"

namespace jorp {

// Texts that outlive a scene. Each starts empty and is only ever compared for equality.
struct GameVariables {
  Text lastKey;
  Text girlfriendName;
  Text ageKey;
  Text doneKerkenhuis;
  Text doneHuisenkerk;
  Text doneLaatookmaar;
};

struct Run {
  explicit Run(Services& services) : io(services) {}
  Services& io;
  Assets assets;
  GameVariables vars;
};

using Scene = SceneId (*)(Run&);

}  // namespace jorp
