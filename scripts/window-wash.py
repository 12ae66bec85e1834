#!/usr/bin/env python3
"""Washes the vehicle in the car wash's bay by what a player holds on a desktop: the tool by its key (1 foam, 2 water,
3 the blower), the view turned onto a spot still to do by the mouse, W, A, S and D to stand before it, and the left
button held while the view is on it. What he looks at is the state's `washaim`, the dirt as he sees it: which tool it
asks for, whether the foam is still acting, where to stand and how far the view is off the spot.

    window-wash.py TO_GAME LOG SECONDS [UNTIL]

With WASH_SHOTS set, a picture of the screen is kept as WASH_SHOTSTOOL.png (1, 2, 3) a second and a half into each
tool's use. Exits 0 once the wash is over (or UNTIL, a Python expression over the state `s`, holds), 1 when the game's time runs
out first.
"""
import ctypes
import importlib.util
import math
import os
import subprocess
import sys


def _load(name, file):
    spec = importlib.util.spec_from_file_location(name, os.path.join(os.path.dirname(__file__), file))
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


_walk = _load("window_walk", "window-walk.py")
_pilot = _walk._pilot
STEP = 0.05
# The view is on the spot within this many degrees either way, and the jet is let go outside it.
ON_IT = 10


def main():
    to_game, log, seconds = sys.argv[1], sys.argv[2], float(sys.argv[3])
    until = compile(sys.argv[4] if len(sys.argv) > 4 and sys.argv[4] else "False", "UNTIL", "eval")
    walker = _walk.Walker(to_game, log, "xdotool")
    display = walker.display
    if display:
        display.test.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
    # Degrees the view turns for a pixel of the mouse, and which way a move down tilts it, read off as it turns.
    per_pixel, tilt, spent, firing = 0.15, 1, 0.0, False
    before = None
    # Seconds the view has been on a spot with each tool, for its picture.
    washed = {}

    def fire(down):
        nonlocal firing
        if down != firing and display:
            firing = down
            display.test.XTestFakeButtonEvent(display.display, 1, down, 0)
            display.x11.XSync(display.display, 0)

    try:
        s = walker.ask(["wait 0"], [])["state"]
        while spent < seconds:
            aim = s.get("washaim")
            if aim is None or eval(until, {"s": s}):
                return 0
            moved = (0, 0)
            if aim["what"] == "tool":
                fire(False)
                walker.key("w", False), walker.key("s", False), walker.key("a", False), walker.key("d", False)
                display.press(str(aim["tool"]), True)
                s = walker.ask([f"wait {STEP}"], [])["state"]
                display.press(str(aim["tool"]), False)
            elif aim["what"] == "wait":
                fire(False)
                for key in "wsad":
                    walker.key(key, False)
            else:
                # The pitch's sign is learnt as the first moves tilt the view.
                if before and abs(before[1]) > 3 and abs(aim["pitch"]) > abs(before[1]) + 0.5 and before[2]:
                    tilt = -tilt
                dx = max(-100, min(100, aim["yaw"] * 0.6 / per_pixel))
                dy = max(-60, min(60, -tilt * aim["pitch"] * 0.6 / per_pixel))
                if display and (int(dx) or int(dy)):
                    display.test.XTestFakeRelativeMotionEvent(display.display, int(dx), int(dy), 0)
                    display.x11.XSync(display.display, 0)
                moved = (dx, dy)
                before = (aim["yaw"], aim["pitch"], int(dy) != 0)
                # W, A, S and D towards where he stands for the spot, as the view looks.
                walk = aim.get("walk")
                ahead = right = 0
                if walk and s.get("camyaw") is not None:
                    turn = math.radians(_walk.bearing((s["x"], s["z"]), walk) - s["camyaw"])
                    ahead, right = math.cos(turn), math.sin(turn)
                walker.key("w", ahead > 0.38)
                walker.key("s", ahead < -0.38)
                walker.key("d", right > 0.38)
                walker.key("a", right < -0.38)
                fire(abs(aim["yaw"]) < ON_IT and abs(aim["pitch"]) < ON_IT)
                if firing:
                    washed[aim["tool"]] = washed.get(aim["tool"], 0) + STEP
                    if os.environ.get("WASH_SHOTS") and abs(washed[aim["tool"]] - 1.5) < STEP / 2:
                        subprocess.run(["import", "-window", "root", f"{os.environ['WASH_SHOTS']}{aim['tool']}.png"],
                                       check=False)
            yaw_before = aim.get("yaw", 0)
            s = walker.ask([f"wait {STEP}"], [])["state"]
            spent += STEP
            after = s.get("washaim") or {}
            # How far the view came for the pixels moved: the error fell by that much.
            if abs(moved[0]) > 10 and after.get("what") == "wash" and aim["what"] == "wash":
                turned = yaw_before - after.get("yaw", yaw_before)
                if abs(turned) > 0.5 and turned * moved[0] > 0:
                    per_pixel = 0.7 * per_pixel + 0.3 * min(1.0, max(0.02, turned / moved[0]))
        return 1
    finally:
        fire(False)
        walker.let_go()
        walker.pipe.write("wait 0.1\n")
        walker.pipe.flush()


if __name__ == "__main__":
    sys.exit(main())
