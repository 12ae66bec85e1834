"""Killed at random moments while it saves, the game comes back with the money and what it paid for in agreement.

Seven moments that save: a purchase (the mansion, a bike at the garage, and the workshop's engine repair), a job's
pay, a fine at a road block, a workshop save with a picture, a share import, the story mission's last stage and a
chop-shop sale. Each starts from a profile that a set-up session leaves, and walks to the moment (the prelude) before
it acts. A clean run counts the writes into the profile that the prelude and the whole session make; each killed run
dies part way through one write after the prelude, chosen at random, with a random share of its bytes on the disk.
After each kill every file of the profile reads whole, the values that the moment changes together are all as before
it or all as after it, never a mix, and the game starts again on that profile, logs no error and holds the money the
disk holds.

    killed_saves.py DRIVER KILLER [--moments N] [--seed S]

N moments in all (21 by default), shared out among the moments in turn.
"""

import argparse
import concurrent.futures
import json
import os
import pathlib
import random
import re
import shutil
import subprocess
import sys
import tempfile

import shard
import whole_files
from whole_files import whole_png, whole_share_file

SEED = "11"
# Share files by their extension, and the first four bytes each begins with.
SHARE_MAGIC = {".nq2moto": b"NQ2M", ".nq2carro": b"NQ2R", ".nq2capacete": b"NQ2C", ".nq2personagem": b"NQ2P"}
WALLET = "ints.KelsaEconomia.saldo"
STATEMENT = "strings.KelsaEconomia.extrato"
LOOK = "strings.KelsaVadarez.moto.v1.MT07"


class Moment:
    """A session in three parts: `setup` makes the profile, `prelude` walks to the moment, `act` saves it. `together`
    are patterns of the stored values (section.key) that the moment changes in one piece."""

    def __init__(self, name, setup, prelude, act, together):
        self.name, self.setup, self.prelude, self.act = name, setup, prelude, act
        self.together = [re.compile(pattern) for pattern in together]


