#!/bin/bash
# The statue's wrong answer in the real window: the thief alarm blinks "game over" on the
# 80-column screen for a little over six seconds; a key pressed during it does not count; the
# last screen stays until a key pressed after it, then the game ends at once with exit code 0.
# Played without an audio device: the game is silent, and its pauses (the bank's queue is timed
# on the way) keep their length on the clock.
#   thief_alarm.sh <grote-jorp> <work directory> <jorp_screenshot_text>
set -uo pipefail
GAME=$1 WORK=$2 READER=$3
source "$(dirname "$0")/x_session.bash"

start_x_session
export SDL_AUDIODRIVER=none
start_game
introduction
story_opening
kerkenhuis_errands
to_the_statue
press 1
expect_rows "the alarm" "geen dieven in dit huis!" 9
press space  # during the alarm: no key for the last screen
sleep 8
kill -0 "$GAME_PID" 2>/dev/null || fail "a key pressed during the alarm ended the game"
expect_screen "the alarm's last screen, kept in view" "geen dieven in dit huis!

                                   game over" 9
press_and_expect_end_within_a_second space
echo "PASS: the thief alarm and the end after it in the real window"
