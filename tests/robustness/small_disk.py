"""On a small disk that fills up, the game keeps the player's progress first and tells him in his own words.

The profile lies on a disk of its own, a few megabytes. A delivery is played to its hand-over, the disk is filled to
its last byte, and the delivery is paid and shown: the save fails and the game says so. Then room is made on the disk
again, a little more than the settings file takes, and before the game is killed a second later the waiting save must
have reached it by itself, with the game's texture spill kept off the room it needs; the next start has the pay. The
same pay on the disk mounted read-only: the card blames the folder, not the room, and once the disk takes writes again
the save reaches it by itself within a second and a half. Then the workshop exports a bike's share file on the full
disk, and says why it could not in Portuguese, Spanish and English, with no path of the machine and none of the
system's English in any of them.

The disk is a memory disk mounted for this check alone, in a mount namespace of its own that needs no privilege where
the system gives user namespaces; where it gives none, the check says so and passes.

    small_disk.py DRIVER
"""

import json
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile

from steps import DELIVERY_WALK, PAY, Game

DRIVER = sys.argv[1]
DISK_BYTES = 24 << 20
INSIDE = "KELSA_SMALL_DISK_INSIDE"
WALLET = "KelsaEconomia.saldo"

WORKSHOP = ("city\ntraffic off\npark XRE\nkey O\ncheck workshop == bike 2\ntap TANQUE\ncheck page == MotoPeca 1\n"
            "tap ACABAMENTO\ntap FOSCO\ncheck pending == true 1\ntap VOLTAR\nexpect TANQUE 1\nhold RETROVISORES\n"
            "drag RETROVISORES 0 -900 0.4\nrelease RETROVISORES\nwait 0.5\n")
# What the card says of a folder that takes no writes, in English.
READ_ONLY = "the game's folder takes no writes (read-only or no permission)"
# What the export says on a full disk, in each language.
NO_ROOM = {
    "pt": "Não deu para criar o arquivo: Não há espaço livre no aparelho.",
    "es": "No se pudo crear el archivo: No queda espacio libre en el dispositivo.",
    "en": "Could not make the file: There is no free space left on the device.",
}


def fill(disk):
    """Takes the disk's last byte."""
    filler = os.open(disk / "filler", os.O_WRONLY | os.O_CREAT | os.O_APPEND)
    for size in (1 << 16, 1 << 12, 1 << 8, 1):
        try:
            while os.write(filler, b"f" * size) == size:
                pass
        except OSError:
            pass
    os.close(filler)


def stored_balance(data):
    try:
        return json.loads((data / "settings.json").read_text(encoding="utf-8"))["ints"].get(WALLET)
    except (OSError, ValueError, KeyError):
        return None


def paid_on_a_full_disk(disk):
    problems = []
    game = Game(DRIVER, disk)
    try:
        game.play(DELIVERY_WALK)
        # The last good copy as a second name of the file, as the game leaves it: replacing it frees no room.
        settings = disk / "settings.json"
        os.link(settings, disk / "settings.json.bak.tmp")
        os.replace(disk / "settings.json.bak.tmp", disk / "settings.json.bak")
        fill(disk)
        printed = game.play(PAY)
        if not any("could not save" in line for line in printed):
            problems.append("the pay reached a full disk: the check did not fill it")
        # Room for the file and a page or two: less than twice its size.
        filler = disk / "filler"
        os.truncate(filler, filler.stat().st_size - settings.stat().st_size - (8 << 10))
        game.play("wait 1\n")
        game.kill()
    except RuntimeError as error:
        game.kill()
        return [str(error)]
    after = stored_balance(disk)
    if after is None or after < 48000:
        problems.append(f"the pay did not reach the disk once room came back: it holds {after}")
    again = subprocess.run([DRIVER, "--data", str(disk), "-"], input="city\ncheck centavos > 47999 1\n",
                           capture_output=True, text=True)
    if again.returncode != 0:
        problems.append("the next start lost the pay:\n  " + "\n  ".join(again.stdout.splitlines()[-8:]))
    return problems


def paid_on_a_read_only_disk(disk):
    problems = []
    game = Game(DRIVER, disk)
    try:
        game.play(DELIVERY_WALK)
        # A read-only mount of the folder over it: the game's open files, its spill among them, keep the disk's own.
        subprocess.run(["mount", "--bind", str(disk), str(disk)], check=True)
        subprocess.run(["mount", "-o", "remount,bind,ro", str(disk)], check=True)
        printed = game.play(PAY + f"language en\nexpect \"{READ_ONLY}\" 1\n")
        if not any("could not save" in line for line in printed):
            problems.append("the pay reached a read-only disk")
        subprocess.run(["umount", str(disk)], check=True)
        game.play("wait 1.5\n")
        game.kill()
    except (RuntimeError, subprocess.CalledProcessError) as error:
        game.kill()
        return [str(error)]
    after = stored_balance(disk)
    if after is None or after < 48000:
        problems.append(f"the pay did not reach the disk once it took writes again: it holds {after}")
    return problems


def export_on_a_full_disk(disk):
    problems = []
    game = Game(DRIVER, disk)
    try:
        game.play(WORKSHOP)
        fill(disk)
        for language, words in NO_ROOM.items():
            # The whole sentence, or nothing: a path or the system's English in it would not match.
            game.play(f"language {language}\ntap {'EXPORT' if language == 'en' else 'EXPORTAR'}\n"
                      f"expect \"{words}\" 1\n")
        (disk / "filler").unlink()
        game.play("wait 1\n")
        status = game.quit()
    except RuntimeError as error:
        game.kill()
        return [str(error)]
    if status != 0:
        problems.append(f"the game ended with {status}:\n  " + "\n  ".join(game.output[-12:]))
    return problems


def main():
    if os.environ.get(INSIDE) != "1":
        # A mount namespace of its own, with this user as its root, where the small disk is mounted.
        for unshare in (["unshare", "-rm"], ["unshare", "-m"]):
            try:
                if subprocess.run([*unshare, "true"], capture_output=True).returncode != 0:
                    continue
            except OSError:
                continue
            result = subprocess.run([*unshare, sys.executable, "-B", *sys.argv], env=dict(os.environ, **{INSIDE: "1"}))
            if result.returncode != 77:
                sys.exit(result.returncode)
        print("no disk of its own can be mounted here: skipped")
        sys.exit(0)

    failures = []
    with tempfile.TemporaryDirectory() as temporary:
        for name, case in (("a pay", paid_on_a_full_disk), ("a pay on a read-only disk", paid_on_a_read_only_disk),
                           ("a share file", export_on_a_full_disk)):
            disk = pathlib.Path(temporary) / name.replace(" ", "-") / "profile"
            disk.mkdir(parents=True)
            try:
                mounted = subprocess.run(["mount", "-t", "tmpfs", "-o", f"size={DISK_BYTES}", "tmpfs", str(disk)])
            except OSError:
                sys.exit(77)
            if mounted.returncode != 0:
                sys.exit(77)
            try:
                failures += [f"{name}: {problem}" for problem in case(disk)]
            finally:
                subprocess.run(["umount", "-l", str(disk)])
                shutil.rmtree(disk.parent, ignore_errors=True)
    print("\n".join(failures) if failures else
          "3 cases: the pay kept on a full disk and on a read-only one, the export told in 3 languages")
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
