#!/usr/bin/env bash
# Times the whole campaign (tests/scripts/campaign.txt's first run: the tutorial and every story
# stage on EASY from a fresh data folder, through the hub) as a process, and gives its game time
# as a multiple of the wall time.
#   usage: campaign_process.sh KLONDERS [RUNS]     (KLONDERS: build/default/app/klonders)
set -euo pipefail
game=$(realpath "$1") runs=${2:-3}
script="$(dirname "$(realpath "$0")")/../tests/scripts/campaign.txt"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The first run of the script, and its arguments.
sed '/^#![[:space:]]*run[[:space:]]*$/q' "$script" > "$work/run1.txt"
read -r -a args <<< "$(sed -n 's/^#! args://p' "$work/run1.txt" | head -n 1)"

walls=() ratios=()
for ((i = 1; i <= runs; i++)); do
  rm -rf "$work/data"
  start=$(date +%s.%N)
  if ! "$game" --headless --data-dir "$work/data" --input "$work/run1.txt" "${args[@]}" > "$work/run.log" 2>&1; then
    echo "run $i: the campaign did not play through; see its last lines:" >&2
    tail -n 5 "$work/run.log" >&2
    exit 1
  fi
  end=$(date +%s.%N)
  game_seconds=$(sed -n 's/^headless: ran [0-9]* frames, \([0-9.]*\) s of game time.*/\1/p' "$work/run.log")
  wall=$(echo "$end - $start" | bc -l)
  ratio=$(echo "$game_seconds / $wall" | bc -l)
  walls+=("$wall") ratios+=("$ratio")
  printf 'run %d: %.2f s for %.0f s of game time, %.0fx real time\n' "$i" "$wall" "$game_seconds" "$ratio"
done
median=$(printf '%s\n' "${ratios[@]}" | sort -g | sed -n "$(((runs + 1) / 2))p")
printf 'median of %d: %.0fx real time\n' "$runs" "$median"
