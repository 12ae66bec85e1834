"""A healthy game logs no warning but its own (healthy_warnings.txt) in any of its languages: the menu's screens, the
phone's apps, a walk, a ride by day, at night and in the rain, a car, a delivery and the pause screen, each in
Portuguese, Spanish and English, at once."""

import subprocess
import sys

from healthy import unhealthy

DRIVER = sys.argv[1]

# The menu's buttons are tapped by their texts, which each language writes its own way.
MENU = {"pt": ("VEÍCULOS", "PERSONAGEM"), "es": ("VEHÍCULOS", "PERSONAJE"), "en": ("VEHICLES", "CHARACTER")}
APPS = ["Trabalhos", "Mapa", "Banco", "Mensagens", "Telefone", "Perfil", "Ajustes", "Eletricista", "Spotfile",
        "Molejo", "Vode Vova", "Parceiro", "Drone", "Gás e Freio"]


def script(language):
    vehicles, character = MENU[language]
    apps = "".join(f'tap "Icone {app}"\nwait 1\ntap "Barra de Voltar"\nwait 0.4\n' for app in APPS)
    return f"""
language {language}
menu
fits
tap "{vehicles}"
wait 1.5
fits
tap "Veiculo XRE"
wait 0.5
key Escape
wait 1
tap "{character}"
wait 2
fits
key Escape
wait 1
tap "Mais Fundo"
wait 1.5
key Escape
wait 1
tap Configuracoes
wait 0.5
tap "Aba GRÁFICOS"
wait 0.3
tap "Aba CONTROLES"
wait 0.3
tap "Botao voltar"
wait 1
tap Jogar
check scene == Cidade 30
wait 3
fits
key W down
wait 3
key W up
key Tab
wait 0.5
{apps}key Tab
wait 1
mount Vevir
check ride == Riding 8
key R
delivery online
check delivery == OfferAvailable 20
delivery accept
cruise 30 30
delivery offline
hour 21
cruise 40 20
hour 12
weather ChuvaForte
cruise 40 20
cruise 0 4
key F
check ride == OnFoot 6
mount vizoduvo
cruise 40 25
cruise 0 4
pause
wait 1
fits
mouse RETOMAR
check paused == false 3
"""


def main():
    runs = {language: subprocess.Popen([DRIVER, "--seed", "4", "-"], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                       stderr=subprocess.STDOUT, text=True) for language in MENU}
    failures = []
    for language, run in runs.items():
        out, _ = run.communicate(script(language), timeout=550)
        logged = unhealthy(out.splitlines())
        if run.returncode != 0 or logged:
            failures.append(f"{language}: status {run.returncode}\n" + "\n".join(logged or out.splitlines()[-15:]))
    if failures:
        sys.exit("\n\n".join(failures))
    print("no warning in pt, es or en")


main()
