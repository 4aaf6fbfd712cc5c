#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Plays a week of pass shooting headless, day after day in one game folder,
# and makes the hunting journal's page of it: each day a blind, shots aimed
# from the game's own state dumps (a first run shows where the birds fly, the
# same script cut at the chosen dump then fires), the birds fetched, one left
# lying for the warden, an arcade round, "Exit" at the end of every day.
#   python3 scripts/journal_week.py BUILD_GAME_DIR OUT_FOLDER
# OUT_FOLDER gets game/journal.jsonl and week.html.
import json, os, shutil, struct, subprocess, sys

game_src, out = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
program = os.path.join(game_src, "reedwing")
game, config = os.path.join(out, "game"), os.path.join(out, "config")
shutil.rmtree(out, ignore_errors=True)
os.makedirs(game)
os.makedirs(config)
for name in os.listdir(game_src):
    if name not in ("season.dat", "journal.jsonl", "reedwing", "rwg-defaults.ini"):
        os.symlink(os.path.join(game_src, name), os.path.join(game, name))
with open(os.path.join(config, "rwg.ini"), "w") as f:
    f.write("[Settings]\r\nCDROMPath=R:\\\r\n[Drives]\r\nR=%s\r\n" % os.path.join(game_src, "media"))
v = [0] * 17
v[0], v[4], v[5], v[9], v[10], v[11] = 1, 0, 2, 10, 1, 2  # pass shooting, October 2, pump
with open(os.path.join(game, "season.dat"), "wb") as f:
    f.write(b"Al" + b" " * 16 + struct.pack("<17h", *v))

journal = os.path.join(game, "journal.jsonl")
season = os.path.join(game, "season.dat")


def run(script, seed, keep):
    """Runs a script; a scouting run (keep False) leaves season and journal as they were."""
    saved = {p: open(p, "rb").read() for p in (season, journal) if os.path.exists(p)}
    with open(os.path.join(out, "script.txt"), "w") as f:
        f.write(script)
    subprocess.run([program, "--headless", "--script", os.path.join(out, "script.txt"),
                    "--game-dir", game, "--config-dir", config, "--seed", str(seed),
                    "--log", os.path.join(out, "log.jsonl")],
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
    if not keep:
        for p in (season, journal):
            if p in saved:
                open(p, "wb").write(saved[p])
            elif os.path.exists(p):
                os.remove(p)


def blind_click(blind):
    nums = [int(t) for t in open(os.path.join(game, "l1.txt")).read().replace(",", " ").split()]
    return "click L %d %d\n" % (nums[2 * (blind - 1)] + 19, nums[2 * (blind - 1) + 1] + 19)


def dumps(name, n):
    return "".join("dump %s%d.json\nwait 0.15\n" % (name, i) for i in range(n))


def aim(path):
    """Where to fire at the first bird in the lower half of the view, led by 4 frames."""
    if not os.path.exists(path):
        return None
    g = json.load(open(path))["GameState"]
    for b in g["Ducks"]:
        if 1 <= b["State"] <= 3:
            x = b["X"] + b["XSpeed"] * 4 + 20 - g["ViewX"]
            y = b["Y"] + 20 - g["ViewY"]
            if 40 <= x <= 600 and 185 <= y <= 340:
                return int(round(x)), int(round(y))
    return None


def chance(name, n):
    for i in range(n):
        a = aim(os.path.join(out, "%s%d.json" % (name, i)))
        if a:
            return i, a
    return None


lower = "key Shift+up\nclick R 320 180\nwait 1.5\n"
fetch = "click L 570 398\nwait 11\n"
reload = "click L 288 420\nwait 3\n"


def screen_after(script, seed):
    """The screen the game shows at the end of a script."""
    run(script + "dump now.json\n", seed, False)
    return json.load(open(os.path.join(out, "now.json")))["GameState"]["ScreenState"]


# (blind, birds to shoot, misses after the first hit, leave the last one lying)
days = [(1, 2, 1, False), (2, 3, 0, False), (3, 1, 2, False), (4, 2, 1, True),
        (1, 3, 1, False), (2, 2, 0, False), (3, 2, 2, False)]
for day, (blind, birds, misses, leave) in enumerate(days):
    seed = 100 + day
    script = "wait 6\nclick L 560 440\nwait 2\n" + blind_click(blind) + "wait 3\n"
    for k in range(birds):
        name = "d%db%d_" % (day, k)
        watch = dumps(name, 600)
        start = script + reload + "wait 2\n"
        run(start + watch, seed, False)
        c = chance(name, 600)
        if not c:
            break
        i, (x, y) = c
        line = "dump %s%d.json\n" % (name, i)
        shots = "key Shift+down\nclick R %d %d\nclick L %d %d\nwait 0.5\n" % (x, y, x, y)
        for m in range(misses if k == 0 else 0):
            mx = 100 if x > 320 else 540
            shots += "click L %d %d\nwait 0.5\n" % (mx, 300)
        shots += "wait 2.5\n" + lower
        last = k == birds - 1
        script = start + watch[:watch.index(line)] + line + shots + ("" if last and leave else fetch)
    # To the truck; the warden's screen or the barbecue, then home; Exit.
    script += "click L 40 445\nwait 6\n"
    screen = screen_after(script, seed)
    if screen == 9:
        script += "click L 40 195\nwait 3\n"
    elif screen == 14:
        script += "click L 77 409\nwait 3\n"
    if day == 2:  # an arcade round before going home
        script += "click L 430 445\nwait 3\nclick L 288 420\nwait 3.5\nclick L 60 398\nwait 4\n"
    script += "click L 27 282\nwait 3\n"
    run(script, seed, True)
    if os.environ.get("WEEK_DEBUG"):
        shutil.copy(os.path.join(out, "log.jsonl"), os.path.join(out, "day%d.jsonl" % day))
        shutil.copy(os.path.join(out, "script.txt"), os.path.join(out, "day%d.txt" % day))

subprocess.run([program, "--journal", "--game-dir", game], check=True)
subprocess.run([program, "--journal", "--game-dir", game, "--html", os.path.join(out, "week.html")],
               check=True)
