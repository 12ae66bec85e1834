"""The same script and seed give the same state twice: riding in traffic, then a car, compared line by line."""

import subprocess
import sys

DRIVER = sys.argv[1]

SCRIPT = """
city
state
mount Vevir
check traffic > 3 15
cruise 30 8
state
key W down
wait 2
key W up
state
cruise 0 4
key F
check ride == OnFoot 4
state
mount vizoduvo
key R
check rpm > 500 3
cruise 35 8
state
cruise 0 4
wait 1
state
"""


def states(seed):
    result = subprocess.run([DRIVER, "--seed", seed, "-"], input=SCRIPT, text=True, capture_output=True, timeout=300)
    if result.returncode != 0:
        sys.exit(f"the script failed with seed {seed}:\n" + (result.stdout + result.stderr)[-3000:])
    return [line for line in result.stdout.splitlines() if line.startswith("{") and '"scene"' in line]


first, second = states("11"), states("11")
if len(first) != 6:
    sys.exit(f"expected 6 state lines, got {len(first)}")
differing = [f"state {n}:\n  {a}\n  {b}" for n, (a, b) in enumerate(zip(first, second)) if a != b]
if differing or len(first) != len(second):
    sys.exit("the same seed gave different states:\n" + "\n".join(differing))
# Without this, a seed that changes nothing would pass too.
if states("12") == first:
    sys.exit("another seed gave the very same states: the seed reaches nothing")
print(f"{len(first)} states alike")
