"""Killed in the middle of a write, the game leaves each file it writes whole: the old one or the new one.

One session keeps importing songs into the phone's music app, repainting a bike, laying new photos on its tank and
exporting its share file, so that the song library, the settings (with the bike's stored look), the picture store
and the share files are written over and over. Again and again on the same profile, it is killed halfway through one
write of one of those files, chosen by a preloaded library; after each kill the song library and every settings file
parse, every stored picture is a whole PNG or JPEG, and every share file carries its checksum. Then the game starts
once more on that profile, keeps the look and the songs, imports the share file, and has cleared from the picture store
what the kills left there: half-written files and thumbnails of pictures that never came.
"""

import json
import os
import pathlib
import struct
import subprocess
import sys
import tempfile
import wave

import whole_files
from whole_files import whole_png, whole_share_file

DRIVER, KILLER = sys.argv[1], sys.argv[2]
ROUNDS = 8
# What to kill in the middle of, by a part of its path, and at which of its writes: the first ones find no old file.
KILLS = [(part, at) for at in (1, 3) for part in (
    "settings.json", "biblioteca.json", os.path.join("KelsaVadarez", "Texturas", ""), ".nq2moto")]
COLOURS = ["Azul", "Vermelho", "Verde", "Amarelo", "Preto", "Branco"]


def song(path, seed):
    with wave.open(str(path), "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(22050)
        out.writeframes(b"".join(struct.pack("<h", ((i * (seed + 3)) % 200 - 100) * 80) for i in range(22050)))


def session(folder, run):
    """Each run brings new songs and photos, so that every import stores something."""
    lines = ["city", "mount MT07", "key Tab", "wait 0.4", 'tap "Icone Spotfile"']
    for i in range(ROUNDS):
        seed = run * ROUNDS + i
        photo, track = folder / f"photo{seed}.png", folder / f"song{seed}.wav"
        photo.write_bytes(whole_files.png(96, 64, seed, (7, 3, 13)))
        song(track, seed)
        lines += ['tap "Importar arquivo"', "wait 0.5", f'pick "{track}"', 'expect "Música importada" 2', "wait 0.3",
                  f"part paralama paint {COLOURS[i % len(COLOURS)]}", "custom save",
                  f'part tanque image "{photo}"', "custom save", f'share export "{folder / "out"}"']
    return "\n".join(lines) + "\n"


def broken_files(profile, out):
    """What a kill left that does not read whole; leftover temporary files are not read by the game."""
    broken = []
    for name in ("settings.json", "settings.json.bak"):
        path = profile / name
        if path.exists():
            try:
                look = json.loads(path.read_text()).get("strings", {}).get("KelsaVadarez.moto.v1.MT07")
                if look is not None:
                    json.loads(look)
            except ValueError as error:
                broken.append(f"{name}: {error}")
    for path in profile.rglob("biblioteca.json"):
        try:
            json.loads(path.read_text())
        except ValueError as error:
            broken.append(f"{path.name}: {error}")
    store = profile / "KelsaVadarez" / "Texturas"
    for path in store.iterdir() if store.is_dir() else []:
        if path.suffix == ".tmp":
            continue
        data = path.read_bytes()
        whole = whole_png(data) if path.suffix == ".png" else data[:2] == b"\xff\xd8" and data[-2:] == b"\xff\xd9"
        if not whole:
            broken.append(f"picture {path.name}: {len(data)} bytes")
    for path in [*out.glob("*.nq2moto"), *profile.rglob("*.nq2moto")]:
        data = path.read_bytes()
        if not whole_share_file(data, b"NQ2M"):
            broken.append(f"share file {path.name}: {len(data)} bytes")
    return broken


def main():
    with tempfile.TemporaryDirectory() as temporary:
        folder = pathlib.Path(temporary)
        profile, out = folder / "profile", folder / "out"
        out.mkdir()
        script = folder / "session.play"
        failures = whole_files.killed_sessions(DRIVER, KILLER, profile, script, KILLS,
                                               lambda run: session(folder, run), lambda: broken_files(profile, out))

        exported = sorted(out.glob("*.nq2moto"))
        again = folder / "again.play"
        again.write_text("city\nmount MT07\ncheck parts.paralama != original\ncheck parts.tanque != original\n"
                         "check tracks > 0\n" +
                         (f'share import "{exported[0]}"\ncheck share == ""\n' if exported else ""))
        if not exported:
            failures.append("no share file was exported before a kill")
        result = subprocess.run([DRIVER, "--data", str(profile), str(again)], capture_output=True, text=True)
        if result.returncode != 0:
            failures.append("the game after the kills: " + (result.stdout + result.stderr)[-2000:])
        store = profile / "KelsaVadarez" / "Texturas"
        left = sorted(path.name for path in (store.iterdir() if store.is_dir() else [])
                      if path.suffix == ".tmp" or path.name.endswith(".mini.jpg")
                      and not (store / path.name[:-len(".mini.jpg")]).exists())
        if left:
            failures.append("left in the picture store after a new start: " + ", ".join(left))
    for failure in failures:
        print(failure)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
