"""docs/driver.md and the driver's command table agree, and some script plays each command.

Read from the sources, without a game: every command and field that tools/drive registers is on the page (with each
word a usage offers, as `app pause|resume`), and every option on its usage line; every command that the page's table
names is registered, with each word it offers taken by that command; and each command, each word it offers and each
field is used by a play script, a long check or a script of scripts/, so that none stands unplayed while the page says
what it does.
"""

import glob
import re
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
COMMAND = re.compile(r'add(Command|Subcommand)\(\s*"([^"]*)"')
# addField("x", ...) and the areas' own helpers over it, as addCarField(driver, "x", ...).
FIELD = re.compile(r'[Ff]ield\(\s*(?:\w+,\s*)?"([a-z_0-9]+)"')
WORD = re.compile(r"[a-z_0-9/]+")


def sources():
    paths = glob.glob(str(ROOT / "tools/drive/*.cpp"))
    return {Path(path).name: Path(path).read_text(encoding="utf-8") for path in paths}


def registered(files):
    """Each command's name (two words for a subcommand) -> its usages and the file that registers it."""
    commands, fields = {}, set()
    for name, text in files.items():
        for kind, usage in COMMAND.findall(text):
            words = usage.split()
            key = " ".join(words[:2] if kind == "Subcommand" else words[:1])
            commands.setdefault(key, []).append((usage, name))
        fields.update(FIELD.findall(text))
    return commands, fields


def offered(usage):
    """The literal words after the name that a usage offers: `app pause|resume` offers pause and resume."""
    words = []
    for part in usage.split()[1:]:
        choices = [choice for choice in re.split(r"[|\[\]]", part) if choice]
        if len(choices) > 1 or part.strip("[]") in choices and part.strip("[]").islower():
            words += [choice for choice in choices if WORD.fullmatch(choice)]
    return words


def page():
    return (ROOT / "docs/driver.md").read_text(encoding="utf-8").replace("\\|", "|")


def page_words(text):
    return {word for chunk in re.findall(r"`([^`]*)`", text) for word in WORD.findall(chunk)}


def table_commands(text):
    """The backticked commands of the table's first column, without the `(field)` and `field x` rows."""
    found = []
    for line in text.splitlines():
        if not line.startswith("| `"):
            continue
        found += [chunk.split() for chunk in re.findall(r"`([^`]*)`", line.split(" | ")[0][2:]) if chunk.strip()]
    return found


def played_lines():
    """Every line that a play script, a check or a script of scripts/ gives the driver, roughly: the lines of the play
    scripts, and each line of the checks' and scripts' texts, cut at escaped line ends, and again at quotes."""
    lines = []
    for path in glob.glob(str(ROOT / "tests/play/**/*.play"), recursive=True) + glob.glob(str(ROOT / "docs/**/*.play"),
                                                                                          recursive=True):
        lines += Path(path).read_text(encoding="utf-8").splitlines()
    for path in glob.glob(str(ROOT / "tests/robustness/*.py")) + glob.glob(str(ROOT / "scripts/*")):
        if Path(path).is_file():
            text = Path(path).read_text(encoding="utf-8", errors="replace")
            # Cut at quotes too, for the lines that begin inside a call, and with them left out of the words.
            lines += [line.replace('"', "") for line in re.split(r"\\n|\n", text)] + re.split(r"\\n|\n|\"|'", text)
    return [line.strip() for line in lines if line.strip() and not line.strip().startswith("#")]


# The commands that write a file, by the position of the file among their words.
WRITERS = {"shot": 1, "bareshot": 1, "show": 2, "sides": 2, "share export": 2, "helmetfile export": 2}


def written_files(line):
    """The files that a play's line writes: what its command is given to write, or the recording of `--audio`."""
    if line.startswith("# options:"):
        words = line.split()
        return [words[at + 1] for at, word in enumerate(words[:-1]) if word == "--audio"]
    words = re.findall(r'"[^"]*"|[^\s"]+', line.split(" #")[0].strip())
    if not words or words[0].startswith("#"):
        return []
    for key in (" ".join(words[:2]), words[0]):
        if key in WRITERS and len(words) > WRITERS[key]:
            return [words[WRITERS[key]].strip('"')]
    return []


