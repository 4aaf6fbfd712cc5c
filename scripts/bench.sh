#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every performance figure of the game beside its goal: the raster and frame
# benchmarks, a present through the SDL backend, and measured runs of the
# real game under Xvfb (start-up, idle menus, hunting, peak memory, input to
# screen and the pacing of presents), driven with xdotool along the
# player's way from the truck into a field blind, then by XTest
# (bench/xtest_drive.py) while hunting.
#
#   scripts/bench.sh [BUILD_DIR]      (default build/default, built first)
#
# HUNT_SECONDS (120), IDLE_SECONDS (60), AIM_SECONDS (120) and SHOOT_SECONDS
# (180) set the length of the measured runs; RUNS=0 skips them, BENCHMARKS=0 skips the
# benchmarks, MEDIA=1 adds the media generation on two cores (a clean build
# of the generators in a scratch folder; it takes minutes). The hunt's moves
# and shots are timed from just before XTest sends them to the game's
# presents, which REEDWING_TRACE makes the game write down.
# The start-up is measured STARTUP_RUNS (5) times more, each in an Xvfb of
# its own, as this user and (when root) as nobody, as a player starts it;
# the table's figure is the player's median. RUNS=startup measures only
# that and prints every run and their median.
# CORE picks the core the benchmarks run on (default 2), XCORE the one the
# X server of the present benchmark runs on (default the next one); the
# game's runs are held to those two cores. KEEP=1 keeps the scratch folder.
set -euo pipefail
self=$(realpath "$0")
cd "$(dirname "$self")/.."
build=$(realpath -m "${BUILD:-${1:-build/default}}")
core=${CORE:-2}
xcore=${XCORE:-$((core + 1))}
hunt_seconds=${HUNT_SECONDS:-120}
idle_seconds=${IDLE_SECONDS:-60}
aim_seconds=${AIM_SECONDS:-120}
shoot_seconds=${SHOOT_SECONDS:-180}  # 60 shots: a median of 20 moved by 2 ms between runs
root=$(pwd)

