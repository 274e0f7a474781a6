#!/bin/bash
# Thousands of characters typed at the name question with no pause between them: the line stops
# at 255 characters and each refused key would sound the bell, but a bell is not rung while the
# last one still sounds, so the bells do not pile up: Return right after the flood shows the
# echo of the name within 5 s, and what the buffer could not hold is simply dropped. (The flood
# comes once the welcome tune has played out: the first bell waits for the music before it, Part
# 3.3, and a Return typed while the game is held there may find the buffer full.)
#   name_flood.sh <grote-jorp> <work directory> <jorp_screenshot_text>
set -uo pipefail
GAME=$1 WORK=$2 READER=$3
source "$(dirname "$0")/x_session.bash"

FLOOD_CHARACTERS=${FLOOD_CHARACTERS:-4000}

start_x_session
start_game
expect_rows "the name question" "hoe heet jorp zijn vriendinnetje?"
sleep 5  # the welcome tune (4.5 s from the start) has played out
flood=$(printf 'abcdefghij%.0s' $(seq $((FLOOD_CHARACTERS / 10))))
typing_started=$(date +%s%N)
xdotool type --delay 0 "$flood"
typed_ms=$((($(date +%s%N) - typing_started) / 1000000))
sleep 0.5  # the typing has stopped
returned=$(date +%s%N)
press Return
EXPECT_SECONDS=${ECHO_WAIT:-5} expect_rows "the echo of the name" "eeh... dah wis ik niet."
echo_ms=$((($(date +%s%N) - returned) / 1000000))
[ "$echo_ms" -le 5000 ] || fail "the echo came $echo_ms ms after Return"
# The name is the line as far as it went: the first row of the echo starts with it.
take_screenshot
grep -q "^oh, heet jouw vriendin *$" <<<"$(screen_text)" ||
  grep -q "^abcdefghij" <<<"$(screen_text)" || fail "no typed name in the echo ($LAST_SHOT)"
press 5
expect_rows "the age's answer" "Zo, dus jij bent 5 hm, je lijkt"
echo "PASS: $FLOOD_CHARACTERS characters typed in $typed_ms ms, then Return: the echo after $echo_ms ms"
