#!/usr/bin/env python3
"""Drives the car or bike he is on along the GPS line by the keys a player holds, W, S, A and D, looking at the game
only through its `state` lines, until a condition over them holds or the game's time runs out.

    window-pilot.py TO_GAME LOG KMH SECONDS UNTIL [xdotool|driver|pad]

TO_GAME is the pipe the driver reads its lines from and LOG what it prints; UNTIL is a Python expression over the
state `s`, such as "s['stars'] == 0". The keys go to the window by xdotool, or with `driver` as the driver's own `key`
lines, which plays much the same without a window (there each key line runs a frame of its own, so the wheel turns
a frame sooner); with `pad` the same keys are a plugged-in gamepad's right trigger, left trigger and left stick pushed
full left or right, as the driver's `pad` lines. Exits 0 once UNTIL holds, 1 when the time runs out first.

It steers as a steady player does: a key held a frame winds the wheel a step towards its side and the wheel winds back
by itself with neither held, so it holds the key on the frames that bring the wheel nearest what the arc to a point
on the line wants, on the average of the frames, counting the keys whose effect has not yet shown; it holds W until the
speed passes what the bends ahead allow by their curvature and grip, and brakes only well over it. A point far behind
him is turned towards by backing first; what he runs into he backs off and passes to the side.
"""
import ctypes
import json
import math
import os
import subprocess
import sys
import time

STEP = float(os.environ.get("PILOT_STEP", 0.05))  # game seconds between two looks: a frame at 20 a second
KEYS = {"w": "W", "s": "S", "a": "A", "d": "D", "LeftShift": "LeftShift"}
# The pad's control for each key: the pedals on the triggers, the steering on the stick's sideways travel.
PAD = {"w": "rightTrigger", "s": "leftTrigger", "a": "leftStick/x", "d": "leftStick/x"}
# How far ahead on the line he steers for: so many metres, and so many more for each m/s; a street's, or the narrow
# lines of the school's yard ("1.3,0.3").
LOOK = [float(part) for part in os.environ.get("PILOT_LOOK", "5,0.5").split(",")]
# Where a bike exam's stop mark is held, the front wheel stands this far short of it, braked for at this many m/s².
STOP_SHORT, STOP_BRAKE = 1.2, 1.6
# A bike's bar, which its keys turn within a frame or two either way, is steered straight for what the arc wants, a
# key held while the bar falls short of it ("direct"), with nothing counted as on its way.
DIRECT = os.environ.get("PILOT_STEER") == "direct"
# How far ahead of where he sits the middle of what he rides lies, m ("0.6" on a bike).
MIDDLE = float(os.environ.get("PILOT_MIDDLE", 0))
# How far over the speed he wants he goes before he brakes, km/h.
BRAKE_OVER = float(os.environ.get("PILOT_BRAKE_OVER", 3))
# As fast as he may come to a point where the way beyond is not yet known: a street corner's speed.
TURN_KMH = float(os.environ.get("PILOT_TURN_KMH", 22))
# How long he stands with W held before he backs off what holds him, s: in a chase a car stood against a unit for
# three seconds is arrested, so sooner there ("0.6").
STUCK = float(os.environ.get("PILOT_STUCK", 2))
# How long he backs off for, s: out of a chase car's reach, the arrest's meter wants him faster than 12.6 km/h ("2.5").
BACK = float(os.environ.get("PILOT_BACK", 1.5))
# Held from behind too as he backs (a chase car up against his boot), he drives out forwards on full lock ("1").
PUSH = os.environ.get("PILOT_PUSH") == "1"
# A point to steer for more than this far off his heading, degrees, is taken at WIDE_KMH at most, and one more than
# TURN_ROUND off, from a stand, is turned towards by backing first.
WIDE, WIDE_KMH, TURN_ROUND = 75, 10, 110
# Backed off what held him, he steers this far to the side of the line for so many metres, m.
DODGE, DODGE_FOR = 1.0, 15
# The slowest he takes a bend or a point's end, or rolls on where the GPS shows no line, km/h, where slower would be
# the end of him: in a chase a unit within 8 m arrests a driver under 12.6 km/h, and a police bike keeps 3 m off him
# ("16").
FLOOR_KMH = float(os.environ.get("PILOT_FLOOR_KMH", 0))
# A file to write the game seconds driven into as he lets go, for a play that shares its time among legs.
SPENT = os.environ.get("PILOT_SPENT")
# A point he sees ahead and drives for once the job's marker leaves the GPS ("X,Z"): the lumberjack's wood point,
# whose waypoint gives way to a marker on the ground within 30 m of it.
TARGET = [[float(v) for v in os.environ["PILOT_TARGET"].split(",")]] if os.environ.get("PILOT_TARGET") else []


