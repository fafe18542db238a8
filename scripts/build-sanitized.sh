#!/usr/bin/env bash
# Configures (once) and builds under build-sanitize/ with clang, AddressSanitizer,
# UndefinedBehaviorSanitizer and the fuzzers. Arguments name targets to build
# (for example "fuzzers"); without any, everything is built.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ ! -f build-sanitize/build.ninja ]; then
  # Light optimisation and line tables only: the suite runs fast enough and every
  # report still names file and line.
  CC=clang CXX=clang++ cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only" \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only" \
    -DLANXI_SANITIZE=ON
fi
targets=()
for target in "$@"; do targets+=(--target "$target"); done
cmake --build build-sanitize -j"$(nproc)" "${targets[@]}"
