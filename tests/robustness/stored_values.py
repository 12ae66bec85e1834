"""With any one stored value replaced by rubbish, the game still reaches the town, says what it dropped and keeps every
other value.

A new player's first hour by touch (terms, consent, a delivery and its pay, the garage, a car) and a short ride on a
desktop write a spread of values: settings, wallet and statement, delivery profile, garage, HUD layout, language,
instrument panel, records. The stores that session does not reach (the driving school, financing, the impound, the
crime's money and gadgets, the cash machines, the stolen bikes, the chop shop, the drone, the jet ski, the secret
bikes found, a broken engine, the tuning apps, the dyno, a car's tuning, the test car's loadout, the other jobs'
counters and profiles, the other bikes' panels, the game options, a reward the drone's hunt left waiting) are given
as a player's earlier sessions left them; a store that only its own vehicle reads is played with that vehicle. Then each stored key in
turn, and each field of the records stored as JSON text, is replaced on disk by rubbish of some kind, and the game
must reach a player who walks, log no error, warn of a value it did not keep as it was, and leave every other key, and
every other field of a damaged record, as a clean run leaves it. Rubbish of a value's own kind but outside its range,
which would pay if taken for a value (a story stage past the last, licence points below zero, a drone key mask past
the five keys), must pay nothing, with a warning; so must rubbish that would read as a value of its kind if cut or
dropped (a stage between two, licence points as text or past any whole number, a lone half of a UTF-16 pair in the
licence record), whose infractions count their points again. The wallet is also stored twice (in a second "ints"
section at the end, again as a text, again as a fraction), as each of nine values of another kind and under another
kind's section (alone, or before the good one as a tool that sorts the sections leaves it), and the licence pass as a
flag, beside a last good copy that holds the wallet, and each is played over two starts: both have the wallet, the
saved file keeps every whole number and the last good copy the wallet and the pass, and the player is told once of
what did not read exactly as its kind.

Then every file the game stores besides (the settings file itself, the song library and a song, the bike's pictures, a
car's sticker picture, the helmet's paint, the outfit's record and image, and the bike's, the car's, the helmet's and
the outfit's share files) is replaced in turn by rubbish, by an empty file and by its first half, and each share file
also by a pipe and by a link to a device that never ends, as a player may pick anything; the song list is also
replaced by a folder, a pipe, a link to that device, 50 MB and songs of other kinds, and each of the outfit's pictures
by nothing, a folder, a pipe and that link: the songs still in their folder must come back on the list, and the outfit
keep its record and its other pictures. The game still reaches a
player who walks, logs no error, warns of the file it dropped (a share file is refused on import with the game's
sentence), and keeps all that the other files hold. Each share file is also read whole with every picture in it
broken: what a picture did not bring changes nothing, so a paint, a part or a texture stays as the player had it, and
only the stickers whose pictures did not open may go from the list that the file replaces.

    stored_values.py DRIVER [--values | --files] [--only PART,PART]
"""

import concurrent.futures
import copy
import json
import math
import os
import pathlib
import shutil
import struct
import subprocess
import sys
import tempfile
import wave

import shard
import steps
import whole_files

DRIVER = sys.argv[1]
SEED = "7"
# `--files` damages only the stored files, `--values` only the stored values; `--only A,B` only the keys and files
# whose name holds one of those parts.
ONLY = next((sys.argv[i + 1].split(",") for i, arg in enumerate(sys.argv[:-1]) if arg == "--only"), None)


def chosen(name):
    return ONLY is None or any(part in name for part in ONLY)
FIRST_HOUR = pathlib.Path(__file__).resolve().parent.parent / "play" / "first-hour.play"


def as_stored(fields):
    """A record as the game stores it, as JSON text."""
    return json.dumps(fields, ensure_ascii=False, separators=(",", ":"))


