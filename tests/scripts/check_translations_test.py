"""The translation check must catch what a player would see, and stay quiet about the rest."""

import json
import runpy
import tempfile
import unittest
from pathlib import Path

CHECK = runpy.run_path(str(Path(__file__).resolve().parents[2] / "scripts/check-translations"))


def table(**files):
    with tempfile.TemporaryDirectory() as folder:
        for name, entries in files.items():
            Path(folder, name + ".json").write_text(json.dumps(entries))
        return CHECK["Table"](Path(folder))


class CheckTranslationsTest(unittest.TestCase):
    def missing(self, code):
        known = table(area={"MOTO": ["MOTO", "BIKE"], "Faltam {0} VOLTAS": ["Faltan {0}", "{0} left"], "GPS": None})
        return [text for _, text in CHECK["untranslated"](code, known)]

    def test_reports_player_facing_texts(self):
        for code, text in {
            'Botao("VENDER MOTO");': "VENDER MOTO",
            'ui::label(pai, "Título", {1, f(2, 3)}, "Saldo", 40);': "Saldo",
            'Botao("MOTOR");': "MOTOR",
            'return "Não " \n "deu";': "Não deu",
            'erro = "Saldo insuficiente.";': "Saldo insuficiente.",
            'rotulo->setText(fmt::format("saldo {}", 1\'000));': "saldo {}",
            "f('\"', \"A\\nPÉ\");": "A\nPÉ",
            'Log::info("x"); Avisar("<b>CUIDADO</b>");': "<b>CUIDADO</b>",
        }.items():
            self.assertEqual(self.missing(code), [text], code)

    def test_accepts_covered_and_hidden_texts(self):
        for code in [
            'f("Faltam " + n + " VOLTAS", "Faltam {:.0f} VOLTAS", "<b>MOTO</b>: 3", "GPS");',
            'Log::warning("SEM MEMÓRIA", f(x, "NÃO"));',
            'auto linha = "[Boot] Não abriu.";',
            'create("Area segura"); load("Motos/Guidão"); key("_EMISSION", "#FFAABB", "yyyy-MM-dd");',
            'SceneObject::create("Guidão", raiz->find("--- MUNDO ---"));',
            'f("RIFF"); // not translated',
            '// "COMENTÁRIO"',
            'rotulo->setText(nome(find("filho")));',
        ]:
            self.assertEqual(self.missing(code), [], code)

    def test_reports_faulty_entries(self):
        faulty = {"SIM": ["SÍ"], "Faltam {0}": ["Faltan {0}", "{1} left"], "{0} m": ["{0} m", "{0} m"], "OK": ["a", "b"]}
        self.assertEqual(len(table(first={"OK": ["a", "c"]}, second=faulty).problems), 4)


if __name__ == "__main__":
    unittest.main()
