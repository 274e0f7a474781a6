# The measuring scripts' way into docs/measurements.md: `write_figures NAME < table.md` replaces
# the block NAME there (scripts/write-figures) when the run was asked to (JORP_WRITE_DOCS=1), so
# the docs change only when someone measures. Without it the table is only dropped: the script
# has printed its figures already.
FIGURES_ROOT=$(realpath "$(dirname "${BASH_SOURCE[0]}")/..")

write_figures() {
  if [ "${JORP_WRITE_DOCS:-}" = 1 ]; then
    "$FIGURES_ROOT/scripts/write-figures" "$FIGURES_ROOT/docs/measurements.md" "$1"
  else
    cat >/dev/null
  fi
}