# Values that the short session can't reach cheaply, given as a player's earlier sessions left them.
EARLIER = {
    "ints": {"KelsaIdioma.lingua": 1, "KelsaUI.Audio.musica": 35, "KelsaUI.Controles.senscamera": 70,
             "KelsaUI.Controles.marchaauto": 0, "KelsaUI.TemaEscuro": 1, "KelsaLuzes.SetaConjugada": 1,
             "KelsaCasas.mansao": 1, "KelsaCasas.principal": 1, "KelsaVeiculos.comprado.XRE": 1,
             "KelsaCarreto.proximoId": 12, "KelsaCarreto.perfil.servicos": 3,
             "KelsaCarreto.perfil.ganhostotais": 512000, "KelsaEncomendas.proximoId": 5,
             "KelsaEncomendas.perfil.servicos": 2, "KelsaEncomendas.perfil.ganhostotais": 268000,
             "KelsaMissaoMotoca.vezes": 2,
             # The driving school, the jammer and the drone with its key hunt won, the crime's money, bombs and
             # lock-pick Ts, a chop-shop batch half taken apart, the jet ski, the engine-control module and a job's
             # profile.
             "KelsaAutoEscola.Moto.aprovado": 1, "KelsaAutoEscola.Moto.tentativas": 2, "KelsaBloqueador.v1.quantos": 1,
             "KelsaDrone.v1.tem": 1, "KelsaDrone.v1.novo": 1, "KelsaDrone.v1.chaves": 31, "KelsaDrone.v1.concluida": 1,
             "KelsaMercado.sujo": 34000, "KelsaMercado.bombas": 1, "KelsaXJ6.v1.michas": 2, "KelsaXJ6.v1.lote": 1,
             "KelsaXJ6.v1.valor": 250000, "KelsaXJ6.v1.pecas": 3, "KelsaXJ6.v1.desmontando": 1,
             "KelsaVeiculos.comprado.JetSki": 1, "KelsaVeiculos.selecionado.JetSki": 1,
             "KelsaZevova.v1.comprado.XRE": 1, "KelsaEletricista.perfil.servicos": 1,
             "KelsaEletricista.perfil.ganhostotais": 26818,
             # The jobs' counters: each job's next service number, the other jobs' offers, acceptances and
             # cancellations, and the dispatch apps signed up for.
             "KelsaLenhador.proximoId": 4, "KelsaFrutas.proximoId": 3, "KelsaEletricista.proximoId": 2,
             "KelsaLavaRapido.proximoId": 6, "KelsaUber.proximoId": 2, "KelsaCarreto.perfil.ofertas": 4,
             "KelsaCarreto.perfil.aceitas": 3, "KelsaCarreto.perfil.canceladas": 1,
             "KelsaEncomendas.perfil.ofertas": 2, "KelsaEncomendas.perfil.aceitas": 2,
             "KelsaTrabalhos.app.carreto": 1, "KelsaTrabalhos.app.encomendas": 1,
             # A cash machine robbed, its notes half picked up, and the receipts of those taken.
             "KelsaMercado.caixa.banco.estado": 3, "KelsaMercado.caixa.banco.ciclo": 2,
             "KelsaMercado.caixa.banco.notas": 5, "KelsaMercado.recibo.caixa.banco.2.0": 1,
             "KelsaMercado.recibo.caixa.banco.2.2": 1, "KelsaMercado.caixa.posto.ciclo": 1,
             "KelsaMercado.pendente": 0, "KelsaMercado.recibo.desmanche.0": 1,
             # The stolen bikes: the mission's XJ6 stolen and kept, a market bike held, and both in the garage.
             "KelsaXJ6.v1.furtada.XJ6Roubada": 1, "KelsaXJ6.v1.possui": 1, "KelsaMercado.posse.Roubada_Tiger": 1,
             "KelsaVeiculos.comprado.XJ6Roubada": 1, "KelsaVeiculos.desbloqueado.XJ6Roubada": 1,
             "KelsaVeiculos.comprado.Roubada_Tiger": 1, "KelsaVeiculos.desbloqueado.Roubada_Tiger": 1,
             # The secret bikes found: the mission's reward and the rare crate's.
             "KelsaVeiculos.desbloqueado.MT07": 1, "KelsaVeiculos.desbloqueado.s1000rr": 1,
             # A broken engine on a bike in the garage, the module's news seen, two followed accounts, the game
             # options and the settings' other controls and levels. (The drone's reward waits in a stored flag only
             # while the catalogue lacks its bike, which it never does.)
             "KelsaVeiculos.comprado.ZJ6": 1, "KelsaMotor.v1.estragado.ZJ6": 1, "KelsaZevova.v1.novo": 0,
             "KelsaEconomia.instagram.kelsajogo": 1, "KelsaEconomia.instagram.kelsagrau": 1, "Jogo.Viaturas": 1, "Jogo.Horario": 0, "Jogo.Clima": 0,
             "Jogo.Trafego": 2, "KelsaUI.Controles.direcao": 1, "KelsaUI.Controles.sensdirecao": 60,
             "KelsaUI.Controles.vibracao": 0, "KelsaUI.Controles.cambiomoto": 1, "KelsaUI.Audio.geral": 90,
             "KelsaUI.Audio.efeitos": 80, "KelsaUI.Audio.motor": 75, "KelsaUI.Audio.ambiente": 60,
             "KelsaUI.Audio.sirene": 70, "KelsaUI.Audio.mudo": 0, "ZavivuvAzuv.pinturaDaMoto": 1,
             # The other bikes' instrument panels.
             "KelsaPainel.Zj6.zj6.modo": 1, "KelsaPainel.S1000.s1000rr.modo": 2,
             "KelsaPainel.S1000.s1000rr.relogio24": 0, "KelsaPainel.S1000.s1000rr.imperial": 1,
             # A bike rented from the menu and not yet given back, and the car kit's inverted camera and dashboard.
             "KelsaVeiculos.alugado.Tiger": 1, "SETTINGS_CONTROLS_CAMERA_INVERT_VERTICAL": 1,
             "SETTINGS_CONTROLS_CAMERA_INVERT_HORIZONTAL": 0, "Vekt_ModernGaugeStyle": 1, "Vekt_ModernUITheme": 1,
             # The car stereo playing his own songs.
             "KelsaSom.Spotfile.minhas": 1},
    "floats": {"KelsaBike.recordeDeGrau": 12.5, "KelsaPainel.km": 1234.5, "KelsaAutoEscola.Moto.melhor": 69.85,
               "ZavivuvAzuv.recordeDeFuga": 14.3, "KelsaPainel.Africa.total": 88.5, "KelsaPainel.Xre.xre.total": 321.5,
               "KelsaPainel.Xre.xre.tripA": 12.25, "KelsaPainel.Xre.xre.tripB": 3.5, "KelsaPainel.Mt.mt07.total": 45.5,
               "SETTINGS_CONTROLS_CAMERA_SENSITIVE": 2.5, "KelsaSom.Spotfile.volume": 0.8,
               "KelsaSom.Spotfile.grave": 4.0, "KelsaSom.Spotfile.agudo": -2.0},
    "strings": {"KelsaHud.v1": json.dumps({"Versao": 5, "Elementos": [], "EscalaGeral": [1, 1.25, 0.8],
                                           "OpacidadeGeral": [1, 0.75, 1]}),
                "KelsaVeiculos.Escolhido": "XRE", "KelsaPersonagem.Escolhido": "drake",
                # The story mission taken again from the phone after two completions, the Motoca not yet met.
                "KelsaMissaoMotoca.v1": json.dumps({
                    "etapa": 0, "lugar": 0, "moto": {"tem": False, "pos": {"x": 0, "y": 0, "z": 0}, "yaw": 0},
                    "carretinha": 0, "vaga": "D", "carro": {"tem": False, "pos": {"x": 0, "y": 0, "z": 0}, "yaw": 0},
                    "reboque": {"tem": False, "pos": {"x": 0, "y": 0, "z": 0}, "yaw": 0}, "engatada": False,
                    "viuAMoto": False, "levantou": False, "maquinaLigada": False, "faltando": [], "pecasPostas": 0,
                    "consertosAMao": 0, "sujeira": 0.82, "pago": False, "iniciada": True, "avisouNoApp": True},
                    separators=(",", ":")),
                "KelsaMissoes.vistas": "VozozuRovo",
                # A bike financed at the bank and its reminders, the same bike in the impound yard, a dyno record with
                # the remap, the body spring, the ride app's profile, the engine-control module's map, a tuned car
                # with a stereo, and the chop shop's batch.
                "KelsaBanco.financiamento": as_stored({"Versao": 1,
                    "Ativos": [{"Veiculo": "XRE", "Nome": "Sertão 300", "EhCarro": False, "Preco": 950000,
                                "Entrada": 190000, "Parcela": 29449, "Parcelas": 30, "Pagas": 0, "PagoEmParcelas": 0,
                                "MultasPagas": 0, "DiaDoContrato": 639080064000000000,
                                "UltimoDiaVisto": 639080064000000000, "Quitado": False, "DiaDoFim": 0}],
                    "Ultimo": None}),
                "KelsaBanco.lembretes": ("639081468000000000|A parcela 1/30 da Sertão 300 (R$ 294,49) vence hoje. "
                                         "Pague no app do Vidiz Uvo.\n639082332000000000|1 parcela do financiamento da "
                                         "Sertão 300 está atrasada. Pague no app do Vidiz Uvo: a multa aumenta "
                                         "todo dia."),
                "KelsaCnh.Patio.v1": "XRE",
                "KelsaDino.v1.XRE": as_stored({"Versao": 1, "Remapada": True, "Pipoco": 0,
                    "CurvaDeFabrica": [0.53528696, 6.288592, 11.534963, 15.792069, 18.340729, 19.279594, 19.08961,
                                       17.780655, 15.200576],
                    "CurvaRemapada": [0.6569041, 7.717359, 14.155705, 19.380026, 22.50774, 23.659914, 23.42677,
                                      21.820421, 18.654144],
                    "RpmInicial": 1200.0, "RpmFinal": 9000.0, "KmhFinal": 155.99998, "Marchas": 5,
                    "PicoDeFabrica": 19.307692, "TorqueDeFabrica": 312.78873, "RpmDoPicoDeFabrica": 7074.8887,
                    "PicoRemapado": 23.6944, "TorqueRemapado": 369.09073, "RpmDoPicoRemapado": 7074.8887}),
                "KelsaMolejo.v1.cfg": as_stored({"Perfil": "PADRÃO", "Ligado": 0.0, "Intensidade": 100.0,
                    "Firmeza": 2.2, "Amortecimento": 45.0}),
                "KelsaUber.Perfil.v1": as_stored({"Notas": [5], "Corridas": 1, "CincoEstrelas": 1, "Sequencia": 1,
                    "MelhorSequencia": 1, "Canceladas": 0, "Fugas": 0, "TotalCentavos": 49300, "Dia": "2026-03-02",
                    "HojeCentavos": 49300, "HojeCorridas": 1, "Ofertas": 1, "Aceites": 1}),
                "KelsaZevova.v1.cfg.XRE": as_stored({"Versao": 1, "Instalado": True, "Preset": -1, "TipoDoCorte": 1,
                    "RpmDoCorte": 9900, "Histerese": 400, "TiroNaTroca": 2, "TiroNoCorte": True, "TwoStep": 2,
                    "RpmDoTwoStep": 6300, "HistereseDoTwoStep": 250, "InjecaoNoCorte": 8, "AnguloNoCorte": 1,
                    "Lenta": True, "RpmDaLenta": 2000, "HistereseDaLenta": 600, "ModoDosPops": 2, "PipocoDeAntes": 0,
                    "IntensidadeDosPops": 5, "DuracaoDoRajadao": 5, "RpmMinimoDosPops": 2500, "Fogo": 100, "Mapa": 2,
                    "Avanco": 1, "LimitadorKmh": 20}),
                "KelsaVadarez.v1.vizoduvo": as_stored({"Versao": 1,
                    "Rodas": {"Trocar": False, "Medida": "225/40R18", "Modelo": 0, "Banda": 0, "DiscoEPinca": True,
                              "CorDaPinca": 0, "CorDoAro": 0, "Diametro": 1.0, "Largura": 1.0},
                    "Pintar": False, "Cor": {"r": 1.0, "g": 1.0, "b": 1.0, "a": 1.0}, "Acabamento": 0, "Altura": 0.0,
                    "CambagemFrente": 0.0, "CambagemTras": 0.0,
                    "Som": {"Caixa": 1, "Falante": 0, "TexturaDoFalante": 0, "Corneta": 0, "TexturaDaCorneta": 0,
                            "Tweeter": 0, "TexturaDoTweeter": 0, "AcabamentoDaCaixa": 0, "Ligado": True},
                    "Adesivos": []}),
                "KelsaXJ6.v1.modelo": "Roubada_XRE",
                # The cash machine's times, the cool-down after a theft, the licence app's issue and last look, the
                # earn-money advert's next pay, the throttle and brake feel, a spring kept in a drawer, and the
                # police's looks.
                "KelsaMercado.caixa.banco.detonar": "639080100000000000",
                "KelsaMercado.caixa.banco.repor": "639180000000000000", "KelsaXJ6.v1.esfria": "639080100000000000",
                "KelsaCnh.App.emissao": "639080064000000000", "KelsaCnh.App.visto": "639080064000000000",
                "KelsaEconomia.anuncio.proximo": "639080100000000000",
                "KelsaGasEFreio.v1.cfg": as_stored({"GasOriginal": False, "PerfilDoGas": "PERSONALIZADO",
                    "GasAbrir": 0.2, "GasCurva": -20.0, "GasMaximo": 95.0, "GasFechar": 0.1, "FreioOriginal": True,
                    "PerfilDoFreio": "ORIGINAL", "FreioApertar": 0.3, "FreioCurva": 0.0, "FreioMaximo": 100.0,
                    "FreioSoltar": 0.15, "FreioTrava": 0.0}),
                "KelsaMolejo.v1.item": "mola.amortecimento",
                "KelsaMolejo.v1.gaveta0": as_stored({"Perfil": "PERSONALIZADO", "Ligado": 1.0, "Intensidade": 80.0,
                    "Firmeza": 1.8, "Amortecimento": 40.0}),
                "ZavivuvAzuv.pinturaDaMoto.id": "rocam-sp", "ZavivuvAzuv.skinDaViatura": "original",
                # The first-person camera set for the bike that the session rides, and the partner's helmet.
                "KelsaCameraMoto.v1.Vevir": "95;0.1;0;-0.05;5", "KelsaPersonagem.Capacete.Parceiro.Modelo": "AGV",
                # The test car's loadout: painted, the tall spoiler, an engine level and its own handling set-up.
                "Vekt_Loadout_vizoduvo_Completo": as_stored({
                    "paint": {"r": 1.0, "g": 0.5, "b": 0.0, "a": 1.5}, "spoiler": 1, "siren": -1, "wheel": 0,
                    "engineLevel": 2, "handlingLevel": 1, "brakeLevel": 0, "speedLevel": 3, "decalIndexFront": -1,
                    "decalIndexBack": -1, "decalIndexLeft": 0, "decalIndexRight": -1, "neonIndex": 0,
                    "customizationData": {"initialized": True, "suspensionDistanceFront": 0.18,
                        "suspensionDistanceRear": 0.18, "suspensionSpringForceFront": 29713.041,
                        "suspensionSpringForceRear": 19808.691, "suspensionDamperFront": 2482.713,
                        "suspensionDamperRear": 1655.1418, "suspensionTargetFront": 0.5, "suspensionTargetRear": 0.5,
                        "cambersFront": -2.0, "cambersRear": 0.0, "gearShiftingThreshold": 0.8,
                        "clutchThreshold": 0.1, "counterSteering": True, "steeringLimiter": True, "ABS": True,
                        "ESP": False, "TCS": False, "SH": False, "NOS": False, "revLimiter": False,
                        "automaticTransmission": False, "headlightColor": {"r": 1.0, "g": 1.0, "b": 1.0, "a": 1.0},
                        "wheelSmokeColor": {"r": 0.85, "g": 0.85, "b": 0.85, "a": 0.9}}})},
}

