#!/usr/bin/env bash
# Builds and runs every benchmark on a real X server (Xvfb); each prints its
# figures, the last line a summary. The record store's benchmark runs once per
# archive size in BENCH_RECORDS (default "300k"; for example "300k 1M 3M"). The
# first run at a size generates its archive into build/bench/bench-data/, about
# 1.5 GB per 300,000 records. A benchmark that fails does not stop the others;
# the script fails at the end, naming it.
set -uo pipefail
cd "$(dirname "$0")/.."
./scripts/build.sh || exit 1
failed=()
run() {
  echo "== $(basename "$1") ${*:2}"
  xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" "$@" || failed+=("$(basename "$1") ${*:2}")
}
for bench in build/bench/bench_*; do
  # Only the programs: the build also leaves folders (*_autogen) beside them.
  [ -f "$bench" ] && [ -x "$bench" ] || continue
  if [ "$(basename "$bench")" = bench_records ]; then
    for records in ${BENCH_RECORDS:-300k}; do
      run "$bench" "$records"
    done
  else
    run "$bench"
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "failed: ${failed[*]}"
  exit 1
fi
