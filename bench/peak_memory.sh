#!/bin/bash
# The peak memory (resident set, VmHWM) of a run of the real game in a virtual X display, with
# SDL's dummy audio device: the game is started, the given keys are pressed (xdotool key names,
# one a second apart; a name of the form sleep:N waits N seconds instead), and the peak is read
# just before the game is asked to quit. With no keys it measures the start-up and the name
# question; a whole playthrough passes the keys of one.
#   bash bench/peak_memory.sh <grote-jorp> [key...]
# With JORP_WRITE_DOCS=1 the figures also become the block peak-memory of docs/measurements.md.
set -uo pipefail
GAME=$(realpath "$1")
shift
WORK=$(mktemp -d)
READER=/bin/true
source "$(dirname "$0")/../tests/e2e/x_session.bash"
source "$(dirname "$0")/figures.bash"

require_x_tools
start_x_session
start_game
sleep 1
for key in "$@"; do
  case $key in
    sleep:*) sleep "${key#sleep:}" ;;
    *)
      xdotool key "$key"
      sleep 1
      ;;
  esac
done
kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended before the measurement (keys: $*)"
peak=$(awk '/^VmHWM:/ { print $2 }' "/proc/$GAME_PID/status")
now=$(awk '/^VmRSS:/ { print $2 }' "/proc/$GAME_PID/status")
kill -TERM "$GAME_PID"
wait_for_game_end
awk -v peak="$peak" -v now="$now" -v keys=$# \
  'BEGIN { printf "peak resident memory %.1f MiB (now %.1f MiB) after %d keys\n", peak / 1024, now / 1024, keys }'
awk -v peak="$peak" -v now="$now" -v keys="$*" -v renderer="${SDL_RENDER_DRIVER:-the default}" \
  'BEGIN { printf "| Keys | Renderer | Peak resident memory | Resident at the end |\n|---|---|---|---|\n"
           printf "| `%s` | %s | %.1f MiB | %.1f MiB |\n", keys == "" ? "(none)" : keys, renderer, peak / 1024, now / 1024 }' |
  write_figures peak-memory
rm -rf "$WORK"
