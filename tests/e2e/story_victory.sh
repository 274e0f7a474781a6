#!/bin/bash
# The whole story in the real window with real key events: the introduction, the opening, all
# three villages (with an Escape out of Kerkenhuis and back, its flags kept, and a full-screen
# toggle during the bank's queue), the finale's Help-spell, the victory animation, the
# congratulation and the credits; the credits stay until a key, then the game ends at once with
# exit code 0. The victory burst's forty tones, heard through the disk audio driver, alternate
# between 500 and 600 Hz.
#   story_victory.sh <grote-jorp> <work directory> <jorp_screenshot_text>
set -uo pipefail
GAME=$1 WORK=$2 READER=$3
source "$(dirname "$0")/x_session.bash"

start_x_session --disk-audio
start_game
introduction
story_opening
all_villages
finale_question
press 1
expect_rows "the end of the victory animation" "toets een toets"
press space
expect_rows "the congratulation" "Hoera! je hebt de avonturen van grote
doei!"
press space
expect_screen "the credits, kept in view" "Thank jou voor starting up de avonturen van Grote Jorp

aan verbonden." 12
sleep 2
expect_screen "the credits, still in view" "Thank jou voor starting up de avonturen van Grote Jorp

aan verbonden." 12
# The whole playthrough's peak memory, for the figures of docs/measurements.md.
echo "peak memory of the playthrough: $(awk '/VmHWM/ { print $2, $3 }' "/proc/$GAME_PID/status")"
press_and_expect_end_within_a_second space
burst=()
for ((tone = 0; tone < 20; tone++)); do burst+=(500 600); done
# The game closes its audio device while nothing sounds and the disk driver starts its file anew
# when the device opens again: the burst, after the finale's silence, is all the file holds.
"$TOOLS/jorp_audio_check" tones "$AUDIO" 48000 0 "${burst[@]}" ||
  fail "the victory burst did not sound as 20 times 500 and 600 Hz (samples in $AUDIO)"
echo "PASS: the whole story to the victory in the real window"
