#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the packages of one commit twice, from two copies of its files in
# folders of different names and lengths, as a packager would (no tests, no
# benchmarks, no compiler cache), and checks that the .deb files are the
# same bytes. SOURCE_DATE_EPOCH is the commit's time unless it is set.
#   bash scripts/reproducible.sh [COMMIT]   (default HEAD; JOBS=4)
set -euo pipefail
cd "$(dirname "$0")/.."
commit=$(git rev-parse "${1:-HEAD}")
export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct "$commit")}
export CCACHE_DISABLE=1
work=$(mktemp -d /tmp/reedwing-repro.XXXXXX)
trap 'rm -rf "$work"' EXIT

for tree in a second-tree; do
  src=$work/$tree/reedwing-src
  mkdir -p "$src"
  git archive "$commit" | tar -x -C "$src"
  cmake -S "$src" -B "$work/$tree/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DBUILD_TESTING=OFF >"$work/$tree.log"
  cmake --build "$work/$tree/build" -j"${JOBS:-4}" >>"$work/$tree.log" ||
    { tail -20 "$work/$tree.log" >&2; exit 1; }
  (cd "$work/$tree/build" && cpack -G DEB -B "$work/$tree/pkg" >>"$work/$tree.log")
done

status=0
count=0
for deb in "$work"/a/pkg/*.deb; do
  name=$(basename "$deb")
  other=$work/second-tree/pkg/$name
  count=$((count + 1))
  if [ ! -f "$other" ]; then
    echo "$name: only the first build made it" >&2
    status=1
  elif cmp -s "$deb" "$other"; then
    echo "$name: the same bytes ($(sha256sum <"$deb" | cut -c1-16))"
  else
    echo "$name: the two builds differ; files that differ:" >&2
    for side in a second-tree; do
      mkdir -p "$work/x/$side"
      dpkg-deb -R "$work/$side/pkg/$name" "$work/x/$side"
    done
    diff -rq "$work/x/a" "$work/x/second-tree" >&2 || true
    status=1
  fi
done
[ "$count" -eq 2 ] || { echo "expected two packages, found $count" >&2; exit 1; }
exit $status
