#!/bin/bash
# The whole story in the real window up to the finale's question, answered with "2": the
# "Game over" screen on the 80-column screen stays until a key, then the game ends at once with
# exit code 0.
#   story_game_over.sh <grote-jorp> <work directory> <jorp_screenshot_text>
set -uo pipefail
GAME=$1 WORK=$2 READER=$3
source "$(dirname "$0")/x_session.bash"

start_x_session
start_game
introduction
story_opening
kerkenhuis_errands
play_route kerkenhuis-back-to-the-square
kerkenhuis_finish
huisenkerk
laatookmaar
finale_question
press 2
expect_screen "game over, kept in view" "                    Game over

He, verdorie, was je net zo ver, kast je de help-spell niet!
Nou ja, gewoon overnieuw beginnen waar je laatste savegame was.
SAVEGAME? welke SAVEGAME?" 12
press_and_expect_end_within_a_second space
echo "PASS: the whole story to game over in the real window"
