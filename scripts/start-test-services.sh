#!/usr/bin/env bash
# Starts what the tests need beside the program. Nothing yet beyond Xvfb, which
# each X test starts for itself through xvfb-run.
set -euo pipefail
