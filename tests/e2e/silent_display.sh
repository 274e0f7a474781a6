#!/bin/bash
# SIGTERM and SIGINT end the game within a second at any point of its start: while it connects to
# a display that accepts the connection and never answers (where it would otherwise hang for
# ever), and at moments from the first instant to the first screen of a real display. It exits
# with 128 plus the signal's number, as shells expect.
#   silent_display.sh <grote-jorp> <work directory> <jorp_screenshot_text>
set -uo pipefail
GAME=$1 WORK=$2 READER=$3
source "$(dirname "$0")/x_session.bash"

# Starts the game with the display and audio driver given, sends the signal after `after`
# seconds and checks that it has ended within a second, with 128 + the signal's number.
expect_end_on_signal() {
  local display=$1 signal=$2 after=$3 code=$4
  DISPLAY=$display SDL_AUDIODRIVER=dummy "$GAME" >"$WORK/game.out" 2>"$WORK/game.err" &
  local pid=$! sent
  sleep "$after"
  kill -0 "$pid" 2>/dev/null || fail "the game ended by itself on $display: $(cat "$WORK/game.err")"
  sent=$(date +%s%N)
  kill "-$signal" "$pid"
  ends_within "$pid" 1
  local ended_ms=$((($(date +%s%N) - sent) / 1000000))
  if kill -0 "$pid" 2>/dev/null; then
    kill -KILL "$pid"
    wait "$pid"
    fail "SIG$signal $after s into the start on $display: still running after a second"
  fi
  local exit_code=0
  wait "$pid" || exit_code=$?
  [ "$exit_code" -eq "$code" ] ||
    fail "SIG$signal $after s into the start on $display: exit code $exit_code, expected $code"
  echo "SIG$signal $after s into the start on $display: ended after $ended_ms ms, exit code $exit_code"
}

require_x_tools
start_silent_server
trap 'kill "$SILENT_PID" 2>/dev/null; stop_x_session' EXIT
expect_end_on_signal "$SILENT_DISPLAY" TERM 1.5 143
expect_end_on_signal "$SILENT_DISPLAY" INT 1.5 130

start_x_session
trap 'kill "$SILENT_PID" 2>/dev/null; stop_x_session' EXIT
for after in 0 0.05 0.2 0.5 1; do
  expect_end_on_signal "$DISPLAY" TERM "$after" 143
done
expect_end_on_signal "$DISPLAY" INT 0.2 130
echo "PASS: SIGTERM and SIGINT end the start within a second, also on a display that never answers"