def moments(folder):
    photo = folder / "foto.png"
    photo.write_bytes(whole_files.png(96, 64, 3))
    shared = folder / "shared"
    shared.mkdir(exist_ok=True)
    return [
        Moment("mansion purchase", "city\nmoney 30000100\n",
               "city\nplace MansaoPorta\nexpect \"MANSÃO À VENDA: R$ 300.000,00\" 1\ntap VER\nwait 0.5\n"
               "expect COMPRAR 1\n",
               "tap COMPRAR\ntap \"TOQUE PARA CONFIRMAR\"\ncheck centavos == 100 1\nwait 1\n",
               [WALLET, STATEMENT, r"ints\.KelsaCasas\."]),
        Moment("bike purchase", "city\nmoney 1000000\n",
               "city\ntraffic off\ntheft off\nplace GaragemPoint\nwait 0.3\nkey I\nexpect \"ARRASTE PARA GIRAR\" 2\n"
               "tap \"Veiculo XRE\"\nwait 0.3\ntap Principal\nexpect \"CONFIRMAR COMPRA?\" 1\n",
               "tap Principal\ncheck centavos == 50000 1\nwait 1\n",
               [WALLET, STATEMENT, r"ints\.KelsaVeiculos\.comprado\.XRE"]),
        Moment("engine repair", "city\ntraffic off\nmount XRE\ntap \"Alca da Gaveta\"\nwait 0.25\n"
               "tap \"Botao Ligar Moto\"\ncheck rpm > 1190 1.5\nwait 0.5\nhold \"Botao Corte de Giro\"\nwait 42\n"
               "check broken == true 5\nrelease \"Botao Corte de Giro\"\nmoney 100000\n",
               "city\ntraffic off\npark XRE\nkey O\ncheck workshop == bike 2\n"
               "expect \"CONSERTAR MOTOR - R$ 600,00\" 1\n",
               "tap \"CONSERTAR MOTOR - R$ 600,00\"\ntap \"CONFIRMAR CONSERTO DE R$ 600,00?\"\n"
               "expect \"MOTOR CONSERTADO! A MOTO VOLTOU AO NORMAL.\" 1\ncheck centavos == 40000\nwait 1\n",
               [WALLET, STATEMENT, r"ints\.KelsaMotor"]),
        Moment("delivery pay", "city\n",
               "city\ndelivery online\ncheck delivery == OfferAvailable 9.1\ndelivery accept\n"
               "place \"Waypoint - Restaurante\"\nexpect \"confirme a RETIRADA\" 1\ndelivery collect\n"
               "place \"Waypoint - Cliente\"\nexpect \"confirme a ENTREGA\" 1\n",
               "delivery deliver\nexpect \"TRABALHO CONCLUÍDO\" 1\ncheck centavos > 47999\nwait 1\n",
               [WALLET, STATEMENT, r"ints\.KelsaEconomia\.ultimo\..*", r"ints\.KelsaDelivery\.perfil\..*"]),
        Moment("road-block fine", "city\nlicence none\nmoney 150000\n",
               "flag Blitz on\ncity\nhour 7\nmount XRE\nroadblock OrlaSul -8\ncheck card == true 3\nwait 0.4\n"
               "tap \"APRESENTAR HABILITAÇÃO\"\nexpect \"multa de R$ 1.000,00\" 3\n",
               "tap \"PAGAR MULTA  R$ 1.000,00\"\ncheck centavos == 50000\nwait 1\n",
               [WALLET, STATEMENT, r"strings\.KelsaCnh\.Prontuario"]),
        Moment("workshop save", "city\nmount MT07\n",
               "city\nmount MT07\n",
               f"part paralama paint Azul\npart tanque image \"{photo}\"\ncustom save\nwait 1\n",
               [LOOK]),
        Moment("share import", f"city\nmount MT07\npart paralama paint Verde\npart tanque image \"{photo}\"\n"
               f"custom save\nshare export \"{shared}\"\ncheck share == \"\"\ncustom factory\n",
               "city\nmount MT07\n",
               f"share import \"{shared / 'Tormenta 700 customizada.nq2moto'}\"\ncheck share == \"\"\n"
               "check parts.paralama == Verde\nwait 1\n",
               [LOOK]),
        Moment("mission's last stage", "city\nwait 3\nmoney 0\nmission stage Entregar\n",
               "city\nplace VendedorDaFavela\nwait 1\ncheck mission == Entregar 5\n",
               "mission scene entrega\ncheck cutscene == true 5\ncheck mission == Concluida 60\n"
               "check centavos == 300000\nwait 2\n",
               [WALLET, STATEMENT, r"strings\.KelsaMissaoMotoca\.v1#pago"]),
        Moment("chop-shop sale", "city\nplace 551.46 23.03 578 180\nstolen Roubada_XRE\nmount Roubada_XRE\n"
               "carry 551.46 23.03 571.5 180\nwait 3\nexpect \"DESMANCHAR MOTO\" 5\nkey E\n"
               "check chop.bench == true 10\nwait 1\nhold DESMANCHAR\ncheck chop.parts == 8 120\n"
               "release DESMANCHAR\nwait 1\n",
               "city\ncheck chop.parts == 8 10\nplace 551.46 23.03 574 180\nexpect \"VENDER PEÇAS\" 5\nkey E\n"
               "expect \"VENDER POR R$ 2.500,00\" 5\n",
               "tap \"VENDER POR R$ 2.500,00\"\nexpect \"PEÇAS VENDIDAS!\" 5\nwait 1\n",
               [r"ints\.KelsaMercado\.(sujo|recibo\.desmanche)", r"ints\.KelsaXJ6\.v1\.(desmontando|pecas)"]),
    ]


