#!/bin/bash
# The game on a real sound server: a PulseAudio server of the test's own (a null sink; see
# tests/support/pulse_server.sh) started a moment before the game, as after a login, and the game
# through SDL's PulseAudio driver. What reaches the sink is recorded from its monitor: the welcome
# tune's ten notes must each be within 1 % of their pitch and 10 ms of their length, the first
# one included (a server that is slow to start must not cut it). Then the loading pause and the
# bank's queue must be as long as ever with that server.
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
story_opening
sleep 14  # until the story tune has played out, so that the server's output goes idle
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
