// Drawing strings checked on the pixels they leave: moves and prefixes, clipping, colours, scale,
// angle, fill, the game's own pictures and every kind of malformed string.
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "presentation/random.h"
#include "support/pixel_fixture.h"

namespace jorp::test {
namespace {

// Runs command strings through drawString and compares lit pixels, cursor and pen with expected
// values. Cursor, scale and pen colour carry over from one string to the next, so a test can place
// the cursor in one call and draw in the following one; a B or N prefix ends with its string.
// Clearing the screen or really changing the mode resets this state, which several loops use to
// keep their cases apart. Fills are compared with referenceFill, a plain search that runs on a
// copy of the screen.
class DrawingTest : public PixelFixture {
 protected:
  // The n + 1 pixels from (x, y) in unit steps (sx, sy).
  static std::set<Pixel> run(int x, int y, int sx, int sy, int n) {
    std::set<Pixel> found;
    for (int i = 0; i <= n; ++i) found.insert({x + i * sx, y + i * sy});
    return found;
  }

  void expectIllegal(const std::string& commands) {
    try {
      drawing().drawString(commands);
      ADD_FAILURE() << "accepted \"" << commands << "\"";
    } catch (const PresentationFailure& failure) {
      EXPECT_EQ(failure.message, "Illegal function call") << commands;
      EXPECT_EQ(failure.where, "drawString") << commands;
    }
  }
};

TEST_F(DrawingTest, MovesDrawFromTheCursorToTheTarget) {
  struct Case {
    const char* commands;  // drawn from (100, 100)
    int sx, sy, n;
  };
  // A missing number counts as 1, blanks between digits are skipped ("R 1 0" is 10) and a minus
  // sign reverses the direction, so u-5 goes down.
  const Case cases[] = {
      {"l10", -1, 0, 10},  {"r7", 1, 0, 7},       {"u3", 0, -1, 3}, {"d12", 0, 1, 12},
      {"e4", 1, -1, 4},    {"f5", 1, 1, 5},       {"g6", -1, 1, 6}, {"h2", -1, -1, 2},
      {"u", 0, -1, 1},     {"D", 0, 1, 1},        {"L", -1, 0, 1},  {"r", 1, 0, 1},
      {"e", 1, -1, 1},     {"F", 1, 1, 1},        {"g", -1, 1, 1},  {"H", -1, -1, 1},
      {"R 1 0", 1, 0, 10}, {"r\t1\t2", 1, 0, 12}, {"u-5", 0, 1, 5}, {"L+3", -1, 0, 3},
      {"r0", 1, 0, 0},     {"R12345", 1, 0, 219},  // five digits end the string; clipped at 319
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.commands);
    console().clearScreen();
    drawing().drawString("bm100,100");
    drawing().drawString(c.commands);
    EXPECT_EQ(lit(), run(100, 100, c.sx, c.sy, c.n));
    EXPECT_EQ(at(100, 100), 15);
  }
  drawing().drawString("bm100,100 r12345");
  EXPECT_EQ(cursor(), (Pixel{12445, 100}));
}

TEST_F(DrawingTest, MovesLeaveTheCursorAtTheTarget) {
  drawing().drawString("bm100,100l10");
  EXPECT_EQ(cursor(), (Pixel{90, 100}));
  drawing().drawString("e3");
  EXPECT_EQ(cursor(), (Pixel{93, 97}));
  drawing().drawString("m 200,50");
  EXPECT_EQ(cursor(), (Pixel{200, 50}));
  // A sign before the first number makes M relative: 200 - 20 and 50 + 5.
  drawing().drawString("m-20,+5");
  EXPECT_EQ(cursor(), (Pixel{180, 55}));
  drawing().drawString("M+0,-5");
  EXPECT_EQ(cursor(), (Pixel{180, 50}));
}

TEST_F(DrawingTest, AbsoluteMoveWithBlanksInItsNumbers) {
  drawing().drawString("bm248," + numberText(12));
  EXPECT_EQ(cursor(), (Pixel{248, 12}));
  drawing().drawString("bm 2 4 8 , 1 2");
  EXPECT_EQ(cursor(), (Pixel{248, 12}));
  EXPECT_TRUE(lit().empty());
}

TEST_F(DrawingTest, AfterAModeChangeTheCursorStartsAtTheCentre) {
  // Mode 13 is already in force and choosing it again would reset nothing, hence the detour
  // through mode 9.
  console().setScreenMode(9);
  console().setScreenMode(13);
  drawing().drawString("r10");
  EXPECT_EQ(lit(), run(160, 100, 1, 0, 10));
}

TEST_F(DrawingTest, ClearScreenResetsCursorSettingsAndPen) {
  console().setColour(5);
  // These settings would show if they survived: s8 makes r10 twenty pixels long, ta90 turns it
  // upward and c4 changes its colour.
  drawing().drawString("bm10,10 s8 ta90 c4 n b");
  console().clearScreen();
  drawing().drawString("r10");
  EXPECT_EQ(lit(), run(160, 100, 1, 0, 10));
  EXPECT_EQ(at(170, 100), 5);
  EXPECT_EQ(cursor(), (Pixel{170, 100}));
}

TEST_F(DrawingTest, BlindPrefixMovesWithoutDrawing) {
  drawing().drawString("bu1");
  EXPECT_EQ(cursor(), (Pixel{160, 99}));
  drawing().drawString("r10 bm30,40");
  EXPECT_EQ(cursor(), (Pixel{30, 40}));
  EXPECT_EQ(lit(), run(160, 99, 1, 0, 10));
}

TEST_F(DrawingTest, StayPrefixDrawsButKeepsTheCursor) {
  drawing().drawString("bm50,50 nr10 d5");
  EXPECT_EQ(cursor(), (Pixel{50, 55}));
  std::set<Pixel> expected = run(50, 50, 1, 0, 10);
  // Both strokes start at (50, 50), since N brings the cursor back before d5; the set keeps the
  // shared pixel once.
  expected.merge(run(50, 50, 0, 1, 5));
  EXPECT_EQ(lit(), expected);
}

TEST_F(DrawingTest, PrefixesLastForOneMoveAndOneString) {
  drawing().drawString("bm50,50 b c4 r5 r5");  // B survives C, ends with the first move
  EXPECT_EQ(lit(), run(55, 50, 1, 0, 5));
  console().clearScreen();
  drawing().drawString("bm50,50 n b");  // pending at the end: dropped
  drawing().drawString("r5");
  EXPECT_EQ(lit(), run(50, 50, 1, 0, 5));
  EXPECT_EQ(cursor(), (Pixel{55, 50}));
}

TEST_F(DrawingTest, LinesAreClippedWhileTheCursorRunsOffTheScreen) {
  drawing().drawString("bm300,100 c4 r40");
  EXPECT_EQ(lit(), run(300, 100, 1, 0, 19));
  EXPECT_EQ(cursor(), (Pixel{340, 100}));
  // Starts from 340, so the part beyond 319 is skipped and 319 down to 310 change colour. A cursor
  // held at the edge would end at 289 instead.
  drawing().drawString("c2 l30");
  EXPECT_EQ(cursor(), (Pixel{310, 100}));
  for (int x = 300; x < 310; ++x) EXPECT_EQ(at(x, 100), 4) << x;
  for (int x = 310; x < 320; ++x) EXPECT_EQ(at(x, 100), 2) << x;

  // Far outside on both ends: only the visible stretch is drawn.
  console().clearScreen();
  // The signed second move is relative and comes before s255, so it starts the line at x = -9999.
  // The scaled line is 9999 * 255 / 4 = 637436 pixels long and crosses the whole of row 7.
  drawing().drawString("bm0,7 bm-9999,0 s255 r9999");
  EXPECT_EQ(lit(), run(0, 7, 1, 0, 319));
  drawing().drawString("bm-50,-50");
  EXPECT_EQ(lit(), run(0, 7, 1, 0, 319));
}

TEST_F(DrawingTest, SlopedLineIncludesBothEndsAndOnePixelPerColumn) {
  drawing().drawString("bm20,30 m30,35");
  const std::set<Pixel> shown = lit();
  // Ten columns across and five rows down give 11 pixels, the longer side plus one. Which row a
  // middle column uses is left open.
  EXPECT_EQ(shown.size(), 11u);
  EXPECT_TRUE(shown.contains({20, 30}));
  EXPECT_TRUE(shown.contains({30, 35}));
  for (int x = 20; x <= 30; ++x) {
    int inColumn = 0;
    for (int y = 30; y <= 35; ++y) inColumn += shown.contains({x, y});
    EXPECT_EQ(inColumn, 1) << x;
  }
}

TEST_F(DrawingTest, EraseWithColourZeroKeepsThePenAtZero) {
  drawing().drawString("bm100,100 c15 r50");
  drawing().drawString("bm100,100 c0 r34");
  EXPECT_EQ(lit(), run(135, 100, 1, 0, 15));
  EXPECT_EQ(pen().penColour, 0);
  // Without a C command the pen is still 0, so this stroke erases the rest.
  drawing().drawString("bm100,100 r50");
  EXPECT_TRUE(lit().empty());
}

TEST_F(DrawingTest, PenColourUsesTheLowestEightBits) {
  struct Case {
    int mode;
    const char* commands;
    int colour;
  };
  // The low eight bits are taken first and then limited to 15 in sixteen-colour modes: 260 becomes
  // 4, not 15, while -1 becomes 255 and then 15. C has no special meaning for -1, unlike
  // drawCircle.
  const Case cases[] = {
      {13, "c37", 37}, {13, "c300", 44}, {13, "c-1", 255}, {13, "c255", 255}, {7, "c15", 15},
      {7, "c20", 15},  {7, "c260", 4},   {9, "c-1", 15},   {12, "c256", 0},   {12, "c9", 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.commands);
    console().setScreenMode(c.mode);
    drawing().drawString(c.commands);
    EXPECT_EQ(pen().penColour, c.colour);
  }
}

TEST_F(DrawingTest, ScaleMultipliesRelativeMovesByQuarters) {
  // A scale s makes a move n * s / 4 long, so 10 * 8 / 4 = 20, and s4 is the natural size.
  drawing().drawString("bm100,100 s8 r10");
  EXPECT_EQ(lit(), run(100, 100, 1, 0, 20));
  drawing().drawString("m200,50");  // absolute: not scaled
  EXPECT_EQ(cursor(), (Pixel{200, 50}));
  drawing().drawString("m+10,-4");  // relative M: scaled
  EXPECT_EQ(cursor(), (Pixel{220, 42}));
  drawing().drawString("s3 br5");  // 15 / 4, toward zero
  EXPECT_EQ(cursor(), (Pixel{223, 42}));
  // -15 / 4 is cut to -3, which returns exactly to 220; rounding down would give 219.
  drawing().drawString("bl5");
  EXPECT_EQ(cursor(), (Pixel{220, 42}));
  drawing().drawString("s4 bu7");
  EXPECT_EQ(cursor(), (Pixel{220, 35}));
}

TEST_F(DrawingTest, AngleTurnsRelativeMovesCounterClockwise) {
  struct Case {
    int mode;
    const char* commands;  // from the centre, blind
    int dx, dy;
  };
  // A quarter turn makes right point up, so dx 10 becomes dy -10; 45 degrees gives 10 * 0.707 = 7
  // both ways. Pixels in mode 13 are taller than wide, so a turn also converts the length: 12
  // across becomes 10 up, and 10 up becomes 12 across.
  const Case cases[] = {
      {12, "a0 br10", 10, 0},     {12, "a1 br10", 0, -10},   {12, "a2 br10", -10, 0},
      {12, "a3 br10", 0, 10},     {12, "ta90 br10", 0, -10}, {12, "ta-90 br10", 0, 10},
      {12, "ta180 bu4", 0, 4},    {12, "ta360 br10", 10, 0}, {12, "a1 s8 br5", 0, -10},
      {12, "ta45 br10", 7, -7},   {13, "a1 br12", 0, -10},   {13, "a1 bu10", -12, 0},
      {13, "a1 bm+12,0", 0, -10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.commands);
    // Goes through another mode first: choosing the mode in force would keep the angle, scale and
    // cursor of the previous case.
    console().setScreenMode(c.mode == 13 ? 12 : 13);
    console().setScreenMode(c.mode);
    const Pixel start = cursor();
    drawing().drawString(c.commands);
    EXPECT_EQ(cursor(), (Pixel{start.first + c.dx, start.second + c.dy}));
  }
  drawing().drawString("bm5,5");  // absolute: not turned
  EXPECT_EQ(cursor(), (Pixel{5, 5}));
}

TEST_F(DrawingTest, FillPaintsUpToTheBorderColour) {
  drawing().drawString("c4 bm10,10 r20 d20 l20 u20 bm20,20 c9 r3");  // a box, a stroke inside
  // Only colour 4 stops the fill, so the stroke in colour 9 is painted over.
  drawing().drawString("bm15,15 p2,4");
  for (int y = 5; y < 36; ++y)
    for (int x = 5; x < 36; ++x) {
      const bool border =
          (x == 10 || x == 30 || y == 10 || y == 30) && x >= 10 && x <= 30 && y >= 10 && y <= 30;
      const bool inside = x > 10 && x < 30 && y > 10 && y < 30;
      EXPECT_EQ(at(x, y), border ? 4 : (inside ? 2 : 0)) << x << "," << y;
    }
  EXPECT_EQ(cursor(), (Pixel{15, 15}));
  EXPECT_EQ(pen().penColour, 9);

  drawing().drawString("bm10,10 p7,4");  // on the border: nothing to fill
  EXPECT_EQ(at(11, 11), 2);
  // Signed numbers move relative to the cursor, so it goes to (0, 0) first to reach (-5, -5).
  drawing().drawString("bm0,0 bm-5,-5 p7,4");  // off the screen: nothing to fill
  EXPECT_EQ(at(0, 0), 0);
}

// What a fill must paint: every pixel reachable from the start through the four neighbours
// without crossing the border colour, found one pixel at a time.
Framebuffer referenceFill(Framebuffer pixels, Pixel start, std::uint8_t fill, std::uint8_t border) {
  // Serves both to stop revisits and as the list of pixels to paint; painting waits until the
  // search ends, so the border test reads the original colours.
  std::set<Pixel> seen;
  std::vector<Pixel> open{start};
  while (!open.empty()) {
    const auto [x, y] = open.back();
    open.pop_back();
    // The contains test comes before the read, which keeps it inside the screen, and insert comes
    // last, so only fillable pixels are recorded.
    if (!pixels.contains(x, y) || pixels.at(x, y) == border || !seen.insert({x, y}).second)
      continue;
    for (const Pixel& next : {Pixel{x - 1, y}, Pixel{x + 1, y}, Pixel{x, y - 1}, Pixel{x, y + 1}})
      open.push_back(next);
  }
  for (const auto& [x, y] : seen) pixels.plot(x, y, fill);
  return pixels;
}

TEST_F(DrawingTest, FillReachesEveryConnectedPixelOfAnyShape) {
  struct Case {
    const char* shape;  // drawn first
    const char* fill;   // from the cursor the shape leaves
    Pixel start;
    std::uint8_t colour, border;
  };
  const Case cases[] = {
      // A comb open at the bottom and a spiral: runs that must be seeded from above and below.
      {"c4 bm40,20 r200 bm40,20 d150 bm80,20 d120 bm120,20 d120 bm160,20 d120 bm200,20 d120",
       "bm60,100 p2,4",
       {60, 100},
       2,
       4},
      {"c4 bm20,20 r200 d150 l180 u110 r140 d70 l100 u30 r60", "bm150,60 p3,4", {150, 60}, 3, 4},
      // Open to every edge of the screen, with strokes of other colours that are painted over.
      {"c4 bm100,50 r50 d50 l50 u50 c9 bm0,199 r319 c7 bm10,0 f100", "bm5,5 p1,4", {5, 5}, 1, 4},
      // The fill colour is the border colour, and an area that already has the fill colour.
      {"c4 bm10,10 r30 d30 l30 u30", "bm20,20 p4,4", {20, 20}, 4, 4},
      {"c2 bm0,0 r319 c4 bm10,10 r30 d30 l30 u30 bm20,20 p2,4", "bm20,20 p2,4", {20, 20}, 2, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shape);
    console().clearScreen();
    drawing().drawString(c.shape);
    // Has to be computed before the fill is drawn, from the shape alone.
    const Framebuffer expected = referenceFill(pixels(), c.start, c.colour, c.border);
    drawing().drawString(c.fill);
    int wrong = 0;
    for (int y = 0; y < pixels().height(); ++y)
      for (int x = 0; x < pixels().width(); ++x)
        if (at(x, y) != expected.at(x, y)) ++wrong;
    EXPECT_EQ(wrong, 0);
  }
}

TEST_F(DrawingTest, FacesAndVillageCoverTheirPlaces) {
  const Assets assets = gameAssets();
  for (int mode : {7, 13}) {
    SCOPED_TRACE(mode);
    console().setScreenMode(mode);
    console().clearScreen();
    drawing().drawString("bm10,10");
    drawing().drawString(assets.figureHero);
    // The figure reaches ten pixels left of its starting point and eleven below it, so the place
    // chosen with bm has to leave that room.
    EXPECT_EQ(litBounds(), (Bounds{0, 10, 10, 21}));

    console().clearScreen();
    drawing().drawString("bm260,180");
    drawing().drawString(assets.figureVillain);
    EXPECT_EQ(litBounds(), (Bounds{250, 180, 260, 189}));

    console().clearScreen();
    drawing().drawString(assets.pictureVillage);
    const Bounds village = litBounds();
    EXPECT_GE(village.left, 10);
    EXPECT_LE(village.right, 240);
    EXPECT_GE(village.top, 35);
    EXPECT_LE(village.bottom, 150);
  }
  t.saveScreenshot("drawing_village");
  console().clearScreen();
  drawing().drawString("bm10,10");
  drawing().drawString(assets.figureHero);
  drawing().drawString("bm260,180");
  drawing().drawString(assets.figureVillain);
  t.saveScreenshot("drawing_faces");
}

TEST_F(DrawingTest, MalformedStringsAreIllegalFunctionCalls) {
  // Marks the limits: scale 1 to 255, A 0 to 3, TA -360 to 360. A fifth digit has to end the
  // string, so r12345u fails where r12345 passes; a sign needs digits after it, and M and P need
  // both numbers.
  for (const char* commands :
       {"z",    "x",    "xa;", ";",     "q1",     "m10",     "m10,",    "m,5",      "m10 20",
        "m+,5", "c",    "cx",  "s",     "s0",     "s256",    "a",       "a4",       "a-1",
        "t",    "t30",  "ta",  "ta361", "ta-361", "r12345u", "r123456", "m12345,1", "u+",
        "u-",   "r1-2", "p",   "p1",    "p1,",    "p,1",     "r\x82"})
    expectIllegal(commands);
}

TEST_F(DrawingTest, WellFormedEdgeCasesAreAccepted) {
  // Scale carries over from s255, so r12345 here asks for 12345 * 255 / 4 = 786993 pixels and must
  // still be accepted.
  for (const char* commands : {"", "  \t ", "s1", "s255", "a0", "a3", "TA-360", "ta360", "c-9999",
                               "u+5", "m+0,0", "bm0,0 r12345", "bm0,0 r 1234 5"}) {
    SCOPED_TRACE(commands);
    EXPECT_NO_THROW(drawing().drawString(commands));
  }
}

}  // namespace
}  // namespace jorp::test
