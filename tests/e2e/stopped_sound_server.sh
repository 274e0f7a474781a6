#!/bin/bash
# A sound server that stops answering while a tune plays: the quit still ends the game at once.
# And one that stops answering while the game's audio device is closed (it closes 100 ms after
# the last sound): the server is stopped with SIGSTOP, and the next sound has to open the device
# on a server that accepts the connection and never replies. The game must not wait for it:
# after a bell at the name question the typed letters, the next screens and the quit come at
# once, and so does the end after the window's close; "1" at the main menu shows the story at
# once, and when the server goes on 5 s later the story's timed wait (until the tune's tail fits
# in the queue) keeps its length, and the rest of the tune is heard. Then the server is killed
# and started again at the same address, and the next tune is heard again. What is heard is
# recorded from the server's null sink.
#   stopped_sound_server.sh <grote-jorp> <work directory> <jorp_screenshot_text>
set -uo pipefail
GAME=$1 WORK=$2 READER=$3
source "$(dirname "$0")/x_session.bash"

# A screen or a key's echo must show this soon after its key, and the game end this soon after
# the window's close or the last key (what a person still calls at once).
# (PROMPT_MS, END_MS and HANG_SECONDS, a bound for the first two stops, serve to measure a game
# that fails these.)
PROMPT_MS=${PROMPT_MS:-500}
END_MS=${END_MS:-1000}
STOP_SECONDS=5
HANG_SECONDS=${HANG_SECONDS:-}

start_sound_server
server_pid() { cat "$WORK/pulse/pid"; }
continue_server() {
  [ -n "${CONTINUER_PID:-}" ] && kill "$CONTINUER_PID" 2>/dev/null
  CONTINUER_PID=
  [ -s "$WORK/pulse/pid" ] && kill -CONT "$(server_pid)" 2>/dev/null
}
stop_all() {
  [ "$BASHPID" = "$$" ] || return 0
  [ -n "${RECORDER_PID:-}" ] && kill "$RECORDER_PID" 2>/dev/null
  continue_server
  stop_x_session
  "$PULSE" stop "$WORK/pulse"
}
start_x_session
trap stop_all EXIT
export SDL_AUDIODRIVER=pulseaudio PULSE_SERVER="$SERVER"

now_ns() { date +%s%N; }

