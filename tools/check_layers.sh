#!/usr/bin/env bash
# Fails on an include that climbs a rank, naming the file, the line and the include. Each top
# folder of src/ has a rank (the table below); a file includes its own rank and lower ones only.
#   tests/        by folder: tests/engine and tests/support/engine are engine-level, tests/platform
#                 platform-level, tests/assembly, tests/app and tests/support/assembly see
#                 everything, the other folders and the top of tests/support see the whole game
#                 but not its assembly.
# Includes that climb with "../" are refused everywhere: include from the layer's root.
# The include roots in the build refuse the same includes; this names them before a build.
# Usage: tools/check_layers.sh [TREE_ROOT]   (default: this repository)
#        tools/check_layers.sh --ranks       (prints the rank table)
set -euo pipefail

# The ranks, lowest first: a folder includes its own rank and lower ranks only. The README's
# Layout holds the same table (tests/tools/check_layers_test.sh compares them). Folders of one
# rank may include each other, except the fighters: player and enemies never include each other.
# A top folder of src/ that is in no rank is reported, so a new folder gets its place here.
rank_table=(
  "engine|engine"
  "platform|platform"
  "core|core"
  "ui|ui"
  "flow|flow"
  "services|services"
  "combat|combat"
  "fighters|player enemies"
  "features|stage hub economy progression tutorial devtools menus"
  "assembly|assembly"
  "app|app"
)
separate_rank=fighters  # its folders do not include each other

if [ "${1:-}" = --ranks ]; then  # prints the table, one rank a line: "rank: folders"
  for r in "${rank_table[@]}"; do echo "${r%%|*}: ${r#*|}"; done
  exit 0
fi
root=${1:-"$(dirname "$0")/.."}
cd "$root"

declare -A folder_ranks=()
rank_names=()
for i in "${!rank_table[@]}"; do
  rank_names+=("${rank_table[$i]%%|*}")
  for d in ${rank_table[$i]#*|}; do folder_ranks[$d]=$i; done
done
separate=-1
for i in "${!rank_names[@]}"; do [ "${rank_names[$i]}" = "$separate_rank" ] && separate=$i; done
features=${folder_ranks[stage]}
assembly=${folder_ranks[assembly]}

# The helpers below set `rank` and `folder` (no subshells: they run once an include).
# Rank of a top folder of src/ (or tests/, whose folders mirror src/); empty when it has none.
folder_rank() {
  folder=$1
  rank=${folder_ranks[$1]:-}
}

# Rank of a path below tests/support/: its first folder names the layer, files at its top serve
# the game's tests (the features' rank).
support_rank() {
  case "$1" in
    */*) folder_rank "${1%%/*}" ;;
    *) folder=support; rank=$features ;;
  esac
}

# Rank of a file of the tree, by where it lives. Tests of a game folder may use the whole game
# (but not the assembly); files at the top of tests/ serve every test.
file_rank() {
  local rel=${1#*/}
  case "$1" in
    tests/support/*) support_rank "${1#tests/support/}" ;;
    tests/*/*)
      folder_rank "${rel%%/*}"
      if [ -n "$rank" ] && [ "$rank" -gt "${folder_ranks[platform]}" ] && [ "$rank" -lt "$assembly" ]; then
        folder=tests; rank=$features
      fi
      ;;
    */*/*) folder_rank "${rel%%/*}" ;;
    tests/*) folder=tests; rank=0 ;;
    *) folder=; rank=$features ;;
  esac
}

# Rank of what an include names from a root ("src" or "tests"); empty for a third-party header.
include_rank() {
  local base=$1 inc=$2 top=${2%%/*}
  rank=
  folder=
  [ "$top" = "$inc" ] && return 0
  if [ "$base" = tests ] && [ "$top" = support ]; then
    support_rank "${inc#support/}"
  elif [ -d "src/$top" ] || { [ "$base" = tests ] && [ -d "tests/$top" ]; }; then
    folder_rank "$top"
  fi
}

files=()
for d in src tests; do
  [ -d "$d" ] || continue
  while IFS= read -r -d '' f; do files+=("${f#./}"); done < <(
    find "$d" -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' -o -name '*.cc' -o -name '*.inl' \) -print0 |
      sort -z)
done

bad=0
report() {
  echo "check_layers: $1:$2: includes $3: $4"
  bad=$((bad + 1))
}

if [ ${#files[@]} -gt 0 ]; then
  include_re='^[[:space:]]*#[[:space:]]*include[[:space:]]*([<"])([^>"]+)[>"]'
  while IFS= read -r line; do
    file=${line%%:*}
    rest=${line#*:}
    num=${rest%%:*}
    text=${rest#*:}
    [[ $text =~ $include_re ]] || continue
    delim=${BASH_REMATCH[1]}
    inc=${BASH_REMATCH[2]}
    if [ "$delim" = '"' ]; then shown="\"$inc\""; else shown="<$inc>"; fi
    case "/$inc/" in
      */../*)
        report "$file" "$num" "$shown" "a relative include climbs out of its folder; include from the layer's root"
        continue
        ;;
    esac
    base=${file%%/*}
    if [ "$delim" = '"' ] && [ -f "${file%/*}/$inc" ]; then
      file_rank "${file%/*}/$inc"  # beside the including file
    else
      include_rank "$base" "$inc"
    fi
    [ -n "$rank" ] || continue
    target=$rank
    target_folder=$folder
    file_rank "$file"
    [ -n "$rank" ] || continue  # an unranked folder is reported once, below
    if [ "$target" -gt "$rank" ]; then
      report "$file" "$num" "$shown (${rank_names[$target]})" \
        "${rank_names[$rank]} may include only its own rank and lower ones (${rank_names[*]:0:$((rank + 1))})"
    elif [ "$target" -eq "$separate" ] && [ "$rank" -eq "$separate" ] && [ "$target_folder" != "$folder" ]; then
      report "$file" "$num" "$shown ($target_folder)" "$folder and $target_folder never include each other"
    fi
  done < <(grep -HnE '^[[:space:]]*#[[:space:]]*include' "${files[@]}" || true)
fi

for d in src/*/; do
  [ -d "$d" ] || continue
  d=${d%/}
  d=${d#src/}
  if [ -z "${folder_ranks[$d]:-}" ]; then
    echo "check_layers: src/$d: a folder in no rank; give it one in tools/check_layers.sh and the README's Layout"
    bad=$((bad + 1))
  fi
done

if [ "$bad" -gt 0 ]; then
  echo "check_layers: $bad include(s) cross a layer boundary (see the README's Layout)"
  exit 1
fi
