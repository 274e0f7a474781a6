#include "adventure/finale.h"

#include "scene_idioms.h"

namespace jorp {

SceneId finaleFirstAside(Run&) {
  return SceneId::MainMenu;
}

SceneId helpSpellQuestion(Run&) {
  return SceneId::MainMenu;
}

SceneId gameOver(Run&) {
  return SceneId::MainMenu;
}

SceneId victoryAnimation(Run&) {
  return SceneId::MainMenu;
}

SceneId congratulation(Run&) {
  return SceneId::MainMenu;
}

SceneId credits(Run&) {
  return SceneId::MainMenu;
}

}  // namespace jorp
