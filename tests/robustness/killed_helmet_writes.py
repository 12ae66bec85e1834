"""Killed in the middle of a write of the helmet's, the game leaves each file whole: the old one or the new one.

One session keeps importing a picture as a paint of the rider's helmet, laying a sticker on it and exporting the
helmet's share file, so that paints, their thumbnails and share files are written over and over. Again and again on
the same profile it is killed halfway through one write of one of those files, chosen by a preloaded library; after
each kill every stored paint and thumbnail is a whole PNG and every share file carries its checksum. Then the game
starts once more on that profile with the helmet on, and a fresh profile takes in an exported file.
"""

import os
import pathlib
import subprocess
import sys
import tempfile

import whole_files
from whole_files import whole_png, whole_share_file

DRIVER, KILLER = sys.argv[1], sys.argv[2]
ROUNDS = 3
PAINTS = os.path.join("KelsaCapacetes", "")
KILLS = [(part, at) for at in (1, 3) for part in (PAINTS, ".mini.png", ".nq2capacete")]


def session(folder, run):
    exports = folder / "exports"
    exports.mkdir(exist_ok=True)
    lines = ["city", "helmet on", "check helmet_on == true 3"]
    for i in range(ROUNDS):
        seed = run * 10 + i
        paint, sticker = folder / f"pintura{seed}.png", folder / f"adesivo{seed}.png"
        paint.write_bytes(whole_files.png(256, 256, seed, (3, 7, 17)))
        sticker.write_bytes(whole_files.png(64, 64, seed + 5, (3, 7, 17)))
        lines += [f'helmet AGV "{paint}"', "wait 0.3", "helmet sticker clear",
                  f'helmet sticker "{sticker}" front 0 0.05 0.1', "wait 0.3", f'helmetfile export "{exports}"',
                  'check helmetfile == ""', "wait 0.3"]
    return "\n".join(lines) + "\n"


def broken_files(profile):
    """What a kill left that does not read whole; leftover temporary files are not read by the game."""
    broken = []
    for path in profile.rglob("*.png"):
        if "KelsaCapacetes" in path.parts and not whole_png(path.read_bytes()):
            broken.append(f"paint {path.name}: {path.stat().st_size} bytes")
    for path in profile.rglob("*.nq2capacete"):
        if not whole_share_file(path.read_bytes(), b"NQ2C"):
            broken.append(f"share file {path}: {path.stat().st_size} bytes")
    return broken


def main():
    with tempfile.TemporaryDirectory() as temporary:
        folder = pathlib.Path(temporary)
        profile = folder / "profile"
        script = folder / "session.play"
        failures = whole_files.killed_sessions(DRIVER, KILLER, profile, script, KILLS,
                                               lambda run: session(folder, run), lambda: broken_files(profile))

        again = folder / "again.play"
        again.write_text("city\nhelmet on\ncheck helmet_on == true 3\nhelmet AGV\nwait 0.5\ncheck helmet_on == true 3\n")
        result = subprocess.run([DRIVER, "--data", str(profile), str(again)], capture_output=True, text=True)
        if result.returncode != 0:
            failures.append("the game after the kills: " + (result.stdout + result.stderr)[-2000:])

        exported = sorted(p for p in (folder / "exports").glob("*.nq2capacete")
                          if whole_share_file(p.read_bytes(), b"NQ2C"))
        if exported:
            fresh = folder / "fresh.play"
            fresh.write_text(f'city\nhelmetfile import "{exported[0]}"\ncheck helmetfile == ""\n'
                             "check helmet_stickers == 1\n")
            result = subprocess.run([DRIVER, "--data", str(folder / "fresh"), str(fresh)], capture_output=True,
                                    text=True)
            if result.returncode != 0:
                failures.append("a fresh profile importing the file: " + (result.stdout + result.stderr)[-2000:])
        else:
            failures.append("no share file was exported before a kill")
    for failure in failures:
        print(failure)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
