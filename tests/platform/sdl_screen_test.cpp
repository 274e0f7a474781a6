// The real window (SDL's dummy video driver, a window nobody sees): a frame identical to the one
// shown is not drawn and presented again; any change of a pixel, of the palette or of the size is.
#include "platform/sdl/sdl_screen.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "presentation/palette.h"

namespace jorp {
namespace {

class SdlScreenTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { setenv("SDL_VIDEODRIVER", "dummy", 0); }
  void SetUp() override { ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError(); }
  void TearDown() override { SDL_Quit(); }
};

TEST_F(SdlScreenTest, PresentsAFrameOnlyWhenItDiffersFromTheOneShown) {
  SdlScreen screen;
  std::vector<std::uint8_t> pixels(320 * 200, 0);
  pixels[1234] = 15;
  const Frame sixteen{320, 200, pixels.data(), &sixteenColourPalette(), {}};
  EXPECT_TRUE(screen.show(sixteen));
  EXPECT_FALSE(screen.show(sixteen)) << "the same frame again";

  pixels[1234] = 14;
  EXPECT_TRUE(screen.show(sixteen)) << "one pixel changed";
  EXPECT_FALSE(screen.show(sixteen));

  // Colours 0-15 are the same in both palettes: only a colour above them shows the change.
  pixels[1234] = 200;
  EXPECT_TRUE(screen.show(sixteen));
  const Frame vga{320, 200, pixels.data(), &defaultVgaPalette(), {}};
  EXPECT_TRUE(screen.show(vga)) << "another palette";
  EXPECT_FALSE(screen.show(vga));

  // The same pixels as another raster.
  const Frame narrower{160, 400, pixels.data(), &defaultVgaPalette(), {}};
  EXPECT_TRUE(screen.show(narrower)) << "another size";
  EXPECT_FALSE(screen.show(narrower));
}

}  // namespace
}  // namespace jorp
