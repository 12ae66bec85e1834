"""One long check split among several test entries that run side by side.

`--shard I/N` anywhere on a check's command line (1 <= I <= N) keeps the Ith of every N cases, so that N entries
together play every case once. It is taken off `sys.argv` on import, so a check that reads its own arguments never
sees it. Without it a check plays all of its cases. `KELSA_GAMES=G` in the environment holds a check to G games at once, for
a machine that others share.
"""

import os
import sys


def _taken(argv):
    for at, argument in enumerate(argv):
        if argument == "--shard" or argument.startswith("--shard="):
            value = argument[len("--shard="):] if "=" in argument else (argv[at + 1] if at + 1 < len(argv) else "")
            del argv[at:at + (1 if "=" in argument else 2)]
            index, _, count = value.partition("/")
            if not (index.isdigit() and count.isdigit() and 1 <= int(index) <= int(count)):
                sys.exit(f"--shard wants I/N with 1 <= I <= N, not {value!r}")
            return int(index), int(count)
    return 1, 1


INDEX, COUNT = _taken(sys.argv)


def take(cases):
    """This entry's share of the cases, in their order."""
    return list(cases)[INDEX - 1::COUNT]


def mine(number):
    """Whether the case numbered so (from 0) is this entry's, for a check that finds its cases as it goes."""
    return number % COUNT == INDEX - 1


def name():
    """' (shard I of N)' when split, for the check's closing line; else nothing."""
    return f" (shard {INDEX} of {COUNT})" if COUNT > 1 else ""


def games(default):
    """How many games a check plays at once: its own number, or fewer if KELSA_GAMES asks."""
    asked = os.environ.get("KELSA_GAMES", "")
    return max(1, min(default, int(asked))) if asked.isdigit() else default
