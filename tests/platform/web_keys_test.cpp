// The key texts that the browser's key events become: the same PC codes as the desktop's keys
// (the browser names its keys and their places differently), typed characters in code page 437,
// and the Ctrl and Alt combinations that are no keys of the PC's.
#include "platform/web/web_keys.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "support/key_texts.h"

namespace jorp {
namespace {

struct WebKeyCase {
  const char* name;
  WebKeyEvent event;
  std::optional<Text> expected;
};
void PrintTo(const WebKeyCase& c, std::ostream* out) {
  *out << c.name;
}

class WebKeyTest : public testing::TestWithParam<WebKeyCase> {};

TEST_P(WebKeyTest, GivesThePcKeyText) {
  EXPECT_EQ(webKeyText(GetParam().event), GetParam().expected);
}

WebKeyEvent named(std::string_view name, std::string_view code, bool shift = false,
                  bool ctrl = false, bool alt = false) {
  return {0, name, code, shift, ctrl, alt};
}
WebKeyEvent typed(char32_t c, std::string_view code, bool shift = false, bool ctrl = false,
                  bool alt = false) {
  return {c, "", code, shift, ctrl, alt};
}

INSTANTIATE_TEST_SUITE_P(
    Keys, WebKeyTest,
    testing::Values(
        WebKeyCase{"Enter", named("Enter", "Enter"), character(13)},
        WebKeyCase{"CtrlEnter", named("Enter", "NumpadEnter", false, true), character(10)},
        WebKeyCase{"Escape", named("Escape", "Escape"), character(27)},
        WebKeyCase{"Backspace", named("Backspace", "Backspace"), character(8)},
        WebKeyCase{"CtrlBackspace", named("Backspace", "Backspace", false, true), character(127)},
        WebKeyCase{"Tab", named("Tab", "Tab"), character(9)},
        WebKeyCase{"ShiftTab", named("Tab", "Tab", true), scan(15)},
        WebKeyCase{"CtrlA", typed(U'a', "KeyA", false, true), character(1)},
        WebKeyCase{"CtrlShiftZ", typed(U'Z', "KeyZ", true, true), character(26)},
        // An AZERTY keyboard: the letter decides, not the place of the key.
        WebKeyCase{"CtrlQOnAzerty", typed(U'q', "KeyA", false, true), character(17)},
        // A layout without Latin letters: the place decides.
        WebKeyCase{"CtrlCyrillicEs", typed(U'с', "KeyC", false, true), character(3)},
        WebKeyCase{"CtrlDigit", typed(U'1', "Digit1", false, true), std::nullopt},
        WebKeyCase{"Up", named("ArrowUp", "ArrowUp"), scan(72)},
        WebKeyCase{"Down", named("ArrowDown", "ArrowDown"), scan(80)},
        WebKeyCase{"Left", named("ArrowLeft", "ArrowLeft"), scan(75)},
        WebKeyCase{"Right", named("ArrowRight", "ArrowRight", true), scan(77)},
        WebKeyCase{"Home", named("Home", "Home"), scan(71)},
        WebKeyCase{"End", named("End", "End"), scan(79)},
        WebKeyCase{"PageUp", named("PageUp", "PageUp"), scan(73)},
        WebKeyCase{"PageDown", named("PageDown", "PageDown"), scan(81)},
        WebKeyCase{"Insert", named("Insert", "Insert"), scan(82)},
        WebKeyCase{"Delete", named("Delete", "Delete"), scan(83)},
        WebKeyCase{"CtrlLeft", named("ArrowLeft", "ArrowLeft", false, true), scan(115)},
        WebKeyCase{"CtrlEnd", named("End", "End", false, true), scan(117)},
        WebKeyCase{"CtrlPageUp", named("PageUp", "PageUp", false, true), scan(132)},
        // Without Num Lock the browser names the keypad's keys as the navigation keys.
        WebKeyCase{"KeypadUpWithoutNumLock", named("ArrowUp", "Numpad8"), scan(72)},
        WebKeyCase{"F1", named("F1", "F1"), scan(59)},
        WebKeyCase{"F10", named("F10", "F10"), scan(68)},
        WebKeyCase{"ShiftF1", named("F1", "F1", true), scan(84)},
        WebKeyCase{"CtrlF1", named("F1", "F1", false, true), scan(94)},
        WebKeyCase{"AltF10", named("F10", "F10", false, false, true), scan(113)},
        WebKeyCase{"F12", named("F12", "F12"), scan(134)},
        WebKeyCase{"AltF12", named("F12", "F12", false, false, true), scan(140)},
        WebKeyCase{"F13IsNone", named("F13", "F13"), std::nullopt},
        WebKeyCase{"AltQ", typed(U'q', "KeyQ", false, false, true), scan(16)},
        WebKeyCase{"AltA", typed(U'a', "KeyA", false, false, true), scan(30)},
        WebKeyCase{"AltZ", typed(U'z', "KeyZ", false, false, true), scan(44)},
        // The PC's scan codes are the places of the keys: Alt with AZERTY's A is Alt+Q.
        WebKeyCase{"AltAOnAzerty", typed(U'a', "KeyQ", false, false, true), scan(16)},
        WebKeyCase{"Alt1", typed(U'1', "Digit1", false, false, true), scan(120)},
        WebKeyCase{"Alt0", typed(U'0', "Digit0", false, false, true), scan(129)},
        WebKeyCase{"AltMinus", typed(U'-', "Minus", false, false, true), scan(130)},
        WebKeyCase{"AltEqual", typed(U'=', "Equal", false, false, true), scan(131)},
        WebKeyCase{"AltComma", typed(U',', "Comma", false, false, true), std::nullopt},
        WebKeyCase{"CtrlAltIsNone", typed(U'q', "KeyQ", false, true, true), std::nullopt},
        // The browser names Ctrl+Pause "Cancel": the place decides.
        WebKeyCase{"CtrlBreak", named("Cancel", "Pause", false, true), kCtrlBreakKey},
        WebKeyCase{"CtrlScrollLock", named("ScrollLock", "ScrollLock", false, true), kCtrlBreakKey},
        WebKeyCase{"PauseAlone", named("Pause", "Pause"), std::nullopt},
        WebKeyCase{"Letter", typed(U'j', "KeyJ"), Text("j")},
        WebKeyCase{"Capital", typed(U'J', "KeyJ", true), Text("J")},
        WebKeyCase{"EAcute", typed(U'é', "Digit2"), character(130)},
        WebKeyCase{"CapitalEAcute", typed(U'É', "Digit2", true), character(144)},
        // Characters without a code-page equivalent are dropped.
        WebKeyCase{"EuroDropped", typed(U'€', "KeyE"), std::nullopt},
        // A heart is code 3 on the screen, but typed it must not be Ctrl+C.
        WebKeyCase{"PictureOfAControlCodeDropped", typed(U'♥', "KeyH"), std::nullopt},
        WebKeyCase{"ShiftAlone", named("Shift", "ShiftLeft", true), std::nullopt}),
    [](const testing::TestParamInfo<WebKeyCase>& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace jorp
