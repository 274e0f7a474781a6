#!/bin/bash
# Time from launch to the first readable frame: the real game (its dedication's first line)
# against bench/minimal_window (a minimal SDL program showing that line full-screen), started
# alternately in a virtual X display. The audio driver is SDL's dummy device unless named:
# "default" leaves the choice to SDL (the machine's sound server, or each driver in turn when
# there is none), "none" names no driver SDL has (so there is no audio at all). Goal: the game's
# median within 1.1 times the minimal program's, whatever the audio.
#   bash bench/launch_time.sh <build directory with grote-jorp and bench/> [launches each, default 9]
#     [audio driver: dummy (the default), default, none, pulseaudio, ...]
# With JORP_WRITE_DOCS=1 the medians also become the block launch-time-<audio driver> of
# docs/measurements.md.
set -uo pipefail
BUILD=$(realpath "$1")
LAUNCHES=${2:-9}
WORK=$(mktemp -d)
GAME=$BUILD/grote-jorp
READER=/bin/true
source "$(dirname "$0")/../tests/e2e/x_session.bash"
source "$(dirname "$0")/figures.bash"

AUDIO_DRIVER=${3:-dummy}
require_x_tools
start_x_session
case "$AUDIO_DRIVER" in
  dummy) ;;
  default) unset SDL_AUDIODRIVER ;;
  *) export SDL_AUDIODRIVER=$AUDIO_DRIVER ;;
esac
"$BUILD/bench/launch_time" "$LAUNCHES" "Dit is het spannende en ontroerende" \
  "$GAME" "$BUILD/bench/minimal_window" | tee "$WORK/launches.txt"
status=${PIPESTATUS[0]}
if [ "$status" -eq 0 ]; then
  # "<program> median <ms> ms over <n> launches, <ratio> times <yardstick>"
  awk -v audio="$AUDIO_DRIVER" '$2 == "median" {
        if (!rows++) printf "| Program | Audio driver | Median, launch to the dedication | Launches | Times the minimal program |\n|---|---|---|---|---|\n"
        n = split($1, parts, "/"); printf "| `%s` | %s | %s ms | %s | %s |\n", parts[n], audio, $3, $6, $8 }' \
    "$WORK/launches.txt" | write_figures "launch-time-$AUDIO_DRIVER"
fi
rm -rf "$WORK"
exit $status
