#!/usr/bin/env bash
# Runs one end-to-end script against the headless game on a fresh data folder and checks what
# it printed and saved.  usage: run_script.sh GAME SCRIPT OUTDIR
#
# SCRIPT is an input script (the game's --input format) with check lines starting "#!":
#   #! args: ARGS...        more arguments for this run (e.g. --scene Arena --seconds 8)
#   #! exit: N              this run's exit code (default 0)
#   #! expect: REGEX        some line this run printed matches (grep -E)
#   #! reject: REGEX        no line this run printed matches
#   #! saved: KEY REGEX     after this run, the saved value of KEY matches ("KEY" in quotes may
#                           hold blanks)
#   #! lines: FILE N REGEX  after this run, exactly N lines of the data folder's FILE match
#   #! count: N REGEX       exactly N lines this run printed match
#   #! label: NAME          a ctest label (read by CMake)
#   #! build: devtools      registered only in developer builds ("no devtools": only without)
#   #! file: NAME TEXT      before this run starts, the data folder's NAME holds TEXT (a path
#                           inside the data folder: no "..", not absolute)
#   #! timeout: S           the test's time limit in seconds (read by CMake; default 300)
#   #! run                  ends this run; the next starts on the same data folder
# Each run's output, its input, its saved values and its screenshots stay in OUTDIR.
set -uo pipefail
game=$(realpath "$1") script=$(realpath "$2") out=$(realpath -m "$3")
rm -rf "$out"
mkdir -p "$out/data"
cd "$out" || exit 1

# Split the script into runs.
run=1
: > run1.txt
while IFS= read -r line || [ -n "$line" ]; do
  if [[ "$line" =~ ^#![[:space:]]*run[[:space:]]*$ ]]; then
    run=$((run + 1)); : > "run$run.txt"
  else
    printf '%s\n' "$line" >> "run$run.txt"
  fi
done < "$script"

failures=0
fail() { echo "FAIL (run $1): $2"; failures=$((failures + 1)); }
for ((i = 1; i <= run; i++)); do
  args=() want=0 refused=0
  while IFS= read -r line; do
    case "$line" in
      '#! args:'*) read -r -a more <<< "${line#'#! args:'}"; args+=("${more[@]}") ;;
      '#! exit:'*) want=$(echo "${line#'#! exit:'}" | tr -d ' ') ;;
      '#! file:'*)
        rest=${line#'#! file:'}; rest=${rest# }
        file=${rest%% *} text=${rest#"$file"} text=${text# }
        # The file is the player's own data: a name that climbs out of the folder is refused.
        if [[ -z "$file" || "$file" == /* || "/$file/" == */../* ]]; then
          fail "$i" "refused to write \"$file\": the name must stay inside the data folder"
          refused=1
        else
          mkdir -p "$(dirname "$out/data/$file")" && printf '%s\n' "$text" > "$out/data/$file" ||
            { fail "$i" "cannot write \"$file\" into the data folder"; refused=1; }
        fi ;;
    esac
  done < "run$i.txt"
  if [ "$refused" -ne 0 ]; then continue; fi
  echo "== run $i: $game --headless --data-dir $out/data --input run$i.txt ${args[*]}"
  "$game" --headless --data-dir "$out/data" --input "run$i.txt" "${args[@]}" > "run$i.log" 2>&1
  rc=$?
  sed 's/^/   | /' "run$i.log" | tail -n 60
  [ "$rc" -eq "$want" ] || fail "$i" "exit code $rc, expected $want"
  db="$out/data/preferences.db"
  if [ -f "$db" ]; then
    sqlite3 -readonly "$db" "SELECT key || '=' || value FROM kv ORDER BY key" > "run$i.saved.txt" 2>&1 ||
      fail "$i" "cannot read the saved values in $db"
  else
    : > "run$i.saved.txt"
  fi
  while IFS= read -r line; do
    case "$line" in
      '#! expect:'*)
        re=${line#'#! expect:'}; re=${re# }
        grep -Eq -- "$re" "run$i.log" || fail "$i" "no printed line matches: $re" ;;
      '#! reject:'*)
        re=${line#'#! reject:'}; re=${re# }
        if grep -Eq -- "$re" "run$i.log"; then fail "$i" "a printed line matches: $re"; fi ;;
      '#! saved:'*)
        rest=${line#'#! saved:'}; rest=${rest# }
        if [[ "$rest" == '"'* ]]; then
          rest=${rest#'"'}; key=${rest%%'"'*} re=${rest#*'" '}
        else
          key=${rest%% *} re=${rest#* }
        fi
        if ! value=$(awk -v k="$key" 'index($0, k "=") == 1 { print substr($0, length(k) + 2); f = 1; exit }
                                      END { exit !f }' "run$i.saved.txt"); then
          fail "$i" "nothing saved under \"$key\""
        elif ! printf '%s' "$value" | grep -Eq -- "$re"; then
          fail "$i" "\"$key\" is \"$value\", which does not match: $re"
        fi ;;
      '#! count:'*)
        rest=${line#'#! count:'}; rest=${rest# }
        n=${rest%% *} re=${rest#* }
        got=$(grep -Ec -- "$re" "run$i.log")
        [ "$got" -eq "$n" ] || fail "$i" "$got printed line(s) match, expected $n: $re" ;;
      '#! lines:'*)
        rest=${line#'#! lines:'}; rest=${rest# }
        file=${rest%% *} rest=${rest#* } n=${rest%% *} re=${rest#* }
        got=0
        [ -f "$out/data/$file" ] && got=$(grep -Ec -- "$re" "$out/data/$file")
        [ "$got" -eq "$n" ] || fail "$i" "$got line(s) of $file match, expected $n: $re" ;;
    esac
  done < "run$i.txt"
done
if [ "$failures" -gt 0 ]; then
  echo "$failures check(s) failed; see $out"
  exit 1
fi
echo "all checks passed; output in $out"
