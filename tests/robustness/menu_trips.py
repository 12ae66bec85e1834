"""Trips to the menu from the middle of a chase, a job and the workshop make no system twice and keep memory flat.

    menu_trips.py DRIVER [--trips N]

Each trip leaves for the menu from one of the three, in turn. At the menu, with the city gone, the objects, components
and listeners left (the driver's `systems`) may be no more than the second round left: the first rounds may build
what each screen makes on first use and keeps, the later ones build nothing more. Resident memory after the last
return to the city may be at most 5 % above what it was after the first round, once every kind of trip has loaded
what it needs. It is read once the allocator has handed back the pages it keeps free, as the game does after each
load: those pages are held by nothing, and how many there are at a given moment depends on how the threads ran.
"""

import argparse
import json
import subprocess
import sys

CHASE = """mount XRE
chase 3
wait 2
check pursuit == true
"""

JOB = """delivery online
check delivery == OfferAvailable 15
delivery accept
place "Waypoint - Restaurante"
wait 1
delivery collect
check delivery == GoingToCustomer 3
"""

# An unsaved change is left in it: the workshop is left as the menu finds it.
WORKSHOP = """traffic off
park XRE
place 361.5 4 578.3 270
expect VADAREZ 1
key O
check workshop == bike 1
part tanque paint Vermelho
"""

TRIPS = [("a chase", CHASE), ("a job", JOB), ("the workshop", WORKSHOP)]
GROWTH = 5


def script(trips):
    lines = ["city", "trim", "stats"]
    for trip in range(trips):
        lines += [TRIPS[trip % len(TRIPS)][1], "menu", "state", "tree", "city", "trim", "stats"]
    return "\n".join(lines) + "\n"


def kept_tree(output):
    """The kept scene's part of a `tree`, which names what piles up."""
    lines = output.splitlines()
    start = next(n for n, line in enumerate(lines) if line == "Kept:")
    return [line for line in lines[start + 1:] if line.startswith("  ")]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("driver")
    parser.add_argument("--trips", type=int, default=10)
    arguments = parser.parse_args()

    result = subprocess.run([arguments.driver, "-"], input=script(arguments.trips),
                            text=True, capture_output=True, timeout=1200)
    if result.returncode != 0:
        sys.exit("the trips failed:\n" + (result.stdout + result.stderr)[-3000:])
    output = result.stdout
    states = [json.loads(line) for line in output.splitlines() if line.startswith("{") and '"scene"' in line]
    stats = [json.loads(line) for line in output.splitlines() if line.startswith("{") and '"rss_mb"' in line]
    trees = output.split('"scene"')[1:]
    if len(states) != arguments.trips or len(stats) != arguments.trips + 1:
        sys.exit(f"expected {arguments.trips} states and {arguments.trips + 1} stats, got {len(states)} and {len(stats)}")

    failures = []
    for trip, state in enumerate(states):
        if state["scene"] != "Menu":
            failures.append(f"trip {trip + 1} reached {state['scene']}, not the menu")
    # A pool kept across scenes (the police bikes' reserve) holds more or fewer after one chase than another, so each
    # later trip is held to the most that the second round left, which a system made on every trip soon passes.
    second = states[len(TRIPS):2 * len(TRIPS)]
    most = {name: max(state["systems"][name] for state in second) for name in second[0]["systems"]}
    widest = max(range(len(TRIPS), 2 * len(TRIPS)), key=lambda trip: states[trip]["systems"]["objects"])
    for trip in range(2 * len(TRIPS), len(states)):
        counts = states[trip]["systems"]
        over = [name for name in counts if counts[name] > most[name]]
        if not over:
            continue
        before, after = kept_tree(trees[widest]), kept_tree(trees[trip])
        gained = [line for line in after if line not in before][:8]
        failures.append(f"trip {trip + 1}, from {TRIPS[trip % len(TRIPS)][0]}, left {counts} at the menu, more "
                        f"{' and '.join(over)} than the second round's most, {most}" +
                        "".join(f"\n    {line.strip()}" for line in gained))
    resident = [entry["rss_mb"] for entry in stats]
    growth = 100 * (resident[-1] / resident[len(TRIPS)] - 1)
    print("systems at the menu after each trip: " +
          " ".join(f"{s['systems']['objects']}/{s['systems']['components']}/{s['systems']['listeners']}"
                   for s in states))
    print("resident after each return, MB: " + " ".join(f"{value:.0f}" for value in resident))
    print("heap in use after each return, MB: " + " ".join(f"{entry['heap_mb']:.0f}" for entry in stats))
    if growth > GROWTH:
        failures.append(f"memory grew {growth:.1f} % from the first round's end to the last return")
    if failures:
        sys.exit("\n".join(failures))
    print(f"{arguments.trips} trips alike, memory {growth:+.1f} %")


main()
