// Huisenkerk: the square, the gym with its song contest, the football club and the thief's hideout.
#pragma once

#include "run.h"

namespace jorp {

SceneId huisenkerkArrival(Run& run);
SceneId huisenkerkSquare(Run& run);
SceneId gym(Run& run);
SceneId gymReply1(Run& run);
SceneId gymReply2(Run& run);
SceneId gymReply3(Run& run);
SceneId singingScene(Run& run);
SceneId footballClub(Run& run);
SceneId footballReply1(Run& run);
SceneId footballReply2(Run& run);
SceneId singingLesson(Run& run);
SceneId thiefHideout(Run& run);
SceneId failedTheft(Run& run);
SceneId magnetEnding(Run& run);

}  // namespace jorp
