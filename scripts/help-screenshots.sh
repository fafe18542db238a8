#!/usr/bin/env bash
# Retakes the pictures of the user's guide ("软件使用" and "设备连接" in the help
# file) from the real windows under Xvfb, and stores them in app/help/pic/: PNG
# reduced to a palette of 256 colours, JPEG as taken. Run it again whenever the
# windows change, then rebuild (the help file is compiled from app/help/) and check
# the pictures in.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/build.sh
shots=$(mktemp -d)
trap 'rm -rf "$shots"' EXIT
xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" build/bin/lanxi-help-screenshots "$shots"
for picture in "$shots"/*; do
  name=$(basename "$picture")
  case "$name" in
    *.png) convert "$picture" -colors 256 "PNG8:app/help/pic/$name" ;;
    *) cp "$picture" "app/help/pic/$name" ;;
  esac
done
# The help file carries the pictures: build again so that it holds the new ones.
./scripts/build.sh
ls -l app/help/pic/
