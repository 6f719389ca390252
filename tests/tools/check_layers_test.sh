#!/usr/bin/env bash
# The layer boundaries hold both ways:
#   script ROOT                   tools/check_layers.sh passes on this tree, passes on a small clean
#                                 tree, and names the file and line of each include planted in it
#                                 that crosses a boundary;
#   roots ROOT CXX INCLUDE_ROOTS  a header of each layer compiles against its library's include
#                                 roots and fails to compile against a lower layer's.
set -uo pipefail
mode=$1
root=$(cd "$2" && pwd)
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# A clean tree: every layer includes what it may.
clean_tree() {
  local t=$1
  put() {
    local file=$1
    shift
    mkdir -p "$t/$(dirname "$file")"
    printf '%s\n' "// clean" "$@" >"$t/$file"
  }
  put src/engine/util/Log.h '#include <vector>'
  put src/engine/core/Engine.h '#include "engine/util/Log.h"' '#include "box2d/box2d.h"' '#include <nlohmann/json.hpp>'
  put src/platform/Store.h '#include "engine/util/Log.h"'
  put src/platform/Platform.h '#include "engine/core/Engine.h"' '#include "platform/Store.h"'
  put src/core/save/DataManager.h '#include "platform/Platform.h"' '#include "engine/core/Engine.h"'
  put src/ui/Panel.h '#include "core/save/DataManager.h"'
  put src/flow/SceneLoader.h '#include "ui/Panel.h"'
  put src/services/Analytics.h '#include "flow/SceneLoader.h"'
  put src/combat/Character.h '#include "core/save/DataManager.h"' '#include "services/Analytics.h"'
  put src/player/Player.h '#include "combat/Character.h"'
  put src/enemies/Enemy.h '#include "combat/Character.h"'
  put src/stage/Stage.h '#include "player/Player.h"' '#include "enemies/Enemy.h"' '#include "hub/Hub.h"'
  put src/hub/Hub.h '#include "economy/Shop.h"' '#include "stage/Stage.h"'
  put src/economy/Shop.h '#include "hub/Hub.h"' '#include "ui/Panel.h"'
  put src/assembly/Game.h '#include "combat/Character.h"' '#include "platform/Platform.h"' '#include "stage/Stage.h"'
  put tests/support_main.cpp '#include "engine/util/Log.h"'
  put tests/support/engine/EngineFixture.h '#include "engine/core/Engine.h"'
  put tests/support/ArenaScene.h '#include "combat/Character.h"' '#include "support/engine/EngineFixture.h"'
  put tests/support/assembly/SceneFlowFixture.h '#include "assembly/Game.h"' '#include "support/ArenaScene.h"'
  put tests/engine/core/FrameTests.cpp '#include "support/engine/EngineFixture.h"'
  put tests/platform/TempFolder.h '#include "platform/Store.h"'
  put tests/platform/StoreTests.cpp '#include "TempFolder.h"' '#include "support/engine/EngineFixture.h"'
  put tests/combat/CharacterTests.cpp '#include "support/ArenaScene.h"' '#include "platform/TempFolder.h"'
  put tests/app/AppFixture.h '#include "support/assembly/SceneFlowFixture.h"' '#include "shell/App.h"'
}

# Each planted file (the include on its second line) and the layer it breaks.
plants=(
  'src/engine/core/Planted.cpp|#include "core/save/DataManager.h"'
  'src/engine/core/Planted.cpp|#include "platform/Platform.h"'
  'src/engine/util/Planted.h|#include <core/save/DataManager.h>'
  'src/engine/util/Planted.h|  #  include "assembly/Game.h"'
  'src/engine/core/Planted.cpp|#include "../../core/save/DataManager.h"'
  'src/platform/Planted.cpp|#include "combat/Character.h"'
  'src/core/save/Planted.cpp|#include "assembly/Game.h"'
  'src/combat/Planted.h|#include "assembly/Game.h"'
  'src/core/items/Planted.cpp|#include "hub/Hub.h"'
  'src/core/save/Planted.h|#include "ui/Panel.h"'
  'src/combat/Planted.cpp|#include "player/Player.h"'
  'src/combat/Planted.cpp|#include "stage/Stage.h"'
  'src/ui/Planted.cpp|#include "economy/Shop.h"'
  'src/ui/Planted.cpp|#include "flow/SceneLoader.h"'
  'src/flow/Planted.cpp|#include "services/Analytics.h"'
  'src/services/Planted.cpp|#include "combat/Character.h"'
  'src/player/Planted.cpp|#include "enemies/Enemy.h"'
  'src/enemies/Planted.h|#include "player/Player.h"'
  'src/enemies/Planted.h|#include "stage/Stage.h"'
  'src/hub/Planted.cpp|#include "assembly/Game.h"'
  'tests/engine/core/Planted.cpp|#include "support/ArenaScene.h"'
  'tests/engine/core/Planted.cpp|#include "platform/TempFolder.h"'
  'tests/support/engine/Planted.h|#include "core/save/DataManager.h"'
  'tests/platform/Planted.cpp|#include "combat/Character.h"'
  'tests/combat/Planted.cpp|#include "support/assembly/SceneFlowFixture.h"'
  'tests/support/Planted.h|#include "assembly/Game.h"'
)