# Records whose reader is hit just as well by rubbish in a few of their fields, spread over them.
SAMPLED = ("KelsaBanco.financiamento", "KelsaDino.v1.XRE", "KelsaMolejo.v1.cfg", "KelsaUber.Perfil.v1",
           "KelsaZevova.v1.cfg.XRE", "KelsaVadarez.v1.vizoduvo", "KelsaGasEFreio.v1.cfg", "KelsaMolejo.v1.gaveta0",
           "Vekt_Loadout_vizoduvo_Completo")
SAMPLED_FIELDS = 5

SESSION = """
city
money 12345600
quality low
mount Vevir
cruise 30 5
app quit
"""

# Reaches the town, walks a little and quits, which saves.
PLAY = """
city
check scene == Cidade
state
key W down
wait 1.5
key W up
state
app quit
"""
# Stores that only a vehicle of their own reads, by a part of their key, and the play that reaches it: the test car
# reads its loadout as it is built, and its managers apply it a step later.
READ_BY = {"Vekt_Loadout_": PLAY.replace("app quit\n", "testcar\nwait 1\nkey F\ncheck ride == OnFoot 6\napp quit\n")}


def script_for(key):
    return next((script for part, script in READ_BY.items() if part in key), PLAY)


# A reward the drone's hunt left waiting, which the town hands over as soon as the catalogue has its bike, as it
# always has: given after the session, it is taken up by every run.
WAITING = {"ints": {"KelsaDrone.v1.africanaPendente": 1}}

