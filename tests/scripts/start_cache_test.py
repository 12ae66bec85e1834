"""A second start of one build reads back every entry of the start cache that the first wrote, and writes none again.

The entries belong to the build that wrote them; a key that changed from one start to the next (it once took in the
graphics driver's libraries, which load at a moment that varies) made most starts of the test suite miss and build
the town's navigation, atlases, map, skins and sounds again.
"""

import os
import pathlib
import subprocess
import sys
import tempfile
import unittest

DRIVER = sys.argv.pop(1) if len(sys.argv) > 1 else "build/kelsa-drive"
SCRIPT = "city\ncheck scene == Cidade\nwait 0.5\napp quit\n"


def entries(folder):
    """Each entry's name with its file's identity: an entry written again is a new file renamed over the old."""
    return {path.name: (path.stat().st_ino, path.stat().st_mtime_ns) for path in pathlib.Path(folder).iterdir()}


class StartCacheTest(unittest.TestCase):
    def test_a_second_start_writes_nothing_again(self):
        with tempfile.TemporaryDirectory(prefix="kelsa-start-cache-") as root:
            cache = os.path.join(root, "cache")
            environment = dict(os.environ, KELSA_START_CACHE=cache)
            written = []
            for start in range(2):
                data = os.path.join(root, f"data-{start}")
                result = subprocess.run([DRIVER, "--data", data, "-"], input=SCRIPT, text=True, capture_output=True,
                                        env=environment, timeout=300)
                self.assertEqual(result.returncode, 0, (result.stdout + result.stderr)[-3000:])
                written.append(entries(cache))
            first, second = written
            self.assertIn("town-navigation", first)
            self.assertIn("town-atlas", first)
            again = sorted(name for name in first if second.get(name) != first[name])
            self.assertEqual(again, [], "the second start made these again")


if __name__ == "__main__":
    unittest.main()
