#!/bin/bash
# The desktop game on its two ways of drawing, side by side in one run, in virtual X displays:
# the software path it takes on X11 by default (SDL's software renderer on the window's own
# surface, shown through shared memory) and the OpenGL path a player gets with
# SDL_RENDER_DRIVER=opengl (here Mesa's software rasteriser, as on any machine without a GPU).
#   1. Start-up, from the launch to the dedication's first line readable on the screen, with no
#      window manager and with openbox: the game on both paths, against the minimal SDL program
#      bench/minimal_window with its default (OpenGL) renderer and with SDL's software path.
#      Goal: the game under 0.6 times the minimal OpenGL program.
#   2. At the main menu, full screen at 1280 × 960, 1920 × 1080 and 3840 × 2160: resident memory
#      and threads (goal at 1080p: at most 40 MB and 4 threads), the CPU while it waits (goal: 0%
#      of a core) and the CPU of one key the menu ignores (goal: under 1 ms), the game's own and
#      the X server's; and how many of the screen's pixels differ between the two paths (the
#      smooth fit's rounding), with the text read back from both.
#   3. The thief alarm's 100 frames at 1920 × 1080 and 3840 × 2160: the CPU per frame, the game's
#      own and the X server's (goal: the software path at most 0.25 times the OpenGL path).
# Every run of the game uses SDL's dummy audio driver, the alarm's none (the drawing alone).
#   bash bench/render_paths.sh <build directory with grote-jorp, bench/ and tests/> [launches, 10]
#     [the parts to run, default 123]
# With JORP_WRITE_DOCS=1 each part's figures also become its block of docs/measurements.md
# (render-paths-startup, render-paths-menu, render-paths-alarm).
set -uo pipefail
BUILD=$(realpath "$1")
LAUNCHES=${2:-10}
WORK=$(mktemp -d)
GAME=$BUILD/grote-jorp
READER=$BUILD/tests/jorp_screenshot_text
MINIMAL=$BUILD/bench/minimal_window
MENUS=$(mktemp -d)  # the main menu's screenshots (start_x_session empties WORK of them)
source "$(dirname "$0")/../tests/e2e/x_session.bash"
source "$(dirname "$0")/../tests/e2e/story_steps.bash"
source "$(dirname "$0")/figures.bash"
FIGURES=$MENUS/figures.md
PIXELS=$MENUS/pixels.md
OPENGL_SETTINGS="SDL_RENDER_DRIVER=opengl"
SOFTWARE_SETTINGS="SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0"
PATHS="software opengl"
SIZES="1280x960 1920x1080 3840x2160"
IGNORED_KEYS=20
PARTS=${3:-123}

require_x_tools
[ -x "$READER" ] || fail "no $READER (configure the build with -DJORP_TESTS=ON)"

# The game's path: its default on X11, or OpenGL through the player's hint.
use_path() {
  unset SDL_RENDER_DRIVER SDL_FRAMEBUFFER_ACCELERATION
  [ "$1" = opengl ] && export SDL_RENDER_DRIVER=opengl
  return 0
}

# Each thread of the process and its nanoseconds on a CPU so far, a line each.
cpu_snapshot() {
  local task run
  for task in /proc/"$1"/task/*; do
    read -r run _ <"$task/schedstat" 2>/dev/null && echo "${task##*/} $run"
  done
}

# The nanoseconds on a CPU between two snapshots, of the threads in both (the audio device's
# thread ends when nothing sounds).
cpu_between() {
  awk 'NR == FNR { before[$1] = $2; next } $1 in before { sum += $2 - before[$1] }
       END { print sum + 0 }' <(echo "$1") <(echo "$2")
}

status_field() {
  awk -v field="$2:" '$1 == field { print $2 }' "/proc/$1/status"
}