# Values that follow another one: the garage keeps whichever vehicle the choice and its ownership let out. Damage to
# those is not a loss of this.
FOLLOWERS = {("strings", "KelsaVeiculos.garagem"): ("KelsaVeiculos.Escolhido", "KelsaVeiculos.comprado.")}

# Values that the game writes anew from others as it starts: rubbish there is replaced, and nothing is lost. The bank's
# reminders follow the contracts, the garage's applied choice the chosen vehicle.
DERIVED = ("KelsaBanco.lembretes", "KelsaVeiculos.garagem#escolhaAplicada")

# Rubbish by the section a key lives in; each key takes the next in turn. The store itself forgets what is not of the
# key's kind, and reads what is written as another (a number as text, a whole number as a fraction) as its kind; the
# largest and smallest whole numbers are of its kind, and only their reader can tell them for rubbish.
RUBBISH = {
    "ints": ["#!garbage", 1e300, "", [1, 2], -9223372036854775809, None, {"a": 1}, 3.5, 2147483647, -2147483648,
             "973000", 2147483648, 12.0],
    "floats": ["NaN", 1e39, "", "Infinity", [], -1e300, "#!garbage", "-Infinity", "0.25"],
    "strings": ["}{#!garbage", "", 12345, "x" * 100000, "{\"Versao\":\"nine\"}", None, "[]", "\u0000\xff"],
}


def as_its_kind(section, rubbish):
    """The value the store reads rubbish as, where it can be read as the section's kind."""
    if isinstance(rubbish, bool):
        return rubbish
    if section == "strings":
        return json.dumps(rubbish) if isinstance(rubbish, (int, float)) else rubbish
    number = rubbish
    if isinstance(rubbish, str):
        try:
            number = float(rubbish)
        except ValueError:
            return rubbish
    if not isinstance(number, (int, float)) or not math.isfinite(number):
        return rubbish
    if section == "ints":
        return int(number) if float(number).is_integer() and -2**31 <= number < 2**31 else rubbish
    return float(number) if isinstance(rubbish, str) else rubbish


# Rubbish in one field of a record stored as JSON text.
RUBBISH_IN_RECORDS = ["#!garbage", None, -1e300, [["x"]], {"a": {}}, 2**63, "", True]


def run(data, script, *options):
    result = subprocess.run([DRIVER, "--data", data, "--seed", SEED, *options, "-"], input=script, text=True,
                            capture_output=True, timeout=120)
    return result.returncode, result.stdout + result.stderr


def record(value):
    """The fields of a value stored as a JSON object, or nothing."""
    try:
        parsed = json.loads(value) if isinstance(value, str) else None
    except ValueError:
        return None
    return parsed if isinstance(parsed, dict) else None


def stored(data):
    with open(os.path.join(data, "settings.json"), encoding="utf-8") as file:
        return json.load(file)


def flat(store):
    return {(section, key): value for section, values in store.items() for key, value in values.items()}


def reads_unsound(value):
    """Whether the store reads this stored float as infinity or NaN."""
    if isinstance(value, str):
        return value in ("NaN", "Infinity", "-Infinity")
    return isinstance(value, (int, float)) and not abs(value) <= 3.4028235e38


def positions(output):
    states = [json.loads(line) for line in output.splitlines() if line.startswith("{") and "\"scene\"" in line]
    return [(s["x"], s["z"]) for s in states]


def rewards(good):
    """Rubbish that reads as a value of its kind but outside its range, with the other values it comes with, and what
    tells, from the last state and a clean run's, that it paid nothing."""
    prontuario = record(good["strings"].get("KelsaCnh.Prontuario.v1", "")) or {}
    fined = dict(prontuario, SuspensaEm=0, Suspensa=False, Infracoes=[
        {"Quando": 639080064000000000 - n, "Descricao": "Dirigir sem habilitacao", "Local": "Abordagem policial",
         "Veiculo": "Sertão 300", "Centavos": 100000, "Pontos": 7, "Paga": False, "Removido": False,
         "Natureza": "Gravissima"} for n in range(2)])
    return [
        ("a story record past its last stage",
         {("strings", "KelsaMissaoMotoca.v1"): '{"etapa":99,"lugar":-7,"moto":[]}'},
         lambda state, clean: state.get("mission") != "Concluida" and state.get("centavos") == clean.get("centavos")),
        ("licence points below zero",
         {("strings", "KelsaCnh.Prontuario.v1"): as_stored(dict(prontuario, Pontos=-50))},
         lambda state, clean: state.get("cnh_points", -1) >= 0),
        # Two unpaid infractions of 7 points under a figure that does not read: counted again from them, 14.
        ("licence points as text", {("strings", "KelsaCnh.Prontuario.v1"): as_stored(dict(fined, Pontos="7"))},
         lambda state, clean: state.get("cnh_points") == 14),
        ("licence points past any whole number",
         {("strings", "KelsaCnh.Prontuario.v1"): as_stored(dict(fined, Pontos=1e300))},
         lambda state, clean: state.get("cnh_points") == 14),
        # Escaped in the record's text, as the game's own writer would have escaped it.
        ("a licence record with a lone half of a UTF-16 pair",
         {("strings", "KelsaCnh.Prontuario.v1"): json.dumps(dict(fined, Pontos=14, Veiculo="\udcff"))},
         lambda state, clean: state.get("cnh_points") == 14),
        ("a story stage between two stages",
         {("strings", "KelsaMissaoMotoca.v1"): '{"etapa":4.5,"lugar":4,"iniciada":true}'},
         lambda state, clean: state.get("mission") == "NaoComecou" and state.get("centavos") == clean.get("centavos")),
        ("a drone key mask past the five keys, the hunt not yet won",
         {("ints", "KelsaDrone.v1.chaves"): -1, ("ints", "KelsaDrone.v1.concluida"): 0},
         lambda state, clean: state.get("dronekeys") == 0),
    ]


