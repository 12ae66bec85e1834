"""With any one stored value replaced by rubbish, the game still reaches the town and keeps every other value.

A short session writes a spread of values (settings, wallet, garage, HUD layout, language, records). Then, for each
stored key in turn, the value on disk is replaced by rubbish of some kind, and the game must reach a player who walks,
log no error, and leave every other key as a clean run leaves it.
"""

import concurrent.futures
import copy
import json
import math
import os
import shutil
import subprocess
import sys
import tempfile

DRIVER = sys.argv[1]
SEED = "7"

# Values that the short session can't reach cheaply, given as a player's earlier sessions left them.
EARLIER = {
    "ints": {"KelsaIdioma.lingua": 1, "KelsaUI.Audio.musica": 35, "KelsaUI.Controles.senscamera": 70,
             "KelsaUI.Controles.marchaauto": 0},
    "floats": {"KelsaBike.recordeDeGrau": 12.5},
    "strings": {"KelsaHud.v1": json.dumps({"Versao": 5, "Elementos": [], "EscalaGeral": [1, 1.25, 0.8],
                                           "OpacidadeGeral": [1, 0.75, 1]})},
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

# Rubbish by the section a key lives in; each key takes the next in turn.
RUBBISH = {
    "ints": ["#!garbage", 1e300, "", [1, 2], -9223372036854775809, None, {"a": 1}, 3.5],
    "floats": ["NaN", 1e39, "", "Infinity", [], -1e300, "#!garbage", "-Infinity"],
    "strings": ["}{#!garbage", "", 12345, "x" * 100000, "{\"Versao\":\"nine\"}", None, "[]", "\u0000\xff"],
}


def run(data, script):
    result = subprocess.run([DRIVER, "--data", data, "--seed", SEED, "-"], input=script, text=True,
                            capture_output=True, timeout=120)
    return result.returncode, result.stdout + result.stderr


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
        with open(os.path.join(session, "settings.json"), "w", encoding="utf-8") as file:
            json.dump(EARLIER, file)
        status, output = run(session, SESSION)
        if status != 0:
            sys.exit("the session failed:\n" + output)
        good = stored(session)

        problems, clean = play(root, "clean", good)
        if problems:
            sys.exit("a clean profile fails:\n" + "\n".join(problems))
        missing = set(flat(good)) - set(clean)
        if missing:
            sys.exit(f"a clean run loses {sorted(missing)}")

        cases = []
        for section, values in good.items():
            for index, key in enumerate(sorted(values)):
                rubbish = RUBBISH[section][index % len(RUBBISH[section])]
                broken = copy.deepcopy(good)
                broken[section][key] = rubbish
                cases.append((section, key, rubbish, broken))

        failures = []
        with concurrent.futures.ThreadPoolExecutor(max_workers=3) as pool:
            runs = {pool.submit(play, root, f"case-{n}", case[3]): case for n, case in enumerate(cases)}
            for done in concurrent.futures.as_completed(runs):
                section, key, rubbish, _ = runs[done]
                problems, after = done.result()
                for other, value in clean.items():
                    if other != (section, key) and other in flat(good) and after.get(other) != value:
                        problems.append(f"{other[0]}.{other[1]} became {after.get(other)!r}, not {value!r}")
                if problems:
                    shown = repr(rubbish)[:40]
                    failures.append(f"{section}.{key} = {shown}:\n  " + "\n  ".join(problems))
        print(f"{len(cases)} stored values, each replaced by rubbish")
        if failures:
            sys.exit("\n".join(sorted(failures)))
    finally:
        shutil.rmtree(root, ignore_errors=True)


main()
