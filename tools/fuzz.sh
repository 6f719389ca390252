#!/usr/bin/env bash
# Runs the libFuzzer harnesses (fuzz/) for a time each: `tools/fuzz.sh [SECONDS] [HARNESS...]`
# (default 60 s, every harness). Builds the "fuzz" preset (clang) first. New inputs found go to
# build/fuzz/corpus/<harness>/, the seed corpus in fuzz/corpus/<harness>/ is only read; a
# finding leaves its input in build/fuzz/findings/ and makes the exit code non-zero.
# One process, one harness at a time.
# `tools/fuzz.sh --replay [HARNESS...]` builds them and runs each seed corpus once (the clang
# preset's test fuzz.harnesses).
set -euo pipefail
cd "$(dirname "$0")/.."
replay=0
if [ "${1:-}" = "--replay" ]; then
  replay=1
  shift
  seconds=0
else
  seconds=${1:-60}
  [ $# -gt 0 ] && shift
fi
harnesses=("$@")
if [ ${#harnesses[@]} -eq 0 ]; then
  harnesses=(design_data design_folder input_script rich_text data_folder save_records settings_json
             remote_config localisation)
fi

./tools/bootstrap.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j3 --target fuzz_all

status=0
for h in "${harnesses[@]}"; do
  findings=build/fuzz/findings/$h
  mkdir -p "$findings"
  if [ $replay -eq 1 ]; then
    echo "== replay fuzz/corpus/$h"
    if ! build/fuzz/fuzz/fuzz_$h -runs=0 -artifact_prefix="$findings/" "fuzz/corpus/$h" 2>&1 | tail -n 3; then
      status=1
    fi
    continue
  fi
  work=build/fuzz/corpus/$h
  mkdir -p "$work"
  # Design data may be long: deep nesting needs inputs of a few hundred kilobytes to show.
  max_len=4096
  case $h in design_data | design_folder) max_len=262144 ;; esac
  echo "== fuzz $h for $seconds s"
  if ! build/fuzz/fuzz/fuzz_$h -max_total_time="$seconds" -max_len="$max_len" -print_final_stats=1 \
      -artifact_prefix="$findings/" "$work" "fuzz/corpus/$h" 2>&1 | tail -n 20; then
    status=1
  fi
done
exit $status
