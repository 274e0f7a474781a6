# Shared by the end-to-end scripts (sourced, not a test of its own): a private virtual X display,
# the real game in it, its screenshots read back as text, keys typed with real X key events.
#
# Every script opens the same way, naming its arguments and then sourcing this (which brings the
# story's steps, tests/e2e/story_steps.bash, with it):
#   set -uo pipefail
#   GAME=$1 WORK=$2 READER=$3
#   source "$(dirname "$0")/x_session.bash"
#   start_x_session [--disk-audio]
# GAME is the executable, WORK a directory for screenshots and logs, READER the screenshot-to-text
# tool; the other test tools (TOOLS) are built beside the reader.

TOOLS=$(dirname "${READER:-.}")
source "$(dirname "${BASH_SOURCE[0]}")/story_steps.bash"

DISPLAY_WIDTH=1280
DISPLAY_HEIGHT=1024
TITLE="De avonturen van Grote Jorp"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Skips the test (77) when the X tools are genuinely not installed.
require_x_tools() {
  local tool
  for tool in Xvfb xdotool; do
    if ! command -v "$tool" >/dev/null; then
      echo "SKIP: $tool is not installed"
      exit 77
    fi
  done
  for tool in xwd convert; do
    command -v "$tool" >/dev/null || fail "$tool is not installed (packages x11-apps, imagemagick)"
  done
}

