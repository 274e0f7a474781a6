#!/bin/bash
# The program viewer in the real window: its menu, the circle demo in 256 colours until a key is
# pressed, the placeholder program on the 80-column screen, and the way back to the main menu
# and out. Every text screen is read back from a screenshot of the window.
#   program_viewer.sh <grote-jorp> <work directory> <jorp_screenshot_text>
set -uo pipefail
GAME=$1 WORK=$2 READER=$3
source "$(dirname "$0")/x_session.bash"

start_x_session
start_game

main_menu="welkom in het kopmenu
ik had hier wel hoofdmenu willen zetten
, maar daar was geen schijfruimte voor
Wat zal je eens gaan doen?

1 spel spelen

2 programmaatjes van jorp bekijken

3 Ik wil weg!!!!!!"
viewer="welk programma wil je bekijken?
1 het cirkelprogramma

2 het irritante cursus programma

3 terug naar het kopmenu"

expect_screen "the name question" "*
*
*
*
*
*
*
*
*
*

hoe heet jorp zijn vriendinnetje?
typ in als je durft.
█"
xdotool type --delay 80 "Anna"
press Return 5 a b
expect_screen "the main menu" "$main_menu"

press 2
expect_screen "the program viewer" "$viewer"
press Escape
expect_screen_stays "Escape at the viewer" "$viewer"

press 1
sleep 1
take_screenshot || fail "no screenshot of the circle demo"
colours=$(convert "$LAST_SHOT" -format %k info:)
[ "$colours" -gt 100 ] || fail "the circle demo shows only $colours colours ($LAST_SHOT)"

press x
expect_screen "the viewer after the demo, in mode 13" "$viewer" 13

press 2
expect_screen "the placeholder program on the 80-column screen" "helaas, hier had een programma
moeten staan, maar het zat zo vol
bugs dat ik het er niet in heb kunnen
zetten
druk op een toets" 9

press y
expect_screen "the viewer after the placeholder" "$viewer" 13
press 3
expect_screen "the main menu in mode 13" "$main_menu" 13
press 3 j
sleep 0.5
press space
expect_exit_code 0
echo "PASS: program viewer, circle demo and placeholder in the real window"
