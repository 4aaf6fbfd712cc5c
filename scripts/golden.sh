#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Golden runs: whole games played headless from the scripts under
# tests/golden/, their logs, dumps and screenshots compared byte for byte
# with the stored ones.
#
#   scripts/golden.sh check  [CASE...]   compare (all cases when none named)
#   scripts/golden.sh update [CASE...]   build the game, play, store the result
#
# PRESET picks the build (default: default). --game-dir DIR and --out DIR
# (where the runs are played; kept for a look after a failure) may come
# before the cases; --no-build skips the build of `update`.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cases_dir="$root/tests/golden"

mode="${1:-}"
case "$mode" in
  check | update) shift ;;
  *)
    echo "usage: $0 check|update [--game-dir DIR] [--out DIR] [--no-build] [CASE...]" >&2
    exit 2
    ;;
esac

preset="${PRESET:-default}"
game_dir="$root/build/$preset/game"
out=""
build=1
while [ $# -gt 0 ]; do
  case "$1" in
    --game-dir) game_dir="$2"; shift 2 ;;
    --out) out="$2"; shift 2 ;;
    --no-build) build=0; shift ;;
    --) shift; break ;;
    -*) echo "$0: unknown option $1" >&2; exit 2 ;;
    *) break ;;
  esac
done

if [ $# -gt 0 ]; then
  cases=("$@")
else
  cases=()
  for d in "$cases_dir"/*/; do cases+=("$(basename "$d")"); done
fi

if [ "$mode" = update ] && [ "$build" = 1 ]; then
  cmake --build --preset "$preset" -j4 --target reedwing
fi
game_dir="$(cd "$game_dir" && pwd)"
program="$game_dir/reedwing"
[ -x "$program" ] || { echo "$0: no game at $program (build it first)" >&2; exit 2; }

failed=0
if [ -z "$out" ]; then
  out="$(mktemp -d "${TMPDIR:-/tmp}/reedwing-golden.XXXXXX")"
  # Kept when a check fails, to be looked at.
  trap '[ "$failed" != 0 ] || rm -rf "$out"' EXIT
fi
mkdir -p "$out"
out="$(cd "$out" && pwd)"

# Plays one case in $out/CASE/run and gathers what it produced in
# $out/CASE/result: every file the script wrote, the log, the program's
# output and exit code, and the season and settings files as they ended.
play() {
  local name="$1" src="$cases_dir/$1" dir="$out/$1"
  rm -rf "$dir"
  mkdir -p "$dir/run/game" "$dir/run/config" "$dir/result"
  local f base
  for f in "$game_dir"/*; do
    base="$(basename "$f")"
    # The run's season, journal and settings are its own.
    case "$base" in reedwing | season.dat | journal.jsonl | rwg-defaults.ini | .season*) continue ;; esac
    ln -s "$f" "$dir/run/game/$base"
  done
  # The bundled media, named from the game folder as the defaults name it.
  printf '[Settings]\r\nCDROMPath=R:\\\r\n[Drives]\r\nR=media\r\n' >"$dir/run/config/rwg.ini"
  [ -f "$src/season.dat" ] && cp "$src/season.dat" "$dir/run/game/season.dat"
  [ -f "$src/rwg.ini" ] && cp "$src/rwg.ini" "$dir/run/config/rwg.ini"
  mkdir -p "$dir/run/play"
  cp "$src/script.txt" "$dir/run/play/script.txt"
  local flags=""
  [ -f "$src/flags" ] && flags="$(cat "$src/flags")"
  local code=0
  # shellcheck disable=SC2086
  (cd "$dir/run" && XDG_CONFIG_DIRS="$dir/run/no-xdg" XDG_DATA_HOME="$dir/run/no-data" \
    "$program" --headless --script "$dir/run/play/script.txt" --game-dir "$dir/run/game" \
    --config-dir "$dir/run/config" --log "$dir/run/log.jsonl" --seed 1 $flags \
    >stdout.txt 2>&1) || code=$?
  echo "$code" >"$dir/result/exit-code.txt"
  mv "$dir/run/log.jsonl" "$dir/run/stdout.txt" "$dir/result/" 2>/dev/null || true
  for f in "$dir/run/play"/*; do
    [ "$(basename "$f")" = script.txt ] || cp -r "$f" "$dir/result/"
  done
  [ -f "$dir/run/game/season.dat" ] && cp "$dir/run/game/season.dat" "$dir/result/season.dat.end"
  cp "$dir/run/config/rwg.ini" "$dir/result/rwg.ini.end"
  # The game names the host paths of what it reads and opens; the run's own
  # folder is written as RUN, so nothing of this machine shows.
  local escaped
  escaped="$(printf '%s' "$dir/run" | sed 's/[][\\.*^$|]/\\&/g')"
  find "$dir/result" -type f ! -name '*.png' -exec sed -i "s|$escaped|RUN|g" {} +
}

for name in "${cases[@]}"; do
  [ -f "$cases_dir/$name/script.txt" ] || { echo "$0: no case $name" >&2; exit 2; }
  play "$name"
  expected="$cases_dir/$name/expected"
  actual="$out/$name/result"
  if [ "$mode" = update ]; then
    rm -rf "$expected"
    cp -r "$actual" "$expected"
    echo "stored $name ($(find "$expected" -type f | wc -l) files)"
    continue
  fi
  if [ ! -d "$expected" ]; then
    echo "FAIL $name: nothing stored (run: scripts/golden.sh update $name)"
    failed=1
    continue
  fi
  # The first file that differs, with a diff when it is text.
  bad=""
  while IFS= read -r rel; do
    if [ ! -f "$expected/$rel" ]; then
      bad="$rel"; echo "FAIL $name: $rel is new"; break
    elif [ ! -f "$actual/$rel" ]; then
      bad="$rel"; echo "FAIL $name: $rel was not written"; break
    elif ! cmp -s "$expected/$rel" "$actual/$rel"; then
      bad="$rel"
      echo "FAIL $name: $rel differs: $(cmp "$expected/$rel" "$actual/$rel" 2>&1 | head -1)"
      case "$rel" in
        *.png) ;;
        *) diff -u "$expected/$rel" "$actual/$rel" | cut -c1-400 | head -40 || true ;;
      esac
      break
    fi
  done < <( (cd "$expected" && find . -type f; cd "$actual" && find . -type f) | sed 's|^\./||' | sort -u)
  if [ -n "$bad" ]; then
    failed=1
    echo "  the run is in $out/$name/result; if the change is meant: scripts/golden.sh update $name"
  else
    echo "ok   $name"
  fi
done
exit "$failed"