class Display:
    """The system's keyboard on the display, as xdotool presses it, without a new process for every key: at a load of
    40 each xdotool took some 50 ms, as long as two frames, and a bike's bar changes keys nearly every frame."""

    def __init__(self):
        x11, self.test = ctypes.CDLL("libX11.so.6"), ctypes.CDLL("libXtst.so.6")
        x11.XOpenDisplay.argtypes, x11.XOpenDisplay.restype = [ctypes.c_char_p], ctypes.c_void_p
        x11.XStringToKeysym.argtypes, x11.XStringToKeysym.restype = [ctypes.c_char_p], ctypes.c_ulong
        x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        self.test.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        self.x11, self.display = x11, x11.XOpenDisplay(None)
        if not self.display:
            raise OSError("no display")

    def turn(self, dx):
        """The mouse moved DX pixels sideways, as a hand on it moves it."""
        self.test.XTestFakeRelativeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int,
                                                           ctypes.c_ulong]
        self.test.XTestFakeRelativeMotionEvent(self.display, dx, 0, 0)
        self.x11.XSync(self.display, 0)

    def press(self, key, down):
        key = {"LeftShift": "Shift_L"}.get(key, key)
        code = self.x11.XKeysymToKeycode(self.display, self.x11.XStringToKeysym(key.encode()))
        self.test.XTestFakeKeyEvent(self.display, code, down, 0)
        # Until the server has taken it, so that the key is down before the frame that the next line runs.
        self.x11.XSync(self.display, 0)


def display():
    try:
        return Display()
    except OSError:
        return None


class Game:
    def __init__(self, to_game, log, keys):
        self.display = display() if keys not in ("driver", "pad") else None
        self.pipe = open(to_game, "w")
        self.log = open(log)
        self.log.seek(0, 2)
        self.keys = keys
        self.held = set()
        self.pending = ""

    def look(self, line, seen=None):
        """Sends LINE and a `state`, and waits for the state that follows them, handing SEEN each line before it."""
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
                if seen:
                    seen(text)

    def hold(self, key, down):
        if down == (key in self.held):
            return
        (self.held.add if down else self.held.discard)(key)
        if self.keys == "pad":
            value = (("d" in self.held) - ("a" in self.held)) if key in "ad" else int(down)
            self.pipe.write(f"pad {PAD[key]} {value}\n")
            return
        if self.keys == "driver":
            self.pipe.write(f"key {KEYS[key]} {'down' if down else 'up'}\n")
        elif self.display:
            self.display.press(key, down)
        else:
            subprocess.run(["xdotool", "keydown" if down else "keyup", {"LeftShift": "Shift_L"}.get(key, key)],
                           check=True)

    def turn(self, dx):
        """The view turned by the mouse, DX pixels sideways; the driver's `mouse` turns it by the move from where its
        last one left the pointer."""
        if self.keys == "driver":
            self.pointer = getattr(self, "pointer", 0) + dx
            self.pipe.write(f"mouse {1100 + self.pointer},540\n")
        elif self.display:
            self.display.turn(dx)
        else:
            subprocess.run(["xdotool", "mousemove_relative", "--", str(dx), "0"], check=True)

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


def foot(at, a, b):
    """The point of the stretch from A to B nearest AT."""
    dx, dz = b[0] - a[0], b[1] - a[1]
    t = ((at[0] - a[0]) * dx + (at[1] - a[1]) * dz) / max(dx * dx + dz * dz, 1e-6)
    t = min(1, max(0, t))
    return (a[0] + dx * t, a[1] + dz * t)


def nearest_ahead(line, at, within=40):
    """The line from the point of it nearest him on, among its stretches that begin within its first WITHIN metres:
    a round that comes back to where it began is not yet at its end."""
    if len(line) < 2:
        return line
    near, start = [], 0.0
    for i in range(len(line) - 1):
        if start > within:
            break
        near.append(i)
        start += math.dist(line[i], line[i + 1])
    best = min(near, key=lambda i: math.dist(at, foot(at, line[i], line[i + 1])))
    return [foot(at, line[best], line[best + 1])] + line[best + 1:]


