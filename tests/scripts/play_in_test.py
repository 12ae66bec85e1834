"""scripts/play-in puts a script's texts into the language as the game shows them, and refuses at once an expectation
it cannot put there, which it would otherwise wait out and pass whatever the screen showed."""

import importlib.machinery
import importlib.util
import pathlib
import sys
import tempfile
import unittest

ROOT = pathlib.Path(__file__).resolve().parents[2]
loader = importlib.machinery.SourceFileLoader("play_in", str(ROOT / "scripts/play-in"))
play_in = importlib.util.module_from_spec(importlib.util.spec_from_loader("play_in", loader))
loader.exec_module(play_in)
sys.path.insert(0, str(ROOT / "tests/robustness"))
import whole_files  # noqa: E402


def spanish(*lines):
    return [line for line in play_in.translate(["city", *lines], "es", pathlib.Path("out"))
            if line.split(" ", 1)[0] in play_in.TEXT_COMMANDS]


class PlayInTest(unittest.TestCase):
    def test_expectations_take_the_language(self):
        for line, translated in {
            'expect "Você está offline." 1': 'expect "Estás desconectado." 1',
            # A pattern's pieces are translated in turn, and its sum of money as the language writes it.
            'expect "Taxa de 25%: R$ 3,00" 2': 'expect "Comisión del 25%: $ 3,00" 2',
            # The beginning of an entry with placeholders, as far as one of its pieces.
            'expect "PASSO 3/" 2': 'expect "PASO 3/" 2',
            # The whole of an entry's words between its placeholders.
            'expect "recebido." 1': 'expect "recibido.|cobrado.|Ningún pago recibido."',
            # A name holds no word of the tables and reads the same in every language.
            'expect "VOZOZU ROVO" 3': 'expect "VOZOZU ROVO" 3',
            # Put together at run time, it is translated by the entries found in it, as the game does.
            'expect "7 PARCELAS DE" 1': 'expect "7 CUOTAS DE" 1',
            'expect "DESMANCHAR MOTO" 5': 'expect "DESARMAR MOTO" 5',
            # A tap of an object's name stays as it is.
            'tap "Aba lavagem"': 'tap "Aba lavagem"',
        }.items():
            shown = spanish(line)
            self.assertEqual(len(shown), 1, line)
            if "|" in translated:
                self.assertTrue(set(translated.split('"')[1].split("|")) <= set(shown[0].split('"')[1].split("|")),
                                shown[0])
            else:
                self.assertEqual(shown[0], translated)

    def test_english_writes_decimals_with_a_point(self):
        english = [line for line in play_in.translate(["city", 'expect "1,25 s" 1', 'expect "RECEBER R$ 2.500,00"',
                                                       "tap 2036,208"], "en", pathlib.Path("out"))
                   if line.split(" ", 1)[0] in play_in.TEXT_COMMANDS]
        self.assertEqual(english[0], 'expect "1.25 s" 1')
        self.assertIn("$2,500.00", english[1], "a sum keeps the English thousands")
        self.assertEqual(english[2], "tap 2036,208", "a tap's place is no number")
        self.assertEqual(spanish('expect "1,25 s" 1'), ['expect "1,25 s" 1'])

    def test_every_play_script_goes_into_both_languages(self):
        refused = []
        for script in sorted((ROOT / "tests/play").rglob("*.play")):
            lines = script.read_text(encoding="utf-8").splitlines()
            for language in ("es", "en"):
                try:
                    play_in.translate(lines, language, pathlib.Path("out"))
                except play_in.Untranslatable as fault:
                    refused += [f"{script.relative_to(ROOT)} ({language}):{line}" for line in str(fault).splitlines()]
        self.assertEqual(refused, [])

    def test_an_expectation_outside_the_tables_fails_at_once_naming_every_line(self):
        with self.assertRaises(play_in.Untranslatable) as refused:
            spanish('expect "Você está offline." 1', 'expect "confirme a RETIRADA" 5', "wait 1",
                    'absent "CONSERTADO!" 4')
        lines = str(refused.exception).splitlines()
        self.assertEqual([line.split(":", 1)[0] for line in lines], ["3", "5"])
        self.assertIn('no entry of the tables holds "confirme a RETIRADA"', lines[0])
        # Portuguese needs no tables.
        self.assertEqual(len(list(play_in.translate(['expect "confirme a RETIRADA" 5'], "pt", pathlib.Path("out")))),
                         2)

    def test_a_failed_run_says_why(self):
        # The driver's own words lie in the run's log among the game's lines, which the run does not print.
        script = pathlib.Path("out/points.es.play")
        logged = ["info: [Trabalhos] EntregaJa toma a vez", f"{script}:61: shown \"INICIAR AULA\" 2: it is hidden",
                  "info: [Missao] saiu"]
        self.assertEqual(play_in.why_it_failed(logged, script, 1), [logged[1]])
        self.assertEqual(play_in.why_it_failed(["info: ok", "2 error(s) were logged"], script, 1),
                         ["2 error(s) were logged"])
        self.assertEqual(play_in.why_it_failed(["info: ok"], script, -9), ["the driver was killed by signal 9"])
        self.assertEqual(play_in.why_it_failed([], script, 1), ["the driver ended with status 1"])

    def test_a_script_of_several_games_plays_each_in_turn(self):
        games = play_in.translate_games(["wait 1", "tap SAIR", "# again", "wait 1", 'expect "SAIR"'], "en",
                                        pathlib.Path("out"))
        self.assertEqual(len(games), 2)
        for game in games:
            self.assertIn("language en", game, "each game chooses the language again")
            self.assertEqual(game[-1], "fits boxes", "the last screen, a quit's too, is looked at")
        with self.assertRaises(play_in.Untranslatable) as refused:
            play_in.translate_games(["wait 1", "# again", "wait 1", 'expect "confirme a RETIRADA" 5'], "es",
                                    pathlib.Path("out"))
        self.assertTrue(str(refused.exception).startswith("4:"), "the script's own line is named")

    def test_a_store_cut_short_is_named(self):
        picture = whole_files.png(4, 3, 1)
        with tempfile.TemporaryDirectory() as folder:
            stores = pathlib.Path(folder)
            (stores / "cache").mkdir()
            for name, data in {"settings.json": b'{"ints": {}}', "cut.json": b'{"ints": {"a', "cache/a.png": picture,
                               "cache/cut.png": picture[:len(picture) // 2]}.items():
                (stores / name).write_bytes(data)
            self.assertEqual([line.split(":")[0] for line in play_in.broken_stores(stores)],
                             ["cache/cut.png", "cut.json"])


if __name__ == "__main__":
    unittest.main()