def run(driver, profile, script, env=None):
    result = subprocess.run([driver, "--data", str(profile), "--seed", SEED, "-"], input=script, text=True,
                            capture_output=True, env=env, timeout=600)
    return result.returncode, result.stdout + result.stderr


def stored(profile):
    """The profile's stored values by section.key, a record stored as JSON text also by section.key#field."""
    try:
        store = json.loads((profile / "settings.json").read_text(encoding="utf-8"))
    except (OSError, ValueError):
        return {}
    values = {}
    for section, members in store.items():
        for key, value in members.items():
            values[f"{section}.{key}"] = value
            try:
                record = json.loads(value) if isinstance(value, str) else None
            except ValueError:
                record = None
            if isinstance(record, dict):
                values.update({f"{section}.{key}#{field}": held for field, held in record.items()})
    return values


def together(moment, values):
    return {key: value for key, value in values.items() if any(p.fullmatch(key) for p in moment.together)}


def pictures_of(values):
    """The picture ids that the stored bike looks name."""
    return set(re.findall(r"imp:([\w.-]+)", " ".join(str(v) for k, v in values.items() if "Vadarez.moto" in k)))


def broken_files(profile):
    """What a kill left that does not read whole; leftover temporary files and set-aside copies are not read."""
    broken = []
    for path in profile.rglob("*"):
        if not path.is_file() or path.suffix == ".tmp" or ".damaged-" in path.name:
            continue
        data = path.read_bytes()
        name = path.relative_to(profile)
        if path.suffix in (".json", ".bak"):
            try:
                json.loads(data.decode("utf-8-sig"))
            except ValueError as error:
                broken.append(f"{name}: {error}")
        elif path.suffix == ".png" and not whole_png(data):
            broken.append(f"picture {name}: {len(data)} bytes")
        elif path.suffix == ".jpg" and not (data[:2] == b"\xff\xd8" and data[-2:] == b"\xff\xd9"):
            broken.append(f"picture {name}: {len(data)} bytes")
        elif path.suffix in SHARE_MAGIC and not whole_share_file(data, SHARE_MAGIC[path.suffix]):
            broken.append(f"share file {name}: {len(data)} bytes")
    return broken


def killer_env(killer, profile, at, fraction=0.5, count=None):
    env = dict(os.environ, LD_PRELOAD=killer, KELSA_KILL_WRITING=str(profile), KELSA_KILL_AT=str(at),
               KELSA_KILL_FRACTION=str(fraction),
               ASAN_OPTIONS="verify_asan_link_order=0:" + os.environ.get("ASAN_OPTIONS", ""))
    if count:
        env["KELSA_KILL_COUNT"] = str(count)
    return env


class Prepared:
    """A moment's set-up profile, its values before and after the moment, and the writes of its prelude and act."""

    def __init__(self, driver, killer, moment, folder):
        self.moment, self.folder = moment, folder
        self.base = folder / "base"
        status, output = run(driver, self.base, moment.setup)
        if status != 0:
            raise RuntimeError(f"{moment.name}: the set-up fails:\n" + output[-3000:])
        self.before, writes_before, self.everything_before = self.counted(driver, killer, moment.prelude, "prelude")
        self.after, self.writes, self.everything_after = self.counted(driver, killer, moment.prelude + moment.act,
                                                                      "whole")
        self.first = writes_before + 1
        changed = {key for key in set(self.before) | set(self.after) if self.before.get(key) != self.after.get(key)}
        if not changed:
            raise RuntimeError(f"{moment.name}: the moment changes none of {[p.pattern for p in moment.together]}")
        if self.writes < self.first:
            raise RuntimeError(f"{moment.name}: the moment writes nothing")

    def counted(self, driver, killer, script, name):
        profile = self.copy(name)
        count = self.folder / f"{name}.count"
        status, output = run(driver, profile, script, killer_env(killer, profile, 0, count=count))
        if status != 0:
            raise RuntimeError(f"{self.moment.name}: the {name} fails:\n" + output[-3000:])
        values = stored(profile)
        return together(self.moment, values), int(count.read_text()), values

    def copy(self, name):
        profile = self.folder / name
        shutil.rmtree(profile, ignore_errors=True)
        shutil.copytree(self.base, profile)
        return profile


