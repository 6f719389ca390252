#!/usr/bin/env bash
# Sets up, builds and starts the game. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
./tools/bootstrap.sh
cmake --preset default >/dev/null
cmake --build --preset default
if [ -x build/default/app/klonders ]; then
  if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [[ " $* " != *" --headless "* ]]; then
    echo "run: no display found, running the boot headless for a few seconds"
    exec build/default/app/klonders --headless --seconds 8 --screenshot build/default/boot.png "$@"
  fi
  exec build/default/app/klonders "$@"
else
  echo "run: the app is not built yet; running the engine demo instead"
  exec build/default/app/engine_demo "$@"
fi
