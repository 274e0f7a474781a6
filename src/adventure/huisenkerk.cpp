#include "adventure/huisenkerk.h"

#include "scene_idioms.h"

namespace jorp {

SceneId huisenkerkArrival(Run&) {
  return SceneId::MainMenu;
}

SceneId huisenkerkSquare(Run&) {
  return SceneId::MainMenu;
}

SceneId gym(Run&) {
  return SceneId::MainMenu;
}

SceneId gymReply1(Run&) {
  return SceneId::MainMenu;
}

SceneId gymReply2(Run&) {
  return SceneId::MainMenu;
}

SceneId gymReply3(Run&) {
  return SceneId::MainMenu;
}

SceneId singingScene(Run&) {
  return SceneId::MainMenu;
}

SceneId footballClub(Run&) {
  return SceneId::MainMenu;
}

SceneId footballReply1(Run&) {
  return SceneId::MainMenu;
}

SceneId footballReply2(Run&) {
  return SceneId::MainMenu;
}

SceneId singingLesson(Run&) {
  return SceneId::MainMenu;
}

SceneId thiefHideout(Run&) {
  return SceneId::MainMenu;
}

SceneId failedTheft(Run&) {
  return SceneId::MainMenu;
}

SceneId magnetEnding(Run&) {
  return SceneId::MainMenu;
}

}  // namespace jorp
