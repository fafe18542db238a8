#!/usr/bin/env bash
# Builds and runs every benchmark on a real X server (Xvfb); each prints its
# figures, the last line a summary.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/build.sh
for bench in build/bench/bench_*; do
  [ -x "$bench" ] || continue
  echo "== $(basename "$bench")"
  xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" "$bench"
done
