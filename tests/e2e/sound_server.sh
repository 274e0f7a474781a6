#!/bin/bash
# The game on a real sound server: a PulseAudio server of the test's own (a null sink; see
# tests/support/pulse_server.sh) started a moment before the game, as after a login, and the game
# through SDL's PulseAudio driver. What reaches the sink is recorded from its monitor: the welcome
# tune's ten notes must each be within 1 % of their pitch and 10 ms of their length, the first
# one included (a server that is slow to start must not cut it), with no hole of silence inside
# a note; so must the story tune's 41 notes. Then the loading pause and the bank's queue must be
# as long as ever with that server.
#   sound_server.sh <grote-jorp> <work directory> <jorp_screenshot_text>
set -uo pipefail
GAME=$1 WORK=$2 READER=$3
source "$(dirname "$0")/x_session.bash"

start_sound_server
stop_all() {
  [ -n "${RECORDER_PID:-}" ] && kill "$RECORDER_PID" 2>/dev/null
  stop_x_session
  "$PULSE" stop "$WORK/pulse"
}
start_x_session
trap stop_all EXIT

TUNE="$WORK/tune.raw"
rm -f "$TUNE"
"$PULSE" record "$WORK/pulse" "$TUNE" &
RECORDER_PID=$!
sleep 0.3
export SDL_AUDIODRIVER=pulseaudio PULSE_SERVER="$SERVER"
start_game
sleep 6  # the tune lasts about 4.6 s
kill "$RECORDER_PID"
wait "$RECORDER_PID" 2>/dev/null
RECORDER_PID=
"$TOOLS/jorp_tune_analysis" "$TUNE" 48000 --real-clock ||
  fail "the welcome tune is not whole on the sound server (the samples are in $TUNE)"

introduction
# The story tune, from the key that starts the story; the redo gag waits for its keys meanwhile.
STORY="$WORK/story-tune.raw"
rm -f "$STORY"
"$PULSE" record "$WORK/pulse" "$STORY" &
RECORDER_PID=$!
sleep 0.3
story_started=$SECONDS
press 1
expect_rows "the story opening" "Op een dag werd Jorp geboren,"
EXPECT_SECONDS=40 expect_rows "the redo gag" "?"
sleep $((25 - (SECONDS - story_started)))  # the tune lasts about 23.2 s
kill "$RECORDER_PID"
wait "$RECORDER_PID" 2>/dev/null
RECORDER_PID=
# shellcheck disable=SC2046 # the notes are words of their own
"$TOOLS/jorp_tune_analysis" "$STORY" 48000 --real-clock $(grep -v "^#" "$(dirname "$0")/story_tune.notes") ||
  fail "the story tune is not whole on the sound server (the samples are in $STORY)"
press a b c d e
expect_rows "the end of the gag" "haat je dat ook al zo?"
press space
crossroads_shown
sleep 6  # the server's output goes idle
enter_village 2 kerkenhuis
loading_started=$(date +%s%N)
expect_rows_after_music "the Kerkenhuis square" "Jorp kwam aan in Kerkenhuis."
loading_ms=$((($(date +%s%N) - loading_started) / 1000000))
# Screenshots are taken about every 0.3 s, so the square is seen up to that much late.
[ "$loading_ms" -ge 5900 ] && [ "$loading_ms" -le 7000 ] ||
  fail "the loading pause lasted $loading_ms ms (6208 ms expected)"
press 3
expect_rows "the bank" "Grote Jorp komt de WHFTZ-bank binnen"
entered=$SECONDS
expect_rows "the bank's menu after the queue" "4 Shit, verkeerde bank, doei!"
waited=$((SECONDS - entered))
[ "$waited" -ge 10 ] && [ "$waited" -le 13 ] ||
  fail "the bank's queue took $waited s (about 11 s expected)"
echo "PASS: on a sound server the welcome tune is whole, and the pauses keep their length"