# A display of the given size (WIDTHxHEIGHT), replacing the one before.
new_display() {
  stop_x_session
  GAME_PID=
  DISPLAY_WIDTH=${1%x*}
  DISPLAY_HEIGHT=${1#*x}
  start_x_session
}

start_openbox() {
  command -v fc-cache >/dev/null && fc-cache
  openbox >"$WORK/openbox.log" 2>&1 &
  OPENBOX_PID=$!
  timeout 10 bash -c 'until wmctrl -m >/dev/null 2>&1; do sleep 0.1; done' ||
    fail "openbox did not start: $(cat "$WORK/openbox.log")"
}

end_game() {
  kill -TERM "$GAME_PID" 2>/dev/null
  wait_for_game_end
}

if [[ $PARTS == *1* ]]; then
  echo "1. Start-up (launch to the readable dedication), medians of $LAUNCHES launches each, alternately"
  new_display 1280x1024
  printf '| Window manager | Program | Median, launch to the dedication | Times the minimal program on OpenGL |\n|---|---|---|---|\n' >"$FIGURES"
  # "<settings> <program> median <ms> ms over <n> launches, <ratio> times <yardstick>"
  startup() {
    local medians
    medians=$("$BUILD/bench/launch_time" "$LAUNCHES" "Dit is het spannende en ontroerende" "$GAME" \
      "$OPENGL_SETTINGS $GAME" "$SOFTWARE_SETTINGS $MINIMAL" "$MINIMAL" | grep median)
    echo "$medians"
    sed -E "s|^(.*[^ ]) +median +([0-9.]+) ms over [0-9]+ launches, ([0-9.]+) times .*|\| $1 \| \`\1\` \| \2 ms \| \3 \||; s|$BUILD/||g" \
      <<<"$medians" >>"$FIGURES"
  }
  echo " no window manager:"
  startup none
  echo " openbox:"
  start_openbox
  startup openbox
  kill "$OPENBOX_PID"
  wait "$OPENBOX_PID" 2>/dev/null
  write_figures render-paths-startup <"$FIGURES"
fi

if [[ $PARTS == *2* ]]; then
  echo "2. At the main menu (full screen)"
  printf '  %-10s %-9s %9s %8s %12s %17s %17s\n' size path resident threads "idle CPU" \
    "ignored key: game" "X server"
  printf '| Size | Path | Resident | Threads | CPU waiting | CPU of a key the menu ignores | The X server'"'"'s |\n|---|---|---|---|---|---|---|\n' >"$FIGURES"
  printf '| Size | Pixels that differ between the paths | By at most | Text read back |\n|---|---|---|---|\n' >"$PIXELS"
  for size in $SIZES; do
    for path in $PATHS; do
      new_display "$size"
      use_path "$path"
      start_game
      introduction
      sleep 2
      take_screenshot || fail "no screenshot of the main menu"
      cp "$LAST_SHOT" "$MENUS/$size-$path.png"
      idle_before=$(cpu_snapshot "$GAME_PID")
      sleep 5
      idle_after=$(cpu_snapshot "$GAME_PID")
      game_before=$(cpu_snapshot "$GAME_PID")
      x_before=$(cpu_snapshot "$XVFB_PID")
      for ((key = 0; key < IGNORED_KEYS; key++)); do
        xdotool key x
        sleep 0.1
      done
      sleep 1
      game_after=$(cpu_snapshot "$GAME_PID")
      x_after=$(cpu_snapshot "$XVFB_PID")
      resident=$(status_field "$GAME_PID" VmRSS)
      threads=$(status_field "$GAME_PID" Threads)
      awk -v size="$size" -v path="$path" -v rss="$resident" -v threads="$threads" \
        -v idle="$(cpu_between "$idle_before" "$idle_after")" \
        -v game="$(cpu_between "$game_before" "$game_after")" \
        -v x="$(cpu_between "$x_before" "$x_after")" -v keys=$IGNORED_KEYS \
        -v figures="$FIGURES" \
        'BEGIN { printf "  %-10s %-9s %6.1f MB %8d %10.3f %% %14.2f ms %14.2f ms\n", size, path,
                 rss / 1024, threads, 100 * idle / 5e9, game / keys / 1e6, x / keys / 1e6
                 printf "| %s | %s | %.1f MB | %d | %.3f %% | %.2f ms | %.2f ms |\n", size, path,
                 rss / 1024, threads, 100 * idle / 5e9, game / keys / 1e6, x / keys / 1e6 >>figures }'
      expect_rows "the main menu after the ignored keys" "welkom in het kopmenu"
      end_game
    done
    software=$MENUS/$size-software.png
    opengl=$MENUS/$size-opengl.png
    differing=$(compare -metric AE "$software" "$opengl" null: 2>&1)
    peak=$(compare -metric PAE "$software" "$opengl" null: 2>&1 | sed 's/.*(\(.*\))/\1/')
    same_text=different
    [ "$("$READER" "$software" 7)" = "$("$READER" "$opengl" 7)" ] && same_text="the same"
    awk -v size="$size" -v n="$differing" -v peak="$peak" -v text="$same_text" \
      -v pixels=$((${size%x*} * ${size#*x})) -v figures="$PIXELS" \
      'BEGIN { printf "  %-10s the two paths: %.2f %% of the pixels differ (%d), by at most %d/255; text read back %s\n",
               size, 100 * n / pixels, n, peak * 255 + 0.5, text
               printf "| %s | %.2f %% | %d/255 | %s |\n", size, 100 * n / pixels, peak * 255 + 0.5, text >>figures }'
  done
  { cat "$FIGURES"; echo; cat "$PIXELS"; } | write_figures render-paths-menu

fi

if [[ $PARTS == *3* ]]; then
  echo "3. The thief alarm (100 frames), CPU per frame"
  printf '| Size | Path | CPU a frame | The X server'"'"'s |\n|---|---|---|---|\n' >"$FIGURES"
  for size in 1920x1080 3840x2160; do
    for path in $PATHS; do
      new_display "$size"
      export SDL_AUDIODRIVER=none
      use_path "$path"
      start_game
      introduction
      story_opening
      kerkenhuis_errands
      to_the_statue
      sleep 1
      game_before=$(cpu_snapshot "$GAME_PID")
      x_before=$(cpu_snapshot "$XVFB_PID")
      press 1
      sleep 8
      game_after=$(cpu_snapshot "$GAME_PID")
      x_after=$(cpu_snapshot "$XVFB_PID")
      awk -v size="$size" -v path="$path" -v game="$(cpu_between "$game_before" "$game_after")" \
        -v x="$(cpu_between "$x_before" "$x_after")" \
        -v figures="$FIGURES" \
        'BEGIN { printf "  %-10s %-9s game %6.2f ms a frame, X server %6.2f ms a frame\n",
                 size, path, game / 100 / 1e6, x / 100 / 1e6
                 printf "| %s | %s | %.2f ms | %.2f ms |\n", size, path, game / 100 / 1e6, x / 100 / 1e6 >>figures }'
      end_game
    done
  done
  write_figures render-paths-alarm <"$FIGURES"
fi
rm -rf "$WORK" "$MENUS"
