#!/usr/bin/env python3
"""The system's keyboard and mouse for the window plays, kept open for the whole play: each line read is an xdotool
command line ("keydown F1", "mousemove 10 20 click 1", "click --repeat 20 --delay 30 5"), done through the display's
test extension and answered by "ok" once the server has taken it. At a load of 40 a new xdotool took some 50 ms;
this takes well under one. What it does not know it hands to xdotool itself.

    window-input.py
"""
import ctypes
import importlib.util
import os
import subprocess
import sys
import time

# The pilot's own keyboard on the display, with the mouse added.
_spec = importlib.util.spec_from_file_location("window_pilot", os.path.join(os.path.dirname(__file__), "window-pilot.py"))
_pilot = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(_pilot)


class Input(_pilot.Display):
    def __init__(self):
        super().__init__()
        self.test.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int,
                                                   ctypes.c_ulong]
        self.test.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]

    def move(self, x, y):
        self.test.XTestFakeMotionEvent(self.display, -1, x, y, 0)
        self.x11.XSync(self.display, 0)

    def button(self, number, down):
        self.test.XTestFakeButtonEvent(self.display, number, down, 0)
        self.x11.XSync(self.display, 0)


def run(device, words):
    """Does one xdotool command line; False when a word is not one it knows, before anything is done."""
    steps, i = [], 0
    while i < len(words):
        word = words[i]
        if word in ("keydown", "keyup") and i + 1 < len(words):
            steps.append(lambda key=words[i + 1], down=word == "keydown": device.press(key, down))
            i += 2
        elif word == "mousemove" and i + 2 < len(words):
            steps.append(lambda x=int(words[i + 1]), y=int(words[i + 2]): device.move(x, y))
            i += 3
        elif word in ("mousedown", "mouseup") and i + 1 < len(words):
            steps.append(lambda n=int(words[i + 1]), down=word == "mousedown": device.button(n, down))
            i += 2
        elif word == "click":
            repeat, delay, i = 1, 0.1, i + 1
            while i < len(words) and words[i] in ("--repeat", "--delay"):
                repeat, delay = (int(words[i + 1]), delay) if words[i] == "--repeat" else (repeat, int(words[i + 1]) / 1000)
                i += 2
            if i >= len(words):
                return False

            def click(n=int(words[i]), repeat=repeat, delay=delay):
                for time_ in range(repeat):
                    if time_:
                        time.sleep(delay)
                    device.button(n, True)
                    device.button(n, False)

            steps.append(click)
            i += 1
        else:
            return False
    for step in steps:
        step()
    return True


def main():
    try:
        device = Input()
    except OSError:
        device = None
    for line in sys.stdin:
        words = line.split()
        if device is None or not run(device, words):
            subprocess.run(["xdotool", *words], check=False)
        print("ok", flush=True)


if __name__ == "__main__":
    main()
