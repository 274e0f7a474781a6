#!/bin/bash
# Runs each fuzzer for a bounded time, side by side, from a copy of its seed corpus (the inputs it
# finds stay in the build directory). A crash, a hang (an input that takes over its time limit:
# 20 s, and 2 s for a kept record, whose replay must be a moment however it was made), a memory
# blow-up (over 1 GiB, sanitizers included) or an uncaught exception fails the run; the input is
# saved beside the corpus and printed, ready to become a regression test.
#   run.sh <directory with the fuzzer executables> [seconds each, default 60]
set -uo pipefail
BIN=$(realpath "$1")
SECONDS_EACH=${2:-60}
HERE=$(cd "$(dirname "$0")" && pwd)

run_fuzzer() {
  local name=$1
  local timeout=${2:-20}
  local work="$BIN/$name.run"
  mkdir -p "$work/corpus" "$work/artifacts"
  cp -n "$HERE/corpus/$name"/* "$work/corpus/"
  local dict=()
  [ -f "$HERE/$name.dict" ] && dict=(-dict="$HERE/$name.dict")
  "$BIN/${name}_fuzz" "$work/corpus" "${dict[@]}" -max_total_time="$SECONDS_EACH" \
    -timeout="$timeout" -rss_limit_mb=1024 -max_len=4096 -print_final_stats=1 \
    -artifact_prefix="$work/artifacts/" >"$work/log" 2>&1
  local code=$?
  if [ $code -ne 0 ]; then
    echo "FAIL: $name fuzzer (exit $code):"
    grep -E "ERROR|SUMMARY|Test unit written|==[0-9]+==|runtime error" "$work/log" | head -n 20
    for input in "$work"/artifacts/*; do
      [ -f "$input" ] && echo "input $input: $(head -c 300 "$input" | od -An -c | tr -s ' ' | head -n 5)"
    done
    return 1
  fi
  echo "PASS: $name fuzzer: $(grep -E '^stat::number_of_executed_units' "$work/log" | awk '{print $2}') inputs in ${SECONDS_EACH} s, $(ls "$work/corpus" | wc -l) in its corpus"
}

run_fuzzer music_string &
music=$!
run_fuzzer drawing_string &
drawing=$!
run_fuzzer kept_record 2 &
kept=$!
status=0
wait $music || status=1
wait $drawing || status=1
wait $kept || status=1
exit $status
