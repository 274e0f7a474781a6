// The game's nine assets: its music strings and drawing strings, held by name.
#pragma once

#include "platform/text.h"

namespace jorp {

struct Assets {
  Text tuneWelcome;
  Text pictureVillage;
  Text tuneStory;
  Text tuneSongContest;
  Text scaleRun;
  Text figureHero;
  Text figureVillain;
  Text pauseLoading;
  Text tuneVaderJacob;
};

// The assets as the start-up sets them.
Assets gameAssets();

}  // namespace jorp
