"""The warnings that a healthy game logs (healthy_warnings.txt), read once for every check that reads a game's log."""

import pathlib

# Each is a part of its line, as it stands; "#" begins a comment line.
HEALTHY = tuple(line for line in (pathlib.Path(__file__).parent / "healthy_warnings.txt").read_text(encoding="utf-8")
                .splitlines() if line.strip() and not line.startswith("#"))


def unhealthy(lines):
    """The lines of a log that a healthy game never writes: every error and exception, and each warning not listed."""
    return [line for line in lines if line.startswith(("error:", "exception:"))
            or line.startswith("warning:") and not any(healthy in line for healthy in HEALTHY)]
