#!/usr/bin/env bash
# Installs what is missing, builds the workstation in Release and starts it.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
./scripts/build.sh
exec ./build/bin/lanxi-workstation "$@"
