#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Layers.NoCircles: scripts/layers.sh order fails on small trees that break
# the layers, saying where, and passes on src/ with the build's layers.txt.
#   tests/layers/no_circles.sh build/<preset>/layers.txt
set -uo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
layers_sh="$root/scripts/layers.sh"
fixture="$(mktemp -d)"
trap 'rm -rf "$fixture"' EXIT
bad=0

# A tree of folders: "folder/file:included header ..." a word each.
make_tree() {
  rm -rf "$fixture/src" && mkdir -p "$fixture/src"
  for entry in "$@"; do
    file="${entry%%:*}"
    mkdir -p "$fixture/src/$(dirname "$file")"
    : >"$fixture/src/$file"
    for header in $(echo "${entry#*:}" | tr ',' ' '); do
      echo "#include \"$header\"" >>"$fixture/src/$file"
    done
  done
}

# expect NAME STATUS TEXT: the check on the fixture exits STATUS, printing TEXT.
expect() {
  local name="$1" status="$2" text="$3" out rc
  out="$(LAYERS_SRC="$fixture/src" bash "$layers_sh" order "$fixture/layers.txt" 2>&1)"
  rc=$?
  if [ "$rc" != "$status" ] || ! grep -qF -- "$text" <<<"$out"; then
    echo "FAIL $name: exit $rc (want $status), wanted \"$text\" in:"
    echo "$out" | sed 's/^/    /'
    bad=1
  else
    echo "ok   $name"
  fi
}

# Two folders in one direction.
make_tree "low/a.h:" "low/a.cpp:low/a.h" "high/b.cpp:low/a.h"
printf 'reedwing_low low -\nreedwing_high high - reedwing_low\n' >"$fixture/layers.txt"
expect "one direction passes" 0 "no circles"

# The low folder includes the high one back.
make_tree "low/a.h:" "low/a.cpp:low/a.h,high/b.h" "high/b.h:" "high/b.cpp:low/a.h"
expect "a back-include is a circle" 1 "circle among the includes: high low"
expect "the circle names its file" 1 "src/low/a.cpp includes high/"
expect "the back-include is not declared" 1 \
  "src/low/a.cpp includes high/, which the libraries of low/ do not link"

# The libraries link each other, though the includes go one way.
make_tree "low/a.h:" "low/a.cpp:low/a.h" "high/b.cpp:low/a.h"
printf 'reedwing_low low - reedwing_high\nreedwing_high high - reedwing_low\n' >"$fixture/layers.txt"
expect "linked both ways is a circle" 1 "circle among the libraries src/CMakeLists.txt declares: high low"
expect "a link nothing includes" 1 "the libraries of low/ link high/, which no file of low/ includes"

# A folder no library builds.
make_tree "low/a.cpp:" "stray/c.cpp:"
printf 'reedwing_low low -\n' >"$fixture/layers.txt"
expect "a folder without a library" 1 "src/stray: no library in src/CMakeLists.txt builds this folder"

# A function declared where the low folder sees it but written in the high
# one: the includes go one way, the archives' symbols the other.
make_tree "low/a.h:" "low/a.cpp:low/a.h" "high/b.cpp:low/a.h"
echo 'void High(); void Low() { High(); }' >>"$fixture/src/low/a.cpp"
echo 'void High() {}' >>"$fixture/src/high/b.cpp"
for folder in low high; do
  for f in "$fixture/src/$folder"/*.cpp; do
    "${CXX:-c++}" -c -I"$fixture/src" -o "${f%.cpp}.o" "$f" || bad=1
  done
  ar rcs "$fixture/lib$folder.a" "$fixture/src/$folder"/*.o || bad=1
done
printf 'reedwing_low low %s\nreedwing_high high %s reedwing_low\n' \
  "$fixture/liblow.a" "$fixture/libhigh.a" >"$fixture/layers.txt"
expect "a symbol from above" 1 "reedwing_low uses High() of reedwing_high, which it does not link"

# The game itself, as built.
if out="$(bash "$layers_sh" order "$1" 2>&1)"; then
  echo "ok   src/: $out"
else
  echo "FAIL src/:"
  echo "$out" | sed 's/^/    /'
  bad=1
fi
exit "$bad"
