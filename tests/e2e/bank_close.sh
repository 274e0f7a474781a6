#!/bin/bash
# The loading pause as heard and timed: silent (the story tune has ended by then) and about 6.2 s
# from the loading screen to the square. Then closing the window during a foreground pause (the
# bank's queue) ends the game at once with exit code 0, silencing the sound with it.
#   bank_close.sh <grote-jorp> <work directory> <jorp_screenshot_text>
set -uo pipefail
GAME=$1 WORK=$2 READER=$3
source "$(dirname "$0")/x_session.bash"

start_x_session --disk-audio
start_game
introduction
story_opening
sleep 14  # until the story tune has played out
audio_bytes() { stat -c %s "$AUDIO"; }
enter_village 2 kerkenhuis
loading_from=$(audio_bytes)
loading_started=$(date +%s%N)
expect_rows_after_music "the Kerkenhuis square" "Jorp kwam aan in Kerkenhuis."
loading_ms=$((($(date +%s%N) - loading_started) / 1000000))
loading_to=$(audio_bytes)
# Screenshots are taken about every 0.3 s, so the square is seen up to that much late.
[ "$loading_ms" -ge 5900 ] && [ "$loading_ms" -le 7000 ] ||
  fail "the loading pause lasted $loading_ms ms (6208 ms expected)"
# While nothing sounds the game closes its audio device, so the file does not grow at all (a
# reopened device would start the file anew); what it did get must be silence.
[ "$loading_to" -ge "$loading_from" ] || fail "the audio device was opened again during the pause"
if [ "$loading_to" -gt "$loading_from" ]; then
  "$TOOLS/jorp_audio_check" silent "$AUDIO" "$loading_from" "$loading_to" ||
    fail "the loading pause was not silent (samples in $AUDIO)"
fi
press 3
expect_rows "the bank" "Grote Jorp komt de WHFTZ-bank binnen"
sleep 2
"$TOOLS/jorp_close_window" "$WINDOW" || fail "the window cannot be closed"
ends_within "$GAME_PID" 1 || fail "the game still ran a second after its window was closed"
expect_exit_code 0
echo "PASS: closing the window during the bank's queue ends the game at once"
