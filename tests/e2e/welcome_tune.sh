#!/bin/bash
# The welcome tune as it is really heard: the real game starts in a virtual X display with SDL's
# disk audio driver, which writes every sample the game plays to a file; after the tune the
# window is closed as a window manager's close button would (the game must end with exit code 0),
# and jorp_tune_analysis checks the ten notes' pitches and lengths in the file. While the tune
# plays, the file's growth is timed, so the analysis knows how fast the driver really took samples.
#   welcome_tune.sh <grote-jorp> <work directory> <jorp_screenshot_text>
set -uo pipefail
GAME=$1
WORK=$2
TOOLS=$(dirname "$3")  # the analysis and the close tool are built beside the screenshot reader
TITLE="De avonturen van Grote Jorp"
# The game asks for mono 32-bit floats at 48,000 samples a second, and the disk driver opens
# exactly what is asked.
RATE=48000
AUDIO="$WORK/audio.raw"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

if ! command -v Xvfb >/dev/null; then
  echo "SKIP: Xvfb is not installed"
  exit 77
fi
command -v xdotool >/dev/null || fail "xdotool is not installed"

cleanup() {
  [ -n "${GAME_PID:-}" ] && kill "$GAME_PID" 2>/dev/null
  [ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2>/dev/null
  wait 2>/dev/null
}
trap cleanup EXIT

mkdir -p "$WORK"
rm -f "$AUDIO" "$WORK/display-number"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$WORK/display-number" \
  2>"$WORK/xvfb.log" &
XVFB_PID=$!
for ((tries = 0; tries < 100; tries++)); do
  [ -s "$WORK/display-number" ] && break
  sleep 0.1
done
[ -s "$WORK/display-number" ] || fail "Xvfb did not start: $(cat "$WORK/xvfb.log")"
DISPLAY=":$(head -n 1 "$WORK/display-number")"
export DISPLAY
unset WAYLAND_DISPLAY

SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$AUDIO" "$GAME" >"$WORK/game.out" 2>"$WORK/game.err" &
GAME_PID=$!
WINDOW=$(timeout 20 xdotool search --sync --name "^${TITLE}\$" | head -n 1)
[ -n "$WINDOW" ] || fail "no game window appeared; stderr: $(cat "$WORK/game.err")"

# The tune starts as soon as the audio device is open and lasts about 4.6 s; the driver's pace is
# timed over 4 s of it, and the window stays open a little after its end.
size_and_time() {
  echo "$(stat -c %s "$AUDIO" 2>/dev/null || echo 0) $(date +%s%N)"
}
for ((tries = 0; tries < 100; tries++)); do
  [ -s "$AUDIO" ] && break
  sleep 0.05
done
[ -s "$AUDIO" ] || fail "the game opened no audio device; stderr: $(cat "$WORK/game.err")"
sleep 0.2
read -r size1 time1 <<<"$(size_and_time)"
sleep 4
read -r size2 time2 <<<"$(size_and_time)"
sleep 1.5
# Samples a second: four bytes a sample.
taken=$(awk -v bytes="$((size2 - size1))" -v ns="$((time2 - time1))" \
  'BEGIN { printf "%.0f", bytes / 4 / (ns / 1e9) }')

"$TOOLS/jorp_close_window" "$WINDOW" || fail "the window cannot be closed"
for ((tries = 0; tries < 100; tries++)); do
  kill -0 "$GAME_PID" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$GAME_PID" 2>/dev/null && fail "the game did not end within 10 s of closing its window"
code=0
wait "$GAME_PID" || code=$?
GAME_PID=
[ "$code" -eq 0 ] ||
  fail "closing the window ended the game with exit code $code; stderr: $(cat "$WORK/game.err")"

"$TOOLS/jorp_tune_analysis" "$AUDIO" "$RATE" "--taken=$taken" ||
  fail "the welcome tune is not right (the samples are in $AUDIO)"
echo "PASS: the welcome tune sounds as written, and closing the window ends the game"
