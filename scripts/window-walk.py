#!/usr/bin/env python3
"""Walks him on foot to a spot by what a player holds: W with the camera turned by the mouse, or with `pad` the left
stick pushed up with the camera turned by the right stick. The spot is where a driver's command that stands him before
something would stand him, asked of the game by `spot COMMAND` without moving him ("fruit trunk", "door left",
"lumberjack tree", "place NAME"), and the way there goes round the cars in it, as the game's `way` tells.

    window-walk.py TO_GAME LOG COMMAND [WITHIN] [UNTIL] [xdotool|pad] [face]

TO_GAME is the pipe the driver reads its lines from and LOG what it prints. He stops within WITHIN metres of the spot
(0.35, or the reach of what a walk of the driver's goes to: "reach caixa"), or once UNTIL, a Python expression over the state `s`, holds; with `face` he then turns the way the command
would have faced him, by the camera and a short step. Exits 0 once there, 1 when 120 s of the game's time run out.
"""
import ctypes
import importlib.util
import json
import math
import os
import sys

_spec = importlib.util.spec_from_file_location("window_pilot", os.path.join(os.path.dirname(__file__), "window-pilot.py"))
_pilot = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(_pilot)

STEP = 0.05  # game seconds between two looks
LONGEST = float(os.environ.get("WALK_SECONDS", 120))
# Turned further from the way than this, he lets W go and turns the camera first, degrees.
TURN_FIRST = 50
# Making less headway than this over HELD_UP seconds with W held, something holds him up and he steps aside.
HEADWAY, HELD_UP, SIDESTEP = 0.15, 0.6, 0.8
# Further from the spot than this, metres, he runs.
RUN_BEYOND = 6
# Further from the spot than this, metres, he walks along the GPS's line where it leads there.
FAR = 25


class Walker(_pilot.Game):
    def __init__(self, to_game, log, keys):
        super().__init__(to_game, log, keys)
        if self.display:
            self.display.test.XTestFakeRelativeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int,
                                                                       ctypes.c_ulong]
        self.stick = 0.0

    def ask(self, lines, prefixes):
        """Sends the lines and a `state`, and returns the lines printed that begin with each prefix, the state last."""
        found = {}

        def seen(text):
            for prefix in prefixes:
                if text.startswith('{"' + prefix + '"'):
                    found[prefix] = json.loads(text)[prefix]
            # A step that fails ends the driver's script, and no state would follow.
            if text.startswith("-:"):
                raise SystemExit(f"the game refused: {text}")

        found["state"] = self.look("\n".join(lines), seen)
        return found

    def key(self, key, down):
        if down == (key in self.held):
            return
        (self.held.add if down else self.held.discard)(key)
        if key == "run":
            if self.keys == "pad":
                self.pipe.write(f"pad leftShoulder {int(down)}\n")
            elif self.display:
                self.display.press("Shift_L", down)
            return
        if self.keys == "pad":
            x = ("d" in self.held) - ("a" in self.held)
            y = ("w" in self.held) - ("s" in self.held)
            self.pipe.write(f"pad leftStick/{'x' if key in 'ad' else 'y'} {x if key in 'ad' else y}\n")
        elif self.display:
            self.display.press(key, down)

    def turn(self, pixels):
        """The camera turned: the mouse moved across by so many pixels, or the right stick pushed so far (-1..1)."""
        if self.keys == "pad":
            if abs(pixels - self.stick) > 0.02:
                self.stick = pixels
                self.pipe.write(f"pad rightStick/x {pixels:.2f}\n")
        elif self.display and pixels:
            self.display.test.XTestFakeRelativeMotionEvent(self.display.display, int(pixels), 0, 0)
            self.display.x11.XSync(self.display.display, 0)

    def let_go(self):
        for key in list(self.held):
            self.key(key, False)
        self.turn(0)


def bearing(a, b):
    return math.degrees(math.atan2(b[0] - a[0], b[1] - a[1]))


