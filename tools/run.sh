#!/usr/bin/env bash
# Sets up, builds and starts the game. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
./tools/bootstrap.sh
cmake --preset default >/dev/null
# Only what the game needs (not the tests and benchmarks): the game, or the engine demo when the
# game is not part of the build.
targets=$(cmake --build --preset default --target help)
if grep -q '^klonders:' <<< "$targets"; then
  cmake --build --preset default --target klonders
else
  echo "run: the app is not built yet; running the engine demo instead"
  cmake --build --preset default --target engine_demo
  exec build/default/app/engine_demo "$@"
fi
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [[ " $* " != *" --headless "* ]]; then
  echo "run: no display found, running the boot headless for a few seconds"
  exec build/default/app/klonders --headless --seconds 8 --screenshot build/default/boot.png "$@"
fi
exec build/default/app/klonders "$@"