def without_hooks(line, shortest=4.0):
    """The line without the points that lie within SHORTEST metres of the one kept before them: the GPS's line ends
    with a hook of a metre or two from the road to its point, which is no bend to slow for."""
    kept = line[:1]
    for point in line[1:]:
        if math.dist(kept[-1], point) >= shortest:
            kept.append(point)
    if len(line) > 1 and kept[-1] != line[-1]:
        kept[-1] = line[-1]
    return kept


def resampled(line, at, step=3.0):
    """The line from AT on, a point every STEP metres along it, as the car's path would be sampled."""
    points, here, left = [at], at, step
    for point in line:
        while math.dist(here, point) >= left:
            t = left / math.dist(here, point)
            here = (here[0] + (point[0] - here[0]) * t, here[1] + (point[1] - here[1]) * t)
            points.append(here)
            left = step
        left -= math.dist(here, point)
        here = point
    return points


def safe_kmh(line, grip, brake, end_kmh=None):
    """From the line's third point, six metres on from its first, the fastest he may go to take every bend of the
    line within GRIP m/s² across the tyres, braking for each from where he is at BRAKE m/s², and to END_KMH at the
    line's end if it has one; each bend's curvature the turn of the line between the six metres before a point and the
    six after, so that a street's corner, which the GPS cuts in two kinks, counts as the arc a driver takes through
    it."""
    points = resampled(line[1:], line[0])
    length = 3.0 * (len(points) - 3)
    squared = math.inf if end_kmh is None else 2 * brake * length + (end_kmh / 3.6) ** 2
    for i in range(2, len(points) - 2):
        along = 3.0 * (i - 2)
        if 2 * brake * along >= squared:
            break
        turn = abs(wrap(bearing(points[i], points[i + 2]) - bearing(points[i - 2], points[i])))
        curvature = math.radians(turn) / 6.0
        if curvature > 0:
            squared = min(squared, grip / curvature + 2 * brake * along)
    return math.sqrt(squared) * 3.6


class Wheel:
    """The steering as keys wind it: a key held a frame winds it RATE of its lock towards that side, and with neither
    held it winds back towards the middle as fast. The state read after a frame does not yet show what the key held
    over it did, so the last key sent is counted before the next is chosen."""

    PENDING = int(os.environ.get("PILOT_PENDING", 1))

    def __init__(self):
        self.rate = 0.1
        self.before = None
        self.sent = []
        self.owed = 0.0

    @staticmethod
    def turned(now, key, rate):
        if key == "d":
            return min(1.0, now + rate)
        if key == "a":
            return max(-1.0, now - rate)
        return now - math.copysign(min(rate, abs(now)), now)

    def choose(self, now, want):
        # The rate is read off the wheel itself: the biggest step of the last frames, easing down slowly.
        if self.before is not None:
            self.rate = max(0.9 * self.rate, abs(now - self.before), 0.03)
        self.before = now
        coming = now
        for key in self.sent[len(self.sent) - self.PENDING:]:
            coming = self.turned(coming, key, self.rate)
        # A want under half a step was never met: at speed a lane's width off the line wants a few hundredths of
        # the lock, and the car ran on beside the line into the cars parked along it. So what each frame's wheel
        # falls short of is carried to the next, and a key held one frame in a few meets the want on the average.
        key = min(("", "d", "a"), key=lambda key: abs(self.turned(coming, key, self.rate) - want - self.owed))
        self.owed = max(-self.rate, min(self.rate, self.owed + want - self.turned(coming, key, self.rate)))
        self.sent.append(key)
        del self.sent[:-8]
        return key


def run_on_foot(game, points, seconds, check):
    """Runs him on foot by W with Shift held through POINTS in turn, each reached within 1.5 m, turning the view by
    the mouse towards the next: he runs the way the view looks and turns to face it, so the heading he shows is
    where the view looked a moment before. How far a pixel turns it is read off as he goes."""
    game.hold("LeftShift", True)
    game.hold("w", True)
    spent, per_pixel, before, sent = 0.0, 0.15, None, 0
    s = game.look("wait 0")
    try:
        while spent < seconds:
            if eval(check, {"s": s}):
                return 0
            while points and math.hypot(points[0][0] - s["x"], points[0][1] - s["z"]) < 1.5:
                points = points[1:]
            if not points:
                return 0
            turn = wrap(bearing((s["x"], s["z"]), points[0]) - s["heading"])
            if before is not None and sent and abs(sent) > 4:
                seen = wrap(s["heading"] - before) / sent
                if 0.02 < seen < 1:
                    per_pixel = 0.8 * per_pixel + 0.2 * seen
            dx = int(max(-60, min(60, 0.5 * turn / per_pixel)))
            game.turn(dx)
            before, sent = s["heading"], dx
            s = game.look(f"wait {STEP}")
            spent += STEP
        return 1
    finally:
        game.let_go()


