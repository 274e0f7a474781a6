#!/bin/bash
# The page's tunes as heard on a sound server while two cores are fully loaded: the sound-server
# test's recordings (tests/web/sound_server.test.mjs: the welcome tune and the story tune, in
# Chromium and in Firefox) repeated, each in a browser of its own, with the test, the browsers and
# the sound server all held to two cores on which two busy loops run. Prints each run's line (notes
# heard, notes with a hole, the worst length error in ms and pitch error in %, and what the worklet
# said of its queue: samples it played dry, the least it held, the longest time between two of its
# reports), then a table per browser and tune (a hole of 10 ms or more splits a note: such a run is
# one whose notes heard are not the tune's, failed without a hole counted). The test's own output
# goes to <work>/loaded_tunes.log.
#   JORP_WEB_SITE=<site> JORP_TOOLS=<build>/tests [JORP_WEB_WORK=<work>] \
#     bash bench/loaded_tunes.sh [runs, default 10] [two cores, default 2,3] [busy loops, default 2]
# JORP_LOADED_TESTS, a pattern of test names, picks fewer of the recordings (the story tunes:
# 'story tune'); JORP_PULSE_LOG=debug has the sound server log every underrun of a browser's
# stream into <work>/pulse/server.log.
set -uo pipefail
RUNS=${1:-10}
CORES=${2:-2,3}
LOOPS=${3:-2}
HERE=$(dirname "$0")
: "${JORP_WEB_SITE:?the built site}" "${JORP_TOOLS:?the folder of the test tools}"
export JORP_WEB_WORK=${JORP_WEB_WORK:-$(mktemp -d)}
mkdir -p "$JORP_WEB_WORK"
LOG=$JORP_WEB_WORK/loaded_tunes.log

BUSY=()
stop_load() {
  local pid
  for pid in "${BUSY[@]}"; do kill "$pid" 2>/dev/null; done
}
trap stop_load EXIT
IFS=, read -ra CORE_LIST <<<"$CORES"
for ((i = 0; i < LOOPS; i++)); do
  taskset -c "${CORE_LIST[i % ${#CORE_LIST[@]}]}" sh -c 'while :; do :; done' &
  BUSY+=($!)
done

JORP_SOUND_RUNS=$RUNS taskset -c "$CORES" node --test --test-concurrency=1 --test-reporter=tap \
  --test-name-pattern="${JORP_LOADED_TESTS:-^(chromium|firefox) on a sound server}" \
  "$HERE/../tests/web/sound_server.test.mjs" >"$LOG" 2>&1
STATUS=$?
stop_load

grep -o 'tune run: .*' "$LOG" | sed 's/^tune run: //'
echo
echo "browser   tune     runs  failed  with holes  worst length ms  worst pitch %  played dry  least queued ms  longest between reports ms"
grep -o 'tune run: .*' "$LOG" | awk '
  {
    key = $3 " " $4
    if (!(key in runs)) order[++keys] = key
    runs[key]++
    for (i = 6; i <= NF; i++) { split($i, kv, "="); v[kv[1]] = kv[2] }
    if (v["passed"] != "yes") failed[key]++
    if (v["holes"] != "-" && v["holes"] > 0) holed[key]++
    if (v["length"] != "-" && v["length"] + 0 > longest[key]) longest[key] = v["length"] + 0
    if (v["pitch"] != "-" && v["pitch"] + 0 > pitch[key]) pitch[key] = v["pitch"] + 0
    if (v["dry"] != "-" && v["dry"] > 0) dry[key]++
    if (v["lowest"] != "" && (!(key in lowest) || v["lowest"] + 0 < lowest[key])) lowest[key] = v["lowest"] + 0
    if (v["reports"] + 0 > reports[key]) reports[key] = v["reports"] + 0
    delete v
  }
  END {
    for (k = 1; k <= keys; k++) {
      key = order[k]
      split(key, part, " ")
      printf "%-9s %-8s %4d  %6d  %10d  %15.1f  %13.2f  %10d  %15s  %26s\n", part[1], part[2], runs[key],
        failed[key], holed[key], longest[key], pitch[key], dry[key],
        key in lowest ? sprintf("%.1f", lowest[key]) : "-", key in reports ? reports[key] : "-"
    }
  }'
[ "$STATUS" -eq 0 ] || echo "(the test failed: see $LOG)"
exit "$STATUS"
