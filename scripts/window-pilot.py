#!/usr/bin/env python3
"""Drives the car or bike he is on along the GPS line by the keys a player holds, W, S, A and D, looking at the game
only through its `state` lines, until a condition over them holds or the game's time runs out.

    window-pilot.py TO_GAME LOG KMH SECONDS UNTIL [xdotool|driver]

TO_GAME is the pipe the driver reads its lines from and LOG what it prints; UNTIL is a Python expression over the
state `s`, such as "s['stars'] == 0". The keys go to the window by xdotool, or with `driver` as the driver's own `key`
lines, which plays the same without a window. Exits 0 once UNTIL holds, 1 when the time runs out first.
"""
import json
import math
import os
import subprocess
import sys
import time

STEP = float(os.environ.get("PILOT_STEP", 0.05))  # game seconds between two looks: a frame at 20 a second
KEYS = {"w": "W", "s": "S", "a": "A", "d": "D"}


class Game:
    def __init__(self, to_game, log, keys):
        self.pipe = open(to_game, "w")
        self.log = open(log)
        self.log.seek(0, 2)
        self.keys = keys
        self.held = set()
        self.pending = ""

    def look(self, line):
        """Sends LINE and a `state`, and waits for the state that follows them."""
        self.pipe.write(line + "\nstate\n")
        self.pipe.flush()
        while True:
            chunk = self.log.read()
            if not chunk:
                time.sleep(0.02)
                continue
            self.pending += chunk
            lines = self.pending.split("\n")
            self.pending = lines.pop()
            for text in lines:
                if text.startswith('{"scene"'):
                    return json.loads(text)

    def hold(self, key, down):
        if down == (key in self.held):
            return
        if self.keys == "driver":
            self.pipe.write(f"key {KEYS[key]} {'down' if down else 'up'}\n")
        else:
            subprocess.run(["xdotool", "keydown" if down else "keyup", key], check=True)
        (self.held.add if down else self.held.discard)(key)

    def let_go(self):
        for key in list(self.held):
            self.hold(key, False)
        self.look("wait 0.05")


def wrap(degrees):
    return (degrees + 180) % 360 - 180


def along(line, start, metres):
    """The point METRES along LINE from START, the line's points after it."""
    here = start
    for point in line:
        leg = math.dist(here, point)
        if leg >= metres:
            t = metres / leg
            return (here[0] + (point[0] - here[0]) * t, here[1] + (point[1] - here[1]) * t)
        metres -= leg
        here = point
    return here


def offset(at, heading, point):
    """How far POINT lies to his right and ahead of him."""
    dx, dz = point[0] - at[0], point[1] - at[1]
    h = math.radians(heading)
    return dx * math.cos(h) - dz * math.sin(h), dx * math.sin(h) + dz * math.cos(h)


def bearing(origin, point):
    return math.degrees(math.atan2(point[0] - origin[0], point[1] - origin[1]))


def to_segment(at, a, b):
    dx, dz = b[0] - a[0], b[1] - a[1]
    t = ((at[0] - a[0]) * dx + (at[1] - a[1]) * dz) / max(dx * dx + dz * dz, 1e-6)
    t = min(1, max(0, t))
    return math.dist(at, (a[0] + dx * t, a[1] + dz * t))


def nearest_ahead(line, at):
    """The line's points past the stretch of it nearest him."""
    if len(line) < 2:
        return line
    best = min(range(len(line) - 1), key=lambda i: to_segment(at, line[i], line[i + 1]))
    return line[best + 1:]


def corner_kmh(line, at, within):
    """How fast to go so as to take the sharpest turn of the line within that many metres."""
    here, before, sharpest, left = at, None, 0, within
    for point in line:
        leg = math.dist(here, point)
        # A hook of a metre or two where the line leaves the road for its point is no corner.
        if leg > 3:
            heading = bearing(here, point)
            if before is not None:
                sharpest = max(sharpest, abs(wrap(heading - before)))
            before = heading
        left -= leg
        here = point
        if left < 0:
            break
    return 200 if sharpest < 15 else 40 if sharpest < 35 else 25 if sharpest < 70 else 17


def main():
    to_game, log, kmh, seconds, until = sys.argv[1:6]
    keys = sys.argv[6] if len(sys.argv) > 6 else "xdotool"
    kmh, seconds = float(kmh), float(seconds)
    game = Game(to_game, log, keys)
    check = compile(until, "UNTIL", "eval")
    spent = stuck = backing = 0.0
    try:
        s = game.look("wait 0")
        while spent < seconds:
            if eval(check, {"s": s}):
                return 0
            # Where the GPS draws no line, as for a point a few metres off, straight for the marker.
            wanted = 0
            line = s.get("gpsline") or ([s["waypoint"]] if s.get("waypoint") else [])
            at = (s["x"], s["z"])
            speed = abs(s["kmh"])
            if not line:
                game.hold("w", False)
                game.hold("s", speed > 3)
            else:
                ahead = nearest_ahead(line, at)
                aim = along(ahead, at, 5 + 0.5 * speed / 3.6)
                turn = wrap(bearing(at, aim) - s["heading"])
                # Slower into a corner, by how far the line turns within the distance he needs to brake.
                wanted = min(kmh, corner_kmh(ahead, at, 8 + 1.6 * speed / 3.6))
                if not s.get("gpsline"):
                    # Heading for a marker with no line to it, the way beyond unknown.
                    wanted = min(wanted, 35)
                if backing > 0:
                    # Backed off a wall with the wheel turned away from where he wants to go.
                    backing -= STEP
                    game.hold("w", False)
                    game.hold("s", True)
                    game.hold("d", turn < 0)
                    game.hold("a", turn > 0)
                else:
                    # As far as the curvature of an arc through the aim wants, the keys winding it on or back.
                    side, forward = offset(at, s["heading"], aim)
                    steer = s.get("steer") or {"now": 0, "per100m": 0.3}
                    want = (steer["per100m"] * 100 * 2 * side / max(side * side + forward * forward, 1)
                            if forward > 0 else math.copysign(1, side))
                    want = max(-1, min(1, want))
                    game.hold("d", want > steer["now"] + 0.08)
                    game.hold("a", want < steer["now"] - 0.08)
                    game.hold("w", speed < wanted)
                    game.hold("s", speed > wanted + 12)
                    stuck = stuck + STEP if speed < 2 and "w" in game.held else 0
                    if stuck > 2:
                        backing, stuck = 1.5, 0
            s = game.look(f"wait {STEP}")
            spent += STEP
            # PILOT_TRACE=N prints every Nth look, to follow a drive that goes wrong.
            if os.environ.get("PILOT_TRACE") and round(spent / STEP) % int(os.environ["PILOT_TRACE"]) == 0:
                print(f"{spent:.1f}s at {s['x']:.0f},{s['z']:.0f} heading {s['heading']:.0f} {s['kmh']:.0f} km/h"
                      f" wanted {wanted:.0f} keys {''.join(sorted(game.held))}", file=sys.stderr)
        return 1
    finally:
        game.let_go()


if __name__ == "__main__":
    sys.exit(main())
