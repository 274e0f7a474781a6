// Kerkenhuis: the square, the bakery, the butcher, the bank, and the forest with the talking statue
// and the magic user in the attic.
#pragma once

#include "run.h"

namespace jorp {

SceneId kerkenhuisArrival(Run& run);
SceneId kerkenhuisSquare(Run& run);
SceneId bakery(Run& run);
SceneId bakeryAnswer1(Run& run);
SceneId bakeryAnswer2(Run& run);
SceneId bakeryAnswer3(Run& run);
SceneId bakeryAnswer4(Run& run);
SceneId bakeryAnswer5(Run& run);
SceneId sausageDelivery(Run& run);
SceneId butcherShop(Run& run);
SceneId butcherAnswer1(Run& run);
SceneId butcherAnswer2(Run& run);
SceneId sausageSale(Run& run);
SceneId bank(Run& run);
SceneId bankAnswer1(Run& run);
SceneId bankAnswer2(Run& run);
SceneId bankPayout(Run& run);
SceneId statue(Run& run);
SceneId thiefAlarm(Run& run);
SceneId atticStory(Run& run);

}  // namespace jorp
