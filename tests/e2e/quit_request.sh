#!/bin/bash
# The system asks the game to quit (as the window's close button does) while it waits for the
# name and then while it waits at the main menu (this time without an audio device, so the
# music runs on the clock): the game ends at once with exit code 0.
# (The close button itself needs a window manager; jorp_close_window sends the window the same
# request. A termination signal is not a quit request: exit_codes.sh.)
#   quit_request.sh <grote-jorp> <work directory> <jorp_screenshot_text>
set -uo pipefail
GAME=$1 WORK=$2 READER=$3
source "$(dirname "$0")/x_session.bash"

start_x_session

start_game
expect_screen "the name question" "*
*
*
*
*
*
*
*
*
*

hoe heet jorp zijn vriendinnetje?
typ in als je durft.
█"
"$TOOLS/jorp_close_window" "$WINDOW" || fail "the window cannot be closed"
expect_exit_code 0

SDL_AUDIODRIVER=none start_game
press Return 1 space space
expect_screen "the main menu" "$("$TOOLS/jorp_story_screen" main-menu)"
"$TOOLS/jorp_close_window" "$WINDOW" || fail "the window cannot be closed"
expect_exit_code 0
echo "PASS: a quit request ends the game with exit code 0"
