#!/bin/bash
# A key held down at the crossroads (the X server's auto-repeat, as a held key gives) for half a
# minute walks into Huisenkerk and round its gym, whose tune starts again on every display, so
# each display takes seconds. A repeat goes into the type-ahead buffer only while it is empty, so
# once the key is released and Escape pressed at a choice prompt the main menu comes within two of
# the gym's displays, not hours later behind hundreds of repeats.
#   held_key.sh <grote-jorp> <work directory> <jorp_screenshot_text>
set -uo pipefail
GAME=$1 WORK=$2 READER=$3
source "$(dirname "$0")/x_session.bash"

HOLD_SECONDS=${HOLD_SECONDS:-30}
# One display of the gym: its tune's head must fit in the music queue behind what still sounds of
# the tune before, up to about 20 s.
GYM_DISPLAY_SECONDS=20

start_x_session
xset r on
xset r rate 250 30  # the usual desktop repeat: after a quarter second, 30 a second
start_game
introduction
story_opening
xdotool keydown 1
held=$(date +%s%N)
EXPECT_SECONDS=$HOLD_SECONDS expect_rows "the gym, reached by the held key" \
  "Grote Jorp stapt de gymzaal binnen."
left_ms=$((HOLD_SECONDS * 1000 - ($(date +%s%N) - held) / 1000000))
[ "$left_ms" -gt 0 ] && sleep "$((left_ms / 1000)).$(printf '%03d' $((left_ms % 1000)))"
xdotool keyup 1
released=$(date +%s%N)
sleep 0.5
# Escape at a choice prompt: at the gym it leads to the main menu; should the held key have left
# the game at a reply screen (whose key-wait takes any key back to the gym) or left one repeat in
# the buffer, a second Escape does it.
press Escape
sleep 1
press Escape
EXPECT_SECONDS=$((2 * GYM_DISPLAY_SECONDS + 10)) expect_rows "the main menu" "welkom in het kopmenu"
waited_ms=$((($(date +%s%N) - released) / 1000000))
[ "$waited_ms" -le $((2 * GYM_DISPLAY_SECONDS * 1000)) ] ||
  fail "the main menu came $waited_ms ms after the key was released"
# The game answers at once again: the menu's "3" shows the quit confirmation.
press 3
expect_rows "the quit confirmation" "wil je echt weg?"
echo "PASS: a key held for $HOLD_SECONDS s, released, then Escape: the main menu after $waited_ms ms"
