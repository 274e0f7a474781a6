/*
 * Fills one structure with the music and drawing strings that scenes read by name, so that a scene
 * refers to an asset without holding its text.
 */
#include "assets.h"

namespace jorp {

// Builds a new set of strings at each call and returns it by value.
Assets gameAssets() {
  Assets a;
  a.tuneWelcome = "mbo3l4ggl8gl4gl4dl4bbl8bl4bg";
  a.pictureVillage =
      "bm10,150c6m10,50c12m25,35m40,50c6m40,150m10,150m160,150m160,110c12m40,110bu15r105m160,"
      "110bm20,55c11r10d10l10u10bh10bd5c12r30bm170,150c7r70u50l70d50bu50c12e35f34l68bm190,130c9r30"
      "u20l30d20";
  a.tuneStory =
      "mbo3l4gl2bl4al8ggl4gbo4ddel2do3l4l2bl4al8ggl4gbo4ddel2dl4ceco3bo4do3babo4cl2dl4ceco3bo4do3"
      "babal2g";
  a.tuneSongContest =
      "o3l4cfl8fgl4afo4l2co3l3al8al4o3bo4l8co3babo4l4co3l8gfgal4gcfl8fgl4afo4l2co3l3al8abo4l8co3a"
      "bl6gl8fl2f";
  a.scaleRun = "o1l32cdefgabo2cdefgabo3cdefgabo4cdel2f";
  // Carries no starting position at its front; storyOpening supplies one by putting "bm110,34"
  // before it.
  a.figureHero =
      "c6l10d1r10c13d1l10d1r10d1l10d1r10d1l10d1r10d1l10d1r10d1l10d1r10bu1bl1c4l8bl1 "
      "bu7c8r10bd1bl1l1c15l1c8l1bl2l1c15l1c8l1d1r3br2r3";
  a.figureVillain =
      "c15l10d1r10d1l10d1r10d1l10d1r10d1l10d1r10d1l10d1r10 bu1bl1c4h1l6g1bl1 bu3br4c6r2br4 "
      "bu2bl2c8l1bl4l1bl2 bu3r10bd1bl6f1";
  a.pauseLoading = "mfp1p1p1p64";
  a.tuneVaderJacob = "o3l4gabggabgbo4cl2dl4o3bo4cl2do4l8dedcl4o3bgo4l8dedcl4o3bgo3l4gdl2go3l4gdl2g";
  return a;
}

}  // namespace jorp
