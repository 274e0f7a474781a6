// The picture's place in the window and its sharp enlargement: 4:3 and centred in any drawable,
// whole factors that reach the target size without passing the largest texture.
#include "platform/picture_fit.h"

#include <gtest/gtest.h>

namespace jorp {
namespace {

struct FitCase {
  int width, height;
  PictureRect expected;
};

class FitTest : public testing::TestWithParam<FitCase> {};

TEST_P(FitTest, IsTheLargestCentredFourByThreeRectangle) {
  EXPECT_EQ(fitFourByThree(GetParam().width, GetParam().height), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Drawables, FitTest,
                         testing::Values(FitCase{1920, 1080, {240, 0, 1440, 1080}},  // bars beside
                                         FitCase{1280, 1024, {0, 32, 1280, 960}},    // bars above
                                         FitCase{640, 480, {0, 0, 640, 480}},        // exact
                                         FitCase{961, 720, {0, 0, 960, 720}},        // one column
                                         FitCase{320, 240, {0, 0, 320, 240}},
                                         FitCase{1366, 768, {171, 0, 1024, 768}},
                                         FitCase{800, 601, {0, 0, 800, 600}}));

TEST(SharpScaleTest, ReachesTheTargetWithWholeFactors) {
  // 320 × 200 into 1440 × 1080: 5 across (1600), 5 down (1000, the most), then fitted smoothly.
  EXPECT_EQ(sharpScaleFactors(320, 200, 1440, 1080, 8192), (ScaleFactors{5, 5}));
  // 320 × 200 into 1200 × 900: 4 across (1280), 5 down (1000), then shrunk smoothly.
  EXPECT_EQ(sharpScaleFactors(320, 200, 1200, 900, 8192), (ScaleFactors{4, 5}));
  // An exact fit needs no smoothing at all.
  EXPECT_EQ(sharpScaleFactors(640, 480, 1280, 960, 8192), (ScaleFactors{2, 2}));
  // A window smaller than the frame: no enlargement.
  EXPECT_EQ(sharpScaleFactors(640, 350, 400, 300, 8192), (ScaleFactors{1, 1}));
}

// A huge window gets the smooth fit of a picture a few whole factors large, not a copy of its size.
TEST(SharpScaleTest, StopsAtAFewWholeFactors) {
  struct Case {
    int frameWidth, frameHeight, targetWidth, targetHeight;
    ScaleFactors expected;
  };
  for (const Case c : {Case{320, 200, 1920, 1440, {5, 5}}, Case{320, 200, 10922, 8192, {5, 5}},
                       Case{640, 480, 43688, 32767, {5, 5}}, Case{640, 350, 1280, 960, {2, 3}},
                       Case{320, 200, 1280, 960, {4, 5}}}) {
    EXPECT_EQ(sharpScaleFactors(c.frameWidth, c.frameHeight, c.targetWidth, c.targetHeight, 16384),
              c.expected)
        << c.frameWidth << "x" << c.frameHeight << " into " << c.targetWidth << "x"
        << c.targetHeight;
  }
}

TEST(SharpScaleTest, StaysWithinTheLargestTexture) {
  EXPECT_EQ(sharpScaleFactors(640, 480, 3840, 2880, 2048), (ScaleFactors{3, 4}));
  EXPECT_EQ(sharpScaleFactors(8000, 480, 100, 100, 4096), (ScaleFactors{1, 1}));
}

}  // namespace
}  // namespace jorp
