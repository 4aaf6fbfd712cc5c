#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Tries the game on bare Debian 12 roots (debootstrap --variant=minbase
# bookworm, nothing else installed). Needs root, debootstrap and the network;
# each part takes minutes.
#   bash scripts/check-debian.sh tests      the README's test command, run in
#                                           a clone of the committed HEAD
#   bash scripts/check-debian.sh package [BUILD_DIR]
#                                           the two packages (default build/default)
#                                           installed with apt and played
#                                           headless from the installed files
#   bash scripts/check-debian.sh [BUILD_DIR]  both
# JOBS (default 4) limits the parallel build and test jobs of the first part.
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD
parts=(tests package)
case "${1:-}" in
  tests | package)
    parts=("$1")
    shift
    ;;
esac
build=$(realpath "${1:-build/default}")
work=$(mktemp -d /tmp/reedwing-debian.XXXXXX)
mounted=()
cleanup() {
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do umount "${mounted[i]}" 2>/dev/null || true; done
  rm -rf --one-file-system "$work"
}
trap cleanup EXIT

# A bare root with what a running system has mounted: /proc, /sys, /dev.
bare_root() {
  local root=$1
  debootstrap --variant=minbase bookworm "$root" http://deb.debian.org/debian \
    >"$work/debootstrap-$(basename "$root").log"
  cp /etc/resolv.conf "$root/etc/resolv.conf"
  mount -t proc proc "$root/proc" && mounted+=("$root/proc")
  mount -t sysfs sysfs "$root/sys" && mounted+=("$root/sys")
  mount -t devpts -o newinstance,ptmxmode=0666 devpts "$root/dev/pts" && mounted+=("$root/dev/pts")
  mkdir -p "$root/dev/shm"
  mount -t tmpfs tmpfs "$root/dev/shm" && mounted+=("$root/dev/shm")
}

check_tests() {
  local root=$work/tests
  bare_root "$root"
  # The committed HEAD, as a clone: no build folder or uncommitted file of
  # this work tree goes with it. Outside /root, which only root may enter:
  # the tests play some games as "nobody".
  local src=$root/build/reedwing
  mkdir -p -m 755 "$root/build"
  git init -q "$src"
  git -C "$src" fetch -q "$repo" HEAD
  git -C "$src" checkout -q FETCH_HEAD
  local start=$SECONDS
  if ! chroot "$root" env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 \
    CMAKE_BUILD_PARALLEL_LEVEL="${JOBS:-4}" CTEST_PARALLEL_LEVEL="${JOBS:-4}" \
    /bin/bash -c "cd /build/reedwing && bash scripts/test.sh -j${JOBS:-4}" >"$work/tests.log" 2>&1; then
    tail -60 "$work/tests.log" >&2
    cp "$work/tests.log" /tmp/reedwing-debian-tests.log
    echo "the tests fail on a bare Debian 12 (whole log: /tmp/reedwing-debian-tests.log)" >&2
    exit 1
  fi
  grep -E "tests passed|tests failed" "$work/tests.log" | tail -1
  echo "the README's test command passes on a bare Debian 12 ($((SECONDS - start)) s after debootstrap)"
}

check_package() {
  local root=$work/package
  bare_root "$root"
  cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/pkg" >/dev/null
  debs=$(cd "$work/pkg" && ls reedwing_*.deb reedwing-data_*.deb)
  (cd "$work/pkg" && cp $debs "$root/tmp/")
  chroot "$root" /bin/sh -c "export DEBIAN_FRONTEND=noninteractive; apt-get update -q &&
    apt-get install -y -q $(printf '/tmp/%s ' $debs)" >"$work/apt.log" 2>&1 ||
    { tail -20 "$work/apt.log" >&2; exit 1; }

  # A player (nobody) with a season of their own, to the first field blind.
  home=$root/tmp/home
  mkdir -p "$home/.local/share/reedwing"
  python3 - "$home/.local/share/reedwing/season.dat" <<'EOF'
import struct, sys
v = [0] * 17
v[5], v[9], v[10], v[11] = 10, 10, 1, 2  # 10 October, sensitivity, invert, gun
open(sys.argv[1], "wb").write(b"Al" + b" " * 16 + struct.pack("<17h", *v))
EOF
  IFS=, read -r x y _ <"$root/usr/share/games/reedwing/l2.txt"
  cat >"$home/script.txt" <<EOF
wait 6
click L 150 200
wait 2
click L 350 370
wait 2
click L 220 300
wait 2
click L 500 165
wait 2
click L 560 440
wait 2
click L $((x + 19)) $((y + 19))
wait 10
quit
EOF
  chown -R 65534:65534 "$home"
  chroot "$root" setpriv --reuid=65534 --regid=65534 --clear-groups \
    env -i HOME=/tmp/home PATH=/usr/bin:/bin:/usr/games \
    reedwing --headless --seed 1 --script /tmp/home/script.txt --log /tmp/home/log.jsonl

  log=$home/log.jsonl
  grep -q '"path":"R:\\\\terrain\\\\' "$log" || { echo "no landscape read" >&2; exit 1; }
  grep -q '"command":"Play cdaudio from.*"result":0' "$log" || { echo "no music" >&2; exit 1; }
  if grep -q missing "$log"; then grep missing "$log" >&2; exit 1; fi
  chroot "$root" /bin/sh -c "DEBIAN_FRONTEND=noninteractive apt-get remove -y -q reedwing reedwing-data >/dev/null 2>&1"
  [ -f "$home/.local/share/reedwing/season.dat" ] || { echo "the season went with the game" >&2; exit 1; }
  echo "reedwing installs on Debian 12, plays from its media and leaves the season behind on removal"
}

for part in "${parts[@]}"; do "check_$part"; done