def main():
    if sys.argv[3] == "foot":
        # window-pilot.py TO_GAME LOG foot SECONDS UNTIL "X,Z X,Z..." [xdotool|driver]
        to_game, log, _, seconds, until, points = sys.argv[1:7]
        game = Game(to_game, log, sys.argv[7] if len(sys.argv) > 7 else "xdotool")
        points = [tuple(float(v) for v in point.split(",")) for point in points.split()]
        return run_on_foot(game, points, float(seconds), compile(until, "UNTIL", "eval"))
    to_game, log, kmh, seconds, until = sys.argv[1:6]
    keys = sys.argv[6] if len(sys.argv) > 6 else "xdotool"
    kmh, seconds = float(kmh), float(seconds)
    game = Game(to_game, log, keys)
    check = compile(until, "UNTIL", "eval")
    spent = stuck = backing = pushing = dodging = 0.0
    since_back = math.inf
    dodge = 1.0
    wheel = Wheel()
    # How hard the tyres hold a bend, and how hard he brakes for one, m/s²: a car's, or a bike's.
    grip = float(os.environ.get("PILOT_GRIP", 4))
    brake = float(os.environ.get("PILOT_BRAKE", 3))
    turning = 0.0
    before = None
    try:
        s = game.look("wait 0")
        while spent < seconds:
            if eval(check, {"s": s}):
                return 0
            # Where the GPS draws no line, as for a point a few metres off, straight for the marker.
            wanted = want = 0
            # In an exam, on along the points after the one the GPS leads to, as a student who knows the round.
            route = s.get("lesson_route") or []
            marker = [s["waypoint"]] if s.get("waypoint") else TARGET
            line = without_hooks(s.get("gpsline") or []) or route[:1] or marker
            line = line + route[1:] if line else []
            # The arc is taken from the middle of what he rides: on a bike some 0.6 m ahead of where he sits.
            h = math.radians(s["heading"])
            at = (s["x"] + MIDDLE * math.sin(h), s["z"] + MIDDLE * math.cos(h))
            speed = abs(s["kmh"])
            if not line:
                # With a floor, a stretch where the GPS shows no line is rolled on at it, straight, not stopped on.
                game.hold("w", speed < FLOOR_KMH)
                game.hold("s", speed > 3 and not FLOOR_KMH)
                game.hold("a", False)
                game.hold("d", False)
            else:
                # Where he is along the line is looked for only a little beyond where he steers for, so that a
                # round that crosses itself, as the yard's eight, is not taken up where it crosses.
                look = LOOK[0] + LOOK[1] * speed / 3.6
                ahead = nearest_ahead(line, at, 2 * look + 5)
                aim = along(ahead, at, look)
                if dodging > 0:
                    # Past what he backed off, a car parked by the kerb the line runs beside, so far to the side.
                    on = along(ahead, at, look + 1)
                    metres = max(math.dist(aim, on), 1e-6)
                    right = ((on[1] - aim[1]) / metres, -(on[0] - aim[0]) / metres)
                    aim = (aim[0] + right[0] * DODGE * dodge, aim[1] + right[1] * DODGE * dodge)
                    dodging -= speed / 3.6 * STEP
                turn = wrap(bearing(at, aim) - s["heading"])
                # Slower into a bend, by its curvature and the tyres' grip, from as far off as he needs to brake;
                # and where the line ends at its point, or there is only the marker, slow enough there to turn
                # whichever way the way goes on.
                # The line begins with the way he is heading, so that a bend just where it starts, as after a
                # point when the next one's line shows, counts too.
                ends = not route and (not s.get("gpsline") or (s.get("route") or 0) < 75)
                path = ahead if s.get("gpsline") else [at] + ahead
                h = math.radians(s["heading"])
                behind = [(path[0][0] - k * math.sin(h), path[0][1] - k * math.cos(h)) for k in (6, 3)]
                wanted = min(kmh, max(FLOOR_KMH, safe_kmh(behind + path, grip, brake, TURN_KMH if ends else None)))
                # A stop mark held in a bike exam: to a stand just short of it, until the HUD says he may go.
                stop = s.get("lesson_stop")
                if stop and not stop["go"]:
                    left = stop["short"] - STOP_SHORT
                    wanted = 0 if left <= 0.3 else min(wanted, math.sqrt(2 * STOP_BRAKE * left) * 3.6)
                # A point well behind him, as the way out of a bay or a yard he is nosed into: backed towards it first,
                # the wheel turned away, as a player turns round, where full lock and the throttle ran him into the
                # bay's wall at 30 km/h.
                # Not in an exam, whose bike's lever never backs, nor at the route's end, where a ride's passenger
                # gets off only once the bike stands, and not again before he has driven on a while.
                if (backing <= 0 and pushing <= 0 and abs(turn) > TURN_ROUND and speed < 4 and not route
                        and (s.get("route") or 0) > 15 and since_back > 2 * BACK):
                    backing = BACK
                since_back = 0 if backing > 0 else since_back + STEP
                # Far off his heading, on full lock, no faster than a walk.
                if abs(turn) > WIDE:
                    wanted = min(wanted, max(WIDE_KMH, FLOOR_KMH))
                if backing > 0:
                    # Backed off a wall with the wheel turned away from where he wants to go; held from behind too
                    # (a chase car up against his boot), he drives out forwards on full lock instead.
                    backing -= STEP
                    # The lever backs nothing with the engine off, as on a bike just got on: the throttle starts it.
                    off = not s.get("rpm")
                    game.hold("w", off)
                    game.hold("s", not off)
                    game.hold("d", turn < 0)
                    game.hold("a", turn > 0)
                    if PUSH and BACK - backing > 0.6 and speed < 2:
                        backing, pushing = 0, 1.0
                elif pushing > 0:
                    pushing -= STEP
                    game.hold("s", False)
                    game.hold("w", True)
                    game.hold("d", turn >= 0)
                    game.hold("a", turn < 0)
                else:
                    # As far as the curvature of an arc through the aim wants, the keys winding it on or back; the
                    # arc from where he will be by the time the keys chosen now turn the wheel, as he turns now.
                    ahead_by = 0 if DIRECT else (Wheel.PENDING + 1) * STEP
                    heading = s["heading"] + turning * ahead_by
                    middle = math.radians(s["heading"] + turning * ahead_by / 2)
                    metres = s["kmh"] / 3.6 * ahead_by
                    coming = (at[0] + metres * math.sin(middle), at[1] + metres * math.cos(middle))
                    side, forward = offset(coming, heading, aim)
                    steer = s.get("steer") or {"now": 0, "per100m": 0.3}
                    want = (steer["per100m"] * 100 * 2 * side / max(side * side + forward * forward, 1)
                            if forward > 0 else math.copysign(1, side))
                    want = max(-1, min(1, want))
                    key = wheel.choose(steer["now"], want) if not DIRECT else (
                        "d" if want > steer["now"] + 0.01 else "a" if want < steer["now"] - 0.01 else "")
                    game.hold("d", key == "d")
                    game.hold("a", key == "a")
                    # The throttle held, let go a frame as the speed passes what he wants, the brake only well over it.
                    game.hold("w", speed < wanted)
                    game.hold("s", speed > wanted + BRAKE_OVER)
                    stuck = stuck + STEP if speed < 2 and "w" in game.held else 0
                    if stuck > STUCK:
                        # What holds him lies on the side he was turned towards, away from the aim: once backed
                        # off, he passes it that far to the aim's side, where the line led him straight back in.
                        backing, stuck = BACK, 0
                        dodging, dodge = DODGE_FOR, math.copysign(1, turn)
            before = s
            s = game.look(f"wait {STEP}")
            spent += STEP
            turning = wrap(s["heading"] - before["heading"]) / STEP
            # PILOT_TRACE=N prints every Nth look, to follow a drive that goes wrong.
            if os.environ.get("PILOT_TRACE") and round(spent / STEP) % int(os.environ["PILOT_TRACE"]) == 0:
                wound = (s.get("steer") or {}).get("now", 0)
                print(f"{spent:.1f}s at {s['x']:.1f},{s['z']:.1f} heading {s['heading']:.0f} {s['kmh']:.0f} km/h"
                      f" wanted {wanted:.0f} keys {''.join(sorted(game.held))} wheel {wound:.2f} for {want:.2f}",
                      file=sys.stderr)
        return 1
    finally:
        game.let_go()
        if SPENT:
            with open(SPENT, "w") as file:
                file.write(f"{spent:.2f}\n")


if __name__ == "__main__":
    sys.exit(main())
