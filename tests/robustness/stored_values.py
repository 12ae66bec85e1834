"""With any one stored value replaced by rubbish, the game still reaches the town and keeps every other value.

A new player's first hour by touch (terms, consent, a delivery and its pay, the garage, a car) and a short ride on a
desktop write a spread of values: settings, wallet and statement, delivery profile, garage, HUD layout, language,
instrument panel, records. Then each stored key in turn, and each field of the records stored as JSON text, is
replaced on disk by rubbish of some kind, and the game must reach a player who walks, log no error, and leave every
other key, and every other field of a damaged record, as a clean run leaves it.
"""

import concurrent.futures
import copy
import json
import math
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile

DRIVER = sys.argv[1]
SEED = "7"
FIRST_HOUR = pathlib.Path(__file__).resolve().parent.parent / "play" / "first-hour.play"

# Values that the short session can't reach cheaply, given as a player's earlier sessions left them.
EARLIER = {
    "ints": {"KelsaIdioma.lingua": 1, "KelsaUI.Audio.musica": 35, "KelsaUI.Controles.senscamera": 70,
             "KelsaUI.Controles.marchaauto": 0, "KelsaUI.TemaEscuro": 1, "KelsaLuzes.SetaConjugada": 1,
             "KelsaCasas.mansao": 1, "KelsaCasas.principal": 1, "KelsaVeiculos.comprado.XRE": 1,
             "KelsaCarreto.proximoId": 12, "KelsaCarreto.perfil.servicos": 3,
             "KelsaCarreto.perfil.ganhostotais": 512000, "KelsaEncomendas.proximoId": 5,
             "KelsaEncomendas.perfil.servicos": 2, "KelsaEncomendas.perfil.ganhostotais": 268000,
             "KelsaMissaoMotoca.vezes": 2},
    "floats": {"KelsaBike.recordeDeGrau": 12.5, "KelsaPainel.km": 1234.5},
    "strings": {"KelsaHud.v1": json.dumps({"Versao": 5, "Elementos": [], "EscalaGeral": [1, 1.25, 0.8],
                                           "OpacidadeGeral": [1, 0.75, 1]}),
                "KelsaVeiculos.Escolhido": "XRE", "KelsaPersonagem.Escolhido": "drake",
                # The story mission taken again from the phone after two completions, the Motoca not yet met.
                "KelsaMissaoMotoca.v1": json.dumps({
                    "etapa": 0, "lugar": 0, "moto": {"tem": False, "pos": {"x": 0, "y": 0, "z": 0}, "yaw": 0},
                    "carretinha": 0, "vaga": "D", "carro": {"tem": False, "pos": {"x": 0, "y": 0, "z": 0}, "yaw": 0},
                    "reboque": {"tem": False, "pos": {"x": 0, "y": 0, "z": 0}, "yaw": 0}, "engatada": False,
                    "viuAMoto": False, "levantou": False, "maquinaLigada": False, "faltando": [], "pecasPostas": 0,
                    "consertosAMao": 0, "sujeira": 0.82, "pago": False, "iniciada": True, "avisouNoApp": True},
                    separators=(",", ":")),
                "KelsaMissoes.vistas": "VozozuRovo"},
}

SESSION = """
city
money 12345600
quality low
mount Vevir
cruise 30 5
app quit
"""

# Reaches the town, walks a little and quits, which saves.
PLAY = """
city
check scene == Cidade
state
key W down
wait 1.5
key W up
state
app quit
"""

# Values that follow another one: the garage keeps whichever vehicle the choice and its ownership let out. Damage to
# those is not a loss of this.
FOLLOWERS = {("strings", "KelsaVeiculos.garagem"): ("KelsaVeiculos.Escolhido", "KelsaVeiculos.comprado.")}

# Rubbish by the section a key lives in; each key takes the next in turn.
RUBBISH = {
    "ints": ["#!garbage", 1e300, "", [1, 2], -9223372036854775809, None, {"a": 1}, 3.5],
    "floats": ["NaN", 1e39, "", "Infinity", [], -1e300, "#!garbage", "-Infinity"],
    "strings": ["}{#!garbage", "", 12345, "x" * 100000, "{\"Versao\":\"nine\"}", None, "[]", "\u0000\xff"],
}
# Rubbish in one field of a record stored as JSON text.
RUBBISH_IN_RECORDS = ["#!garbage", None, -1e300, [["x"]], {"a": {}}, 2**63, "", True]


def run(data, script, *options):
    result = subprocess.run([DRIVER, "--data", data, "--seed", SEED, *options, "-"], input=script, text=True,
                            capture_output=True, timeout=120)
    return result.returncode, result.stdout + result.stderr


def record(value):
    """The fields of a value stored as a JSON object, or nothing."""
    try:
        parsed = json.loads(value) if isinstance(value, str) else None
    except ValueError:
        return None
    return parsed if isinstance(parsed, dict) else None


