"""The checks that read a game's log let through the warnings a healthy game logs, and nothing else."""

import contextlib
import importlib.machinery
import importlib.util
import io
import os
import subprocess
import sys
import tempfile
import unittest
import unittest.mock
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tests/robustness"))
from healthy import HEALTHY, unhealthy  # noqa: E402

LISTED = f"warning: [Som] {HEALTHY[0]}: the game goes on in silence"
UNLISTED = "warning: [Frutas] o emprego de frutas nao vai funcionar"

# Stands for the driver: reads its script and logs what it is told to.
FAKE_DRIVER = """#!/usr/bin/env python3
import os, sys
if "-" in sys.argv[1:]:
    sys.stdin.read()
print(os.environ["FAKE_LOG"])
"""


def fake_root(folder):
    driver = Path(folder, "build/kelsa-drive")
    driver.parent.mkdir(parents=True)
    driver.write_text(FAKE_DRIVER)
    driver.chmod(0o755)
    return driver


def play_in(log):
    """scripts/play-in's exit status and output, with a driver that logs those lines."""
    loader = importlib.machinery.SourceFileLoader("play_in", str(ROOT / "scripts/play-in"))
    module = importlib.util.module_from_spec(importlib.util.spec_from_loader("play_in", loader))
    loader.exec_module(module)
    with tempfile.TemporaryDirectory() as folder:
        fake_root(folder)
        module.ROOT = Path(folder)
        script = Path(folder, "walk.play")
        script.write_text("city\nwait 1\n")
        sys.argv = ["play-in", "pt", str(script), str(Path(folder, "out"))]
        printed = io.StringIO()
        with unittest.mock.patch.dict(os.environ, FAKE_LOG=log), contextlib.redirect_stdout(printed):
            try:
                module.main()
            except SystemExit as end:
                return end.code, printed.getvalue()
    return None, printed.getvalue()


def languages(log):
    with tempfile.TemporaryDirectory() as folder:
        driver = fake_root(folder)
        return subprocess.run([sys.executable, "-B", str(ROOT / "tests/robustness/languages.py"), str(driver)],
                              capture_output=True, text=True, env={**os.environ, "FAKE_LOG": log}, timeout=60)


class HealthyWarningsTest(unittest.TestCase):
    def test_the_list_holds_only_parts_of_lines(self):
        self.assertTrue(HEALTHY)
        for entry in HEALTHY:
            self.assertFalse(entry.startswith("#") or not entry.strip(), entry)

    def test_only_listed_warnings_pass(self):
        for line, flagged in {
            LISTED: False,
            "info: [Policia] nothing to say": False,
            UNLISTED: True,
            # A listed text in an error or an exception still fails the run.
            f"error: {HEALTHY[0]}": True,
            f"exception: {HEALTHY[-1]}": True,
        }.items():
            self.assertEqual(unhealthy([line]), [line] if flagged else [], line)

    def test_play_in_fails_on_an_unlisted_warning(self):
        status, printed = play_in(f"{LISTED}\n{UNLISTED}")
        self.assertEqual(status, 1)
        self.assertEqual(printed.splitlines(), [UNLISTED])
        self.assertEqual(play_in(LISTED), (0, ""))

    def test_languages_fails_on_an_unlisted_warning(self):
        failed = languages(f"{LISTED}\n{UNLISTED}")
        self.assertNotEqual(failed.returncode, 0)
        self.assertIn(UNLISTED, failed.stderr)
        self.assertNotIn(LISTED, failed.stderr)
        passed = languages(LISTED)
        self.assertEqual(passed.returncode, 0, passed.stderr)


if __name__ == "__main__":
    unittest.main()
