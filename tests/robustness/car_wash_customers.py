"""The car wash's whole job ends at the pay card with every customer: seeds 1 to 6 bring bikes and cars of several
sizes into the bay, and the wash reaches every spot of each."""

import concurrent.futures
import pathlib
import subprocess
import sys

DRIVER = sys.argv[1]
SCRIPT = pathlib.Path(__file__).resolve().parent.parent / "play/jobs/car-wash.play"
SEEDS = range(1, 7)


def play(seed):
    run = subprocess.run([DRIVER, "--seed", str(seed), str(SCRIPT)], capture_output=True, text=True, timeout=500)
    if run.returncode == 0:
        return None
    lines = [line for line in (run.stdout + run.stderr).splitlines() if "car-wash.play:" in line]
    return f"seed {seed}: " + (lines[-1] if lines else f"exit {run.returncode}")


with concurrent.futures.ThreadPoolExecutor(3) as pool:
    failures = [failure for failure in pool.map(play, SEEDS) if failure]
for failure in failures:
    print(failure)
sys.exit(1 if failures else 0)