def stored(data):
    with open(os.path.join(data, "settings.json"), encoding="utf-8") as file:
        return json.load(file)


def flat(store):
    return {(section, key): value for section, values in store.items() for key, value in values.items()}


def reads_unsound(value):
    """Whether the store reads this stored float as infinity or NaN."""
    if isinstance(value, str):
        return value in ("NaN", "Infinity", "-Infinity")
    return isinstance(value, (int, float)) and not abs(value) <= 3.4028235e38


def positions(output):
    states = [json.loads(line) for line in output.splitlines() if line.startswith("{") and "\"scene\"" in line]
    return [(s["x"], s["z"]) for s in states]


def play(root, name, store):
    data = os.path.join(root, name)
    os.makedirs(data)
    with open(os.path.join(data, "settings.json"), "w", encoding="utf-8") as file:
        json.dump(store, file)
    status, output = run(data, PLAY)
    problems = []
    if status != 0:
        problems.append(f"the driver exited with {status}:\n" + "\n".join(output.splitlines()[-15:]))
    walked = positions(output)
    if len(walked) != 2 or math.dist(walked[0], walked[1]) < 0.3:
        problems.append(f"the player did not walk: {walked}")
    after = flat(stored(data)) if os.path.exists(os.path.join(data, "settings.json")) else {}
    # Rubbish read as infinity or NaN must not be kept, or a meter or a record shows it for good.
    unsound = [key for (section, key), value in after.items() if section == "floats" and reads_unsound(value)]
    if unsound:
        problems.append(f"kept a value that is not a finite number: {unsound}")
    shutil.rmtree(data, ignore_errors=True)
    return problems, after


def main():
    root = tempfile.mkdtemp(prefix="kelsa-stored-")
    try:
        session = os.path.join(root, "session")
        os.makedirs(session)
        status, output = run(session, FIRST_HOUR.read_text(encoding="utf-8"), "--phone")
        if status != 0:
            sys.exit("the first hour failed:\n" + output[-3000:])
        # The settings that the first hour leaves at their defaults, as earlier sessions left them.
        reached = stored(session)
        for section, values in EARLIER.items():
            reached.setdefault(section, {}).update(values)
        with open(os.path.join(session, "settings.json"), "w", encoding="utf-8") as file:
            json.dump(reached, file)
        status, output = run(session, SESSION)
        if status != 0:
            sys.exit("the session failed:\n" + output[-3000:])
        good = stored(session)

        problems, clean = play(root, "clean", good)
        if problems:
            sys.exit("a clean profile fails:\n" + "\n".join(problems))
        missing = set(flat(good)) - set(clean)
        if missing:
            sys.exit(f"a clean run loses {sorted(missing)}")

        # Each case: the key, the field of its record or None, the rubbish, and the damaged store.
        cases = []
        for section, values in good.items():
            for index, key in enumerate(sorted(values)):
                rubbish = RUBBISH[section][index % len(RUBBISH[section])]
                broken = copy.deepcopy(good)
                broken[section][key] = rubbish
                cases.append((section, key, None, rubbish, broken))
                fields = record(values[key]) or {}
                for number, field in enumerate(sorted(fields)):
                    rubbish = RUBBISH_IN_RECORDS[(index + number) % len(RUBBISH_IN_RECORDS)]
                    damaged = dict(fields, **{field: rubbish})
                    broken = copy.deepcopy(good)
                    broken[section][key] = json.dumps(damaged)
                    cases.append((section, key, field, rubbish, broken))

        failures = []
        with concurrent.futures.ThreadPoolExecutor(max_workers=3) as pool:
            runs = {pool.submit(play, root, f"case-{n}", case[4]): case for n, case in enumerate(cases)}
            for done in concurrent.futures.as_completed(runs):
                section, key, field, rubbish, _ = runs[done]
                problems, after = done.result()
                for other, value in clean.items():
                    if key.startswith(FOLLOWERS.get(other, ())):
                        continue
                    if other in flat(good) and after.get(other) != value:
                        if other != (section, key):
                            problems.append(f"{other[0]}.{other[1]} became {after.get(other)!r}, not {value!r}")
                        elif field is not None:
                            # The record's other fields are kept too.
                            kept, now = record(value) or {}, record(after.get(other)) or {}
                            lost = sorted(name for name in kept if name != field and now.get(name) != kept[name])
                            if lost:
                                problems.append(f"the record lost {lost}: {str(after.get(other))[:200]}")
                if problems:
                    name = f"{section}.{key}" + (f" field {field}" if field else "")
                    failures.append(f"{name} = {repr(rubbish)[:40]}:\n  " + "\n  ".join(problems))
        print(f"{len(cases)} stored values and record fields, each replaced by rubbish")
        if failures:
            sys.exit("\n".join(sorted(failures)))
    finally:
        shutil.rmtree(root, ignore_errors=True)


main()
