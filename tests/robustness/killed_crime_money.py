"""Killed halfway through any save of the crime economy, the game comes back with the money or the item.

One session buys a T, a C4, the drone and a jammer at the black market, earns a T for a watched advert, buys the ZJ6
and launders dirty money, then robs a cash machine under the five-star chase and escapes with the bundles. Again and
again on a fresh profile it is killed halfway through one write of the settings file, chosen by a preloaded library,
the first, the second and so on until a session ends on its own. After each kill the game starts again and must
stand at one of the session's steps, never between two: the money gone and the item missing, or both kept. Robbery
money is the exception only as the rules make it: its bundles come one by one, and what was pending comes back still
pending, in the chase, and is kept once it is over; the money on the disk always matches the bundles marked paid.
"""

import concurrent.futures
import json
import os
import pathlib
import subprocess
import sys
import tempfile

import shard

DRIVER, KILLER = sys.argv[1], sys.argv[2]
BUNDLE = 17000
SESSION = """city
traffic off
state
money 3000000
state
dirty 3000000
state
market
tap "Comprar T"
check picks == 1
state
tap "Comprar C4"
check bombs == 1
state
tap "Comprar drone"
check drone == "held"
state
tap "Comprar bloqueador"
check jammers == 1
state
tap "Anuncio T"
expect "RECOMPENSA LIBERADA" 8
tap FECHAR
check picks == 2 3
state
tap "Comprar ZJ6"
expect "ZJ6 comprada!" 2
state
tap "Aba lavagem"
tap Valor
type 100,00
wait 0.3
tap Lavar
check dirty == 590000 2
state
tap Fechar
check market == false 1
atm banco
wait 3.2
key E
check atm == "Plantando" 10
check atm == "Contagem" 4
state
check atm == "Saque" 10
check robbery > 0 2
state
chase off
check robbery == 0 5
state
"""
AGAIN = "city\nstate\nwait 1\nstate\nchase off\ncheck robbery == 0 5\nstate\n"
FIELDS = ("centavos", "dirty", "picks", "bombs", "jammers", "drone")


def states(output):
    return [json.loads(line) for line in output.splitlines() if line.startswith("{") and '"robbery"' in line]


def holding(state):
    return tuple(state.get(field) for field in FIELDS)


def on_disk(profile):
    """The robbery money the disk holds, and how much the bundles it marks paid are worth."""
    try:
        ints = json.loads((profile / "settings.json").read_text())["ints"]
    except (OSError, ValueError, KeyError):
        return 0, 0
    paid = sum(1 for key, value in ints.items() if key.startswith("KelsaMercado.recibo.caixa.") and value == 1)
    return ints.get("KelsaMercado.pendente", 0), paid * BUNDLE


def check(at, pending, paid, result, allowed, before_robbery):
    what = f"killed halfway through settings write {at}"
    print(what, flush=True)
    back = states(result.stdout)
    if result.returncode != 0 or len(back) < 3:
        return [f"{what}: the game after it: " + (result.stdout + result.stderr)[-2000:]]
    failures = []
    first, kept = back[0], back[-1]
    robbed = first["robbery"]
    dirty_from_robbery = max(0, first["dirty"] - before_robbery) if paid else 0
    if pending + dirty_from_robbery != paid:
        failures.append(f"{what}: the disk holds {pending} pending and {dirty_from_robbery} dirty from the robbery "
                        f"for {paid} of bundles marked paid")
    if robbed != pending:
        failures.append(f"{what}: {robbed} pending on return, {pending} on the disk")
    if robbed and first["stars"] != 5:
        failures.append(f"{what}: the robbery money came back with {first['stars']} stars")
    if kept["dirty"] != first["dirty"] + robbed:
        failures.append(f"{what}: the escape kept {kept['dirty']} of {first['dirty']} + {robbed}")
    if holding(first) not in allowed:
        failures.append(f"{what}: came back between two steps: {holding(first)}; the steps: {sorted(allowed)}")
    return failures


def main():
    failures = []
    with tempfile.TemporaryDirectory() as temporary:
        folder = pathlib.Path(temporary)
        script, again = folder / "session.play", folder / "again.play"
        script.write_text(SESSION)
        again.write_text(AGAIN)
        env = dict(os.environ, LD_PRELOAD=KILLER, KELSA_KILL_WRITING="settings.json",
                   ASAN_OPTIONS="verify_asan_link_order=0:" + os.environ.get("ASAN_OPTIONS", ""))
        whole = subprocess.run([DRIVER, "--data", str(folder / "whole"), str(script)], capture_output=True, text=True)
        if whole.returncode != 0:
            failures.append("the session fails: " + (whole.stdout + whole.stderr)[-3000:])
        steps = states(whole.stdout)
        # The robbery money is left out: its bundles arrive one by one, and the disk checks below follow them.
        allowed = {holding(step) for step in steps}
        before_robbery = steps[-3]["dirty"] if len(steps) >= 3 else 0

        def killed_at(at):
            """Killed halfway through that write; None once the session has fewer."""
            profile = folder / f"profile{at}"
            game = subprocess.run([DRIVER, "--data", str(profile), str(script)],
                                  env=dict(env, KELSA_KILL_AT=str(at)), capture_output=True, text=True)
            if game.returncode != -9:
                return None
            pending, paid = on_disk(profile)
            result = subprocess.run([DRIVER, "--data", str(profile), str(again)], capture_output=True, text=True)
            return at, pending, paid, result

        # Two at a time, in rounds, until a round finds the session shorter than its writes; a shard kills every
        # Nth write.
        writes = [at for at in range(1, 201) if shard.mine(at - 1)]
        killed, done = 0, False
        while not done and writes:
            with concurrent.futures.ThreadPoolExecutor(2) as pool:
                rounds = list(pool.map(killed_at, writes[:2]))
            writes = writes[2:]
            for outcome in rounds:
                if outcome is None:
                    done = True
                    continue
                killed += 1
                failures += check(*outcome, allowed, before_robbery)
        if killed < 2 and shard.INDEX == 1:
            failures.append("no write of the session was killed")
    for failure in failures:
        print(failure)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