def play_reward(root, name, good, damaged):
    """Plays on the good profile with those values damaged: its problems, its last state and its warnings."""
    data = os.path.join(root, name)
    os.makedirs(data)
    store = copy.deepcopy(good)
    for (section, key), value in damaged.items():
        store[section][key] = value
    with open(os.path.join(data, "settings.json"), "w", encoding="utf-8") as file:
        json.dump(store, file)
    status, output = run(data, PLAY)
    shutil.rmtree(data, ignore_errors=True)
    states = [json.loads(line) for line in output.splitlines() if line.startswith("{") and "\"scene\"" in line]
    problems = [] if status == 0 else [f"the driver exited with {status}:\n" + "\n".join(output.splitlines()[-15:])]
    return problems, states[-1] if states else {}, warnings(output)


def play(root, name, store, script=PLAY):
    data = os.path.join(root, name)
    os.makedirs(data)
    with open(os.path.join(data, "settings.json"), "w", encoding="utf-8") as file:
        json.dump(store, file)
    status, output = run(data, script)
    problems = []
    if status != 0:
        problems.append(f"the driver exited with {status}:\n" + "\n".join(output.splitlines()[-15:]))
    walked = positions(output)
    if len(walked) != 2 or math.dist(walked[0], walked[1]) < 0.3:
        problems.append(f"the player did not walk: {walked}")
    after = flat(stored(data)) if os.path.exists(os.path.join(data, "settings.json")) else {}
    # Rubbish read as infinity or NaN must not be kept, or a meter or a record shows it for good.
    unsound = [key for (section, key), value in after.items() if section == "floats" and reads_unsound(value)]
    if unsound:
        problems.append(f"kept a value that is not a finite number: {unsound}")
    shutil.rmtree(data, ignore_errors=True)
    return problems, after, warnings(output)


# A profile that holds one of every file the game stores: a bike's look with a picture and its share file, a song,
# a painted helmet with a sticker and its share file, an outfit with an imported image and its share file, and a
# painted car with a sticker of a picture and its share file.
FILES_SESSION = """
""" + steps.AT_THE_WARDROBE + """tap TEXTURAS
wait 0.4
tap "Importar camiseta"
pick "{folder}/shirt.png"
expect "Textura aplicada" 3
wait 0.5
tap "SALVAR E VESTIR"
expect "RECOMPENSA LIBERADA" 40
tap FECHAR
expect "ROUPA NOVA SALVA" 5
wait 3.5
tap "TROCAR DE ROUPA"
wait 0.6
tap ARQUIVO
wait 0.4
tap EXPORTAR
expect "Salvo em Documentos" 3
wait 0.5
tap SAIR
wait 0.5
mount MT07
part paralama paint Azul
part tanque image "{folder}/photo.png"
custom save
share export "{folder}"
key F
check ride == OnFoot 6
mount vizoduvo
carcustom paint Azul
sticker add "{folder}/decal.png" left 0.1 0.1 0.6
check stickers == 1
share export "{folder}"
key Tab
wait 0.4
tap "Icone Spotfile"
tap "Importar arquivo"
wait 0.5
pick "{folder}/song.wav"
expect "Música importada" 2
wait 0.5
key Escape
helmet AGV "{folder}/paint.png"
helmet sticker "{folder}/sticker.png" front 0 0.05 0.1
helmetfile export "{folder}"
"""

# Reaches the town and walks, drives the car, then dresses the outfit and rides the bike with the helmet on, so that
# every stored file that the town reads is read.
FILES_PLAY = (PLAY.replace("app quit\n", "") + "mount vizoduvo\nwait 1\nstate\nkey F\ncheck ride == OnFoot 6\n"
              "skin base\nwait 1\nmount MT07\nhelmet on\nwait 1\nstate\n")
# Read only on a menu's screen or when a song plays, or never (the lock that holds the profile for one game): damaged,
# they must cost nothing else.
UNREAD = (".mini.", ".wav", "profile.lock")
# What the game may lose with each file, by a part of its path: the fields of `state` that it feeds.
FEEDS = {"Spotfile/biblioteca.json": (), "Spotfile": ("tracks",), "Texturas/pintura": ("parts",), "Texturas/adesivo": ("car_stickers",),
         "Texturas/capacete": ("helmet_stickers", "helmet_sticker_pieces"), "KelsaCapacetes": ("helmet_paint",),
         "KelsaPersonagem": ("outfit",), "settings.json": ()}
# The stored values of those stores, by a part of their key, and the fields of `state` that each feeds.
VALUE_FEEDS = {"Vadarez.moto": ("parts",), "Capacete": ("helmet_model", "helmet_paint", "helmet_stickers",
                                                        "helmet_sticker_pieces"),
               "Personagem": ("outfit", "accessories", "helmet_model", "helmet_paint", "helmet_stickers",
                              "helmet_sticker_pieces"), "Spotfile": ("tracks",), "Vadarez.v1.": ("car_stickers",)}
KEPT = ("tracks", "parts", "helmet_model", "helmet_paint", "helmet_stickers", "helmet_sticker_pieces", "outfit",
        "accessories", "centavos", "chosen_vehicle", "car_stickers")
# The field that tells each share file's refusal, and its import by its path; the car's is imported from its seat,
# and he goes back to the bike, whose parts are read.
SHARE_FILES = {".nq2moto": ("share", 'mount MT07\nshare import "{}"'),
               ".nq2carro": ("share", 'key F\ncheck ride == OnFoot 6\nmount vizoduvo\nshare import "{}"\nkey F\n'
                                      'check ride == OnFoot 6\nmount MT07'),
               ".nq2capacete": ("helmetfile", 'helmetfile import "{}"'),
               # The wardrobe tells its refusal on its own card.
               ".nq2personagem": (None, 'key F\ncheck ride == OnFoot 6\nplace CasaGuardaRoupa\nwait 1\n'
                                        'tap "TROCAR DE ROUPA"\nwait 0.6\ntap ARQUIVO\nwait 0.4\ntap IMPORTAR\n'
                                        'pick "{}"\nexpect "Esse arquivo não" 3')}
