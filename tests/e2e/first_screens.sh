#!/bin/bash
# The real game in a virtual X display, played with real key events from the first screen to
# the quit: the dedication and the questions, a typed name with an accented letter, refused age
# keys, the full-screen toggle and Ctrl+Break (neither reaches the key-wait), the main menu and
# "3", "j" and the key that closes the farewell screen.
# Every screen is read back from a screenshot of the window.
#   first_screens.sh <grote-jorp> <work directory> <jorp_screenshot_text>
set -uo pipefail
GAME=$1 WORK=$2 READER=$3
source "$(dirname "$0")/x_session.bash"

start_x_session
start_game

question="Dit is het spannende en ontroerende
verhaal van Grote Jorpinus
*
*
*
*
*
*
*
*

hoe heet jorp zijn vriendinnetje?
typ in als je durft."
expect_screen "the dedication and the name question" "$question
█"

# The window covers the display where no window manager honours full screen.
geometry=$(xdotool getwindowgeometry "$WINDOW")
grep -q "Geometry: ${DISPLAY_WIDTH}x${DISPLAY_HEIGHT}" <<<"$geometry" ||
  fail "the window does not cover the display: $geometry"

xdotool type --delay 80 "Anné"
expect_screen "the typed name" "$question
Anné█"

press Return
echo_screen="oh, heet jouw vriendin Anné?
eeh... dah wis ik niet.
maar goed, Jorp, hoe oud ben je nu?
typ in:"
expect_screen "the echo of the name" "$echo_screen"

press 0 x Return Escape Up F1
expect_screen_stays "a refused age key" "$echo_screen"

press 7
age_screen="Zo, dus jij bent 7 hm, je lijkt
ouder dan je bent.
maar dat maakt niet uit, laten
we naar het hoofdmenu gaan"
expect_screen "the age screen" "$age_screen"

# F11 and Alt+Enter belong to the window: the key-wait of the age screen must not end.
press F11
sleep 1
geometry=$(xdotool getwindowgeometry "$WINDOW")
grep -q "Geometry: ${DISPLAY_WIDTH}x${DISPLAY_HEIGHT}" <<<"$geometry" &&
  fail "F11 did not leave full screen: $geometry"
expect_screen_stays "F11 (in a window)" "$age_screen"
press alt+Return
sleep 1
geometry=$(xdotool getwindowgeometry "$WINDOW")
grep -q "Geometry: ${DISPLAY_WIDTH}x${DISPLAY_HEIGHT}" <<<"$geometry" ||
  fail "Alt+Enter did not return to full screen: $geometry"
expect_screen_stays "Alt+Enter (full screen again)" "$age_screen"

# Ctrl+Break is no key for a key-wait.
press ctrl+Pause
expect_screen_stays "Ctrl+Break at a key-wait" "$age_screen"

press k
expect_screen "the second key-wait" "$age_screen
druk nog maar een keer"

press l
expect_screen "the main menu" "$("$TOOLS/jorp_story_screen" main-menu)"

press 3
expect_screen "the quit confirmation" "wil je echt weg?
Anné blijft dan voor altijd
opgesloten (zie verhaal)
toets: j of n"

press j
expect_screen "the farewell, kept in view after the end" "wil je echt weg?
Anné blijft dan voor altijd
opgesloten (zie verhaal)
toets: j of n
thank you for trying this bugfullprogram"
press space
expect_exit_code 0
echo "PASS: first screens, from the dedication to the quit"
