// The failure screen that ends a run after a presentation operation got an invalid argument.
#include <gtest/gtest.h>

#include "platform/headless/headless_platform.h"
#include "presentation/services.h"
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

// The failure screen left another way than by a key: the platform ends the run while it waits.
class EndingPlatform : public HeadlessPlatform {
 public:
  explicit EndingPlatform(int exitCode) : exitCode_(exitCode) {}
  std::optional<Text> takeKey() override { throw ProgramEnd{exitCode_}; }
  void waitForEvent(Duration) override { throw ProgramEnd{exitCode_}; }

 private:
  int exitCode_;
};

TEST(FailureScreenTest, EndsWithTheFailureCodeHoweverItIsLeft) {
  struct Case {
    int platformCode;  // 0: the window closed; 128 + n: signal n
    int exitCode;
  };
  for (const Case c : {Case{0, 1}, Case{128 + 15, 128 + 15}, Case{128 + 2, 128 + 2}}) {
    EndingPlatform platform(c.platformCode);
    Services services(platform);
    int exitCode = -1;
    try {
      services.endAfterFailure({"Illegal function call", "setColour"});
    } catch (const ProgramEnd& end) {
      exitCode = end.exitCode;
    }
    EXPECT_EQ(exitCode, c.exitCode) << "platform ended with " << c.platformCode;
  }
}

}  // namespace
}  // namespace jorp::test
