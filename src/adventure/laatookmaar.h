// Laatookmaar: the square, the fencing school, the pottery and the pharmacy.
#pragma once

#include "run.h"

namespace jorp {

SceneId laatookmaarArrival(Run& run);
SceneId laatookmaarSquare(Run& run);
SceneId fencingSchool(Run& run);
SceneId fencingReply1(Run& run);
SceneId fencingReply2(Run& run);
SceneId duelOffer(Run& run);
SceneId duel(Run& run);
SceneId pottery(Run& run);
SceneId potteryReply1(Run& run);
SceneId potteryReply2(Run& run);
SceneId potteryReply4(Run& run);
SceneId potteryReply5(Run& run);
SceneId potteryTip(Run& run);
SceneId potteryAspirins(Run& run);
SceneId pharmacy(Run& run);
SceneId pharmacyReply1(Run& run);
SceneId pharmacyReply2(Run& run);
SceneId pharmacyReply3(Run& run);
SceneId pharmacyReply4(Run& run);

// The pharmacy-exit scene: the game's one sub-scene, run by the square and returning to it.
void pharmacyExit(Run& run);

}  // namespace jorp
