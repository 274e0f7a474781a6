#!/bin/bash
# The window made huge from outside (no window manager here to stop it): the sharp copy of the
# picture stays a few whole factors large, so resident memory at 8192 × 8192 is within the
# window's own frame buffers (at most 2 × width × height × 4 bytes: OpenGL's front and back
# buffers; the software path's one surface is half that) plus 64 MB of the figure at 1280 × 960; the window is kept within twice the display's size, so 16384 and 32767 are made
# 8192 (the GL driver itself crashed at 32767²); after a shrink the memory is given back; and the
# game answers its keys throughout.
#   huge_window.sh <grote-jorp> <work directory> <jorp_screenshot_text>
set -uo pipefail
GAME=$1 WORK=$2 READER=$3
source "$(dirname "$0")/x_session.bash"
# A display of 4096 × 4096, so that a window of 8192 × 8192 is one the game allows.
DISPLAY_WIDTH=4096
DISPLAY_HEIGHT=4096
LARGEST=8192

resident_mb() {
  awk '/^VmRSS:/ { print int($2 / 1024) }' /proc/"$GAME_PID"/status
}

window_size() {
  xdotool getwindowgeometry "$WINDOW" | awk '/Geometry:/ { print $2 }'
}

# Asks for the size, waits until the game has drawn at it (or at the largest it allows) and
# answers in RESIDENT_MB and SIZE.
resize_to() {
  xdotool windowsize "$WINDOW" "$1" "$2"
  sleep 2
  kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended at a window of $1 x $2: $(cat "$WORK/game.err")"
  RESIDENT_MB=$(resident_mb)
  SIZE=$(window_size)
  echo "asked for $1 x $2: the window is $SIZE, resident memory $RESIDENT_MB MB"
}

start_x_session
start_game
expect_rows "the name question" "hoe heet jorp zijn vriendinnetje?"
press F11
sleep 1
resize_to 1280 960
base_mb=$RESIDENT_MB
expect_rows "the name question in a window of 1280 x 960" "hoe heet jorp zijn vriendinnetje?"

resize_to 8192 8192
[ "$SIZE" = "8192x8192" ] || fail "the window is $SIZE, not 8192x8192"
frame_buffers_mb=$((2 * 8192 * 8192 * 4 / 1048576))
[ "$RESIDENT_MB" -le $((base_mb + frame_buffers_mb + 64)) ] ||
  fail "resident memory $RESIDENT_MB MB at 8192 x 8192: more than $base_mb + $frame_buffers_mb + 64 MB"
at_largest_mb=$RESIDENT_MB

for size in 16384 32767; do
  resize_to "$size" "$size"
  [ "$SIZE" = "${LARGEST}x${LARGEST}" ] || fail "a window asked to be $size wide is $SIZE"
  [ "$RESIDENT_MB" -le $((base_mb + frame_buffers_mb + 64)) ] ||
    fail "resident memory $RESIDENT_MB MB at a window asked to be $size"
done

resize_to 800 600
[ "$RESIDENT_MB" -le $((base_mb + 64)) ] ||
  fail "resident memory $RESIDENT_MB MB after shrinking to 800 x 600 (it was $base_mb MB at 1280 x 960)"
xdotool type --delay 80 "Anna"
expect_rows "the typed name in a window of 800 x 600" "Anna█"
echo "PASS: resident memory $base_mb MB at 1280 x 960, $at_largest_mb MB at 8192 x 8192 (16384 and 32767 made 8192), $RESIDENT_MB MB after shrinking to 800 x 600"
