#!/bin/bash
# Without any display the game says so in one line on stderr and exits with 1: no window, no
# hanging, no invisible off-screen run.
#   no_display.sh <grote-jorp> <work directory> [<jorp_screenshot_text>]
set -uo pipefail
GAME=$1
WORK=$2
mkdir -p "$WORK"

code=0
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 20 "$GAME" \
  >"$WORK/stdout" 2>"$WORK/stderr" </dev/null || code=$?
if [ "$code" -ne 1 ]; then
  echo "FAIL: exit code $code, expected 1; stderr: $(cat "$WORK/stderr")" >&2
  exit 1
fi
lines=$(wc -l <"$WORK/stderr")
if [ "$lines" -ne 1 ] || ! grep -q "display" "$WORK/stderr"; then
  echo "FAIL: stderr should be one line about the display, it was:" >&2
  cat "$WORK/stderr" >&2
  exit 1
fi
if [ -s "$WORK/stdout" ]; then
  echo "FAIL: nothing should go to stdout, it was: $(cat "$WORK/stdout")" >&2
  exit 1
fi
echo "PASS: without a display: $(cat "$WORK/stderr")"
