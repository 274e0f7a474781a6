#include "adventure/kerkenhuis.h"

#include "scene_idioms.h"

namespace jorp {

SceneId kerkenhuisArrival(Run&) {
  return SceneId::MainMenu;
}

SceneId kerkenhuisSquare(Run&) {
  return SceneId::MainMenu;
}

SceneId bakery(Run&) {
  return SceneId::MainMenu;
}

SceneId bakeryAnswer1(Run&) {
  return SceneId::MainMenu;
}

SceneId bakeryAnswer2(Run&) {
  return SceneId::MainMenu;
}

SceneId bakeryAnswer3(Run&) {
  return SceneId::MainMenu;
}

SceneId bakeryAnswer4(Run&) {
  return SceneId::MainMenu;
}

SceneId bakeryAnswer5(Run&) {
  return SceneId::MainMenu;
}

SceneId sausageDelivery(Run&) {
  return SceneId::MainMenu;
}

SceneId butcherShop(Run&) {
  return SceneId::MainMenu;
}

SceneId butcherAnswer1(Run&) {
  return SceneId::MainMenu;
}

SceneId butcherAnswer2(Run&) {
  return SceneId::MainMenu;
}

SceneId sausageSale(Run&) {
  return SceneId::MainMenu;
}

SceneId bank(Run&) {
  return SceneId::MainMenu;
}

SceneId bankAnswer1(Run&) {
  return SceneId::MainMenu;
}

SceneId bankAnswer2(Run&) {
  return SceneId::MainMenu;
}

SceneId bankPayout(Run&) {
  return SceneId::MainMenu;
}

SceneId statue(Run&) {
  return SceneId::MainMenu;
}

SceneId thiefAlarm(Run&) {
  return SceneId::MainMenu;
}

SceneId atticStory(Run&) {
  return SceneId::MainMenu;
}

}  // namespace jorp
