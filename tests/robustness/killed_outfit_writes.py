"""Killed in the middle of a write of the wardrobe's, the game leaves each file whole: the old one or the new one.

One session keeps importing a painted image for a piece, exporting the outfit's share file, leaving without saving and
saving the outfit again, so that the outfit record, its stored images and the share files are written over and over.
Again and again on the same profile it is killed halfway through one write of one of those files, chosen by a
preloaded library; after each kill the record parses, every stored image is a whole PNG, and every share file carries
its checksum. Then the game starts once more on that profile, keeps the saved outfit and takes in an exported file.
"""

import json
import os
import pathlib
import subprocess
import sys
import tempfile

import whole_files
from whole_files import whole_png, whole_share_file

DRIVER, KILLER = sys.argv[1], sys.argv[2]
ROUNDS = 3
OUTFIT = os.path.join("KelsaPersonagem", "Roupa", "")
KILLS = [(part, at) for at in (1, 3) for part in ("customizacao.json", OUTFIT + "textura_", ".nq2personagem")]


def imported(folder, piece, seed):
    photo = folder / f"pintura{seed}.png"
    # The shirt's own texture is twice as wide as it is tall: a picture of its shape is taken without a warning.
    photo.write_bytes(whole_files.png(128, 64, seed, (5, 11, 29)))
    return ['tap TEXTURAS', "wait 0.4", f'tap "Importar {piece}"', f'pick "{photo}"', 'expect "Textura aplicada" 3',
            "wait 0.5"]


def session(folder, run):
    """The first save pays its advert; later ones change nothing, so they write at once."""
    lines = ["city", "skin base", "place CasaGuardaRoupa", "wait 1", 'tap "TROCAR DE ROUPA"', "wait 0.6"]
    lines += imported(folder, "camiseta", run * 10)
    lines += ['tap "SALVAR E VESTIR"', 'expect "RECOMPENSA LIBERADA" 40', "tap FECHAR", 'expect "ROUPA NOVA SALVA" 5',
              "wait 3.5"]
    for i in range(ROUNDS):
        lines += ['tap "TROCAR DE ROUPA"', "wait 0.6"] + imported(folder, "jaqueta", run * 10 + i + 1)
        lines += ["tap ARQUIVO", "wait 0.4", "tap EXPORTAR", 'expect "Salvo em Documentos" 3', "wait 0.5", "tap SAIR",
                  'expect "SAIR SEM SALVAR?"', 'tap "SAIR SEM SALVAR?"', "wait 0.5", 'tap "TROCAR DE ROUPA"',
                  "wait 0.6", 'tap "SALVAR E VESTIR"', 'expect "ROUPA NOVA SALVA" 3', "wait 3.5"]
    return "\n".join(lines) + "\n"


def broken_files(profile):
    """What a kill left that does not read whole; leftover temporary files are not read by the game."""
    broken = []
    outfit = profile / "KelsaPersonagem" / "Roupa"
    record = outfit / "customizacao.json"
    if record.exists():
        try:
            json.loads(record.read_text(encoding="utf-8-sig"))
        except ValueError as error:
            broken.append(f"customizacao.json: {error}")
    for path in outfit.glob("textura_*") if outfit.is_dir() else []:
        if path.suffix == ".png" and not whole_png(path.read_bytes()):
            broken.append(f"image {path.name}: {path.stat().st_size} bytes")
    for path in profile.rglob("*.nq2personagem"):
        data = path.read_bytes()
        if not whole_share_file(data, b"NQ2P"):
            broken.append(f"share file {path}: {len(data)} bytes")
    return broken


def main():
    with tempfile.TemporaryDirectory() as temporary:
        folder = pathlib.Path(temporary)
        profile = folder / "profile"
        script = folder / "session.play"
        failures = whole_files.killed_sessions(DRIVER, KILLER, profile, script, KILLS,
                                               lambda run: session(folder, run), lambda: broken_files(profile))

        exported = sorted((profile / "documents").rglob("*.nq2personagem"))
        again = folder / "again.play"
        again.write_text("city\nskin base\nplace CasaGuardaRoupa\nwait 1\n"
                         'tap "TROCAR DE ROUPA"\nwait 0.6\ntap TEXTURAS\nwait 0.4\nshown "Original camiseta"\n' +
                         (f'tap ARQUIVO\nwait 0.4\ntap IMPORTAR\npick "{exported[0]}"\n'
                          'expect "Roupa importada. Toque em SALVAR para vestir." 3\n' if exported else ""))
        if not exported:
            failures.append("no share file was exported before a kill")
        result = subprocess.run([DRIVER, "--data", str(profile), str(again)], capture_output=True, text=True)
        if result.returncode != 0:
            failures.append("the game after the kills: " + (result.stdout + result.stderr)[-2000:])
    for failure in failures:
        print(failure)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
