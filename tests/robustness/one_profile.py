"""Two games on one profile: the second plays none of it, and a killed first never locks the player out.

A game plays a delivery to its pay on a profile. While it runs, a second game is started on the same profile, once in
each language the first has chosen: it says that the game is already open, in that language, with every text inside
its box at three screen sizes, changes nothing of the profile (a write that the first left half done stays), logs no
warning, and leaves by its SAIR. The first game still saves, the last second game's try included. Then the first is
killed as the system kills a game, and the next start plays the profile with the pay and clears the half-done write.

    one_profile.py DRIVER
"""

import json
import pathlib
import subprocess
import sys
import tempfile

from healthy import unhealthy
from steps import DELIVERY_WALK, PAY, Game

DRIVER = sys.argv[1]
LANGUAGE = "KelsaIdioma.lingua"
# The notice's title and its way out, in each language by its stored number.
NOTICE = {"pt": (0, "JOGO JÁ ABERTO", "SAIR"), "es": (1, "JUEGO YA ABIERTO", "SALIR"),
          "en": (2, "GAME ALREADY OPEN", "EXIT")}
SIZES = ("1280x720", "1440x1080", "2400x1080")
# What a write cut short leaves beside its file: only the game that holds the profile may clear it.
HALF_DONE = "KelsaPersonagem/customizacao.json.tmp"


def files(profile):
    return {str(path.relative_to(profile)): path.read_bytes() for path in sorted(profile.rglob("*")) if path.is_file()}


def stored(profile):
    return json.loads((profile / "settings.json").read_text(encoding="utf-8"))["ints"]


def second_game(profile, language):
    """Plays a second game on the profile in use; its problems."""
    _, title, leave = NOTICE[language]
    lines = ["state", f'expect "{title}" 1', *(f"resize {size}\nwait 0.2\nfits" for size in SIZES), "key Enter",
             "state", f'tap "{leave}"']
    before = files(profile)
    result = subprocess.run([DRIVER, "--data", str(profile), "-"], input="\n".join(lines) + "\n",
                            capture_output=True, text=True, timeout=300)
    output = (result.stdout + result.stderr).splitlines()
    problems = []
    if result.returncode != 0:
        problems.append(f"it ended with {result.returncode}:\n    " + "\n    ".join(output[-10:]))
    scenes = [json.loads(line)["scene"] for line in output if line.startswith("{") and '"scene"' in line]
    if scenes != ["PerfilEmUso", "PerfilEmUso"]:
        problems.append(f"it played {scenes}, not the notice alone")
    if unhealthy(output):
        problems.append("it logged:\n    " + "\n    ".join(unhealthy(output)))
    after = files(profile)
    if after != before:
        changed = sorted(name for name in before.keys() | after.keys() if before.get(name) != after.get(name))
        problems.append(f"it changed the profile: {changed}")
    return [f"a second game in {language}: {problem}" for problem in problems]


def main():
    problems = []
    with tempfile.TemporaryDirectory() as temporary:
        profile = pathlib.Path(temporary) / "profile"
        first = Game(DRIVER, profile)
        try:
            first.play(DELIVERY_WALK + PAY)
            paid = stored(profile).get("KelsaEconomia.saldo")
            (profile / HALF_DONE).parent.mkdir(parents=True, exist_ok=True)
            (profile / HALF_DONE).write_text('{"cut short', encoding="utf-8")
            for language, (number, _, _) in NOTICE.items():
                first.play(f"language {language}\n")
                if stored(profile).get(LANGUAGE, 0) != number:
                    problems.append(f"the first game did not save its language {language}")
                problems += second_game(profile, language)
            first.play("language pt\n")
            if stored(profile).get(LANGUAGE) != 0:
                problems.append("the first game no longer saves once second games have come and gone")
        except RuntimeError as error:
            problems.append(f"the first game: {error}")
        first.kill()
        if stored(profile).get("KelsaEconomia.saldo") != paid:
            problems.append(f"the pay of {paid} is not on the disk")

        # Killed, the first lets go of the profile: the next start plays it, with the pay.
        again = subprocess.run([DRIVER, "--data", str(profile), "-"], input="city\ncheck centavos > 47999 1\nstate\n",
                               capture_output=True, text=True, timeout=300)
        if again.returncode != 0 or '"scene":"Cidade"' not in again.stdout:
            problems.append("the start after the first game was killed did not play the profile:\n    " +
                            "\n    ".join((again.stdout + again.stderr).splitlines()[-10:]))
        if (profile / HALF_DONE).exists():
            problems.append("the start that holds the profile did not clear the write left half done")
    print("\n".join(problems) if problems else
          f"a second game refused in {len(NOTICE)} languages, the profile untouched, and played once the first was "
          "killed")
    sys.exit(1 if problems else 0)


if __name__ == "__main__":
    main()