stop_x_session() {
  # Only the script itself: a subshell (the watchdog of wait_for_game_end, killed a moment after
  # it started) can inherit the EXIT trap and would take the display away from the script.
  [ "$BASHPID" = "$$" ] || return 0
  [ -n "${GAME_PID:-}" ] && kill "$GAME_PID" 2>/dev/null
  [ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2>/dev/null
  wait 2>/dev/null
}

# A PulseAudio server of the test's own (tests/support/pulse_server.sh) in $WORK/pulse, started
# before the X session; SERVER is its address for PULSE_SERVER. Skips the test (77) when
# pulseaudio is not installed.
PULSE="$(dirname "${BASH_SOURCE[0]}")/../support/pulse_server.sh"
start_sound_server() {
  require_x_tools
  mkdir -p "$WORK"
  local status
  SERVER=$("$PULSE" start "$WORK/pulse")
  status=$?
  [ "$status" -eq 77 ] && exit 77
  [ "$status" -eq 0 ] || fail "no sound server"
}

# Starts Xvfb on a display number it picks itself (free, even with other tests running), once the
# X tools are found. The game's sound goes to SDL's dummy device, or with --disk-audio into AUDIO
# ($WORK/audio.raw, started anew) through SDL's disk driver.
start_x_session() {
  require_x_tools
  mkdir -p "$WORK"
  rm -f "$WORK"/*.png
  local number_file="$WORK/display-number"
  rm -f "$number_file"
  Xvfb -displayfd 3 -screen 0 "${DISPLAY_WIDTH}x${DISPLAY_HEIGHT}x24" -nolisten tcp -br \
    3>"$number_file" 2>"$WORK/xvfb.log" &
  XVFB_PID=$!
  trap stop_x_session EXIT
  local tries=0
  until [ -s "$number_file" ]; do
    tries=$((tries + 1))
    [ $tries -gt 100 ] && fail "Xvfb did not start: $(cat "$WORK/xvfb.log")"
    sleep 0.1
  done
  DISPLAY=":$(head -n 1 "$number_file")"
  export DISPLAY
  unset WAYLAND_DISPLAY
  # xdotool types accented letters only in a UTF-8 locale; CI may start with none at all.
  export LC_ALL=C.UTF-8
  # A letter missing from the keymap makes xdotool map it on a spare key for a moment and map it
  # back at once, and a busy game may look the key up after that and lose it. The letters the
  # tests type get keys of their own before the game starts.
  local spare
  spare=$(xmodmap -pke | awk 'NF == 3 && $1 == "keycode" { spare = $2 } END { print spare }')
  [ -n "$spare" ] && xmodmap -e "keycode $spare = eacute Eacute"
  # The audio path runs (SDL's dummy device pulls samples in real time), yet nothing sounds.
  export SDL_AUDIODRIVER=dummy
  if [ "${1:-}" = --disk-audio ]; then
    AUDIO="$WORK/audio.raw"
    rm -f "$AUDIO"
    export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$AUDIO"
  fi
}

# Starts the game and waits for its window; GAME_PID and WINDOW are set.
start_game() {
  "$GAME" >"$WORK/game.out" 2>"$WORK/game.err" &
  GAME_PID=$!
  # Only a viewable window can take the focus and be captured: a window manager maps it a
  # moment after it exists.
  WINDOW=$(timeout 20 xdotool search --sync --onlyvisible --name "^${TITLE}\$" | head -n 1)
  [ -n "$WINDOW" ] || fail "no game window appeared; stderr: $(cat "$WORK/game.err")"
  xdotool windowfocus --sync "$WINDOW"
}

SHOT=0
# Takes a screenshot of the game's window into a new file, named in LAST_SHOT; false when the
# window could not be captured (for a moment while a window manager remaps it).
take_screenshot() {
  SHOT=$((SHOT + 1))
  LAST_SHOT=$(printf '%s/screen-%03d.png' "$WORK" "$SHOT")
  xwd -silent -id "$WINDOW" 2>>"$WORK/screenshot.log" | convert xwd:- "png:$LAST_SHOT" 2>>"$WORK/screenshot.log"
}

# The rows of the last screenshot as text (mode 7 or 13: 40 columns).
screen_text() {
  "$READER" "$LAST_SHOT" "${1:-7}"
}

# True if the screen text (first argument) shows exactly the rows in the second argument, one a
# line, and nothing below them; a row "*" stands for any non-empty row.
screen_matches() {
  local shown=$1 expected=$2
  local -a shown_rows expected_rows
  mapfile -t shown_rows <<<"$shown"
  mapfile -t expected_rows <<<"$expected"
  local row
  for ((row = 0; row < ${#shown_rows[@]}; row++)); do
    local want="${expected_rows[row]-}"
    if [ "$want" = "*" ]; then
      [ -n "${shown_rows[row]}" ] || return 1
    elif [ "${shown_rows[row]}" != "$want" ]; then
      return 1
    fi
  done
  [ ${#expected_rows[@]} -le ${#shown_rows[@]} ]
}

# True if every line of the second argument is one of the rows of the screen text (the first).
screen_includes() {
  local shown=$1 expected=$2 line
  while IFS= read -r line; do
    grep -Fxq -- "$line" <<<"$shown" || return 1
  done <<<"$expected"
}

# Waits (up to EXPECT_SECONDS, 15 by default) until the window shows the expected rows; fails
# showing the last screen. EXPECT_MATCH=screen_includes looks for the rows anywhere on it.
expect_screen() {
  local what=$1 expected=$2 mode=${3:-7}
  local shown deadline=$((SECONDS + ${EXPECT_SECONDS:-15}))
  while :; do
    if take_screenshot; then
      shown=$(screen_text "$mode")
      "${EXPECT_MATCH:-screen_matches}" "$shown" "$expected" && return 0
    else
      shown="(no screenshot of the window: $(tail -n 1 "$WORK/screenshot.log"))"
    fi
    [ $SECONDS -ge $deadline ] && break
    sleep 0.2
  done
  fail "$what was not shown (last screenshot $LAST_SHOT); shown:
$shown
expected:
$expected"
}

# Checks that the screen stays as it is for a moment (a key that must change nothing).
expect_screen_stays() {
  local what=$1 expected=$2 mode=${3:-7}
  sleep 1
  take_screenshot || fail "no screenshot of the window: $(tail -n 1 "$WORK/screenshot.log")"
  screen_matches "$(screen_text "$mode")" "$expected" || fail "$what changed the screen ($LAST_SHOT)"
}

# Real key presses, in order (xdotool key names).
press() {
  xdotool key --delay 80 "$@"
}

# Waits (up to 10 s) for the game to end; its exit code is then in GAME_EXIT_CODE.
wait_for_game_end() {
  (sleep 10 && kill -KILL "$GAME_PID" 2>/dev/null) &
  local watchdog=$!
  GAME_EXIT_CODE=0
  wait "$GAME_PID" || GAME_EXIT_CODE=$?
  kill "$watchdog" 2>/dev/null
  GAME_PID=
  [ "$GAME_EXIT_CODE" -ne 137 ] || fail "the game did not end within 10 s"
}

# Waits until the screen shows these rows anywhere (a scene whose other rows are free text).
expect_rows() {
  EXPECT_MATCH=screen_includes expect_screen "$@"
}

# Waits (looking every 50 ms) up to the seconds given for the process to end; false if it still
# runs then.
ends_within() {
  local pid=$1 seconds=$2 tries
  for ((tries = 0; tries < seconds * 20; tries++)); do
    kill -0 "$pid" 2>/dev/null || return 0
    sleep 0.05
  done
  ! kill -0 "$pid" 2>/dev/null
}

# Presses the key that ends the last screen; the game must end within a second, with code 0.
press_and_expect_end_within_a_second() {
  press "$1"
  ends_within "$GAME_PID" 1 || fail "the game still ran a second after the last key"
  expect_exit_code 0
}

expect_exit_code() {
  wait_for_game_end
  [ "$GAME_EXIT_CODE" -eq "$1" ] ||
    fail "exit code $GAME_EXIT_CODE, expected $1; stderr: $(cat "$WORK/game.err")"
}

# Starts a server that accepts connections and never answers (jorp_silent_display, beside the
# screenshot reader), like a display or a sound server that hangs; sets SILENT_PID, and
# SILENT_DISPLAY to its display name ("127.0.0.1:n", port 6000 + n).
start_silent_server() {
  local address="$WORK/silent-server" tries
  mkdir -p "$WORK"
  rm -f "$address"
  "$(dirname "$READER")/jorp_silent_display" >"$address" &
  SILENT_PID=$!
  for ((tries = 0; tries < 50; tries++)); do
    [ -s "$address" ] && break
    sleep 0.1
  done
  SILENT_DISPLAY=$(head -n 1 "$address")
  [ -n "$SILENT_DISPLAY" ] || fail "the silent server did not start"
}
