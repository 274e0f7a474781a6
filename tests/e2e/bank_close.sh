#!/bin/bash
# Closing the window during a foreground pause (the bank's queue) ends the game at once with exit
# code 0, silencing the sound with it.
#   bank_close.sh <grote-jorp> <work directory> <jorp_screenshot_text>
set -uo pipefail
GAME=$1
WORK=$2
READER=$3
TOOLS=$(dirname "$3")
source "$(dirname "$0")/x_session.bash"
source "$(dirname "$0")/story_steps.bash"

require_x_tools
start_x_session
start_game
introduction
story_opening
enter_village 2 kerkenhuis
village_shown "the Kerkenhuis square" "Jorp kwam aan in Kerkenhuis."
press 3
expect_rows "the bank" "Grote Jorp komt de WHFTZ-bank binnen"
sleep 2
"$TOOLS/jorp_close_window" "$WINDOW" || fail "the window cannot be closed"
for ((tries = 0; tries < 10; tries++)); do
  kill -0 "$GAME_PID" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$GAME_PID" 2>/dev/null && fail "the game still ran a second after its window was closed"
expect_exit_code 0
echo "PASS: closing the window during the bank's queue ends the game at once"
