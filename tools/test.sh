#!/usr/bin/env bash
# Sets up, builds and runs every test. With no argument: both presets (default, asan).
# `tools/test.sh default` runs one preset; extra ctest arguments follow it (e.g. -L engine).
set -euo pipefail
cd "$(dirname "$0")/.."
./tools/bootstrap.sh
./tools/check_format.sh
./tools/check_layers.sh

presets=(default asan)
if [ $# -gt 0 ]; then presets=("$1"); shift; fi

for p in "${presets[@]}"; do
  echo "== preset $p"
  cmake --preset "$p" >/dev/null
  cmake --build --preset "$p"
  ctest --preset "$p" "$@"
done
