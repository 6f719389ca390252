#!/usr/bin/env bash
# Fails on an include that crosses a layer boundary, naming the file, the line and the include:
#   src/engine    includes only the engine (and its third-party libraries);
#   src/platform  includes only the platform layer and the engine;
#   src/<game>    never includes src/assembly (only app/, tests/ and bench/ may);
#   tests/        the same by folder: tests/engine and tests/support/engine are engine-level,
#                 tests/platform platform-level, tests/assembly, tests/app and tests/support/assembly
#                 see everything, the other folders are game-level.
# Includes that climb with "../" are refused everywhere: include from the layer's root.
# The include roots in the build refuse the same includes; this names them before a build.
# Usage: tools/check_layers.sh [TREE_ROOT]   (default: this repository)
set -euo pipefail
root=${1:-"$(dirname "$0")/.."}
cd "$root"

rank_names=("the engine" "the platform layer" "the game" "the game's assembly" "the app")
rank_rules=("the engine may include only the engine and its third-party libraries"
            "the platform layer may include only itself and the engine"
            "the game's subsystems may not include the assembly (only app/, tests/ and bench/ may)"
            "" "")

# The helpers below set `rank` (no subshells: they run once an include).
# Rank of a top folder of src/ or tests/; higher layers may include lower ones.
folder_rank() {
  case "$1" in
    engine) rank=0 ;;
    platform) rank=1 ;;
    assembly) rank=3 ;;
    app) rank=4 ;;
    *) rank=2 ;;
  esac
}

# Rank of a path below tests/support/: its first folder names the layer, files at its top are the game's.
support_rank() {
  case "$1" in
    */*) folder_rank "${1%%/*}" ;;
    *) rank=2 ;;
  esac
}

# Rank of a file of the tree, by where it lives; files at the top of tests/ serve every test.
file_rank() {
  local rel=${1#*/}
  case "$1" in
    tests/support/*) support_rank "${1#tests/support/}" ;;
    */*/*) folder_rank "${rel%%/*}" ;;
    tests/*) rank=0 ;;
    *) rank=2 ;;
  esac
}

# Rank of what an include names from a root ("src" or "tests"); empty for a third-party header.
include_rank() {
  local base=$1 inc=$2 top=${2%%/*}
  rank=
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
    file_rank "$file"
    if [ "$target" -gt "$rank" ]; then
      report "$file" "$num" "$shown (${rank_names[$target]})" "${rank_rules[$rank]}"
    fi
  done < <(grep -HnE '^[[:space:]]*#[[:space:]]*include' "${files[@]}" || true)
fi

if [ "$bad" -gt 0 ]; then
  echo "check_layers: $bad include(s) cross a layer boundary (see the README's Layout)"
  exit 1
fi
