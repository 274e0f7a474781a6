#!/bin/bash
# Ctrl+Break while the name is being typed ends the program the way the PC did: "*Break*", then
# "Hit any key to return to system", and after one more key the game is gone. The keys come
# from real X key events (Ctrl with the Pause key).
#   break_key.sh <grote-jorp> <work directory> <jorp_screenshot_text>
set -uo pipefail
GAME=$1 WORK=$2 READER=$3
source "$(dirname "$0")/x_session.bash"

start_x_session
start_game

question="*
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
typ in als je durft."
expect_screen "the name question" "$question
█"
xdotool type --delay 80 "Jo"
expect_screen "the typed name" "$question
Jo█"

press ctrl+Pause
expect_screen "the break" "$question
Jo
*Break*
Hit any key to return to system"

press space
wait_for_game_end
echo "PASS: Ctrl+Break during line entry ends the game (exit code $GAME_EXIT_CODE)"