# Waits until the game has no audio device open (SDL names a device's thread SDLAudioP<n>).
wait_for_closed_device() {
  local tries
  for ((tries = 0; tries < 200; tries++)); do
    grep -qs '^SDLAudioP' /proc/"$GAME_PID"/task/*/comm || return 0
    sleep 0.05
  done
  fail "the game's audio device did not close after its sound"
}

# Stops the server (SIGSTOP): it keeps accepting connections and answers none. With a number of
# seconds, it goes on again after them.
stop_server() {
  kill -STOP "$(server_pid)"
  if [ -n "${1:-}" ]; then
    (sleep "$1" && kill -CONT "$(server_pid)") &
    CONTINUER_PID=$!
  fi
}

# Milliseconds from the moment given (now_ns) until a screenshot shows the rows, counted to the
# start of the screenshot that shows them, in SHOWN_MS; fails after `limit` seconds.
rows_shown_after() {
  local since=$1 what=$2 rows=$3 limit=${4:-20} taken shown
  local deadline=$((SECONDS + limit))
  while :; do
    taken=$(now_ns)
    if take_screenshot; then
      shown=$(screen_text)
      if screen_includes "$shown" "$rows"; then
        SHOWN_MS=$(((taken - since) / 1000000))
        return 0
      fi
    fi
    [ $SECONDS -ge $deadline ] && fail "$what was not shown within $limit s ($LAST_SHOT); shown:
$shown"
    sleep 0.02
  done
}

# The rows must show within PROMPT_MS of the moment given.
shown_at_once() {
  rows_shown_after "$@"
  [ "$SHOWN_MS" -le "$PROMPT_MS" ] || fail "$2 came $SHOWN_MS ms after its key"
  echo "$2: $SHOWN_MS ms"
}

# Milliseconds from the moment given until the game has ended, in ENDED_MS; it must end within
# END_MS with the exit code given.
ended_at_once() {
  local since=$1 code=$2 what=$3 tries
  for ((tries = 0; tries < 2000; tries++)); do
    kill -0 "$GAME_PID" 2>/dev/null || break
    sleep 0.01
  done
  ENDED_MS=$((($(now_ns) - since) / 1000000))
  [ "$ENDED_MS" -le "$END_MS" ] || fail "the game still ran $ENDED_MS ms after $what"
  expect_exit_code "$code"
  echo "the end after $what: $ENDED_MS ms"
}

# Records 3 s from the server's null sink into the file given: notes must be heard in them.
heard_from_sink() {
  local file=$1 what=$2
  rm -f "$file"
  "$PULSE" record "$WORK/pulse" "$file" &
  RECORDER_PID=$!
  sleep 3
  kill "$RECORDER_PID"
  wait "$RECORDER_PID" 2>/dev/null
  RECORDER_PID=
  "$TOOLS/jorp_tune_analysis" "$file" 48000 --heard >"$file.txt" ||
    fail "$what was not heard: $(cat "$file.txt")"
  echo "$what: $(tail -n 1 "$file.txt")"
}

# From the main menu, the quit: the confirmation at once, and the end at once after the
# farewell's key.
quit_at_once() {
  local pressed
  pressed=$(now_ns)
  press 3
  shown_at_once "$pressed" "the quit confirmation" "wil je echt weg?"
  press j
  expect_rows "the farewell" "thank you for trying this bugfullprogram"
  pressed=$(now_ns)
  press space
  ended_at_once "$pressed" 0 "the farewell's key${1:+ $1}"
}

# A new game, its device closed after the welcome tune, the server stopped, then a bell (Up at
# the name question) and the name typed: the name must show at once.
bell_on_stopped_server() {
  local pressed
  start_game
  expect_rows "the name question" "hoe heet jorp zijn vriendinnetje?"
  wait_for_closed_device
  stop_server "$HANG_SECONDS"
  pressed=$(now_ns)
  press Up
  xdotool type --delay 40 "Anna"
  shown_at_once "$pressed" "the name typed after the bell" "Anna█" # typed in 0.2 s
}

# 0. The server stopped while the welcome tune plays, so that the open device's thread hangs in
#    its output: the screens up to the quit, and the quit, come at once all the same.
start_game
expect_rows "the name question" "hoe heet jorp zijn vriendinnetje?"
grep -qs '^SDLAudioP' /proc/"$GAME_PID"/task/*/comm || fail "no audio device during the welcome tune"
stop_server
introduction
quit_at_once "during the welcome tune"
TUNE_QUIT_MS=$ENDED_MS
continue_server

# 1. A bell at the name question on the stopped server, the name typed, the screens up to the
#    main menu, then the quit.
bell_on_stopped_server
pressed=$(now_ns)
press Return
shown_at_once "$pressed" "the echo of the name" "eeh... dah wis ik niet."
press 5
expect_rows "the age's answer" "Zo, dus jij bent 5 hm, je lijkt"
pressed=$(now_ns)
press space space
shown_at_once "$pressed" "the main menu" "welkom in het kopmenu"
quit_at_once
QUIT_MS=$ENDED_MS
continue_server

# 2. The same bell, then the window closed.
bell_on_stopped_server
closed=$(now_ns)
"$TOOLS/jorp_close_window" "$WINDOW" || fail "the window cannot be closed"
ended_at_once "$closed" 0 "the window's close"
CLOSE_MS=$ENDED_MS
continue_server

# 3. "1" at the main menu with the server stopped for STOP_SECONDS: the story at once, and the
#    redo gag once the story tune's tail fits in the queue, as long after the key as ever.
start_game
introduction
wait_for_closed_device
stop_server "$STOP_SECONDS"
pressed=$(now_ns)
press 1
shown_at_once "$pressed" "the story opening" "Op een dag werd Jorp geboren,"
STORY_MS=$SHOWN_MS
rows_shown_after "$pressed" "the redo gag" "?" 40
GAG_MS=$SHOWN_MS
# About 12.3 s: the tune's first 41 - 19 notes have to leave the queue.
[ "$GAG_MS" -ge 11800 ] && [ "$GAG_MS" -le 13300 ] ||
  fail "the redo gag came $GAG_MS ms after the key (about 12.3 s expected)"
echo "the redo gag after a ${STOP_SECONDS} s stop: $GAG_MS ms after the key"
continue_server
# The server answers again: the rest of the tune (another 10 s) is heard.
heard_from_sink "$WORK/rest-of-story-tune.raw" "the rest of the story tune after the stop"
press a b c d e
expect_rows "the end of the gag" "haat je dat ook al zo?"
press space
crossroads_shown
press Escape
expect_rows "the main menu" "welkom in het kopmenu"

# 4. The server killed and started again at the same address while the device is closed: the
#    next tune (the story's, after "1") is heard from the new server.
sleep 8 # the story tune has played out
wait_for_closed_device
"$PULSE" stop "$WORK/pulse"
[ "$("$PULSE" start "$WORK/pulse")" = "$SERVER" ] || fail "the server did not start again at $SERVER"
press 1
expect_rows "the story opening" "Op een dag werd Jorp geboren,"
heard_from_sink "$WORK/story-tune.raw" "the story tune on the restarted server"
kill -TERM "$GAME_PID"
expect_exit_code 143
echo "PASS: on a stopped sound server the screens come within $PROMPT_MS ms, the quit ends after" \
  "$QUIT_MS ms ($TUNE_QUIT_MS ms when it stopped during a tune) and the window's close after" \
  "$CLOSE_MS ms; the story came after $STORY_MS ms and its gag after $GAG_MS ms; a restarted" \
  "server is heard again"
