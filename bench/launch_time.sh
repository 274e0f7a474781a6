#!/bin/bash
# Time from launch to the first readable frame: the real game (its dedication's first line)
# against bench/minimal_window (a minimal SDL program showing that line full-screen), started
# alternately in a virtual X display, with SDL's dummy audio device for the game. Goal: the
# game's median within 1.1 times the minimal program's.
#   bash bench/launch_time.sh <build directory with grote-jorp and bench/> [launches each, default 9]
set -uo pipefail
BUILD=$(realpath "$1")
LAUNCHES=${2:-9}
WORK=$(mktemp -d)
GAME=$BUILD/grote-jorp
READER=/bin/true
source "$(dirname "$0")/../tests/e2e/x_session.bash"

require_x_tools
start_x_session
"$BUILD/bench/launch_time" "$LAUNCHES" "Dit is het spannende en ontroerende" \
  "$GAME" "$BUILD/bench/minimal_window"
status=$?
rm -rf "$WORK"
exit $status