run_script() {
  local out
  if ! out=$("$root/tools/check_layers.sh" "$root" 2>&1); then
    fail "the check fails on this tree:"$'\n'"$out"
  fi
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  clean_tree "$work/clean"
  if ! out=$("$root/tools/check_layers.sh" "$work/clean" 2>&1); then
    fail "the check fails on the clean tree:"$'\n'"$out"
  fi
  local i=0 p file inc
  for p in "${plants[@]}"; do
    i=$((i + 1))
    file=${p%%|*}
    inc=${p#*|}
    rm -rf "$work/t"
    cp -r "$work/clean" "$work/t"
    mkdir -p "$work/t/$(dirname "$file")"
    printf '%s\n' "// planted" "$inc" >"$work/t/$file"
    if out=$("$root/tools/check_layers.sh" "$work/t" 2>&1); then
      fail "$file with '$inc' passes the check"
    elif ! grep -qF "check_layers: $file:2: includes" <<<"$out"; then
      fail "$file with '$inc': the check does not name the file and line:"$'\n'"$out"
    elif [ "$(grep -c '^check_layers: .*:[0-9]*: includes' <<<"$out")" != 1 ]; then
      fail "$file with '$inc': the check names more than the planted include:"$'\n'"$out"
    fi
  done
  # A top folder with no rank is named, so that a new folder gets its place in the table.
  rm -rf "$work/t"
  cp -r "$work/clean" "$work/t"
  put_unranked=$work/t/src/gadgets/Gadget.h
  mkdir -p "$(dirname "$put_unranked")"
  printf '%s\n' '#include "core/save/DataManager.h"' >"$put_unranked"
  if out=$("$root/tools/check_layers.sh" "$work/t" 2>&1); then
    fail "an unranked folder src/gadgets passes the check"
  elif ! grep -qF "check_layers: src/gadgets: a folder in no rank" <<<"$out"; then
    fail "an unranked folder: the check does not name it:"$'\n'"$out"
  fi
  # The README's Layout holds the same rank table as the check.
  local script_table readme_table
  script_table=$("$root/tools/check_layers.sh" --ranks)
  readme_table=$(sed -n '/^## Layout/,/^## /s/^| \([a-z]*\) | \([a-z ,]*\) |.*/\1: \2/p' "$root/README.md" |
    grep -v '^rank: folders$' | tr -d ,)
  if [ "$script_table" != "$readme_table" ]; then
    fail "the README's rank table differs from the check's:"$'\n'"check:"$'\n'"$script_table"$'\n'"README:"$'\n'"$readme_table"
  fi
  echo "check_layers: this tree, the clean tree, $i planted includes, an unranked folder and the README's ranks checked"
}

run_roots() {
  local cxx=$1 roots=$2
  err=$(mktemp)
  trap 'rm -f "$err"' EXIT
  # Roots of each library, as its consumers see them: each game rank over the ranks below it.
  local -A sets=(
    [engine]="klonders_engine"
    [platform]="klonders_engine klonders_platform"
    [core]="klonders_engine klonders_platform klonders_core"
  )
  sets[ui]="${sets[core]} klonders_ui"
  sets[flow]="${sets[ui]} klonders_flow"
  sets[services]="${sets[flow]} klonders_services"
  sets[combat]="${sets[services]} klonders_combat"
  sets[player]="${sets[combat]} klonders_player"
  sets[enemies]="${sets[combat]} klonders_enemies"
  sets[game]="${sets[combat]} klonders_player klonders_enemies klonders_game"
  sets[assembly]="${sets[game]} klonders_assembly"
  sets[test_engine]="klonders_engine klonders_test_support_engine"
  compiles() {  # compiles SET HEADER
    local flags=() d
    for d in ${sets[$1]}; do flags+=("-I$roots/$d"); done
    printf '#include "%s"\n' "$2" | "$cxx" -std=c++20 -fsyntax-only "${flags[@]}" -x c++ - 2>"$err"
  }
  expect_ok() {
    compiles "$1" "$2" || fail "$2 does not compile against the $1 roots:"$'\n'"$(head -5 "$err")"
  }
  expect_refused() {
    if compiles "$1" "$2"; then
      fail "$2 compiles against the $1 roots"
    elif ! grep -qF "$2" "$err"; then
      fail "$2 against the $1 roots fails for another reason:"$'\n'"$(head -5 "$err")"
    fi
  }
  first_header() { (cd "$root/$1" && find . -name '*.h' | sort | head -1 | sed "s#^\./#$2#"); }
  # Each rank's first header compiles against its own roots and not against the rank below.
  local checked=() pair set below folder header
  for pair in engine: platform:engine core:platform ui:core flow:ui services:flow combat:services \
    player:combat enemies:combat game:combat assembly:game; do
    set=${pair%%:*}
    below=${pair#*:}
    case "$set" in
      game) folder=stage ;;
      *) folder=$set ;;
    esac
    header=$(first_header "src/$folder" "$folder/")
    expect_ok "$set" "$header"
    [ -n "$below" ] && expect_refused "$below" "$header"
    checked+=("$header")
  done
  # The fighters do not see each other.
  expect_refused enemies "$(first_header src/player player/)"
  expect_refused player "$(first_header src/enemies enemies/)"
  local support_engine support_game
  support_engine=$(first_header tests/support/engine support/engine/)
  support_game=$(cd "$root/tests/support" && ls -1 ./*.h | sort | head -1 | sed 's#^\./#support/#')
  expect_ok test_engine "$support_engine"
  expect_refused test_engine "$support_game"
  echo "include roots: ${checked[*]}, $support_engine and $support_game checked"
}

case "$mode" in
  script) run_script ;;
  roots) run_roots "$3" "$4" ;;
  *) echo "usage: $0 script ROOT | roots ROOT CXX INCLUDE_ROOTS" >&2; exit 2 ;;
esac
[ "$failures" -eq 0 ]