def killed(driver, killer, prepared, number, at, fraction):
    """One kill; what went wrong."""
    moment = prepared.moment
    what = f"{moment.name}: write {at} of {prepared.writes} ({fraction:.2f} of its bytes)"
    profile = prepared.copy(f"kill{number}")
    status, output = run(driver, profile, moment.prelude + moment.act, killer_env(killer, profile, at, fraction))
    if status != -9:
        return what, [f"the session ended ({status}) without that write:\n" + output[-2000:]]
    failures = broken_files(profile)
    values = stored(profile)
    held = together(moment, values)
    if held != prepared.before and held != prepared.after:
        mixed = sorted(key for key in set(held) | set(prepared.after) | set(prepared.before)
                       if held.get(key) != prepared.before.get(key) and held.get(key) != prepared.after.get(key))
        kept = [k for k in held if held.get(k) == prepared.after.get(k) != prepared.before.get(k)]
        failures.append(f"came back between before and after: {mixed or 'a mix'}; after: {sorted(kept)}")
    missing = [p for p in pictures_of(values) if not (profile / "KelsaVadarez" / "Texturas" / p).is_file()]
    if missing:
        failures.append(f"the stored look names pictures the store lacks: {missing}")
    status, output = run(driver, profile, "city\nstate\n")
    states = [json.loads(line) for line in output.splitlines() if line.startswith("{") and '"centavos"' in line]
    if status != 0 or not states:
        failures.append(f"the game after it ({status}):\n" + output[-2000:])
    elif WALLET in values and states[-1]["centavos"] != values[WALLET]:
        failures.append(f"the game holds {states[-1]['centavos']} centavos, the disk {values[WALLET]}")
    shutil.rmtree(profile, ignore_errors=True)
    return what, failures


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("driver")
    parser.add_argument("killer")
    parser.add_argument("--moments", type=int, default=21)
    parser.add_argument("--seed", type=int, default=53)
    parser.add_argument("--show", action="store_true", help="print what each moment changes")
    parser.add_argument("--only", help="the moments whose name holds this")
    options = parser.parse_args()
    chooser = random.Random(options.seed)
    failures = []
    with tempfile.TemporaryDirectory(prefix="kelsa-killed-") as temporary:
        folder = pathlib.Path(temporary)
        chosen = [m for m in moments(folder) if not options.only or options.only in m.name]

        def prepare(numbered):
            number, moment = numbered
            place = folder / f"moment{number}"
            place.mkdir()
            return Prepared(options.driver, options.killer, moment, place)

        with concurrent.futures.ThreadPoolExecutor(shard.games(3)) as pool:
            try:
                prepared = list(pool.map(prepare, enumerate(chosen)))
            except RuntimeError as error:
                sys.exit(str(error))
            if options.show:
                for p in prepared:
                    before, after = p.everything_before, p.everything_after
                    print(p.moment.name, p.first, p.writes, {k: (str(before.get(k))[:60], str(after.get(k))[:60])
                                                             for k in set(before) | set(after)
                                                             if before.get(k) != after.get(k)})
            kills = [(prepared[n % len(prepared)], n) for n in range(options.moments)]
            runs = [pool.submit(killed, options.driver, options.killer, p, n,
                                chooser.randint(p.first, p.writes), chooser.uniform(0.0, 0.95)) for p, n in kills]
            for done in concurrent.futures.as_completed(runs):
                what, problems = done.result()
                print(f"killed in {what}" + (": " + "; ".join(problems) if problems else ""), flush=True)
                failures += [f"{what}: {problem}" for problem in problems]
    print(f"{options.moments} moments, {len(failures)} failures")
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
