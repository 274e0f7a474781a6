#!/bin/bash
# The first and second visit of the web page on a phone's poor network, beside the floor of its
# bytes, and the single file's first paint (bench/first_visit.mjs): builds the page as ./play-web
# does, measures it in Debian's headless Chromium and writes the figures into the README's web
# budgets. Fails when a goal is missed.
#   bash bench/first_visit.sh            (JORP_BENCH_RUNS=5 visits of each kind)
#   bash bench/first_visit.sh --no-write (measure only)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
scripts/install-packages "${WEB_PACKAGES[@]}" "${WEB_TEST_PACKAGES[@]}" nodejs
./play-web --build >/dev/null
(cd tests/web && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
write=(--write-readme "$PWD/README.md")
[ "${1:-}" = --no-write ] && write=()
# The measuring needs no native tools; the shared session module asks for their folder.
JORP_WEB_SITE="$PWD/build/web/site" JORP_TOOLS="$PWD/build/test/tests" JORP_WEB_WORK="$PWD/build/web/bench" \
  node bench/first_visit.mjs "${write[@]}"
