#!/usr/bin/env bash
# The harness's own checks: what "#! file:" writes into the fresh data folder (and the names it
# refuses), and that "#! timeout:" reaches the ctest registration.
#   usage: run_script_test.sh [BUILD_DIR]   (with a build: also the registered timeouts)
set -uo pipefail
here=$(dirname "$(realpath "$0")")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
check() { if ! eval "$2"; then echo "FAIL: $1"; failures=$((failures + 1)); fi; }

# A stand-in for the game: prints every file of its data folder with what it holds.
cat > "$work/game" <<'GAME'
#!/usr/bin/env bash
while [ $# -gt 0 ]; do [ "$1" = --data-dir ] && dir=$2; shift; done
cd "$dir" && find . -type f | sort | while read -r f; do echo "FILE ${f#./}: $(cat "$f")"; done
GAME
chmod +x "$work/game"

cat > "$work/good.txt" <<'SCRIPT'
#! file: remote_config.json {"e01_stages": 1}
#! file: saves/deep/note.txt two  words
#! expect: ^FILE remote_config.json: \{"e01_stages": 1\}$
#! expect: ^FILE saves/deep/note.txt: two  words$
#! run
#! file: remote_config.json {"e01_stages": 0}
#! expect: ^FILE remote_config.json: \{"e01_stages": 0\}$
#! expect: ^FILE saves/deep/note.txt
SCRIPT
out=$("$here/run_script.sh" "$work/game" "$work/good.txt" "$work/good" 2>&1)
check "the files are written, and a later run rewrites its own: $out" '[ $? -eq 0 ]'

for name in ../escape.txt /tmp/klonders_escape.txt saves/../../escape.txt ..; do
  printf '#! file: %s text\n' "$name" > "$work/bad.txt"
  out=$("$here/run_script.sh" "$work/game" "$work/bad.txt" "$work/bad" 2>&1)
  rc=$?
  check "\"$name\" is refused" '[ $rc -ne 0 ] && grep -q "refused to write \"$name\"" <<< "$out"'
  check "\"$name\" runs no game" '! grep -q "^== run 1" <<< "$out"'
done
check "nothing lands outside the data folder" '[ ! -e "$work/escape.txt" ] && [ ! -e "$work/bad/escape.txt" ] && [ ! -e /tmp/klonders_escape.txt ]'

# Each registered script's limit is its "#! timeout:" line, or 300 s without one.
if [ $# -ge 1 ] && [ -f "$1/CTestTestfile.cmake" ]; then
  limits=$(ctest --test-dir "$1" --show-only=json-v1 -R '^script\.' 2> /dev/null |
    python3 -c 'import json, sys
for t in json.load(sys.stdin)["tests"]:
    print(t["name"], next((p["value"] for p in t.get("properties", []) if p["name"] == "TIMEOUT"), "none"))')
  for script in "$here"/*.txt; do
    name=script.$(basename "$script" .txt)
    want=$(sed -n 's/^#! timeout:[[:space:]]*\([0-9]*\)[[:space:]]*$/\1/p' "$script" | head -n 1)
    got=$(awk -v n="$name" '$1 == n { print $2 }' <<< "$limits")
    [ -z "$got" ] && continue  # not registered in this build (devtools, no app)
    check "$name's limit is ${want:-300} s, not $got" '[ "${got%.0}" = "${want:-300}" ]'
  done
fi

[ "$failures" -eq 0 ] && echo "all harness checks passed"
exit $((failures > 0))
