#!/usr/bin/env python3
"""Lifts the front of the bike he rides and holds it by the keys a player holds, W, Left Shift and S, looking at the
game only through its `state` lines, until its wheelie timer has run so many seconds; with `touch` by the fingers on
the touch buttons "Acelerar", "Diva" and "Frear" instead, as the driver's `hold` and `release`.

    window-wheelie.py TO_GAME LOG SECONDS [xdotool|touch] [PICTURES]

He plays as a person does by what the screen shows, a fifth of a second late: the wheelie key until the dial of the
balance shows, then the throttle held until its needle reaches the band short of the balance point and let go in it,
and the brake only while the needle is in the red. Every second of the timer a picture goes to PICTURES when given.
Exits 0 once the timer has run SECONDS, 1 when the front comes down, he is thrown off, or 20 s pass first.
"""
import collections
import importlib.util
import os
import subprocess
import sys

_spec = importlib.util.spec_from_file_location("window_pilot", os.path.join(os.path.dirname(__file__), "window-pilot.py"))
pilot = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(pilot)

FRAME = 1 / 15  # one look a frame, at fifteen frames a second
REACTION = 0.2
TOUCH = {"w": "Acelerar", "LeftShift": "Diva", "s": "Frear"}


class Fingers:
    """The same holds by the driver's fingers on the touch buttons."""

    def __init__(self, game):
        self.game, self.held = game, set()

    def hold(self, key, down):
        if down == (key in self.held):
            return
        (self.held.add if down else self.held.discard)(key)
        self.game.pipe.write(f"{'hold' if down else 'release'} {TOUCH[key]}\n")

    def let_go(self):
        for key in list(self.held):
            self.hold(key, False)


def main():
    seconds, mode = float(sys.argv[3]), sys.argv[4] if len(sys.argv) > 4 else "xdotool"
    pictures = sys.argv[5] if len(sys.argv) > 5 else None
    game = pilot.Game(sys.argv[1], sys.argv[2], "xdotool")
    hands = Fingers(game) if mode == "touch" else game
    s = game.look("wait 0")
    seen = collections.deque([s] * (round(REACTION / FRAME) + 1), maxlen=round(REACTION / FRAME) + 1)
    t, lifted, shown = 0, False, 0
    try:
        hands.hold("w", True)
        hands.hold("LeftShift", True)
        while t < 20:
            s = game.look(f"wait {FRAME}")
            t += FRAME
            seen.append(s)
            dial = seen[0]["wheeliedial"]
            if s["ride"] != "Riding" or (lifted and s["wheelie"] <= 0):
                print(f"the wheelie ended after {s['wheelietime']:.1f} s of the timer: {s['wheelie']:.0f} degrees,"
                      f" {s['ride']}", file=sys.stderr)
                return 1
            if pictures and int(s["wheelietime"]) > shown:
                shown = int(s["wheelietime"])
                subprocess.run(["import", "-window", "root", f"{pictures}/wheelie-{shown}s.png"], check=True)
            if s["wheelietime"] >= seconds:
                return 0
            if not lifted:
                lifted = dial is not None
                hands.hold("LeftShift", not lifted)
            elif dial:
                hands.hold("w", dial["needle"] < dial["band"])
                hands.hold("s", dial["needle"] >= dial["red"])
            else:
                hands.hold("w", True)
                hands.hold("s", False)
        print(f"no wheelie of {seconds} s within 20 s", file=sys.stderr)
        return 1
    finally:
        hands.let_go()
        game.look("wait 0.05")


if __name__ == "__main__":
    sys.exit(main())