DAMAGE = {"rubbish": lambda data: b"#!garbage\x00\xff" * 40, "empty": lambda data: b"",
          "truncated": lambda data: data[: len(data) // 2]}
# What a share file picked from anywhere may be instead: reading either whole would hold the game for good.
NOT_FILES = {"pipe": os.mkfifo, "device": lambda path: os.symlink("/dev/zero", path)}
# What may stand where a song list or an outfit's picture was: the songs still in their folder come back on the list,
# and the outfit keeps its record, the piece drawn without its picture.
OUTFIT_PICTURE = "KelsaPersonagem/Roupa/textura_"
OUTFIT_RECORD = "KelsaPersonagem/Roupa/customizacao.json"


def wrong_kinds(path):
    listed = json.loads(path.read_text(encoding="utf-8"))
    for track in listed["Faixas"]:
        track["Nome"], track["Arquivo"] = [track["Nome"]], 7
    path.write_text(json.dumps(listed), encoding="utf-8")


def replaced(make):
    def damage(path):
        path.unlink()
        make(path)
    return damage


IN_PLACE = {"missing": lambda path: path.unlink(), "a folder": replaced(os.mkdir), "a fifo": replaced(os.mkfifo),
            "a link to /dev/zero": replaced(lambda path: os.symlink("/dev/zero", path)),
            "50 MB": lambda path: os.truncate(path, 50 << 20), "wrong kinds": wrong_kinds}
IN_PLACE_FOR = {"Spotfile/biblioteca.json": ("a folder", "a fifo", "a link to /dev/zero", "50 MB", "wrong kinds"),
                OUTFIT_PICTURE: ("missing", "a folder", "a fifo", "a link to /dev/zero")}
# A share file that reads, with no picture in it that opens, and the fields its stickers feed, which it may lose.
BROKEN_PICTURES = "pictures"
STICKER_FIELDS = ("car_stickers", "helmet_stickers", "helmet_sticker_pieces")


# The wallet, and what the two-start cases do to it: each is played twice on a profile whose last good copy holds it.
WALLET = "KelsaEconomia.saldo"
PASS = "KelsaAutoEscola.Moto.aprovado"
TOLD = "[Gravacao] aviso mostrado ao jogador"


def twice_stored(good):
    """The settings file with the wallet, or a section holding it, written again after the good one."""
    text = json.dumps(good)[:-1]
    return [("a second ints section at the end", text + ', "ints": {"%s": 25000}}' % WALLET),
            ("the wallet again as a text", text.replace('"strings": {', '"strings": {"%s": "0", ' % WALLET, 1) + "}"),
            ("the wallet again as a fraction", text.replace('"floats": {', '"floats": {"%s": 0.5, ' % WALLET, 1) + "}")]


def wrong_kinds(good):
    """The settings file with the wallet as a value of another kind."""
    cases = []
    for rubbish in (2**31, 1023000.5, 1e300, "0x10", [1023000], None, "nan", "inf", True):
        store = copy.deepcopy(good)
        store["ints"][WALLET] = rubbish
        cases.append((f"the wallet as {json.dumps(rubbish)}", json.dumps(store)))
    return cases


def misplaced(good):
    """The settings file with the wallet under another kind's section, alone or before the good one as a tool that
    sorts the sections leaves it, and with the licence pass as a flag: each with the cards it shows, and the last
    good copy beside it."""
    def moved(section, value):
        store = copy.deepcopy(good)
        del store["ints"][WALLET]
        store[section][WALLET] = value
        return json.dumps(store)

    def sorted_twice(value):
        store = copy.deepcopy(good)
        store["floats"][WALLET] = value
        return json.dumps(store, sort_keys=True)

    def flag(value):
        store = copy.deepcopy(good)
        store["ints"][PASS] = value
        return json.dumps(store)

    wallet = good["ints"][WALLET]
    no_pass = copy.deepcopy(good)
    del no_pass["ints"][PASS]
    # Read exactly as its kind, the wallet loses nothing, and is told in the log only.
    return [("the wallet under floats", moved("floats", wallet), 0, good),
            ("the wallet under strings", moved("strings", str(wallet)), 0, good),
            ("the wallet under floats as a fraction", moved("floats", wallet + 0.5), 1, good),
            ("the wallet under floats first, the same number", sorted_twice(float(wallet)), 1, good),
            ("the wallet under floats first, a fraction", sorted_twice(0.5), 1, good),
            ("the licence pass as true", flag(True), 1, good),
            ("the licence pass as true, no copy holding it", flag(True), 1, no_pass)]


def play_two_starts(root, number, good, damaged, cards=1, backup_given=None):
    """Two starts on the damaged file beside a good last copy: what went wrong."""
    backup_given = backup_given or good
    data = pathlib.Path(root) / f"two-starts-{number}"
    data.mkdir()
    (data / "settings.json").write_text(damaged, encoding="utf-8")
    (data / "settings.json.bak").write_text(json.dumps(backup_given), encoding="utf-8")
    problems, told = [], 0
    for start in (1, 2):
        status, output = run(str(data), PLAY)
        states = [json.loads(line) for line in output.splitlines() if line.startswith("{") and "\"scene\"" in line]
        told += output.count(TOLD)
        if status != 0 or not states:
            problems.append(f"start {start}: the driver exited with {status}:\n  " +
                            "\n  ".join(output.splitlines()[-12:]))
            break
        if states[-1].get("centavos") != good["ints"][WALLET]:
            problems.append(f"start {start}: the wallet is {states[-1].get('centavos')}")
        after = stored(str(data))
        lost = sorted(key for key, value in good["ints"].items()
                      if after["ints"].get(key) != value and key not in WAITING["ints"])
        if lost:
            problems.append(f"start {start}: the saved file lost {lost}")
        backup = json.loads((data / "settings.json.bak").read_text(encoding="utf-8"))
        for key in (WALLET, PASS):
            if key in backup_given["ints"] and backup["ints"].get(key) != good["ints"][key]:
                problems.append(f"start {start}: the last good copy holds {backup['ints'].get(key)!r} for {key}")
    if told != cards:
        problems.append(f"the card was shown {told} times over the two starts")
    shutil.rmtree(data, ignore_errors=True)
    return problems


def check_two_starts(root, good):
    """A key stored twice, the wallet as a value of another kind or under another kind's section, and the licence pass
    as a flag, each over two starts: the wallet and the pass stay, and so does the last good copy of them, and the
    player is told once of what could not be read exactly."""
    cases = shard.take([(name, damaged, 1, good) for name, damaged in twice_stored(good) + wrong_kinds(good)] +
                       misplaced(good))
    failures = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=shard.games(3)) as pool:
        runs = {pool.submit(play_two_starts, root, n, good, damaged, cards, backup): name
                for n, (name, damaged, cards, backup) in enumerate(cases)}
        for done in concurrent.futures.as_completed(runs):
            problems = done.result()
            if problems:
                failures.append(f"{runs[done]}:\n  " + "\n  ".join(problems))
    print(f"{len(cases)} settings files with the wallet stored twice, as another kind or under another kind's section, "
          "or the licence pass as a flag, each over two starts")
    return failures


def files_fixture(root):
    """The profile that holds every kind of stored file, and its files by their path within it."""
    folder = pathlib.Path(root) / "files"
    folder.mkdir()
    (folder / "photo.png").write_bytes(whole_files.png(96, 64, 1))
    (folder / "paint.png").write_bytes(whole_files.png(256, 256, 2, (3, 7, 17)))
    (folder / "sticker.png").write_bytes(whole_files.png(64, 64, 3, (3, 7, 17)))
    (folder / "shirt.png").write_bytes(whole_files.png(128, 64, 4, (5, 11, 29)))
    (folder / "decal.png").write_bytes(whole_files.png(128, 64, 5, (11, 5, 3)))
    with wave.open(str(folder / "song.wav"), "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(22050)
        out.writeframes(b"".join(struct.pack("<h", ((i * 5) % 200 - 100) * 80) for i in range(22050)))
    profile = folder / "profile"
    status, output = run(str(profile), FILES_SESSION.format(folder=folder))
    if status != 0:
        sys.exit("the session that stores every file failed:\n" + output[-3000:])
    # The last good copy holds what the file holds, as after any later save that changed nothing of it.
    shutil.copyfile(profile / "settings.json", profile / "settings.json.bak")
    files = sorted(str(path.relative_to(profile)) for path in profile.rglob("*")
                   if path.is_file() and path.suffix != ".tmp" and not path.name.endswith(".bak"))
    return folder, profile, files


def last_state(output):
    """The last state, with the stickers of the car that the third one was taken in."""
    states = [json.loads(line) for line in output.splitlines() if line.startswith("{") and "\"scene\"" in line]
    if not states:
        return {}
    return dict(states[-1], car_stickers=states[2].get("stickers") if len(states) > 3 else None)


def warnings(output):
    return {line for line in output.splitlines() if line.startswith("warning")}


def damage_value(path, key, rubbish):
    """Replaces one stored value of the settings file, in both copies, by rubbish."""
    for copy_ in (path, path.with_name(path.name + ".bak")):
        store = json.loads(copy_.read_text(encoding="utf-8"))
        for values in store.values():
            if key in values:
                values[key] = rubbish
        copy_.write_text(json.dumps(store), encoding="utf-8")


def play_damaged(folder, profile, number, name, damage, clean_warnings):
    """Plays on a copy of the profile with that file, or that stored value, damaged; the problems, and the state it
    ends with."""
    data = folder / f"damaged-{number}"
    shutil.copytree(profile, data)
    path = data / name
    if isinstance(damage, tuple):
        damage_value(path, *damage)
    elif damage in IN_PLACE:
        IN_PLACE[damage](path)
    elif damage in NOT_FILES:
        path.unlink()
        NOT_FILES[damage](str(path))
    elif damage == BROKEN_PICTURES:
        path.write_bytes(whole_files.broken_pictures(path.read_bytes()))
    else:
        path.write_bytes(DAMAGE[damage](path.read_bytes()))
    share = SHARE_FILES.get(path.suffix)
    script = FILES_PLAY + (share[1].format(path) + "\nstate\n" if share else "")
    if not isinstance(damage, tuple) and damage in NOT_FILES:
        # Refused as it is picked, before any reader sees it.
        script = script.replace('expect "Esse arquivo não"', 'expect "Não deu para abrir o arquivo"')
    status, output = run(str(data), script)
    problems = []
    if status != 0:
        problems.append(f"the driver exited with {status}:\n  " + "\n  ".join(output.splitlines()[-12:]))
    walked = positions(output)
    if len(walked) < 2 or math.dist(walked[0], walked[1]) < 0.3:
        problems.append(f"the player did not walk: {walked}")
    state = last_state(output)
    if share:
        # A share file is read only when imported, and then refused with a sentence.
        # One whose pictures alone are broken may come in without them.
        if share[0] and not state.get(share[0]) and damage != BROKEN_PICTURES:
            problems.append(f"the import was not refused: {share[0]} is {state.get(share[0])!r}")
    elif (not warnings(output) - clean_warnings and not any(part in name for part in UNREAD) and
          # An empty id stands for none, which is a value of its own.
          not (isinstance(damage, tuple) and damage[1] == "")):
        problems.append("no warning says what was dropped")
    if OUTFIT_PICTURE in name and not isinstance(damage, tuple):
        outfit = data / OUTFIT_RECORD
        if not outfit.is_file() or path.name not in outfit.read_text(encoding="utf-8-sig"):
            problems.append("the outfit's record lost the picture or went with it")
    shutil.rmtree(data, ignore_errors=True)
    return problems, state


def check_files(root):
    folder, profile, files = files_fixture(root)
    status, output = run(str(profile), FILES_PLAY)
    clean, clean_warnings = last_state(output), warnings(output)
    if status != 0 or not clean:
        sys.exit("the profile with every file fails:\n" + output[-3000:])
    cases = [(name, damage) for name in files for damage in DAMAGE if chosen(name)]
    cases += [(name, damage) for name in files for damage in (*NOT_FILES, BROKEN_PICTURES)
              if chosen(name) and pathlib.Path(name).suffix in SHARE_FILES]
    cases += [(name, damage) for name in files for part, damages in IN_PLACE_FOR.items() if part in name
              for damage in damages if chosen(name)]
    # The values that these stores keep in the settings file, each replaced by rubbish of its kind.
    store = json.loads((profile / "settings.json").read_text(encoding="utf-8"))
    for section, values in store.items():
        for index, key in enumerate(sorted(key for key in values if any(part in key for part in VALUE_FEEDS))):
            if chosen(key):
                cases.append(("settings.json", (key, RUBBISH[section][index % len(RUBBISH[section])])))
    failures = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=shard.games(3)) as pool:
        runs = {pool.submit(play_damaged, folder, profile, n, name, damage, clean_warnings): (name, damage)
                for n, (name, damage) in enumerate(shard.take(cases))}
        for done in concurrent.futures.as_completed(runs):
            name, damage = runs[done]
            problems, state = done.result()
            may_lose = next((fed for part, fed in FEEDS.items() if part in name), ())
            if isinstance(damage, tuple):
                may_lose = next(fed for part, fed in VALUE_FEEDS.items() if part in damage[0])
            if pathlib.Path(name).suffix in SHARE_FILES:
                may_lose = STICKER_FIELDS if damage == BROKEN_PICTURES else ()
            for field in KEPT:
                if field not in may_lose and state.get(field) != clean.get(field):
                    problems.append(f"{field} became {state.get(field)!r}, not {clean.get(field)!r}")
            if problems:
                what = f"{name}, {damage}"
                if isinstance(damage, tuple):
                    what = f"{name}: {damage[0]} = {repr(damage[1])[:40]}"
                failures.append(f"{what}:\n  " + "\n  ".join(problems))
    # A stored value's case holds its rubbish, which may be a list: only a file's case is looked up by name.
    kinds = [damage for _, damage in cases if not isinstance(damage, tuple)]
    damaged = sum(1 for damage in kinds if damage in DAMAGE)
    picked = sum(1 for damage in kinds if damage in NOT_FILES or damage == BROKEN_PICTURES)
    in_place = sum(1 for damage in kinds if damage in IN_PLACE)
    print(f"{damaged // len(DAMAGE)} stored files, each replaced by rubbish, an empty file and its first half, "
          f"{picked // (len(NOT_FILES) + 1)} share files by a pipe, a link to a device and their pictures broken, "
          f"the song list and the outfit's pictures in {in_place} other ways, "
          f"and {len(cases) - damaged - picked - in_place} of their stored values by rubbish")
    return failures


def main():
    root = tempfile.mkdtemp(prefix="kelsa-stored-")
    try:
        if "--files" in sys.argv:
            failures = check_files(root)
            sys.exit("\n".join(sorted(failures)) if failures else 0)
        session = os.path.join(root, "session")
        os.makedirs(session)
        status, output = run(session, FIRST_HOUR.read_text(encoding="utf-8"), "--phone")
        if status != 0:
            sys.exit("the first hour failed:\n" + output[-3000:])
        # The settings that the first hour leaves at their defaults, as earlier sessions left them.
        reached = stored(session)
        for section, values in EARLIER.items():
            reached.setdefault(section, {}).update(values)
        with open(os.path.join(session, "settings.json"), "w", encoding="utf-8") as file:
            json.dump(reached, file)
        status, output = run(session, SESSION)
        if status != 0:
            sys.exit("the session failed:\n" + output[-3000:])
        good = stored(session)
        for section, values in WAITING.items():
            good[section].update(values)

        # A clean run of each play, which the damaged runs of that play are held to.
        cleans = {}
        for number, script in enumerate({PLAY, *READ_BY.values()}):
            problems, clean, clean_warnings = play(root, f"clean-{number}", good, script)
            if problems:
                sys.exit("a clean profile fails:\n" + "\n".join(problems))
            missing = set(flat(good)) - set(clean) - set(flat(WAITING))
            if missing:
                sys.exit(f"a clean run loses {sorted(missing)}")
            cleans[script] = clean, clean_warnings

        # Each case: the key, the field of its record or None, the rubbish, and the damaged store.
        cases = []
        for section, values in good.items():
            for index, key in enumerate(sorted(values)):
                if not chosen(key):
                    continue
                rubbish = RUBBISH[section][index % len(RUBBISH[section])]
                broken = copy.deepcopy(good)
                broken[section][key] = rubbish
                cases.append((section, key, None, rubbish, broken))
                fields = record(values[key]) or {}
                names = sorted(fields)
                if key in SAMPLED:
                    names = names[::math.ceil(len(names) / SAMPLED_FIELDS)]
                for number, field in enumerate(names):
                    rubbish = RUBBISH_IN_RECORDS[(index + number) % len(RUBBISH_IN_RECORDS)]
                    damaged = dict(fields, **{field: rubbish})
                    broken = copy.deepcopy(good)
                    broken[section][key] = json.dumps(damaged)
                    cases.append((section, key, field, rubbish, broken))

        failures = []
        with concurrent.futures.ThreadPoolExecutor(max_workers=shard.games(3)) as pool:
            runs = {pool.submit(play, root, f"case-{n}", case[4], script_for(case[1])): case
                    for n, case in enumerate(shard.take(cases))}
            for done in concurrent.futures.as_completed(runs):
                section, key, field, rubbish, _ = runs[done]
                problems, after, warned = done.result()
                clean, clean_warnings = cleans[script_for(key)]
                now = after.get((section, key))
                if field is not None:
                    now = (record(now) or {}).get(field, now)
                # A value the game did not keep as it was is one it dropped, and it says so.
                # An empty text stands for none, which is a value of its own.
                derived = key in DERIVED or f"{key}#{field}" in DERIVED
                # The store reads a value of another kind as its own where it can; a record's field is its reader's.
                kept = rubbish if field is not None else as_its_kind(section, rubbish)
                if now != kept and rubbish != "" and not derived and not warned - clean_warnings:
                    problems.append(f"no warning says what was dropped: it became {repr(now)[:60]}")
                for other, value in clean.items():
                    if key.startswith(FOLLOWERS.get(other, ())):
                        continue
                    if other in flat(good) and after.get(other) != value:
                        if other != (section, key):
                            problems.append(f"{other[0]}.{other[1]} became {after.get(other)!r}, not {value!r}")
                        elif field is not None:
                            # The record's other fields are kept too.
                            kept, now = record(value) or {}, record(after.get(other)) or {}
                            lost = sorted(name for name in kept if name != field and now.get(name) != kept[name])
                            if lost:
                                problems.append(f"the record lost {lost}: {str(after.get(other))[:200]}")
                if problems:
                    name = f"{section}.{key}" + (f" field {field}" if field else "")
                    failures.append(f"{name} = {repr(rubbish)[:40]}:\n  " + "\n  ".join(problems))
        print(f"{len(cases)} stored values and record fields, each replaced by rubbish")

        # Rubbish that would pay pays nothing; the part of the values that the shards share out takes them too.
        paying = shard.take(case for case in rewards(good) if any(chosen(key) for _, key in case[1]))
        if paying:
            _, clean_state, clean_warnings = play_reward(root, "reward-clean", good, {})
            with concurrent.futures.ThreadPoolExecutor(max_workers=shard.games(3)) as pool:
                runs = {pool.submit(play_reward, root, f"reward-{n}", good, damaged): (what, paid)
                        for n, (what, damaged, paid) in enumerate(paying)}
                for done in concurrent.futures.as_completed(runs):
                    what, paid = runs[done]
                    problems, state, warned = done.result()
                    if not warned - clean_warnings:
                        problems.append("no warning says what was dropped")
                    if not paid(state, clean_state):
                        problems.append(f"it paid: mission {state.get('mission')!r}, centavos {state.get('centavos')} "
                                        f"against {clean_state.get('centavos')}, licence points "
                                        f"{state.get('cnh_points')}, drone keys {state.get('dronekeys')}")
                    if problems:
                        failures.append(f"{what}:\n  " + "\n  ".join(problems))
            print(f"{len(paying)} values of their kind outside their range, none of which may pay")
        if chosen(WALLET):
            failures += check_two_starts(root, good)
        if "--values" in sys.argv:
            sys.exit("\n".join(sorted(failures)) if failures else 0)
        try:
            failures += check_files(root)
        except SystemExit as stop:
            # The files' own set-up failed: the values' failures are told all the same.
            failures.append(str(stop.code))
        if failures:
            sys.exit("\n".join(sorted(failures)))
    finally:
        shutil.rmtree(root, ignore_errors=True)


main()
