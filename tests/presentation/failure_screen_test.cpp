// The failure screen that ends a run after a presentation operation got an invalid argument.
#include <gtest/gtest.h>

#include "support/test_run.h"

namespace jorp::test {
namespace {

TEST(FailureScreenTest, ShowsMessageAndWhereThenEndsWithFailureCodeAfterOneKey) {
  TestRun t;
  t.services.console.printText("bezig");
  t.platform.pressKey("x", 2s);
  try {
    t.services.console.setColour(16);
    FAIL() << "no failure";
  } catch (const PresentationFailure& failure) {
    EXPECT_THROW(
        {
          try {
            t.services.endAfterFailure(failure);
          } catch (const ProgramEnd& end) {
            EXPECT_EQ(end.exitCode, 1);
            throw;
          }
        },
        ProgramEnd);
  }
  EXPECT_EQ(t.platform.now(), 2s);
  const auto rows = t.trimmedScreen();
  EXPECT_EQ(rows[0], "bezig");
  EXPECT_EQ(rows[1], "Illegal function call in setColour");
  EXPECT_EQ(rows[2], "Hit any key to return to system");
}

}  // namespace
}  // namespace jorp::test
