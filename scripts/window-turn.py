#!/usr/bin/env python3
"""Turns the car or truck he drives round in the street to face the way of the GPS line, as a player does where a
road is too narrow to turn in one go: backs with the wheel turned away from where the line leads, drives on with it
turned towards it, and again, until the line ahead lies within 40 degrees of his heading. The keys are W, S, A and D,
or with `pad` the triggers and the stick, as the pilot's (scripts/window-pilot.py).

    window-turn.py TO_GAME LOG [xdotool|pad]

Exits 0 once he faces the way (or no line shows within 3 s), 1 after five goes back and on.
"""
import importlib.util
import math
import os
import sys

_spec = importlib.util.spec_from_file_location("window_pilot", os.path.join(os.path.dirname(__file__), "window-pilot.py"))
_pilot = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(_pilot)

STEP = 0.05
FACING = 40
# Each leg, back or on, ends after so many metres, or once he stands held up this long, s.
LEG, HELD_UP = 7.0, 1.0


def turn_left(s):
    """Degrees from his heading to the line 10 m ahead of where he is; None without a line."""
    line = _pilot.without_hooks(s.get("gpsline") or [])
    if len(line) < 2:
        return None
    at = (s["x"], s["z"])
    aim = _pilot.along(_pilot.nearest_ahead(line, at), at, 10)
    return _pilot.wrap(_pilot.bearing(at, aim) - s["heading"])


def main():
    to_game, log = sys.argv[1:3]
    keys = sys.argv[3] if len(sys.argv) > 3 else "xdotool"
    game = _pilot.Game(to_game, log, keys)
    try:
        s = game.look("wait 0")
        # The line to the next address shows a moment after the job moves on.
        for _ in range(60):
            if turn_left(s) is not None:
                break
            s = game.look(f"wait {STEP}")
        for leg in range(10):
            turn = turn_left(s)
            if turn is None or abs(turn) < FACING:
                return 0
            backing = leg % 2 == 0
            # Backing, the wheel turned away swings the nose towards the line; driving on, turned towards it.
            towards_right = (turn > 0) != backing
            game.hold("w", not backing)
            game.hold("s", backing)
            game.hold("d", towards_right)
            game.hold("a", not towards_right)
            start, still = (s["x"], s["z"]), 0.0
            while math.dist(start, (s["x"], s["z"])) < LEG and still < HELD_UP:
                s = game.look(f"wait {STEP}")
                turn = turn_left(s)
                if turn is not None and abs(turn) < FACING and not backing:
                    break
                still = still + STEP if abs(s["kmh"]) < 1 and math.dist(start, (s["x"], s["z"])) > 0.3 else 0
            # To a stand before the next leg: the other pedal until the speed has gone.
            game.hold("a", False)
            game.hold("d", False)
            game.hold("w", backing)
            game.hold("s", not backing)
            for _ in range(60):
                s = game.look(f"wait {STEP}")
                if abs(s["kmh"]) < 1.5:
                    break
            game.hold("w", False)
            game.hold("s", False)
        return 1
    finally:
        game.let_go()


if __name__ == "__main__":
    sys.exit(main())
