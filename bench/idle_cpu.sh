#!/bin/bash
# How much CPU the real game uses while it waits: started in a virtual X display, measured from
# /proc (the time every thread of the process spent on a CPU, and how often its threads woke up)
# while the welcome tune plays at the name question, then while it sits at the main menu waiting
# for a key. Waiting with nothing sounding should cost next to nothing: under 0.1% of one core,
# and no wake-ups at all. Measured twice: with an audio device (SDL's dummy driver, which pulls
# samples in real time like a sound card) and with none (the tone generator on the clock).
# With keys that lead from the main menu into a foreground pause (xdotool key names, e.g. the
# story's way to a village's loading pause), it measures the first 4 s of that pause too.
#   bash bench/idle_cpu.sh <grote-jorp> [seconds at the menu, default 10] [keys to a pause]
# With JORP_WRITE_DOCS=1 the figures also become the block idle-cpu of docs/measurements.md.
set -uo pipefail
GAME=$(realpath "$1")
MENU_SECONDS=${2:-10}
PAUSE_KEYS=${3:-}
WORK=$(mktemp -d)
READER=/bin/true
source "$(dirname "$0")/../tests/e2e/x_session.bash"
source "$(dirname "$0")/figures.bash"
FIGURES=$WORK/figures.md

require_x_tools
start_x_session

# Nanoseconds on a CPU and context switches (each a wake-up after a sleep, or a preemption) of
# all the game's threads so far (a thread that ends during a measurement, the audio device's when
# it closes, is left out).
cpu_and_switches() {
  local ns=0 switches=0 task
  for task in /proc/"$GAME_PID"/task/*; do
    read -r run _ <"$task/schedstat" 2>/dev/null || continue
    ns=$((ns + run))
    switches=$((switches + $(awk '/ctxt_switches/ { s += $2 } END { print s }' "$task/status")))
  done
  echo "$ns $switches"
}

# Prints the CPU share of one core and the wake-ups per second over the next $2 seconds,
# labelled $1.
measure() {
  local label=$1 seconds=$2
  local before after start end
  before=$(cpu_and_switches)
  start=$(date +%s.%N)
  sleep "$seconds"
  after=$(cpu_and_switches)
  end=$(date +%s.%N)
  awk -v label="$label" -v before="$before" -v after="$after" -v start="$start" -v end="$end" \
    -v audio="$AUDIO" -v figures="$FIGURES" \
    'BEGIN { split(before, b, " "); split(after, a, " "); wall = end - start
             cpu = 100 * (a[1] - b[1]) / 1e9 / wall; wakeups = (a[2] - b[2]) / wall
             printf "  %-38s %6.3f%% of one core, %6.1f wake-ups/s (%.1f s)\n", label, cpu, wakeups, wall
             printf "| %s | %s | %.3f %% | %.1f | %.1f s |\n", audio, label, cpu, wakeups, wall >>figures }'
}

run_once() {
  start_game
  sleep 0.3
  measure "welcome tune, waiting for the name" 3.5
  press Return 1 space space
  sleep 1
  measure "main menu, waiting for a key" "$MENU_SECONDS"
  if [ -n "$PAUSE_KEYS" ]; then
    # shellcheck disable=SC2086 # one key name a word
    press $PAUSE_KEYS
    measure "foreground pause" 4
  fi
  kill "$GAME_PID"
  wait "$GAME_PID" 2>/dev/null
  GAME_PID=
}

printf '| Audio | Waiting | CPU of one core | Wake-ups a second | Over |\n|---|---|---|---|---|\n' >"$FIGURES"
echo "With an audio device (SDL dummy driver):"
AUDIO="SDL's dummy device" SDL_AUDIODRIVER=dummy run_once
echo "Without an audio device:"
AUDIO="none" SDL_AUDIODRIVER=none run_once
write_figures idle-cpu <"$FIGURES"
rm -rf "$WORK"
