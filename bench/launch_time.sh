#!/bin/bash
# Time from launch to the first readable frame: the real game (its dedication's first line)
# against bench/minimal_window (a minimal SDL program showing that line full-screen), started
# alternately in a virtual X display. The audio driver is SDL's dummy device unless named:
# "default" leaves the choice to SDL (the machine's sound server, or each driver in turn when
# there is none), "none" names no driver SDL has (so there is no audio at all). Goal: the game's
# median within 1.1 times the minimal program's, whatever the audio.
#   bash bench/launch_time.sh <build directory with grote-jorp and bench/> [launches each, default 9]
#     [audio driver: dummy (the default), default, none, pulseaudio, ...]
set -uo pipefail
BUILD=$(realpath "$1")
LAUNCHES=${2:-9}
WORK=$(mktemp -d)
GAME=$BUILD/grote-jorp
READER=/bin/true
source "$(dirname "$0")/../tests/e2e/x_session.bash"

AUDIO_DRIVER=${3:-dummy}
require_x_tools
start_x_session
case "$AUDIO_DRIVER" in
  dummy) ;;
  default) unset SDL_AUDIODRIVER ;;
  *) export SDL_AUDIODRIVER=$AUDIO_DRIVER ;;
esac
"$BUILD/bench/launch_time" "$LAUNCHES" "Dit is het spannende en ontroerende" \
  "$GAME" "$BUILD/bench/minimal_window"
status=$?
rm -rf "$WORK"
exit $status
