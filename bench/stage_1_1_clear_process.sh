#!/usr/bin/env bash
# Times a whole headless clear of stage 1-1 as a process (start-up, design data, boot, title, the
# fight of stage_1_1_clear.txt, the victory screen), beside BM_StageClear11FromScript's in-process
# figure. The save is seeded with "FTUX" so that the title starts 1-1; the victory screen shows at
# about 68 s of game time, so each run plays 69 s.
#   usage: stage_1_1_clear_process.sh KLONDERS [RUNS]     (KLONDERS: build/default/app/klonders)
set -euo pipefail
game=$(realpath "$1") runs=${2:-5} seconds=69
script="$(dirname "$(realpath "$0")")/stage_1_1_clear.txt"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$game" --headless --data-dir "$work/seed" --frames 1 > /dev/null 2>&1
sqlite3 "$work/seed/preferences.db" "INSERT OR REPLACE INTO kv VALUES('FTUX', 1)"

walls=()
for ((i = 1; i <= runs; i++)); do
  rm -rf "$work/data" && cp -r "$work/seed" "$work/data"
  start=$(date +%s.%N)
  "$game" --headless --data-dir "$work/data" --input "$script" --seconds "$seconds" > "$work/run.log" 2>&1
  end=$(date +%s.%N)
  stars=$(sqlite3 "$work/data/preferences.db" "SELECT value FROM kv WHERE key = 'STAGE1_1'")
  if [[ "$stars" != *'"normalStars":[1'* ]]; then
    echo "run $i: stage 1-1 was not cleared" >&2
    exit 1
  fi
  wall=$(echo "$end - $start" | bc -l)
  walls+=("$wall")
  printf 'run %d: %.3f s for %d s of game time, %.0fx real time\n' "$i" "$wall" "$seconds" \
    "$(echo "$seconds / $wall" | bc -l)"
done
median=$(printf '%s\n' "${walls[@]}" | sort -g | sed -n "$(((runs + 1) / 2))p")
printf 'median of %d: %.3f s, %.0fx real time\n' "$runs" "$median" "$(echo "$seconds / $median" | bc -l)"
