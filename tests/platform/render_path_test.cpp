// The window's renderer: the software path on X11 only when the player chose nothing, a choice in
// the environment kept as it is, and the window made for OpenGL whenever OpenGL may draw in it.
#include "platform/sdl/render_path.h"

#include <gtest/gtest.h>

#include <ostream>

namespace jorp {

void PrintTo(const RenderPath& path, std::ostream* out) {
  *out << "{software " << path.software << ", OpenGL window " << path.openGlWindow << "}";
}

namespace {

struct PathCase {
  const char* videoDriver;
  const char* renderDriver;  // SDL_RENDER_DRIVER, null when unset
  const char* acceleration;  // SDL_FRAMEBUFFER_ACCELERATION, null when unset
  RenderPath expected;
};

void PrintTo(const PathCase& c, std::ostream* out) {
  *out << c.videoDriver << " SDL_RENDER_DRIVER=" << (c.renderDriver ? c.renderDriver : "(unset)")
       << " SDL_FRAMEBUFFER_ACCELERATION=" << (c.acceleration ? c.acceleration : "(unset)");
}

constexpr RenderPath kSoftware{.software = true, .openGlWindow = false};
constexpr RenderPath kDefaultWithOpenGl{.software = false, .openGlWindow = true};
constexpr RenderPath kDefaultWithoutOpenGl{.software = false, .openGlWindow = false};

class RenderPathTest : public testing::TestWithParam<PathCase> {};

TEST_P(RenderPathTest, FollowsTheDriverAndThePlayersHints) {
  const PathCase& c = GetParam();
  EXPECT_EQ(chooseRenderPath(c.videoDriver, c.renderDriver, c.acceleration), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    DriversAndHints, RenderPathTest,
    testing::Values(PathCase{"x11", nullptr, nullptr, kSoftware},
                    PathCase{"wayland", nullptr, nullptr, kDefaultWithOpenGl},
                    PathCase{"KMSDRM", nullptr, nullptr, kDefaultWithOpenGl},
                    // The player forces OpenGL, either way.
                    PathCase{"x11", "opengl", nullptr, kDefaultWithOpenGl},
                    PathCase{"x11", nullptr, "1", kDefaultWithOpenGl},
                    // The software renderer alone still shows its surface through OpenGL.
                    PathCase{"x11", "software", nullptr, kDefaultWithOpenGl},
                    PathCase{"x11", nullptr, "0", kDefaultWithOpenGl},
                    // Nothing left for OpenGL to draw.
                    PathCase{"x11", "software", "0", kDefaultWithoutOpenGl},
                    PathCase{"x11", "SOFTWARE", "false", kDefaultWithoutOpenGl},
                    PathCase{"wayland", "software", "software", kDefaultWithoutOpenGl}));

}  // namespace
}  // namespace jorp
