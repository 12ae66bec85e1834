"""Random touches and keys never break the game: no crash, no exception, and pause and respawn always lead back to a
player who walks.

    monkey.py DRIVER [--seconds S] [--piece S] [--seeds N...] [--jobs J] [--phone-only | --desktop-only]
              [--flags NAME...] [-- DRIVER OPTIONS...]

Each seed plays on a desktop and on a phone, with the named feature flags (by default every one, those the game ships
off included) switched on before the city. The monkey plays in pieces of `--piece` seconds: the first from home, each
later one from a place of the town that the seed picks (the jobs' points, the workshop, the garage, the police, the
beach, the favela, the school), half of them on a bike ridden off along the street first, so that a run reaches as
much of the town as a player's would. After each piece, as a player would: a screen of the menu left open is closed by
the back key, the city is reached again if it left for the menu, the pause screen's respawn is pressed (going back
first from the settings, if they are open over it), he gets off whatever he rides, photo mode and the phone are put
away by their own buttons, a desktop's pointer freed by F1 is locked by it again, and he must walk; a picker left
open, the phone's gallery or the desktop's file list, is left first by its back key. The run fails on a
crash, an error, an exception or a warning that a healthy game does not log.
"""

import argparse
import concurrent.futures
import json
import math
import random
import subprocess
import sys

from healthy import unhealthy

# The settings' tabs, in each language: the settings may be open over the pause screen, and then a player goes back.
SETTINGS_TABS = [{"ÁUDIO", "GRÁFICOS", "CONTROLES"}, {"AUDIO", "GRÁFICOS", "CONTROLES"}, {"AUDIO", "GRAPHICS", "CONTROLS"}]
# The titles of the screens that lie over the pause screen, in each language, where no pause button is in reach: an
# advert, which a player closes, and at their points the police vehicle screen and the black market, each left by its
# own button.
ADVERTS = {"ANÚNCIO", "ANUNCIO", "AD", "ANÚNCIO PREMIADO", "ANUNCIO CON PREMIO", "REWARDED AD"}
# The adverts' consent form, which the settings' privacy button opens over them, waits for an answer; its refusal
# is told by its label, since the settings show the form's title on that button.
CONSENT = {"NÃO PERMITIR", "NO PERMITIR", "DON'T ALLOW"}
# A button whose advert is on its way says so until the advert opens a moment later.
WATCHING = {"ASSISTINDO...", "VIENDO...", "WATCHING..."}
# (The market's title alone is the phone's app's too: its card names the seller.) The garage's screen leaves by the
# back key; by its point, with only the garage's button showing, that key pauses as the pause button would. The
# mansion's screen at its door, told by the seal over its sale or its purchase, leaves by the back key too.
SCREENS = [({"VIATURA DA POLÍCIA", "PATRULLA DE LA POLICÍA", "POLICE VEHICLE"}, set(), "tap \"Botao voltar\""),
           ({"MERCADO NEGRO", "BLACK MARKET"}, {"VOZOZU ROVO"}, "tap Fechar"),
           ({"GARAGEM", "GARAJE", "GARAGE"}, set(), "key Escape"),
           ({"IMÓVEL À VENDA", "PROPIEDAD EN VENTA", "PROPERTY FOR SALE", "NOVA CASA ADQUIRIDA", "NUEVA CASA ADQUIRIDA",
             "NEW HOUSE ACQUIRED"}, set(), "key Escape")]
RESPAWN = {"RESPAWN", "REAPARECER"}
# The pause screen's map opened large hides its buttons until its own button shrinks it.
CLOSE_MAP = {"FECHAR MAPA", "CERRAR MAPA", "CLOSE MAP"}
# Where the later pieces begin: the town's markers, and the workshop's bay by its place.
PLACES = ["GaragemPoint", "\"Ponto de Fruta\"", "EletricistaPoint", "PointEncomendas", "Transportadora",
          "AreaLavaRapido", "\"Ponto de lenha\"", "DelegaciaPoint", "PatioPoint", "RampaDaPraia", "VendedorDaFavela",
          "BancadaDoDesmanche", "DinamometroMoto", "\"Iniciar Aula\"", "BancoRuvPorta", "MansaoPorta",
          "361.5 4 578.3 270"]
# The bikes that a piece rides off on, every one in any garage.
BIKES = ["XRE", "Vevir", "MT07"]