def main():
    to_game, log, command = sys.argv[1:4]
    within = float(sys.argv[4]) if len(sys.argv) > 4 and sys.argv[4] else None
    until = compile(sys.argv[5] if len(sys.argv) > 5 and sys.argv[5] else "False", "UNTIL", "eval")
    keys = sys.argv[6] if len(sys.argv) > 6 else "xdotool"
    face = len(sys.argv) > 7 and sys.argv[7] == "face"
    walker = Walker(to_game, log, keys)
    # Degrees the camera turns for a pixel of the mouse, read off the camera as it turns.
    per_pixel, moved = 0.15, 0
    try:
        asked = walker.ask([f"spot {command}"], ["spot"])
        spot_x, spot_z, spot_heading, reach = asked["spot"]
        # A walk to something stops within its reach, a stand at a spot on it.
        within = within if within is not None else reach or 0.35
        s = asked["state"]
        spent, mark, marked, side, sidestep_until, aside = 0.0, (s["x"], s["z"]), 0.0, 1, -1.0, SIDESTEP
        while spent < LONGEST:
            at = (s["x"], s["z"])
            left = math.dist(at, (spot_x, spot_z))
            if eval(until, {"s": s}) or left <= within:
                break
            looks = [f"way {spot_x} {spot_z}"]
            yaw = s.get("camyaw")
            if yaw is None:
                raise SystemExit("he is not on foot")
            way = walker.last_way if hasattr(walker, "last_way") else (spot_x, spot_z)
            # Far off, along the streets of the GPS's line, as a player follows it to what it leads to.
            line = s.get("gpsline") or []
            if left > FAR and len(line) > 1 and math.dist(line[-1], at) > 3:
                way = _pilot.along(_pilot.nearest_ahead(line, at), at, 4)
            error = _pilot.wrap(bearing(at, way) - yaw)
            # Held up with W down (a bench, a planter, a kerb's post): a step aside by A or D, and the other side for
            # longer if that comes to nothing either.
            if spent - marked >= HELD_UP:
                if "w" in walker.held and math.dist(mark, at) < HEADWAY:
                    if spent < sidestep_until + HELD_UP:
                        side, aside = -side, min(3.0, aside * 1.7)
                    sidestep_until = spent + aside
                elif spent > sidestep_until + 2:
                    aside = SIDESTEP
                mark, marked = at, spent
            walker.key("w", abs(error) < TURN_FIRST)
            # Far off he runs, by Shift or the pad's left shoulder.
            walker.key("run", left > RUN_BEYOND and abs(error) < TURN_FIRST)
            walker.key("d", spent < sidestep_until and side > 0)
            walker.key("a", spent < sidestep_until and side < 0)
            if keys == "pad":
                walker.turn(max(-1.0, min(1.0, error / 45)))
            else:
                moved = max(-120, min(120, error * 0.7 / per_pixel))
                walker.turn(moved)
            asked = walker.ask(looks + [f"wait {STEP}"], ["way"])
            walker.last_way = tuple(asked.get("way") or (spot_x, spot_z))
            before, s = s, asked["state"]
            turned = _pilot.wrap((s.get("camyaw") or 0) - (before.get("camyaw") or 0))
            if keys != "pad" and abs(moved) > 10 and abs(turned) > 0.5 and turned * moved > 0:
                per_pixel = 0.7 * per_pixel + 0.3 * min(1.0, max(0.02, turned / moved))
            spent += STEP
            if os.environ.get("WALK_TRACE") and round(spent / STEP) % 10 == 0:
                print(f"{spent:.1f}s at {s['x']:.1f},{s['z']:.1f} camera {s.get('camyaw')} heading {s['heading']:.0f}"
                      f" for {walker.last_way} error {error:.0f} keys {''.join(sorted(walker.held))}", file=sys.stderr)
        else:
            return 1
        walker.let_go()
        if face:
            for _ in range(40):
                error = _pilot.wrap(spot_heading - (s.get("camyaw") or 0))
                if abs(error) < 4:
                    break
                walker.turn(max(-1.0, min(1.0, error / 45)) if keys == "pad" else max(-120, min(120, error * 0.7 / per_pixel)))
                s = walker.ask([f"wait {STEP}"], [])["state"]
            walker.turn(0)
            # A short step the way the camera looks turns him to face it.
            walker.key("w", True)
            for _ in range(12):
                s = walker.ask([f"wait {STEP}"], [])["state"]
                if abs(_pilot.wrap(spot_heading - s["heading"])) < 12:
                    break
            walker.key("w", False)
        return 0
    finally:
        walker.let_go()
        walker.pipe.write("wait 0.1\n")
        walker.pipe.flush()


if __name__ == "__main__":
    sys.exit(main())
