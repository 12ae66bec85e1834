"""The same script and seed give the same state twice: a walk, a ride in traffic, a delivery ridden along its route
and its pay, a car, and a chase with its units and helicopter, compared line by line. One of the two games makes its
town afresh and the other reads it from a start cache filled just before, so that what the cache keeps is shown to be
the same town."""

import atexit
import concurrent.futures
import os
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

import shard

DRIVER = sys.argv[1]

SCRIPT = """
city
state
# On foot.
key W down
wait 2
key W up
state
# A ride in traffic.
mount Vevir
check traffic > 3 15
cruise 30 8
state
cruise 0 4
key F
check ride == OnFoot 4
state
# A job, ridden along its route to the customer, and its pay.
delivery online
check delivery == OfferAvailable 15
delivery accept
place "Waypoint - Restaurante"
wait 1
delivery collect
check delivery == GoingToCustomer 3
state
mount Vevir
cruise 35 15
state
cruise 0 4
key F
check ride == OnFoot 4
place "Waypoint - Cliente"
wait 1
delivery deliver
check centavos > 25000 3
state
# A car.
mount vizoduvo
key R
check rpm > 500 3
cruise 35 8
state
cruise 0 4
wait 1
state
key F
check ride == OnFoot 4
# A chase, last, since it may end in an arrest: the units' places, speeds and crashes come from the one seed too.
mount XRE
chase 3
check units > 0 10
cruise 40 12
state
cruise 0 3
wait 2
state
"""


CACHE_VARIABLE = "KELSA_START_CACHE"


def environment(cache):
    env = {key: value for key, value in os.environ.items() if key != CACHE_VARIABLE}
    if cache:
        env[CACHE_VARIABLE] = cache
    return env


def states(seed, cache=None):
    result = subprocess.run([DRIVER, "--seed", seed, "-"], input=SCRIPT, text=True, capture_output=True, timeout=300,
                            env=environment(cache))
    if result.returncode != 0:
        sys.exit(f"the script failed with seed {seed}:\n" + (result.stdout + result.stderr)[-3000:])
    return [line for line in result.stdout.splitlines() if line.startswith("{") and '"scene"' in line]


cache = tempfile.mkdtemp(prefix="kelsa-start-cache-")
atexit.register(shutil.rmtree, cache, True)
filled = subprocess.run([DRIVER, "-"], input="wait 0.1\n", text=True, capture_output=True, timeout=300,
                        env=environment(cache))
if filled.returncode != 0 or not any(Path(cache).iterdir()):
    sys.exit("a start left nothing in the start cache:\n" + (filled.stdout + filled.stderr)[-3000:])

# The three games play side by side: what one of them sees of the machine's load must not reach its state either.
with concurrent.futures.ThreadPoolExecutor(shard.games(3)) as pool:
    first, second, other = pool.map(states, ("11", "11", "12"), (None, cache, cache))
if len(first) != 11:
    sys.exit(f"expected 11 state lines, got {len(first)}")
differing = [f"state {n}:\n  {a}\n  {b}" for n, (a, b) in enumerate(zip(first, second)) if a != b]
if differing or len(first) != len(second):
    sys.exit("the same seed gave different states:\n" + "\n".join(differing))
# Without this, a seed that changes nothing would pass too.
if other == first:
    sys.exit("another seed gave the very same states: the seed reaches nothing")
print(f"{len(first)} states alike")
