// The key texts that SDL's key events become: the PC codes of keys without a character, the
// control characters, typed text in code page 437, and the keys that belong to the window.
#include "platform/sdl/key_mapping.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "support/key_texts.h"

namespace jorp {
namespace {

// Names the parameterised cases by their own names.
template <class Case>
std::string caseName(const testing::TestParamInfo<Case>& test) {
  return test.param.name;
}

struct KeyCase {
  const char* name;
  SDL_Keycode key;
  SDL_Scancode scancode;
  Uint16 modifiers;
  Text expected;
};
// gtest would otherwise print the case's bytes, padding included (uninitialised under valgrind).
void PrintTo(const KeyCase& c, std::ostream* out) {
  *out << c.name;
}

class KeyDownTest : public testing::TestWithParam<KeyCase> {};

TEST_P(KeyDownTest, GivesThePcKeyText) {
  const KeyCase& c = GetParam();
  const KeyDown down = mapKeyDown(c.key, c.scancode, c.modifiers);
  EXPECT_EQ(down.action, KeyAction::key);
  EXPECT_EQ(down.text, c.expected);
}

constexpr Uint16 kNone = KMOD_NONE;
constexpr Uint16 kNumLock = KMOD_NUM;

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyDownTest,
    testing::Values(
        KeyCase{"Enter", SDLK_RETURN, SDL_SCANCODE_RETURN, kNone, character(13)},
        KeyCase{"KeypadEnter", SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, kNumLock, character(13)},
        KeyCase{"Escape", SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, kNone, character(27)},
        KeyCase{"Backspace", SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, kNone, character(8)},
        KeyCase{"Tab", SDLK_TAB, SDL_SCANCODE_TAB, kNone, character(9)},
        KeyCase{"ShiftTab", SDLK_TAB, SDL_SCANCODE_TAB, KMOD_LSHIFT, scan(15)},
        KeyCase{"CtrlA", SDLK_a, SDL_SCANCODE_A, KMOD_LCTRL, character(1)},
        KeyCase{"CtrlC", SDLK_c, SDL_SCANCODE_C, KMOD_RCTRL, character(3)},
        KeyCase{"CtrlShiftZ", SDLK_z, SDL_SCANCODE_Z, KMOD_LCTRL | KMOD_LSHIFT, character(26)},
        // An AZERTY keyboard: the letter decides, not the place of the key.
        KeyCase{"CtrlQOnAzerty", SDLK_q, SDL_SCANCODE_A, KMOD_LCTRL, character(17)},
        KeyCase{"Up", SDLK_UP, SDL_SCANCODE_UP, kNone, scan(72)},
        KeyCase{"Down", SDLK_DOWN, SDL_SCANCODE_DOWN, kNone, scan(80)},
        KeyCase{"Left", SDLK_LEFT, SDL_SCANCODE_LEFT, kNone, scan(75)},
        KeyCase{"Right", SDLK_RIGHT, SDL_SCANCODE_RIGHT, KMOD_LSHIFT, scan(77)},
        KeyCase{"Home", SDLK_HOME, SDL_SCANCODE_HOME, kNone, scan(71)},
        KeyCase{"End", SDLK_END, SDL_SCANCODE_END, kNone, scan(79)},
        KeyCase{"PageUp", SDLK_PAGEUP, SDL_SCANCODE_PAGEUP, kNone, scan(73)},
        KeyCase{"PageDown", SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN, kNone, scan(81)},
        KeyCase{"Insert", SDLK_INSERT, SDL_SCANCODE_INSERT, kNone, scan(82)},
        KeyCase{"Delete", SDLK_DELETE, SDL_SCANCODE_DELETE, kNone, scan(83)},
        KeyCase{"CtrlLeft", SDLK_LEFT, SDL_SCANCODE_LEFT, KMOD_LCTRL, scan(115)},
        KeyCase{"CtrlRight", SDLK_RIGHT, SDL_SCANCODE_RIGHT, KMOD_RCTRL, scan(116)},
        KeyCase{"CtrlEnd", SDLK_END, SDL_SCANCODE_END, KMOD_LCTRL, scan(117)},
        KeyCase{"KeypadUpWithoutNumLock", SDLK_KP_8, SDL_SCANCODE_KP_8, kNone, scan(72)},
        KeyCase{"KeypadDeleteWithoutNumLock", SDLK_KP_PERIOD, SDL_SCANCODE_KP_PERIOD, kNone,
                scan(83)},
        KeyCase{"F1", SDLK_F1, SDL_SCANCODE_F1, kNone, scan(59)},
        KeyCase{"F10", SDLK_F10, SDL_SCANCODE_F10, kNone, scan(68)},
        KeyCase{"ShiftF1", SDLK_F1, SDL_SCANCODE_F1, KMOD_LSHIFT, scan(84)},
        KeyCase{"AltF10", SDLK_F10, SDL_SCANCODE_F10, KMOD_LALT, scan(113)},
        KeyCase{"F12", SDLK_F12, SDL_SCANCODE_F12, kNone, scan(134)},
        KeyCase{"AltQ", SDLK_q, SDL_SCANCODE_Q, KMOD_LALT, scan(16)},
        KeyCase{"AltA", SDLK_a, SDL_SCANCODE_A, KMOD_LALT, scan(30)},
        KeyCase{"AltP", SDLK_p, SDL_SCANCODE_P, KMOD_LALT, scan(25)},
        KeyCase{"AltL", SDLK_l, SDL_SCANCODE_L, KMOD_LALT, scan(38)},
        KeyCase{"AltZ", SDLK_z, SDL_SCANCODE_Z, KMOD_LALT, scan(44)},
        KeyCase{"AltM", SDLK_m, SDL_SCANCODE_M, KMOD_LALT | KMOD_LSHIFT, scan(50)},
        // The PC's scan codes are the places of the keys: Alt with AZERTY's A is Alt+Q.
        KeyCase{"AltAOnAzerty", SDLK_a, SDL_SCANCODE_Q, KMOD_LALT, scan(16)},
        KeyCase{"Alt1", SDLK_1, SDL_SCANCODE_1, KMOD_LALT, scan(120)},
        KeyCase{"Alt0", SDLK_0, SDL_SCANCODE_0, KMOD_LALT, scan(129)},
        KeyCase{"CtrlBreak", SDLK_PAUSE, SDL_SCANCODE_PAUSE, KMOD_LCTRL, kCtrlBreakKey},
        KeyCase{"CtrlScrollLock", SDLK_SCROLLLOCK, SDL_SCANCODE_SCROLLLOCK, KMOD_RCTRL,
                kCtrlBreakKey}),
    caseName<KeyCase>);

struct WindowKeyCase {
  const char* name;
  SDL_Keycode key;
  SDL_Scancode scancode;
  Uint16 modifiers;
  KeyAction expected;
};
void PrintTo(const WindowKeyCase& c, std::ostream* out) {
  *out << c.name;
}

class WindowKeyTest : public testing::TestWithParam<WindowKeyCase> {};

TEST_P(WindowKeyTest, NeverReachesTheGameAsAKey) {
  const WindowKeyCase& c = GetParam();
  const KeyDown down = mapKeyDown(c.key, c.scancode, c.modifiers);
  EXPECT_EQ(down.action, c.expected);
  EXPECT_EQ(down.text, "");
}

INSTANTIATE_TEST_SUITE_P(
    Keys, WindowKeyTest,
    testing::Values(
        WindowKeyCase{"F11", SDLK_F11, SDL_SCANCODE_F11, KMOD_NONE, KeyAction::toggleFullScreen},
        WindowKeyCase{"AltEnter", SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LALT,
                      KeyAction::toggleFullScreen},
        WindowKeyCase{"RightAltKeypadEnter", SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, KMOD_RALT,
                      KeyAction::toggleFullScreen},
        // Keys with a character arrive as text input, not as key-downs.
        WindowKeyCase{"Letter", SDLK_j, SDL_SCANCODE_J, KMOD_NONE, KeyAction::none},
        WindowKeyCase{"ShiftedDigit", SDLK_1, SDL_SCANCODE_1, KMOD_LSHIFT, KeyAction::none},
        WindowKeyCase{"KeypadDigitWithNumLock", SDLK_KP_8, SDL_SCANCODE_KP_8, KMOD_NUM,
                      KeyAction::none},
        // AltGr types characters (@ on a German Q, say): it is not Alt.
        WindowKeyCase{"AltGrLetter", SDLK_q, SDL_SCANCODE_Q, KMOD_RALT, KeyAction::none},
        WindowKeyCase{"PauseAlone", SDLK_PAUSE, SDL_SCANCODE_PAUSE, KMOD_NONE, KeyAction::none},
        WindowKeyCase{"ShiftAlone", SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, KMOD_LSHIFT,
                      KeyAction::none}),
    caseName<WindowKeyCase>);

struct TextCase {
  const char* name;
  const char* utf8;
  std::vector<Text> expected;
};
void PrintTo(const TextCase& c, std::ostream* out) {
  *out << c.name;
}

class TextInputTest : public testing::TestWithParam<TextCase> {};

TEST_P(TextInputTest, GivesOneKeyPerCodePageCharacter) {
  EXPECT_EQ(mapTextInput(GetParam().utf8), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Text, TextInputTest,
    testing::Values(TextCase{"Letter", "j", {"j"}}, TextCase{"Capital", "J", {"J"}},
                    TextCase{"Blank", " ", {" "}}, TextCase{"Tilde", "~", {"~"}},
                    TextCase{"EAcute", "\xC3\xA9", {character(130)}},
                    TextCase{"CapitalEAcute", "\xC3\x89", {character(144)}},
                    TextCase{"Sharp", "\xC3\x9F", {character(225)}},
                    TextCase{"Pound", "\xC2\xA3", {character(156)}},
                    TextCase{"SeveralAtOnce", "a\xC3\xA9z", {"a", character(130), "z"}},
                    TextCase{"GreekAlpha", "\xCE\xB1", {character(224)}},
                    // Characters without a code-page equivalent are dropped.
                    TextCase{"EuroDropped", "\xE2\x82\xAC", {}},
                    TextCase{"EmojiDropped", "x\xF0\x9F\x98\x80y", {"x", "y"}},
                    // A heart is code 3 on the screen, but typed it must not be Ctrl+C.
                    TextCase{"PictureOfAControlCodeDropped", "\xE2\x99\xA5", {}},
                    TextCase{"ControlCharacterDropped", "\x01", {}},
                    TextCase{"TruncatedSequenceDropped", "a\xC3", {"a"}},
                    TextCase{"StrayContinuationDropped",
                             "\x80"
                             "b",
                             {"b"}},
                    TextCase{"OverlongDropped",
                             "\xC0\xAF"
                             "c",
                             {"c"}}),
    caseName<TextCase>);

// The system's text input may type the letter of a key that already became a key of its own.
TEST(KeyTranslatorTest, AKeyComesOnceEvenWhenTextInputTypesItToo) {
  KeyTranslator keys;
  EXPECT_EQ(keys.keyDown(SDLK_q, SDL_SCANCODE_Q, KMOD_LALT).text, scan(16));
  EXPECT_EQ(keys.textInput("q"), std::vector<Text>{});
  EXPECT_EQ(keys.keyDown(SDLK_q, SDL_SCANCODE_Q, KMOD_LALT | KMOD_LSHIFT).text, scan(16));
  EXPECT_EQ(keys.textInput("Q"), std::vector<Text>{});
}

TEST(KeyTranslatorTest, OnlyTheEchoOfTheKeyIsDropped) {
  KeyTranslator keys;
  // A letter typed just before Alt+Q whose text arrives late is still a letter.
  EXPECT_EQ(keys.keyDown(SDLK_a, SDL_SCANCODE_A, KMOD_NONE).action, KeyAction::none);
  EXPECT_EQ(keys.keyDown(SDLK_q, SDL_SCANCODE_Q, KMOD_LALT).text, scan(16));
  EXPECT_EQ(keys.textInput("a"), std::vector<Text>{"a"});
  // The echo is expected only until the next key-down.
  keys.keyDown(SDLK_q, SDL_SCANCODE_Q, KMOD_LALT);
  keys.keyDown(SDLK_q, SDL_SCANCODE_Q, KMOD_NONE);
  EXPECT_EQ(keys.textInput("q"), std::vector<Text>{"q"});
}

TEST(KeyTranslatorTest, TypedCharactersAfterKeysWithoutCharactersArrive) {
  KeyTranslator keys;
  EXPECT_EQ(keys.keyDown(SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_NONE).text, character(13));
  EXPECT_EQ(keys.keyDown(SDLK_e, SDL_SCANCODE_E, KMOD_NONE).action, KeyAction::none);
  EXPECT_EQ(keys.textInput("\xC3\xA9"), std::vector<Text>{character(130)});
  EXPECT_EQ(keys.textInput("e"), std::vector<Text>{"e"});
}

// Text input has no repeat flag: its keys are a repeat when the key-down that types them was.
TEST(KeyTranslatorTest, TextIsARepeatWhenItsKeyDownWas) {
  KeyTranslator keys;
  keys.keyDown(SDLK_1, SDL_SCANCODE_1, KMOD_NONE, KeyPress::first);
  EXPECT_EQ(keys.textInput("1"), std::vector<Text>{"1"});
  EXPECT_EQ(keys.textPress(), KeyPress::first);
  keys.keyDown(SDLK_1, SDL_SCANCODE_1, KMOD_NONE, KeyPress::repeat);
  EXPECT_EQ(keys.textInput("1"), std::vector<Text>{"1"});
  EXPECT_EQ(keys.textPress(), KeyPress::repeat);
  // Text from an input method, with no key-down of its own, is a first press.
  EXPECT_EQ(keys.textInput("a"), std::vector<Text>{"a"});
  EXPECT_EQ(keys.textPress(), KeyPress::first);
}

TEST(KeyTranslatorTest, AKeyOfItsOwnBetweenDoesNotTakeTheRepeat) {
  KeyTranslator keys;
  // A held letter's repeat, then a first Escape before the letter's text arrives.
  keys.keyDown(SDLK_a, SDL_SCANCODE_A, KMOD_NONE, KeyPress::repeat);
  EXPECT_EQ(keys.keyDown(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, KMOD_NONE).text, character(27));
  EXPECT_EQ(keys.textInput("a"), std::vector<Text>{"a"});
  EXPECT_EQ(keys.textPress(), KeyPress::repeat);
  // A new letter pressed for the first time is first again.
  keys.keyDown(SDLK_b, SDL_SCANCODE_B, KMOD_NONE, KeyPress::first);
  EXPECT_EQ(keys.textInput("b"), std::vector<Text>{"b"});
  EXPECT_EQ(keys.textPress(), KeyPress::first);
}

// A Ctrl or left Alt combination without a PC key: the key-down and the text the system types
// after it.
struct CombinationCase {
  const char* name;
  SDL_Keycode key;
  SDL_Scancode scancode;
  Uint16 modifiers;
  const char* typed;  // the text input that follows the key-down
};
void PrintTo(const CombinationCase& c, std::ostream* out) {
  *out << c.name;
}

class UnmappedCombinationTest : public testing::TestWithParam<CombinationCase> {};

TEST_P(UnmappedCombinationTest, MakesNoKeyAndNoText) {
  const CombinationCase& c = GetParam();
  KeyTranslator keys;
  EXPECT_EQ(keys.keyDown(c.key, c.scancode, c.modifiers).action, KeyAction::none);
  EXPECT_EQ(keys.textInput(c.typed), std::vector<Text>{});
  // The next key typed on its own is typed.
  keys.keyDown(c.key, c.scancode, KMOD_NONE);
  EXPECT_EQ(keys.textInput(c.typed), std::vector<Text>{c.typed});
}

INSTANTIATE_TEST_SUITE_P(
    Combinations, UnmappedCombinationTest,
    testing::Values(
        CombinationCase{"Ctrl1", SDLK_1, SDL_SCANCODE_1, KMOD_LCTRL, "1"},
        CombinationCase{"Ctrl9", SDLK_9, SDL_SCANCODE_9, KMOD_LCTRL, "9"},
        CombinationCase{"Ctrl0", SDLK_0, SDL_SCANCODE_0, KMOD_RCTRL, "0"},
        CombinationCase{"CtrlMinus", SDLK_MINUS, SDL_SCANCODE_MINUS, KMOD_LCTRL, "-"},
        CombinationCase{"CtrlEquals", SDLK_EQUALS, SDL_SCANCODE_EQUALS, KMOD_LCTRL, "="},
        CombinationCase{"CtrlComma", SDLK_COMMA, SDL_SCANCODE_COMMA, KMOD_LCTRL, ","},
        CombinationCase{"CtrlPeriod", SDLK_PERIOD, SDL_SCANCODE_PERIOD, KMOD_LCTRL, "."},
        CombinationCase{"CtrlSemicolon", SDLK_SEMICOLON, SDL_SCANCODE_SEMICOLON, KMOD_LCTRL, ";"},
        CombinationCase{"CtrlQuote", SDLK_QUOTE, SDL_SCANCODE_APOSTROPHE, KMOD_LCTRL, "'"},
        CombinationCase{"CtrlAltA", SDLK_a, SDL_SCANCODE_A, KMOD_LCTRL | KMOD_LALT, "a"},
        CombinationCase{"AltComma", SDLK_COMMA, SDL_SCANCODE_COMMA, KMOD_LALT, ","},
        CombinationCase{"AltKeypad1", SDLK_KP_1, SDL_SCANCODE_KP_1, KMOD_LALT | KMOD_NUM, "1"},
        CombinationCase{"AltKeypad7", SDLK_KP_7, SDL_SCANCODE_KP_7, KMOD_LALT | KMOD_NUM, "7"}),
    caseName<CombinationCase>);

// AltGr (the right Alt, or Ctrl with it) types characters: their text is typed.
TEST(KeyTranslatorTest, AltGrTypesItsCharacter) {
  KeyTranslator keys;
  EXPECT_EQ(keys.keyDown(SDLK_e, SDL_SCANCODE_E, KMOD_RALT).action, KeyAction::none);
  EXPECT_EQ(keys.textInput("\xC3\xA9"), std::vector<Text>{character(130)});
  EXPECT_EQ(keys.keyDown(SDLK_7, SDL_SCANCODE_7, KMOD_LCTRL | KMOD_RALT).action, KeyAction::none);
  EXPECT_EQ(keys.textInput("{"), std::vector<Text>{"{"});
}

}  // namespace
}  // namespace jorp
