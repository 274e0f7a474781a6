#!/bin/bash
# The game under a real window manager (openbox): full screen honoured over the whole display,
# F11 to a decorated window whose picture still fits, also when it is resized, back to full
# screen, and the window's close request (what the close button sends) ends the game with exit
# code 0.
#   window_manager.sh <grote-jorp> <work directory> <jorp_screenshot_text>
set -uo pipefail
GAME=$1 WORK=$2 READER=$3
source "$(dirname "$0")/x_session.bash"

require_x_tools
for tool in openbox wmctrl; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP: $tool is not installed"
    exit 77
  fi
done
start_x_session
# Where the font cache was never built (a fresh machine), openbox maps no window at all.
command -v fc-cache >/dev/null && fc-cache
openbox >"$WORK/openbox.log" 2>&1 &
OPENBOX_PID=$!
trap 'kill "$OPENBOX_PID" 2>/dev/null; stop_x_session' EXIT
timeout 10 bash -c 'until wmctrl -m >/dev/null 2>&1; do sleep 0.1; done' ||
  fail "openbox did not start: $(cat "$WORK/openbox.log")"
start_game

question="Dit is het spannende en ontroerende
verhaal van Grote Jorpinus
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

window_size() {
  xdotool getwindowgeometry "$WINDOW" | sed -n 's/.*Geometry: //p'
}

expect_screen "the first screen, full screen" "$question"
[ "$(window_size)" = "${DISPLAY_WIDTH}x${DISPLAY_HEIGHT}" ] ||
  fail "full screen is $(window_size), not the display's ${DISPLAY_WIDTH}x${DISPLAY_HEIGHT}"

press F11
sleep 1
[ "$(window_size)" != "${DISPLAY_WIDTH}x${DISPLAY_HEIGHT}" ] || fail "F11 did not leave full screen"
expect_screen "the first screen in a window of $(window_size)" "$question"

# A window wider than 4:3: black bars beside the picture, which is redrawn at the new size.
xdotool windowsize --sync "$WINDOW" 1000 600
expect_screen "the first screen in a window resized to $(window_size)" "$question"

press F11
sleep 1
[ "$(window_size)" = "${DISPLAY_WIDTH}x${DISPLAY_HEIGHT}" ] || fail "F11 did not return to full screen"
expect_screen "the first screen, full screen again" "$question"

wmctrl -c "$TITLE"
expect_exit_code 0
echo "PASS: full screen, window and close button under a window manager"