class DriverDocsTest(unittest.TestCase):
    maxDiff = None

    @classmethod
    def setUpClass(cls):
        cls.files = sources()
        cls.commands, cls.fields = registered(cls.files)
        cls.text = page()
        cls.words = page_words(cls.text)

    def test_the_page_tells_every_command_word_and_field(self):
        table = {" ".join(words[:2]) for words in table_commands(self.text)} | {
            f"{words[0]} {choice}" for words in table_commands(self.text) if len(words) > 1
            for choice in words[1].split("|")} | {words[0] for words in table_commands(self.text)}
        missing = []
        for key, entries in sorted(self.commands.items()):
            if key not in table and key.split()[0] not in self.words:
                missing.append(f"the command {key} ({entries[0][1]})")
            for usage, name in entries:
                missing += [f"the word {word} of {usage} ({name})" for word in offered(usage) if word not in self.words]
        missing += [f"the field {field}" for field in sorted(self.fields) if field not in self.words]
        self.assertEqual(missing, [], "docs/driver.md does not tell these")

    def test_the_usage_line_tells_every_option(self):
        options = (ROOT / "tools/drive/Options.cpp").read_text(encoding="utf-8")
        parsed = set(re.findall(r'word == "(--[a-z-]+)"', options))
        usage = next(line for line in self.text.splitlines() if line.strip().startswith("kelsa-drive ["))
        told = set(re.findall(r"--[a-z-]+", usage))
        self.assertEqual(sorted(parsed - told), [], "the usage line of docs/driver.md leaves out these options")
        self.assertEqual(sorted(told - parsed), [], "the usage line of docs/driver.md names options the driver lacks")
        # The usage that the driver prints on a bad option names the same.
        header = (ROOT / "tools/drive/Options.h").read_text(encoding="utf-8")
        printed = re.search(r"kUsage\s*=\s*((?:\s*\"[^\"]*\")+)", header)
        self.assertEqual(set(re.findall(r"--[a-z-]+", printed.group(1))), parsed, "the driver's own usage differs")

    def test_every_command_the_page_names_is_registered(self):
        first_words = {key.split()[0] for key in self.commands}
        wrong = []
        for words in table_commands(self.text):
            name = words[0]
            if name in self.fields and name not in first_words:
                continue
            if name not in first_words:
                wrong.append(f"`{' '.join(words)}`: no command {name}")
                continue
            # A word the page offers is taken by the command's usage or its file compares it.
            entries = [entry for key, group in self.commands.items() if key.split()[0] == name for entry in group]
            usages = " ".join(usage for usage, _ in entries)
            texts = "".join(self.files[file] for _, file in entries)
            for part in words[1:]:
                for choice in re.split(r"[|\[\]]", part):
                    if WORD.fullmatch(choice) and not re.search(rf"(?<![\w/]){re.escape(choice)}(?![\w/])", usages) \
                            and f'"{choice}"' not in texts:
                        wrong.append(f"`{' '.join(words)}`: {name} takes no {choice}")
        self.assertEqual(wrong, [], "docs/driver.md names these, and the driver has them not")

    def test_some_script_plays_every_command_word_and_field(self):
        lines = played_lines()
        # The words of the lines that begin with each command's name.
        spoken = {}
        for line in lines:
            words = line.split()
            for key in (words[0], " ".join(words[:2])):
                spoken.setdefault(key, set()).update(words[1:])
        text = "\n".join(lines)
        unplayed = []
        for key, entries in sorted(self.commands.items()):
            if key not in spoken:
                unplayed.append(f"the command {key}")
                continue
            for usage, _ in entries:
                unplayed += [f"{key} {word}" for word in offered(usage) if word not in spoken[key]]
        unplayed += [f"the field {field}" for field in sorted(self.fields)
                     if not re.search(rf"\b{re.escape(field)}\b", text)]
        self.assertEqual(unplayed, [], "no play script or check uses these")

    def test_the_play_scripts_write_only_in_their_own_run(self):
        # Anywhere else, a run from the project's root leaves files behind, and runs side by side write over each
        # other's.
        outside = []
        for path in sorted(glob.glob(str(ROOT / "tests/play/**/*.play"), recursive=True)):
            for number, line in enumerate(Path(path).read_text(encoding="utf-8").splitlines(), 1):
                outside += [f"{Path(path).relative_to(ROOT)}:{number}: {file}" for file in written_files(line)
                            if file != "/dev/null" and file != "$RUN" and not file.startswith("$RUN/")]
        self.assertEqual(outside, [], "these plays write outside their run's folder ($RUN)")
        self.assertEqual(written_files('share export "$RUN/a b.nq2moto" # to share'), ["$RUN/a b.nq2moto"])
        self.assertEqual(written_files("# options: --phone --audio out.wav"), ["out.wav"])
        self.assertEqual(written_files("show Veiculos/Vevir bike.png"), ["bike.png"])


if __name__ == "__main__":
    unittest.main()
