"""Killed in the middle of a write of the helmet's, the game leaves each file whole: the old one or the new one.

One session keeps importing a picture as a paint of the rider's helmet, laying a sticker on it and exporting the
helmet's share file, so that paints, their thumbnails and share files are written over and over. Again and again on
the same profile it is killed halfway through one write of one of those files, chosen by a preloaded library; after
each kill every stored paint and thumbnail is a whole PNG and every share file carries its checksum. Then the game
starts once more on that profile with the helmet on, and a fresh profile takes in an exported file.
"""

import os
import pathlib
import struct
import subprocess
import sys
import tempfile
import zlib

DRIVER, KILLER = sys.argv[1], sys.argv[2]
ROUNDS = 3
PAINTS = os.path.join("KelsaCapacetes", "")
KILLS = [(part, at) for at in (1, 3) for part in (PAINTS, ".mini.png", ".nq2capacete")]


def png(width, height, seed):
    rows = b"".join(b"\x00" + bytes((x * 3 + y * 7 + seed * 17) % 256 for x in range(width * 3)) for y in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


def session(folder, run):
    exports = folder / "exports"
    exports.mkdir(exist_ok=True)
    lines = ["city", "helmet on", "check helmet_on == true 3"]
    for i in range(ROUNDS):
        seed = run * 10 + i
        paint, sticker = folder / f"pintura{seed}.png", folder / f"adesivo{seed}.png"
        paint.write_bytes(png(256, 256, seed))
        sticker.write_bytes(png(64, 64, seed + 5))
        lines += [f'helmet AGV "{paint}"', "wait 0.3", "helmet sticker clear",
                  f'helmet sticker "{sticker}" front 0 0.05 0.1', "wait 0.3", f'helmetfile export "{exports}"',
                  'check helmetfile == ""', "wait 0.3"]
    return "\n".join(lines) + "\n"


def fnv1a(data):
    value = 0x811C9DC5
    for byte in data:
        value = ((value ^ byte) * 16777619) & 0xFFFFFFFF
    return value


def whole_png(data):
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        return False
    at = 8
    while at + 12 <= len(data):
        size, kind = struct.unpack(">I4s", data[at : at + 8])
        end = at + 12 + size
        if end > len(data) or zlib.crc32(data[at + 4 : end - 4]) != struct.unpack(">I", data[end - 4 : end])[0]:
            return False
        if kind == b"IEND":
            return end == len(data)
        at = end
    return False


def whole_share_file(data):
    return data[:4] == b"NQ2C" and len(data) >= 18 and struct.unpack("<I", data[-4:])[0] == fnv1a(data[:-4])


def broken_files(profile):
    """What a kill left that does not read whole; leftover temporary files are not read by the game."""
    broken = []
    for path in profile.rglob("*.png"):
        if "KelsaCapacetes" in path.parts and not whole_png(path.read_bytes()):
            broken.append(f"paint {path.name}: {path.stat().st_size} bytes")
    for path in profile.rglob("*.nq2capacete"):
        if not whole_share_file(path.read_bytes()):
            broken.append(f"share file {path}: {path.stat().st_size} bytes")
    return broken


def main():
    with tempfile.TemporaryDirectory() as temporary:
        folder = pathlib.Path(temporary)
        profile = folder / "profile"
        script = folder / "session.play"
        failures = []
        for run, (part, at) in enumerate(KILLS):
            script.write_text(session(folder, run))
            env = dict(os.environ, LD_PRELOAD=KILLER, KELSA_KILL_WRITING=part, KELSA_KILL_AT=str(at),
                       ASAN_OPTIONS="verify_asan_link_order=0:" + os.environ.get("ASAN_OPTIONS", ""))
            game = subprocess.run([DRIVER, "--data", str(profile), str(script)], env=env, capture_output=True,
                                  text=True)
            what = f"write {at} of {part!r}"
            if game.returncode != -9:
                failures.append(f"{what}: the session ended without that write: " +
                                (game.stdout + game.stderr)[-2000:])
                continue
            print(f"killed halfway through {what}")
            failures += [f"after {what}: {broken}" for broken in broken_files(profile)]

        again = folder / "again.play"
        again.write_text("city\nhelmet on\ncheck helmet_on == true 3\nhelmet AGV\nwait 0.5\ncheck helmet_on == true 3\n")
        result = subprocess.run([DRIVER, "--data", str(profile), str(again)], capture_output=True, text=True)
        if result.returncode != 0:
            failures.append("the game after the kills: " + (result.stdout + result.stderr)[-2000:])

        exported = sorted(p for p in (folder / "exports").glob("*.nq2capacete") if whole_share_file(p.read_bytes()))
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
