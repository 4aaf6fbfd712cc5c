# SPDX-License-Identifier: GPL-3.0-or-later
"""The hunter's hand for the bench: pointer motions and presses sent through
XTest, each written down with the monotonic clock read just before it is
sent (the clock the game's REEDWING_TRACE lines use) and the wall clock.

  xtest_drive.py swing SECONDS OUT   the gun raised, the view swung left and
                                     right every 3 s, a small move every
                                     40 - 120 ms between
  xtest_drive.py shoot SECONDS OUT   the gun lowered, a reload, the gun
                                     raised, two shots, again and again

OUT gets one line per event: kind, monotonic ns, wall-clock seconds, x, y.
"""
import ctypes
import random
import sys
import time

x11 = ctypes.CDLL("libX11.so.6")
xtst = ctypes.CDLL("libXtst.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XFlush.argtypes = [ctypes.c_void_p]
xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int,
                                      ctypes.c_ulong]
xtst.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int,
                                      ctypes.c_ulong]

dpy = x11.XOpenDisplay(None)
if not dpy:
    sys.exit("no display")
mode, seconds, out = sys.argv[1], float(sys.argv[2]), open(sys.argv[3], "w")
rng = random.Random(24)


def note(kind, x, y):
    out.write(f"{kind} {time.clock_gettime_ns(time.CLOCK_MONOTONIC)} {time.time():.6f} {x} {y}\n")


def move(x, y, kind="move"):
    note(kind, x, y)
    xtst.XTestFakeMotionEvent(dpy, -1, x, y, 0)
    x11.XFlush(dpy)


def press(button, x, y, kind):
    note(kind, x, y)
    xtst.XTestFakeButtonEvent(dpy, button, 1, 0)
    x11.XFlush(dpy)
    time.sleep(0.05)
    xtst.XTestFakeButtonEvent(dpy, button, 0, 0)
    x11.XFlush(dpy)


end = time.monotonic() + seconds
if mode == "swing":
    # The gun raised (the hunt starts with it lowered), then the two places
    # the view swings towards, left and right of the middle.
    press(3, 320, 180, "raise")
    time.sleep(0.5)
    spots = [(150, 150), (490, 210)]
    i = 0
    while time.monotonic() < end:
        cx, cy = spots[i % 2]
        turn = time.monotonic() + 3
        x = cx
        while time.monotonic() < min(turn, end):
            # Always a new column, so every move moves the gun on the screen.
            x = rng.choice([v for v in range(cx - 6, cx + 7) if v != x])
            move(x, cy + rng.randint(-6, 6))
            time.sleep(rng.uniform(0.04, 0.12))
        i += 1
else:
    # The gun comes lowered from the swing and empty: Reload on the panel
    # (the lowered gun lets the pointer leave the view), raise, two shots.
    while time.monotonic() < end:
        press(3, 320, 180, "lower")
        time.sleep(0.3)
        move(288, 420, "aim")
        time.sleep(0.2)
        press(1, 288, 420, "reload")
        time.sleep(3.2)
        move(320, 150, "aim")
        time.sleep(0.2)
        press(3, 320, 150, "raise")
        time.sleep(0.5)
        for _ in range(2):
            x, y = 320 + rng.randint(-80, 80), 150 + rng.randint(-40, 40)
            move(x, y, "aim")
            time.sleep(rng.uniform(0.2, 0.4))
            press(1, x, y, "press")
            time.sleep(0.5)
out.close()