# ---- the measured runs of the game -----------------------------------------------
# A game folder of its own: the built media linked in, a season on the
# 10th of October with no gun yet, settings pointing at the bundled media.
make_run() {
  local r=$1
  mkdir -p "$r/game" "$r/config"
  for e in "$build"/game/*; do
    case "$(basename "$e")" in season.dat | journal.jsonl | reedwing | rwg-defaults.ini) continue ;; esac
    ln -s "$e" "$r/game/$(basename "$e")"
  done
  printf '[Settings]\r\nCDROMPath=R:\\\r\n[Drives]\r\nR=%s\r\n' "$build/game/media" > "$r/config/rwg.ini"
  python3 -c "
import struct, sys
v = [0] * 17; v[5] = 10; v[9] = 10; v[10] = 1
open(sys.argv[1], 'wb').write(b'Al' + b' ' * 16 + struct.pack('<17h', *v))" "$r/game/season.dat"
}

# The process's user + system time in clock ticks.
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
now() { date +%s.%N; }

# One run of the game under Xvfb: the start-up, the menus left alone, then
# into a field blind and hunting, the view swung left and right.
game_run() {
  local r=$1 out=$2
  export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
  local t0 midnight pid
  midnight=$(date -d "$(date +%F) 00:00:00" +%s)
  t0=$(now)
  REEDWING_TRACE="$r/trace.txt" "$build/game/reedwing" --game-dir "$r/game" \
    --config-dir "$r/config" --log "$r/log.jsonl" > "$r/stdout.txt" 2>&1 &
  pid=$!
  echo "exec=$t0 midnight=$midnight" > "$out"
  # The splash, the first screen and its opening pictures.
  sleep 25
  local c0 s0 c1 s1
  c0=$(ticks "$pid") s0=$(now)
  sleep "$idle_seconds"
  c1=$(ticks "$pid") s1=$(now)
  echo "idle_ticks=$((c1 - c0)) idle_secs=$(echo "$s1 - $s0" | bc)" >> "$out"
  click() {
    xdotool mousemove "$1" "$2"
    sleep 0.1
    xdotool click 1
    sleep "$3"
  }
  click 500 180 2   # the tailgate
  click 300 158 2   # the over-and-under
  click 150 200 2   # into the cab
  click 350 370 2   # the destination booklet
  click 220 300 2   # field hunting
  click 500 165 2   # out of the cab
  click 560 440 2.5 # the blind map
  local l bx by
  l=$(head -1 "$r/game/l2.txt")
  bx=${l%%,*} by=${l#*,} by=${by%%[!0-9 ]*}
  click $((bx + 19)) $((by + 19)) 8
  (while kill -0 "$pid" 2> /dev/null; do
    xdotool mousemove 150 150
    sleep 3
    xdotool mousemove 490 210
    sleep 3
  done) &
  local swing=$!
  c0=$(ticks "$pid") s0=$(now)
  sleep "$hunt_seconds"
  c1=$(ticks "$pid") s1=$(now)
  echo "hunt_ticks=$((c1 - c0)) hunt_secs=$(echo "$s1 - $s0" | bc)" >> "$out"
  grep VmHWM "/proc/$pid/status" | awk '{print "peak_kb=" $2}' >> "$out"
  kill "$swing" 2> /dev/null || true
  wait "$swing" 2> /dev/null || true
  # Then the gun raised, the same swing with small moves between: the pacing
  # of presents and each move's way to the screen; then shots, each press's
  # way to the shot's flash.
  python3 "$root/bench/xtest_drive.py" swing "$aim_seconds" "$r/swing.txt" || true
  python3 "$root/bench/xtest_drive.py" shoot "$shoot_seconds" "$r/shoot.txt" || true
  kill "$pid"
  wait "$pid" 2> /dev/null || true
}

# The start-up alone: the game started, left until the first screen's
# picture is read (or 20 s), then ended. STARTUP_AS: the user it runs as,
# with the run folder's home/ as its home.
startup_run() {
  local r=$1 out=$2 t0 midnight pid
  local -a as=()
  [ -n "${STARTUP_AS:-}" ] &&
    as=(setpriv --reuid="$STARTUP_AS" --regid="$STARTUP_AS" --clear-groups env HOME="$r/home")
  export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
  rm -f "$r/log.jsonl"
  midnight=$(date -d "$(date +%F) 00:00:00" +%s)
  t0=$(now)
  "${as[@]}" "$build/game/reedwing" --game-dir "$r/game" --config-dir "$r/config" \
    --log "$r/log.jsonl" > "$r/stdout.txt" 2>&1 &
  pid=$!
  echo "exec=$t0 midnight=$midnight" > "$out"
  for _ in $(seq 200); do
    sleep 0.1
    # One reader, not a pipe into grep -q: under pipefail the writer's
    # broken pipe would read as "not yet".
    awk '/season\.dat/ { s = 1 } s && /"op":"read".*\.bmp"/ { f = 1; exit } END { exit !f }' \
      "$r/log.jsonl" 2> /dev/null && break
  done
  kill "$pid"
  wait "$pid" 2> /dev/null || true
}

# Inside Xvfb: this script again, for the run alone.
if [ -n "${STARTUP_RUN:-}" ]; then
  startup_run "$STARTUP_RUN" "$STARTUP_RUN.txt"
  exit 0
fi
if [ -n "${GAME_RUN:-}" ]; then
  game_run "$GAME_RUN" "$GAME_RUN.txt"
  exit 0
fi

scratch=$(mktemp -d /tmp/reedwing-bench.XXXXXX)
[ -n "${KEEP:-}" ] || trap 'rm -rf "$scratch"' EXIT

[ -f "$build/build.ninja" ] ||
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
# The start-up alone, STARTUP_RUNS (5) times, each in an Xvfb of its own:
# as this user, and when that is root also as a player would start it, as
# nobody (libX11 keeps no compiled Compose table for root). A player's
# first start (which compiles it) is not counted. Writes "who ms" lines to
# $1; users ends with the player.
startup_runs() {
  local out=$1 who as server i
  users=("$(id -un)")
  if [ "$(id -u)" = 0 ] && command -v setpriv > /dev/null; then
    users+=(nobody)
    chmod 755 "$scratch"
  fi
  for who in "${users[@]}"; do
    make_run "$scratch/start-$who"
    mkdir -p "$scratch/start-$who/home"
    [ "$who" = "$(id -un)" ] || chown -R "$who" "$scratch/start-$who"
  done
  for i in $(seq 0 "${STARTUP_RUNS:-5}"); do
    for who in "${users[@]}"; do
      as="" server="-screen 0 640x480x24"
      [ "$who" = "$(id -un)" ] || as=$(id -u "$who") server="$server -ac"
      [ "$who" = root ] && [ "$i" = 0 ] && continue
      STARTUP_RUN="$scratch/start-$who" STARTUP_AS=$as BUILD="$build" \
        xvfb-run -a -s "$server" bash "$self" > /dev/null
      [ "$i" = 0 ] && continue
      python3 - "$scratch/start-$who" "$scratch/start-$who.txt" "$who" << 'PY'
import json, sys
facts = dict(kv.split("=") for line in open(sys.argv[2]) for kv in line.split())
exec_t = float(facts["exec"]) - float(facts["midnight"])
events = [json.loads(l) for l in open(sys.argv[1] + "/log.jsonl")]
for i, e in enumerate(events):
    if e.get("path", "").lower().endswith("season.dat"):
        first = next(x for x in events[i:] if x.get("op") == "read" and x["path"].lower().endswith(".bmp"))
        print(sys.argv[3], f"{(first['t'] - exec_t - 5.5) * 1000:.0f}")
        break
PY
    done
  done > "$out"
}
# The runs of one user, sorted, and their median.
startup_of() { awk -v who="$2" '$1 == who {print $2}' "$1" | sort -n; }
median_of() { awk '{v[NR] = $1} END {if (NR) print v[int((NR + 1) / 2)]}'; }

if [ "${RUNS:-1}" = startup ]; then
  cmake --build "$build" --target reedwing > /dev/null
  startup_runs "$scratch/startup.txt"
  for who in "${users[@]}"; do
    echo "start-up beyond the 5.5 s of designed waits, as $who, ms:" \
      "$(startup_of "$scratch/startup.txt" "$who" | paste -sd' ');" \
      "median $(startup_of "$scratch/startup.txt" "$who" | median_of)"
  done
  exit 0
fi
cmake --build "$build" --target bench_raster bench_frame bench_present bench_journal reedwing > /dev/null

results="$scratch/results.tsv"  # figure, value, goal, met, note
: > "$results"
row() { printf '%s\t%s\t%s\t%s\t%s\n' "$@" >> "$results"; }

# ---- benchmarks -------------------------------------------------------------
if [ "${BENCHMARKS:-1}" != 0 ]; then
echo "benchmarks on core $core ..." >&2
taskset -c "$core" "$build/bench/bench_raster" --benchmark_repetitions=3 \
  --benchmark_report_aggregates_only=true --benchmark_format=json > "$scratch/raster.json" 2> /dev/null
taskset -c "$core" "$build/bench/bench_frame" --benchmark_format=json > "$scratch/frame.json" 2> /dev/null
TMPDIR="$scratch" taskset -c "$core" "$build/bench/bench_journal" --benchmark_report_aggregates_only=true \
  --benchmark_format=json > "$scratch/journal.json" 2> /dev/null
if command -v xvfb-run > /dev/null; then
  # The X server on the next core, so that a present is not timed with
  # the server waiting for wherever the scheduler put it.
  taskset -c "$xcore" xvfb-run -a -s "-screen 0 1280x1024x24" \
    taskset -c "$core" "$build/bench/bench_present" \
    --benchmark_format=json > "$scratch/present.json" 2> /dev/null || true
fi
fi
python3 - "$scratch" >> "$results" << 'PY'
import json, os, sys
d = sys.argv[1]
def medians(name):
    path = os.path.join(d, name)
    if not os.path.exists(path) or os.path.getsize(path) == 0:
        return {}
    out = {}
    for b in json.load(open(path))["benchmarks"]:
        if b.get("error_occurred"):
            continue
        if b.get("run_type") == "aggregate" and b.get("aggregate_name") != "median":
            continue
        parts = b.get("run_name", b["name"]).split("/")
        keep = [x for x in parts if not x.startswith(("iterations:", "repeats:", "manual_time"))]
        out["/".join(keep)] = b
    return out
def emit(figure, value, goal, limit, strict, note=""):
    met = value < limit if strict else value <= limit
    print(f"{figure}\t{value:.2f}\t{goal}\t{'yes' if met else 'no'}\t{note}")
fr = medians("frame.json")
f = fr.get("BM_WorstHuntingFrame")
if f:
    emit("worst hunting frame, x memcpy of the frame", f["x_memcpy"], "<= 3.0", 3.0, False)
# The comfort layer's copy of the picture it shows, at every present.
for key, label in [("BM_OverlayViewRows", "comfort layer's copy, 360 changed rows, x memcpy"),
                   ("BM_OverlayWholePicture", "comfort layer's copy, whole 640x480, x memcpy")]:
    if key in fr:
        emit(label, fr[key]["x_memcpy"], "<= 1.3", 1.3, False, "of the same bytes")
r = medians("raster.json")
if "BM_ViewCopy" in r:
    emit("view copy 640x360, x memcpy", r["BM_ViewCopy"]["x_memcpy"], "<= 1.3", 1.3, False)
# A sprite's mask and picture are two blocks: both passes together, and the
# fused pass, against a memcpy of both blocks' bytes; x_sprite_bytes in the
# note is against one block.
for key, label, goal, limit, strict in [
        ("BM_Bird40x40_AndPaint", "bird 40x40 mask + paint, x memcpy of both", "<= 1.3", 1.3, False),
        ("BM_Gun140x180_AndPaint", "gun 140x180 mask + paint, x memcpy of both", "<= 1.3", 1.3, False),
        ("BM_Bird40x40_Fused", "bird 40x40 fused, x memcpy of both", "< 1.0", 1.0, True),
        ("BM_Gun140x180_Fused", "gun 140x180 fused, x memcpy of both", "< 1.0", 1.0, True)]:
    if key in r:
        emit(label, r[key]["x_memcpy"], goal, limit, strict,
             f"{r[key].get('x_sprite_bytes', 0):.2f} x one block")
# Every scale of the sheet stretch, beside its own floor: the same source
# rows read and the same destination rows written by plain row copies.
for s in range(2, 42):
    key = f"BM_StretchSheet/{s}"
    if key in r:
        floor = r.get(f"BM_StretchSheetFloor/{s}", {}).get("x_frame")
        note = f"floor {floor:.2f}" if floor is not None else ""
        if s >= 37:
            note += "; writes a frame or more"
        emit(f"bird sheet stretched to {s}/40, x frame memcpy", r[key]["x_frame"], "< 1.0", 1.0,
             True, note)
for key, label in [("BM_Rain400_Blt", "400 rain streaks, x frame memcpy")]:
    if key in r:
        print(f"{label}\t{r[key]['x_frame']:.2f}\t-\t-\tno goal of its own")
j = medians("journal.json")
line_key, folder_key = "BM_OutingLineAppended/real_time", "BM_SeasonFolder/real_time"
if line_key in j and folder_key in j:
    line, folder = j[line_key]["ms_per_call"], j[folder_key]["ms_per_call"]
    emit("journal at the truck: folder found, full line made and appended, ms", line + folder,
         "< 1.0", 1.0, True, f"line {line:.3f}, folder {folder:.3f}; one write(2), no fsync")
p = medians("present.json")
for key, label in [("BM_PresentAllRows", "present 640x480, all rows changed, ms"),
                   ("BM_PresentViewRows", "present 640x480, view rows changed, ms")]:
    if key in p:
        emit(label, p[key]["ms_per_present"], "< 0.3", 0.3, True, "Xvfb, 1280x1024 desktop")
PY

# ---- measured runs ------------------------------------------------------------
if [ "${RUNS:-1}" != 0 ] && command -v xvfb-run > /dev/null && command -v xdotool > /dev/null; then
  echo "measured runs under Xvfb ($idle_seconds s idle, $hunt_seconds s hunting, $aim_seconds s aiming, $shoot_seconds s shooting) ..." >&2
  make_run "$scratch/run"
  GAME_RUN="$scratch/run" BUILD="$build" HUNT_SECONDS=$hunt_seconds IDLE_SECONDS=$idle_seconds \
    AIM_SECONDS=$aim_seconds SHOOT_SECONDS=$shoot_seconds taskset -c "$core,$xcore" \
    xvfb-run -a -s "-screen 0 640x480x24" bash "$self" > /dev/null
  python3 - "$scratch/run" "$scratch/run.txt" >> "$results" << 'PY'
import json, sys
run, facts = sys.argv[1], dict(
    kv.split("=") for line in open(sys.argv[2]) for kv in line.split())
hz = 100.0  # clock ticks a second
exec_t = float(facts["exec"]) - float(facts["midnight"])
events = [json.loads(l) for l in open(run + "/log.jsonl")]
# The first screen starts to fill in as its picture is read, right after
# the season file; the designed waits before it are 1 s of first layout
# and the 2.5 s and 2 s of the splash.
first = None
for i, e in enumerate(events):
    if e.get("path", "").lower().endswith("season.dat"):
        first = next(x for x in events[i:] if x.get("op") == "read" and x["path"].lower().endswith(".bmp"))
        break
if first:
    extra = (first["t"] - exec_t - 5.5) * 1000
    print(f"start-up of this run, beyond the 5.5 s of designed waits, ms\t{extra:.0f}\t-\t-\t"
          f"exec to the first screen's picture (one start, no compiled Compose table yet)")
idle = int(facts["idle_ticks"]) / hz / float(facts["idle_secs"]) * 100
print(f"menus idle, % of a core\t{idle:.2f}\t< 1\t{'yes' if idle < 1 else 'no'}\thome screen")
hunt = int(facts["hunt_ticks"]) / hz / float(facts["hunt_secs"]) * 100
print(f"hunting, % of a core\t{hunt:.2f}\t< 3\t{'yes' if hunt < 3 else 'no'}\t"
      f"field blind, view swinging, SDL under Xvfb")
peak = int(facts["peak_kb"]) / 1024
print(f"peak resident memory while hunting, MB\t{peak:.0f}\t< 150\t{'yes' if peak < 150 else 'no'}\t")
# Input to screen and pacing, from the game's trace (what it took, each
# picture given with changed rows, each present) and the hand's notes.
tick, refresh = 1 / 64, 1 / 60
trace = [l.split() for l in open(run + "/trace.txt")]
def notes(name):
    try:
        return [l.split() for l in open(run + "/" + name)]
    except OSError:
        return []
def first_present(after):
    # The first present of a picture given after the event was taken.
    j = next((k for k in range(after, len(trace)) if trace[k][0] == "frame"), None)
    if j is None:
        return None
    return next((int(trace[k][1]) for k in range(j, len(trace)) if trace[k][0] == "present"), None)
def pct(v, q):
    v = sorted(v)
    return v[min(len(v) - 1, int(q * len(v)))]
def spread(name, lat):
    lat = sorted(lat)
    if not lat:
        return
    med, p99 = pct(lat, 0.5), pct(lat, 0.99)
    hist = " ".join(f"{a}-{a + 4}:{sum(a <= x < a + 4 for x in lat)}" for a in range(0, 40, 4))
    print(f"{name}, median ms\t{med:.1f}\t<= 16.7\t{'yes' if med <= 16.7 else 'no'}\t"
          f"{len(lat)} events, min {lat[0]:.1f}, max {lat[-1]:.1f}")
    print(f"{name}, 99th percentile ms\t{p99:.1f}\t<= 33.3\t{'yes' if p99 <= 33.3 else 'no'}\t"
          f"ms: {hist} 40+:{sum(x >= 40 for x in lat)}")
taken = {"move": [], "down": []}
for k, t in enumerate(trace):
    if t[0] in taken:
        taken[t[0]].append((int(t[1]), int(t[2]), int(t[3]), k))
# Each move sent is taken once, at its place, in order.
# Each move sent is taken once, at its place, in order (one the server left
# out is skipped).
moves = taken["move"]
lat, at = [], 0
for n in notes("swing.txt"):
    if n[0] != "move":
        continue
    sent, x, y = int(n[1]), int(n[3]), int(n[4])
    while at < len(moves) and moves[at][0] < sent:
        at += 1
    k = next((k for k in range(at, min(at + 4, len(moves))) if moves[k][1:3] == (x, y)), None)
    if k is None:
        continue
    at = k + 1
    p = first_present(moves[k][3] + 1)
    if p is not None:
        lat.append((p - sent) / 1e6)
spread("pointer move to screen while hunting", lat)
# Every press is taken once in order; a press the game answered with a shot
# (its log's "shot" within 0.2 s) is timed to the flash's present.
shots = [e["t"] for e in events if e.get("op") == "shot" or e.get("event") == "shot"]
midnight = float(facts["midnight"])
presses = [n for n in notes("shoot.txt") if n[0] in ("press", "lower", "reload", "raise")]
downs = [d for d in taken["down"] if presses and d[0] >= int(presses[0][1])]
lat = []
for n, d in zip(presses, downs):
    wall = float(n[2]) - midnight
    if n[0] == "press" and any(0 <= s - wall < 0.2 for s in shots):
        p = first_present(d[3] + 1)
        if p is not None:
            lat.append((p - int(n[1])) / 1e6)
spread("press to the shot's flash", lat)
# Pacing: the intervals between presents while the picture changes at
# every tick (stretches where the view stands at a limit with no bird in it
# change nothing and present nothing), and every changed picture's wait for
# its present.
sw = notes("swing.txt")
if sw:
    t0, t1 = int(sw[0][1]), int(sw[-1][1])
    gaps, waits, last_frame, last_present, first_new = [], [], None, None, None
    for t in trace:
        at = int(t[1])
        if not t0 <= at <= t1:
            continue
        if t[0] == "frame":
            steady = last_frame is not None and at - last_frame < 1.5e9 * tick
            last_frame = at
            if first_new is None:
                first_new = at
            if not steady:
                last_present = None
        elif t[0] == "present":
            if last_present is not None:
                gaps.append((at - last_present) / 1e6)
            if first_new is not None:
                waits.append((at - first_new) / 1e6)
            last_present, first_new = at, None
    if gaps:
        mean = sum(gaps) / len(gaps)
        sd = (sum((g - mean) ** 2 for g in gaps) / len(gaps)) ** 0.5
        longest = max(gaps)
        print(f"longest interval between presents while hunting, ms\t{longest:.1f}\t<= 31.3\t"
              f"{'yes' if longest <= 2000 * tick else 'no'}\t{len(gaps)} intervals in "
              f"{(t1 - t0) / 1e9:.0f} s, {sum(g > 2000 * tick for g in gaps)} over two ticks")
        print(f"standard deviation of those intervals, ms\t{sd:.2f}\t< 1\t"
              f"{'yes' if sd < 1 else 'no'}\tmean {mean:.2f}, median {pct(gaps, 0.5):.2f}")
        short = sum(g < 1000 * refresh - 0.05 for g in gaps)
        print(f"presents closer than one 60 Hz refresh\t{short}\t0\t{'yes' if short == 0 else 'no'}\t"
              f"shortest {min(gaps):.2f} ms")
    if waits:
        print(f"changed picture's wait for its present, longest ms\t{max(waits):.1f}\t-\t-\t"
              f"median {pct(waits, 0.5):.1f}, 99th percentile {pct(waits, 0.99):.1f}")
PY
  echo "start-up runs ..." >&2
  startup_runs "$scratch/startup.txt"
  player=${users[-1]}
  ms=$(startup_of "$scratch/startup.txt" "$player" | median_of)
  if [ -n "$ms" ]; then
    note="as $player, runs: $(startup_of "$scratch/startup.txt" "$player" | paste -sd' ')"
    [ "${#users[@]}" = 1 ] ||
      note="$note; as root: $(startup_of "$scratch/startup.txt" root | paste -sd' ') (no compiled Compose table kept)"
    row "start-up beyond the 5.5 s of designed waits, median, ms" "$ms" "< 50" \
      "$([ "$ms" -lt 50 ] && echo yes || echo no)" "$note"
  fi
fi

# ---- media ----------------------------------------------------------------------
if [ "${MEDIA:-0}" = 1 ]; then
  echo "media generation on cores 0 and 1 (a clean build) ..." >&2
  mb="$scratch/media-build"
  cmake -S . -B "$mb" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DREEDWING_TESTS=OFF \
    -DREEDWING_BENCH=OFF > /dev/null
  taskset -c 0,1 cmake --build "$mb" -j2 --target reedwing-artgen reedwing-screengen \
    reedwing-soundgen reedwing-icongen > /dev/null
  s0=$(now)
  taskset -c 0,1 cmake --build "$mb" -j2 --target media > /dev/null
  s1=$(now)
  # A dry run lists every step it would take as "[n/m] ..." (CMake's own
  # check of its globs is no step of the media).
  again=$(cmake --build "$mb" --target media -- -n | grep -E '^\[[0-9]+/[0-9]+\]' |
    grep -cv 'Re-checking globbed\|Re-running CMake' || true)
  gen=$(echo "$s1 - $s0" | bc)
  row "media generation on 2 cores, s" "$gen" "< 40" \
    "$(echo "$gen < 40" | bc | sed 's/1/yes/;s/0/no/')" "generators built beforehand"
  row "generator runs in a rebuild without changes" "$again" "0" \
    "$([ "$again" = 0 ] && echo yes || echo no)" ""
fi

# ---- the table ----------------------------------------------------------------------
# The machine it ran on: a sprite's ratio to memcpy moves with the caches and
# the library's memcpy (on a processor with AVX-512 it copies 64 bytes a step).
python3 - "$core" << 'PY'
import glob, os, sys
cpu = sys.argv[1]
model = next((l.split(":", 1)[1].strip() for l in open("/proc/cpuinfo") if l.startswith("model name")), "?")
flags = next((l.split(":", 1)[1].split() for l in open("/proc/cpuinfo") if l.startswith("flags")), [])
caches = []
for d in sorted(glob.glob(f"/sys/devices/system/cpu/cpu{cpu}/cache/index*")):
    r = lambda n: open(os.path.join(d, n)).read().strip()
    kind = {"Data": "d", "Instruction": "i", "Unified": ""}.get(r("type"), "")
    shared = len(r("shared_cpu_list").replace("-", ",").split(","))
    caches.append(f"L{r('level')}{kind} {r('size')}" + (" shared" if shared > 1 else ""))
isa = "avx512" if "avx512bw" in flags else "avx2" if "avx2" in flags else "sse"
print(f"\nmachine: {model}, {os.cpu_count()} cpus, {isa}; core {cpu}: {', '.join(caches)}")
PY
printf '\n%-58s %9s %8s %5s  %s\n' "figure" "measured" "goal" "met" "note"
while IFS=$'\t' read -r figure value goal met note; do
  printf '%-58s %9s %8s %5s  %s\n' "$figure" "$value" "$goal" "$met" "$note"
done < "$results"
