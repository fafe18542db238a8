#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test headless, then
# runs each fuzzer for a short while (built with clang under the sanitizers).
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
./scripts/build.sh
./scripts/start-test-services.sh
(cd build && ctest --output-on-failure -j2)
./scripts/build-sanitized.sh fuzzers
cd build-sanitize
ctest --output-on-failure -j2 -L fuzz
