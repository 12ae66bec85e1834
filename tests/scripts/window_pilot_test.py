"""The window plays' pilot winds the wheel by keys as a player does: what the arc wants is met on the average of the
frames, however small, where a want under half of one key's step left the wheel straight and the car a lane's
width off the line."""

import importlib.util
import pathlib
import unittest

ROOT = pathlib.Path(__file__).resolve().parents[2]
spec = importlib.util.spec_from_file_location("window_pilot", ROOT / "scripts/window-pilot.py")
pilot = importlib.util.module_from_spec(spec)
spec.loader.exec_module(pilot)


def wound(want, rate, frames=60):
    """The wheel over FRAMES frames of keys chosen for WANT, each key showing a frame after it was chosen, as the
    game's state does; the average over the last two thirds."""
    wheel, now, keys, seen = pilot.Wheel(), 0.0, [], []
    for _ in range(frames):
        keys.append(wheel.choose(now, want))
        if len(keys) > pilot.Wheel.PENDING:
            now = pilot.Wheel.turned(now, keys[-1 - pilot.Wheel.PENDING], rate)
        seen.append(now)
    return sum(seen[frames // 3:]) / (frames - frames // 3)


class WindowPilotTest(unittest.TestCase):
    def test_the_wheel_meets_what_the_arc_wants_on_the_average(self):
        # A car's wheel at 20 frames a second moves a quarter of its lock a frame; at 45 km/h a metre off the line
        # wants a few hundredths of it.
        for want, rate in [(0.02, 0.25), (-0.05, 0.25), (0.1, 0.25), (0.4, 0.25), (-0.03, 0.1), (0.0, 0.25)]:
            with self.subTest(want=want, rate=rate):
                self.assertAlmostEqual(wound(want, rate), want, delta=0.02)


if __name__ == "__main__":
    unittest.main()
