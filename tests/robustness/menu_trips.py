"""Trips to the menu from the middle of a chase, a job and the workshop make no system twice and keep memory flat.

    menu_trips.py DRIVER [--trips N]

Each trip leaves for the menu from one of the three, in turn. At the menu, with the city gone, the objects, components
and listeners left (the driver's `systems`) may be no more than the second round left: the first rounds may build
what each screen makes on first use and keeps, the later ones build nothing more. Two pools kept across scenes hold
as many as the busiest trip so far needed, the big map's icons (one for each point it showed) and the police bikes'
reserve, so they are counted apart. Resident memory after the last return to the city may be at most 5 % above the
first arrival, drawn once as a game draws it, and at most 5 % above the lowest return since the first round, once
every kind of trip has loaded what it needs: the texture streamer gives back, a few trips on, the levels that the
arrival's picture wanted, which would hide a slow rise against the arrival alone. It is read once the allocator has
handed back the pages it keeps free, as the game does after each load: those pages are held by nothing, and how many
there are at a given moment depends on how the threads ran.

Each trip from the workshop saves a bike's tank with a picture of its own, which replaces the last one, on a bike that
the other trips do not ride: at the menu, with the city's bikes gone, no texture of the player's pictures may be left,
and the heap in use there is told beside the returns'.
"""

import argparse
import json
import pathlib
import shutil
import subprocess
import sys
import tempfile

import whole_files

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

# A look with a picture of the trip's own is saved, and an unsaved change is left in it: the workshop is left as the
# menu finds it.
WORKSHOP = """traffic off
park MT07
place 361.5 4 578.3 270
expect VADAREZ 1
key O
check workshop == bike 1
part tanque image "{picture}"
custom save
part tanque paint Vermelho
"""
# Large enough for its texture to show in resident memory.
PICTURE_SIDE = 2048

TRIPS = [("a chase", CHASE), ("a job", JOB), ("the workshop", WORKSHOP)]
GROWTH = 5
# The kept objects that are pools, as big as the most that a trip so far asked of them.
POOLS = ("Icones do Mapa", "Moto da policia (reserva)")


def script(trips, pictures):
    # The pause screen's frosted glass draws the city on the first trip: the arrival is drawn once too, else the
    # drawing driver's copy of the city would count as that trip's.
    lines = ["city", "draw on", "wait 0.1", "draw off", "trim", "stats"]
    for trip in range(trips):
        picture = pictures / f"trip-{trip + 1}.png"
        if TRIPS[trip % len(TRIPS)][1] == WORKSHOP:
            picture.write_bytes(whole_files.png(PICTURE_SIDE, PICTURE_SIDE, trip))
        lines += [TRIPS[trip % len(TRIPS)][1].format(picture=picture), "menu", "state", "tree", "trim", "stats",
                  "city", "trim", "stats"]
    return "\n".join(lines) + "\n"


def kept_tree(output):
    """The kept scene's part of a `tree`, which names what piles up."""
    lines = output.splitlines()
    start = next(n for n, line in enumerate(lines) if line == "Kept:")
    return [line for line in lines[start + 1:] if line.startswith("  ")]


def name_of(line):
    return line.strip().split(" [")[0].removesuffix(" (inactive)")


