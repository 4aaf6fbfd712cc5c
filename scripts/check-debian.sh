#!/usr/bin/env bash
# Installs the two packages into a fresh Debian 12 root with apt, as a player's
# machine would, and starts the game there headless from the installed
# files. Needs root, debootstrap and the network; takes a few minutes. The
# test suite's package test does the same in a plain folder.
#   bash scripts/check-debian.sh [BUILD_DIR]   (default build/default)
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build/default}")
work=$(mktemp -d /tmp/reedwing-debian.XXXXXX)
root=$work/root
cleanup() {
  umount "$root/proc" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/pkg" >/dev/null
debs=$(cd "$work/pkg" && ls reedwing_*.deb reedwing-data_*.deb)
debootstrap --variant=minbase bookworm "$root" http://deb.debian.org/debian >"$work/debootstrap.log"
cp /etc/resolv.conf "$root/etc/resolv.conf"
mount -t proc proc "$root/proc"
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
