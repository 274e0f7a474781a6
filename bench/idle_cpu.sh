#!/bin/bash
# How much CPU the real game uses while it waits: started in a virtual X display, measured from
# /proc (user + system time of the process) while the welcome tune plays at the name question,
# then while it sits at the main menu waiting for a key. Waiting should cost next to nothing
# (goal: under 1% of one core). Measured twice: with an audio device (SDL's dummy driver, which
# pulls samples in real time like a sound card) and with none (the tone generator on the clock).
#   bash bench/idle_cpu.sh <grote-jorp> [seconds at the menu, default 10]
set -uo pipefail
GAME=$(realpath "$1")
MENU_SECONDS=${2:-10}
WORK=$(mktemp -d)
READER=/bin/true
source "$(dirname "$0")/../tests/e2e/x_session.bash"

require_x_tools
start_x_session
ticks_per_second=$(getconf CLK_TCK)

# User plus system time of the game so far, in clock ticks.
cpu_ticks() {
  sed 's/^.*) //' "/proc/$GAME_PID/stat" | awk '{ print $12 + $13 }'
}

# Prints the CPU share of one core over the next $2 seconds, labelled $1.
measure() {
  local label=$1 seconds=$2
  local before after start end
  before=$(cpu_ticks)
  start=$(date +%s.%N)
  sleep "$seconds"
  after=$(cpu_ticks)
  end=$(date +%s.%N)
  awk -v label="$label" -v ticks=$((after - before)) -v hz="$ticks_per_second" \
    -v start="$start" -v end="$end" \
    'BEGIN { wall = end - start; printf "  %-38s %5.2f%% of one core (%d ticks in %.1f s)\n",
             label, 100 * ticks / hz / wall, ticks, wall }'
}

run_once() {
  start_game
  sleep 0.3
  measure "welcome tune, waiting for the name" 3.5
  press Return 1 space space
  sleep 1
  measure "main menu, waiting for a key" "$MENU_SECONDS"
  kill "$GAME_PID"
  wait "$GAME_PID" 2>/dev/null
  GAME_PID=
}

echo "With an audio device (SDL dummy driver):"
SDL_AUDIODRIVER=dummy run_once
echo "Without an audio device:"
SDL_AUDIODRIVER=none run_once
rm -rf "$WORK"
