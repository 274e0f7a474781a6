#!/bin/bash
# A PulseAudio sound server of the tests' own: one null sink (mono, 48,000 samples a second) as
# the default output, in the server's default manner of suspending idle outputs, with a private
# runtime folder, so that what the game plays through it can be recorded from the sink's monitor
# as it would reach a loudspeaker. Nothing of the machine's own sound set-up is used or touched.
#   pulse_server.sh start <folder>          starts it; prints the address for PULSE_SERVER
#   pulse_server.sh record <folder> <file>  records the sink's monitor (32-bit floats) until ended
#   pulse_server.sh stop <folder>           stops it
# Exit code 77 from start when pulseaudio or parec is not installed. JORP_PULSE_LOG=debug makes the
# server log every underrun of a client into <folder>/server.log.
set -uo pipefail

RATE=48000
SINK=jorp_null

fail() {
  echo "pulse_server.sh: $*" >&2
  exit 1
}

# Every client of the server, pactl and parec included, finds it through these.
environment() {
  export PULSE_SERVER="unix:$1/runtime/native"
  export PULSE_RUNTIME_PATH="$1/runtime"
  export XDG_RUNTIME_DIR="$1/runtime"
  export HOME="$1/home"
  unset PULSE_COOKIE
}

start() {
  local folder
  folder=$(realpath -m "$1")
  for tool in pulseaudio parec pactl; do
    command -v "$tool" >/dev/null || {
      echo "SKIP: $tool is not installed" >&2
      exit 77
    }
  done
  stop "$folder" 2>/dev/null
  rm -rf "$folder/runtime" "$folder/home"
  mkdir -p "$folder/runtime" "$folder/home" || fail "cannot make $folder"
  chmod 700 "$folder/runtime"
  cat >"$folder/server.pa" <<EOF
load-module module-null-sink sink_name=$SINK rate=$RATE channels=1 format=float32le
load-module module-native-protocol-unix auth-anonymous=1 socket=$folder/runtime/native
set-default-sink $SINK
load-module module-suspend-on-idle
EOF
  environment "$folder"
  # As root (CI) the server warns that it is meant for a user, and runs all the same; -n leaves
  # out the machine's own configuration, so no real device and no D-Bus is looked for.
  setsid pulseaudio -n -F "$folder/server.pa" --daemonize=no --exit-idle-time=-1 \
    --disallow-exit --use-pid-file=no --log-target=stderr --log-level=${JORP_PULSE_LOG:-warning} \
    </dev/null >"$folder/server.log" 2>&1 &
  echo $! >"$folder/pid"
  for ((tries = 0; tries < 100; tries++)); do
    pactl info >/dev/null 2>&1 && {
      echo "$PULSE_SERVER"
      return 0
    }
    kill -0 "$(cat "$folder/pid")" 2>/dev/null || break
    sleep 0.1
  done
  fail "the server did not start: $(cat "$folder/server.log")"
}

record() {
  local folder
  folder=$(realpath -m "$1")
  environment "$folder"
  exec parec --device="$SINK.monitor" --format=float32le --rate=$RATE --channels=1 --raw \
    --latency-msec=20 "$2"
}

stop() {
  local folder pid
  folder=$(realpath -m "$1")
  [ -s "$folder/pid" ] || return 0
  pid=$(cat "$folder/pid")
  rm -f "$folder/pid"
  kill "$pid" 2>/dev/null || return 0
  for ((tries = 0; tries < 50; tries++)); do
    kill -0 "$pid" 2>/dev/null || return 0
    sleep 0.1
  done
  kill -9 "$pid" 2>/dev/null
  return 0
}

case "${1:-}" in
  start) start "${2:?folder}" ;;
  record) record "${2:?folder}" "${3:?file}" ;;
  stop) stop "${2:?folder}" ;;
  *) fail "usage: pulse_server.sh start|record|stop <folder> [file]" ;;
esac
