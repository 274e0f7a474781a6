#include "adventure/laatookmaar.h"

#include "scene_idioms.h"

namespace jorp {

SceneId laatookmaarArrival(Run&) {
  return SceneId::MainMenu;
}

SceneId laatookmaarSquare(Run&) {
  return SceneId::MainMenu;
}

SceneId fencingSchool(Run&) {
  return SceneId::MainMenu;
}

SceneId fencingReply1(Run&) {
  return SceneId::MainMenu;
}

SceneId fencingReply2(Run&) {
  return SceneId::MainMenu;
}

SceneId duelOffer(Run&) {
  return SceneId::MainMenu;
}

SceneId duel(Run&) {
  return SceneId::MainMenu;
}

SceneId pottery(Run&) {
  return SceneId::MainMenu;
}

SceneId potteryReply1(Run&) {
  return SceneId::MainMenu;
}

SceneId potteryReply2(Run&) {
  return SceneId::MainMenu;
}

SceneId potteryReply4(Run&) {
  return SceneId::MainMenu;
}

SceneId potteryReply5(Run&) {
  return SceneId::MainMenu;
}

SceneId potteryTip(Run&) {
  return SceneId::MainMenu;
}

SceneId potteryAspirins(Run&) {
  return SceneId::MainMenu;
}

SceneId pharmacy(Run&) {
  return SceneId::MainMenu;
}

SceneId pharmacyReply1(Run&) {
  return SceneId::MainMenu;
}

SceneId pharmacyReply2(Run&) {
  return SceneId::MainMenu;
}

SceneId pharmacyReply3(Run&) {
  return SceneId::MainMenu;
}

SceneId pharmacyReply4(Run&) {
  return SceneId::MainMenu;
}

void pharmacyExit(Run&) {}

}  // namespace jorp
