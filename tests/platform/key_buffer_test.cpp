// The type-ahead buffer's rules: keys come out in the order they went in; a held key's repeats
// go in only while the buffer is empty; a full buffer drops what comes.
#include "platform/key_buffer.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace jorp {
namespace {

// One key event and whether the buffer takes it, or a read and the key it gives (nullopt: none).
struct Step {
  enum { add, take } kind;
  Text key;
  KeyPress press = KeyPress::first;
  bool taken = true;               // add: whether it went in
  std::optional<Text> given = {};  // take: what came out
};

Step press(Text key, bool taken = true) {
  return {Step::add, std::move(key), KeyPress::first, taken};
}
Step repeat(Text key, bool taken) {
  return {Step::add, std::move(key), KeyPress::repeat, taken};
}
Step read(std::optional<Text> given) {
  return {Step::take, {}, KeyPress::first, true, std::move(given)};
}

struct RuleCase {
  const char* name;
  std::vector<Step> steps;
};
void PrintTo(const RuleCase& c, std::ostream* out) {
  *out << c.name;
}

class KeyBufferRules : public testing::TestWithParam<RuleCase> {};

TEST_P(KeyBufferRules, KeepOrderAndDropRepeatsBehindWaitingKeys) {
  KeyBuffer buffer;
  int index = 0;
  for (const Step& step : GetParam().steps) {
    SCOPED_TRACE("step " + std::to_string(index++));
    if (step.kind == Step::add)
      EXPECT_EQ(buffer.add(step.key, step.press), step.taken);
    else
      EXPECT_EQ(buffer.take(), step.given);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyBufferRules,
    testing::Values(
        RuleCase{"EmptyGivesNothing", {read(std::nullopt)}},
        RuleCase{"FirstInFirstOut",
                 {press("a"), press("b"), press("c"), read("a"), read("b"), read("c"),
                  read(std::nullopt)}},
        RuleCase{"RepeatIntoEmptyBuffer", {repeat("1", true), read("1"), read(std::nullopt)}},
        RuleCase{
            "RepeatBehindAWaitingKeyIsDropped",
            {press("1"), repeat("1", false), repeat("1", false), read("1"), read(std::nullopt)}},
        // A held Backspace in the name entry: the game reads each repeat before the next comes.
        RuleCase{"RepeatsWhileTheGameReads",
                 {press("\b"), read("\b"), repeat("\b", true), read("\b"), repeat("\b", true),
                  read("\b")}},
        // A key held while the game is busy leaves one repeat, then the next key is next.
        RuleCase{"HeldKeyThenEscape",
                 {press("1"), read("1"), repeat("1", true), repeat("1", false), repeat("1", false),
                  press("\x1b"), read("1"), read("\x1b"), read(std::nullopt)}},
        // A deliberate key goes in behind others; only repeats need an empty buffer.
        RuleCase{"PressBehindWaitingKeys", {repeat("x", true), press("y"), read("x"), read("y")}}),
    [](const testing::TestParamInfo<RuleCase>& test) { return std::string(test.param.name); });

TEST(KeyBufferTest, HoldsAtLeastThePcsFifteenKeys) {
  EXPECT_GE(KeyBuffer::kCapacity, 15u);
}

TEST(KeyBufferTest, DropsKeysIntoAFullBufferAndKeepsTheFirst) {
  KeyBuffer buffer;
  for (std::size_t i = 0; i < KeyBuffer::kCapacity; ++i)
    EXPECT_TRUE(buffer.add(Text(1, static_cast<char>('0' + i % 10)), KeyPress::first));
  EXPECT_FALSE(buffer.add("x", KeyPress::first));
  EXPECT_FALSE(buffer.add("y", KeyPress::repeat));
  EXPECT_EQ(buffer.size(), KeyBuffer::kCapacity);
  for (std::size_t i = 0; i < KeyBuffer::kCapacity; ++i)
    EXPECT_EQ(buffer.take(), Text(1, static_cast<char>('0' + i % 10)));
  EXPECT_TRUE(buffer.empty());
  // Room again once the game has read.
  EXPECT_TRUE(buffer.add("z", KeyPress::first));
  EXPECT_EQ(buffer.take(), "z");
}

TEST(KeyBufferTest, AFloodOfKeysCostsNoMoreThanTheCapacity) {
  KeyBuffer buffer;
  int taken = 0;
  for (int i = 0; i < 100'000; ++i) taken += buffer.add("a", KeyPress::first) ? 1 : 0;
  EXPECT_EQ(taken, static_cast<int>(KeyBuffer::kCapacity));
}

}  // namespace
}  // namespace jorp