class Game:
    """The driver, fed one command at a time, so that what comes next can depend on what the game says."""

    def __init__(self, command):
        self.log = []
        self.process = subprocess.Popen(command, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        stderr=subprocess.STDOUT, text=True, bufsize=1)

    def texts(self):
        """What the screen shows, one line a text."""
        self.process.stdin.write("texts\nstate\n")
        self.process.stdin.flush()
        shown = []
        while True:
            line = self.process.stdout.readline()
            if not line:
                raise RuntimeError("the driver ended while reading the screen")
            self.log.append(line.rstrip("\n"))
            if line.startswith("{") and '"scene"' in line:
                return set(shown)
            shown.append(line.strip())

    def send(self, *lines):
        for line in lines:
            self.process.stdin.write(line + "\n")
        self.process.stdin.write("state\n")
        self.process.stdin.flush()
        while True:
            line = self.process.stdout.readline()
            if not line:
                raise RuntimeError(f"the driver ended during: {'; '.join(lines)}")
            self.log.append(line.rstrip("\n"))
            if line.startswith("{") and '"scene"' in line:
                return json.loads(line)

    def finish(self):
        try:
            self.process.stdin.close()
        except BrokenPipeError:
            pass
        self.log += self.process.stdout.read().splitlines()
        self.process.wait(timeout=120)
        return self.process.returncode


def walk(game, phone):
    if phone:
        return game.send("hold Andar", "drag Andar 0 -120 0.2", "wait 1.5", "release Andar")
    return game.send("key W down", "wait 1.5", "key W up")


def answered(game, shown):
    """What the screen shows once an advert (a rent paid by one) and the adverts' consent form, which lie over
    everything, are put away by their own buttons, an advert on its way waited for first."""
    for _ in range(5):
        if shown & ADVERTS:
            game.send("tap \"Fechar Anuncio\"", "wait 0.5")
        elif shown & CONSENT:
            game.send("tap \"Recusar Anuncios\"", "wait 0.5")
        elif shown & WATCHING:
            game.send("wait 1")
        else:
            break
        shown = game.texts()
    return shown


def settle(game, phone, state):
    """Leaves whatever the monkey reached as a player would, back to a player on foot at home; what went wrong."""
    problems = []
    # A picker left open (the phone's gallery, the desktop's file list) holds the screen that opened it: a player comes
    # back from it by its own back key, which answers nothing.
    if state.get("picker"):
        state = game.send("pick cancel", "wait 0.5")
    # A screen of the menu left open covers its play button: the back key closes it, as the phone's does.
    for _ in range(4):
        if state["scene"] != "Menu" or state["menu_screen"] is None:
            break
        shown = game.texts()
        state = game.send("wait 0.1" if answered(game, shown) != shown else "key Escape", "wait 0.5")
    # The menu leads back to the city, and the pause screen's respawn to a player standing at home.
    game.send("city")
    shown = answered(game, game.texts())
    for titles, also, leave in SCREENS:
        if shown & titles and also <= shown:
            game.send(leave, "wait 0.5")
    # An arrest's way to the station holds the pause back for a moment; a player tries again.
    for _ in range(4):
        game.send("pause", "wait 0.3")
        shown = answered(game, game.texts())
        if shown & CLOSE_MAP:
            game.send(f"tap \"{next(iter(shown & CLOSE_MAP))}\"", "wait 0.5")
            shown = game.texts()
        if shown & RESPAWN or any(tabs <= shown for tabs in SETTINGS_TABS):
            break
        game.send("wait 2")
    else:
        return problems + [f"the pause screen did not open: {sorted(shown)[:20]}"], state
    if any(tabs <= shown for tabs in SETTINGS_TABS):
        game.send("tap \"Botao voltar\"", "wait 0.5")
    state = game.send("tap RESPAWN", "wait 1")
    if state["scene"] != "Cidade" or state["paused"]:
        problems.append(f"pause and respawn left him in {state['scene']}, paused {state['paused']}")
    if state["ride"] != "OnFoot":
        # A respawn keeps him in a car's seat.
        state = game.send("tap \"Botao Montar\"" if phone else "key F", "wait 4")
    if state["ride"] != "OnFoot":
        problems.append(f"he could not get off: {state['ride']} on {state['vehicle']!r}")
    if state["photo"]:
        # So does photo mode, which its own button leaves.
        state = game.send("tap \"Botao SAIR\"", "wait 1")
    if state["phone"]:
        # Respawn leaves the phone as it was; its own button puts it away.
        state = game.send("tap \"Botao do Celular\"" if phone else "key Tab", "wait 1")
    if not phone and state["pointer"] == "free":
        # A desktop's pointer freed by F1 keeps his controls from him until F1 locks it again.
        state = game.send("key F1", "wait 0.2")
    walked = walk(game, phone)
    moved = math.dist((state["x"], state["z"]), (walked["x"], walked["z"]))
    if moved < 0.5:
        problems.append(f"after the respawn he walks {moved:.2f} m")
    return problems, walked