def pooled(tree):
    """The objects and components of the pools' subtrees in a kept tree."""
    objects = components = 0
    depth = None
    for line in tree:
        indent = len(line) - len(line.lstrip())
        if depth is not None and indent <= depth:
            depth = None
        if depth is None and name_of(line) in POOLS:
            depth = indent
        if depth is not None:
            objects += 1
            components += 1 + line.count(" [")
    return objects, components


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("driver")
    parser.add_argument("--trips", type=int, default=10)
    arguments = parser.parse_args()
    if arguments.trips < 2 * len(TRIPS):
        parser.error(f"the later trips are held to the second round's: at least {2 * len(TRIPS)} trips")

    pictures = pathlib.Path(tempfile.mkdtemp(prefix="kelsa-trips-"))
    try:
        result = subprocess.run([arguments.driver, "-"],
                                input=script(arguments.trips, pictures), text=True, capture_output=True, timeout=1200)
    finally:
        shutil.rmtree(pictures, ignore_errors=True)
    if result.returncode != 0:
        sys.exit("the trips failed:\n" + (result.stdout + result.stderr)[-3000:])
    output = result.stdout
    states = [json.loads(line) for line in output.splitlines() if line.startswith("{") and '"scene"' in line]
    measured = [json.loads(line) for line in output.splitlines() if line.startswith("{") and '"rss_mb"' in line]
    # The arrival, then at the menu and after the return for each trip.
    stats, at_menu = measured[:1] + measured[2::2], measured[1::2]
    trees = output.split('"scene"')[1:]
    if len(states) != arguments.trips or len(measured) != 2 * arguments.trips + 1:
        sys.exit(f"expected {arguments.trips} states and {2 * arguments.trips + 1} stats, got {len(states)} and "
                 f"{len(measured)}")

    failures = []
    for trip, state in enumerate(states):
        if state["scene"] != "Menu":
            failures.append(f"trip {trip + 1} reached {state['scene']}, not the menu")
        if state["picture_textures"]:
            failures.append(f"trip {trip + 1}, from {TRIPS[trip % len(TRIPS)][0]}, left {state['picture_textures']} "
                            "textures of the player's pictures loaded at the menu, which nothing there holds")
    # What is left once the pools are set apart: a system made on every trip soon passes the second round's most.
    counts = []
    for state, tree in zip(states, trees):
        objects, components = pooled(kept_tree(tree))
        systems = dict(state["systems"])
        systems["objects"] -= objects
        systems["components"] -= components
        systems["kept"] -= components
        counts.append(systems)
    second = counts[len(TRIPS):2 * len(TRIPS)]
    most = {name: max(systems[name] for systems in second) for name in second[0]}
    widest = max(range(len(TRIPS), 2 * len(TRIPS)), key=lambda trip: counts[trip]["objects"])
    for trip in range(2 * len(TRIPS), len(states)):
        over = [name for name in counts[trip] if counts[trip][name] > most[name]]
        if not over:
            continue
        before, after = kept_tree(trees[widest]), kept_tree(trees[trip])
        gained = [line for line in after if line not in before][:8]
        failures.append(f"trip {trip + 1}, from {TRIPS[trip % len(TRIPS)][0]}, left {counts[trip]} at the menu "
                        f"besides the pools, more {' and '.join(over)} than the second round's most, {most}" +
                        "".join(f"\n    {line.strip()}" for line in gained))
    resident = [entry["rss_mb"] for entry in stats]
    growth = {"the first arrival": 100 * (resident[-1] / resident[0] - 1),
              "the lowest return since the first round": 100 * (resident[-1] / min(resident[len(TRIPS):]) - 1)}
    print("systems at the menu after each trip: " +
          " ".join(f"{s['systems']['objects']}/{s['systems']['components']}/{s['systems']['listeners']}"
                   for s in states))
    print("the same besides the pools: " +
          " ".join(f"{c['objects']}/{c['components']}/{c['listeners']}" for c in counts))
    print("textures of the player's pictures at the menu after each trip: " +
          " ".join(str(state["picture_textures"]) for state in states))
    print("heap in use at the menu after each trip, MB: " + " ".join(f"{entry['heap_mb']:.0f}" for entry in at_menu))
    print("resident after the arrival and each return, MB: " + " ".join(f"{value:.0f}" for value in resident))
    print("heap in use after the arrival and each return, MB: " + " ".join(f"{entry['heap_mb']:.0f}" for entry in stats))
    for since, value in growth.items():
        if value > GROWTH:
            failures.append(f"memory grew {value:.1f} % from {since} to the last return")
    if failures:
        sys.exit("\n".join(failures))
    print(f"{arguments.trips} trips alike, memory " +
          ", ".join(f"{value:+.1f} % against {since}" for since, value in growth.items()))


main()
