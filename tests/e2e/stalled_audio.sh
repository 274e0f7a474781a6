#!/bin/bash
# A sound output that blocks, like a sound server that hangs: SDL's disk audio driver writes into
# a pipe whose reader is stopped (SIGSTOP), so the audio device's thread hangs in its write and
# the device can no longer be closed. The quit ("3", "j", then a key for the farewell) still ends
# the game within a second with exit code 0, and so does SIGTERM, with 143: the stuck device is
# left behind instead of waited for. The same with a sound server that accepts the connection and
# never answers, so that the device's first opening never ends.
#   stalled_audio.sh <grote-jorp> <work directory> <jorp_screenshot_text>
set -uo pipefail
GAME=$1 WORK=$2 READER=$3
source "$(dirname "$0")/x_session.bash"

# Starts the game writing its sound into a pipe, and stops the pipe's reader while the welcome
# tune plays; waits until the game's audio thread hangs in its write.
start_game_with_stalled_audio() {
  rm -f "$WORK/audio.pipe"
  mkfifo "$WORK/audio.pipe"
  cat "$WORK/audio.pipe" >/dev/null &
  PIPE_READER=$!
  SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$WORK/audio.pipe" start_game
  expect_rows "the name question" "hoe heet jorp zijn vriendinnetje?"
  kill -STOP "$PIPE_READER"
  local tries task
  for ((tries = 0; tries < 50; tries++)); do
    for task in /proc/"$GAME_PID"/task/*; do
      case $(cat "$task/wchan" 2>/dev/null) in
        *pipe_write) return 0 ;;
      esac
    done
    sleep 0.1
  done
  fail "the game's audio thread did not hang in its write"
}

release_pipe_reader() {
  [ -n "${PIPE_READER:-}" ] || return 0
  kill -CONT "$PIPE_READER" 2>/dev/null
  kill "$PIPE_READER" 2>/dev/null
  wait "$PIPE_READER" 2>/dev/null
  PIPE_READER=
}

# Milliseconds until the game has ended (at most 2 s), after the moment given (date +%s%N).
milliseconds_to_end() {
  local since=$1
  ends_within "$GAME_PID" 2
  echo $((($(date +%s%N) - since) / 1000000))
}

# From the name question to the farewell, then its key: the game must end within a second with
# exit code 0. Prints the milliseconds it took.
quit_in_time() {
  introduction
  press 3
  expect_rows "the quit confirmation" "wil je echt weg?"
  press j
  expect_rows "the farewell" "thank you for trying this bugfullprogram"
  local pressed ms
  pressed=$(date +%s%N)
  press space
  ms=$(milliseconds_to_end "$pressed")
  kill -0 "$GAME_PID" 2>/dev/null && fail "the game still ran $ms ms after the farewell's key"
  expect_exit_code 0
  QUIT_MS=$ms
}

# SIGTERM at once: the game must end within a second with exit code 143.
terminate_in_time() {
  local sent ms
  sent=$(date +%s%N)
  kill -TERM "$GAME_PID"
  ms=$(milliseconds_to_end "$sent")
  kill -0 "$GAME_PID" 2>/dev/null && fail "the game still ran $ms ms after SIGTERM"
  expect_exit_code 143
  TERM_MS=$ms
}

start_x_session
# Only the script itself cleans up, not a subshell that inherited the trap.
trap '[ "$BASHPID" = "$$" ] && { release_pipe_reader; stop_x_session; }' EXIT

start_game_with_stalled_audio
quit_in_time
release_pipe_reader
start_game_with_stalled_audio
terminate_in_time
release_pipe_reader
echo "with the sound output stalled, the quit ends after $QUIT_MS ms and SIGTERM after $TERM_MS ms"

# A sound server that never answers: SDL's PulseAudio driver waits for ever in its connection.
start_silent_server
trap '[ "$BASHPID" = "$$" ] && { kill "$SILENT_PID" 2>/dev/null; stop_x_session; }' EXIT
silent_server="tcp:127.0.0.1:$((6000 + ${SILENT_DISPLAY##*:}))"

SDL_AUDIODRIVER=pulseaudio PULSE_SERVER=$silent_server start_game
quit_in_time
SDL_AUDIODRIVER=pulseaudio PULSE_SERVER=$silent_server start_game
expect_rows "the name question" "hoe heet jorp zijn vriendinnetje?"
terminate_in_time
echo "PASS: with a sound server that never answers, the quit ends after $QUIT_MS ms and SIGTERM after $TERM_MS ms"