def play(driver, seed, phone, seconds, piece, flags, options, reach):
    command = [driver, "--seed", str(seed), *(["--phone"] if phone else []), *options, "-"]
    game = Game(command)
    problems = []
    chooser = random.Random(seed * 2 + phone)
    pieces = max(1, math.ceil(seconds / piece)) if piece > 0 else 1
    try:
        state = game.send(*[f"flag {flag} on" for flag in flags], "city")
        home = (state["x"], state["z"])
        where = "home"
        for number in range(pieces):
            if number > 0:
                where = chooser.choice(PLACES)
                state = game.send(f"place {where}", "wait 1")
                if chooser.random() < 0.5 and state["scene"] == "Cidade" and state["ride"] == "OnFoot":
                    bike = chooser.choice(BIKES)
                    where += f" on the {bike}"
                    game.send(f"mount {bike}", "key W down", "wait 4", "key W up")
            start = (state["x"], state["z"])
            state = game.send(f"monkey {min(piece, seconds - number * piece) if piece > 0 else seconds}")
            # In the menu no player stands anywhere: its place reads as the world's origin, 599 m from home.
            if state["scene"] == "Cidade":
                reach.append(f"{where} {round(math.dist(start, (state['x'], state['z'])))}"
                             f"/{round(math.dist(home, (state['x'], state['z'])))}")
            else:
                reach.append(f"{where} in the {state['scene']} scene")
            found, state = settle(game, phone, state)
            if found:
                problems += [f"after the piece from {where}: {problem}" for problem in found]
                break
    except RuntimeError as fault:
        problems.append(str(fault))
    finally:
        status = game.finish()
    if status != 0:
        problems.append(f"the driver exited with {status}")
    noisy = unhealthy(game.log)
    problems += noisy[:10]
    # A sanitizer's report is told from its first line, which names the fault, with the stack below it.
    report = next((n for n, line in enumerate(game.log) if "runtime error:" in line or "Sanitizer:" in line), None)
    if report is not None:
        problems += game.log[report:report + 40]
    elif problems and status != 0:
        problems += game.log[-12:]
    return problems


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("driver")
    parser.add_argument("--seconds", type=float, default=90)
    # 0 plays the whole run from home in one piece.
    parser.add_argument("--piece", type=float, default=60)
    parser.add_argument("--seeds", type=int, nargs="+", default=[1])
    parser.add_argument("--jobs", type=int, default=2)
    parser.add_argument("--phone-only", action="store_true")
    parser.add_argument("--desktop-only", action="store_true")
    # Every feature flag of the build, those it ships switched off included, so that they are played too, and the two
    # switches of the same kind: the traffic's modular wheels and the hands' palm fit.
    parser.add_argument("--flags", nargs="*",
                        default=["Blitz", "MotosDaPolicia", "Financiamento", "UberMoto", "GuardaRoupa", "JetSki",
                                 "CarretinhaJet", "MissaoMotoca", "LavaRapido", "TrocarRodasDoTrafego",
                                 "EncaixeDaPalmaLigado"])
    parser.add_argument("options", nargs="*")
    arguments = parser.parse_args()
    platforms = [False, True]
    if arguments.phone_only:
        platforms = [True]
    if arguments.desktop_only:
        platforms = [False]

    runs = [(seed, phone) for seed in arguments.seeds for phone in platforms]
    failures = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=arguments.jobs) as pool:
        reaches = {run: [] for run in runs}
        futures = {pool.submit(play, arguments.driver, seed, phone, arguments.seconds, arguments.piece,
                               arguments.flags, arguments.options, reaches[(seed, phone)]): (seed, phone)
                   for seed, phone in runs}
        for done in concurrent.futures.as_completed(futures):
            seed, phone = futures[done]
            name = f"seed {seed} on a {'phone' if phone else 'desktop'}"
            problems = done.result()
            # Where each piece began, how far it went from there and where it ended from home, in metres.
            went = ", ".join(reaches[(seed, phone)])
            print(f"{name}: {'fails' if problems else 'fine'} ({went})", flush=True)
            if problems:
                failures.append(f"{name}:\n  " + "\n  ".join(problems))
    if failures:
        sys.exit("\n".join(failures))


main()
