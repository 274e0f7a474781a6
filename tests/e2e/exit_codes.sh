#!/bin/bash
# The exit code tells a calling script how the game ended: 0 for the quit and for a closed window
# (the endings are checked in the story scripts), 128 plus the signal's number for SIGTERM (143)
# and SIGINT (130), and 1 for a failure screen ("*Break*" after Ctrl+Break in the name entry)
# however it is left: by a key, by closing the window, or by a signal.
#   exit_codes.sh <grote-jorp> <work directory> <jorp_screenshot_text>
set -uo pipefail
GAME=$1 WORK=$2 READER=$3
source "$(dirname "$0")/x_session.bash"

# Where the game is when it is left.
at_main_menu() {
  introduction
}
at_farewell() {
  at_main_menu
  press 3 j
  expect_rows "the farewell" "thank you for trying this bugfullprogram"
}
at_break_screen() {
  expect_rows "the name question" "hoe heet jorp zijn vriendinnetje?"
  press ctrl+Pause
  expect_rows "the break screen" "Hit any key to return to system"
}

# How it is left.
by_key() { press space; }
by_closing_the_window() { "$TOOLS/jorp_close_window" "$WINDOW" || fail "the window cannot be closed"; }
by_sigterm() { kill -TERM "$GAME_PID"; }
by_sigint() { kill -INT "$GAME_PID"; }

# place, way of leaving, exit code
cases="at_farewell by_key 0
at_main_menu by_closing_the_window 0
at_main_menu by_sigterm 143
at_main_menu by_sigint 130
at_break_screen by_key 1
at_break_screen by_closing_the_window 1
at_break_screen by_sigterm 143"

start_x_session
while read -r place leave code; do
  start_game
  "$place"
  left=$(date +%s%N)
  "$leave"
  ends_within "$GAME_PID" 1
  ended_ms=$((($(date +%s%N) - left) / 1000000))
  kill -0 "$GAME_PID" 2>/dev/null && fail "$place, $leave: the game still ran after a second"
  wait_for_game_end
  [ "$GAME_EXIT_CODE" -eq "$code" ] ||
    fail "$place, $leave: exit code $GAME_EXIT_CODE, expected $code; stderr: $(cat "$WORK/game.err")"
  echo "$place, $leave: exit code $GAME_EXIT_CODE after $ended_ms ms"
done <<<"$cases"
echo "PASS: every way of ending gives its exit code"
