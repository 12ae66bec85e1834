"""No text spills out of its box on any screen of the game, at 1280x720, 1440x1080 and 2400x1080, in Portuguese,
Spanish and English, on a desktop and on a phone.

Each tour reaches its screens the way a player does, at the driver's own size and in Portuguese, so that its taps
find the texts they name; at every screen the window is resized to each size and the language switched to each
language in turn, and `fits` looks at what stands there.

`--unseen FILE` lists the translation table's texts that no tour's screen showed, by the table's file, most first:
where the next tours are wanted."""

import argparse
import concurrent.futures
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import zlib

import shard
import steps

SIZES = ("1280x720", "1440x1080", "2400x1080")
LANGUAGES = ("pt", "es", "en")
HOME = "2200x1080"


def crates_into_the_trunk(count, first=1):
    """The fruit job's loading: each crate from the FIRST on picked up from the ground and laid in the trunk, counted
    both ways."""
    return "".join(f"""reach caixa
expect "PEGAR CAIXA" 2
tap "PEGAR CAIXA"
check carrying == caixa 2
check crates.ground == {count - n} 1
fruit trunk
expect "COLOCAR NA MALA" 2
tap "COLOCAR NA MALA"
check crates.trunk == {n} 2
check crates.hands == 0 1
""" for n in range(first, count + 1))


def trees_onto_the_trailer(first, last):
    """The lumberjack's felling: each tree felled by five blows and its log carried through the trailer's door."""
    return "".join(f"""check lumberjack == Cortando 3
lumberjack tree
wait 0.3
chop
expect "Golpe 1/5"
chop
chop
chop
chop
expect "Árvore derrubada! Pegue a lenha."
reach lenha
expect "PEGAR LENHA" 3
tap "PEGAR LENHA"
check carrying == lenha
lumberjack trailer
expect "COLOCAR LENHA" 3
tap "COLOCAR LENHA"
expect "Abrindo a porta..."
check logs.trailer == {n} 2
""" for n in range(first, last + 1))


def logs_onto_the_pile(first, last):
    """The wood point's unloading: each log taken from the trailer and laid on the pile."""
    return "".join(f"""lumberjack trailer
expect "PEGAR LENHA" 3
tap "PEGAR LENHA"
check logs.hands == 1 3
lumberjack point
expect "DESCARREGAR LENHA" 3
tap "DESCARREGAR LENHA"
check logs.pile == {n} 1
""" for n in range(first, last + 1))


def poles(count):
    """The electrician's next poles: the car driven there, the ladder off the roof, climbed, the panel solved and the
    ladder put back."""
    return count * """door left
key F
check vehicle == "Carro da companhia" 4
wait 3
check route > 0 6
cruise 40 300 4
check electrician == AtPole 3
key F
check vehicle == "" 4
reach escada
wait 2.5
tap "PEGAR A ESCADA"
electrician pole
check electrician == LadderPlaced 2
wait 2.5
tap "SUBIR"
check electrician == AtTop 25
panel solve
wait 2.5
tap "DESCER"
check electrician == ReturningLadder 20
electrician car
wait 2.5
tap "GUARDAR A ESCADA"
"""


PANEL_FAULTS = {
    "burnt": "foi no terminal queimado",
    "swapped": "Um fio está no terminal errado",
    "weak": "A queimou: é fraco para",
    "strong": "Fusível grande demais",
}


def panel_faults(*faults):
    """The open power panel's counted mistakes, each made by taps and looked at with its message in the status line."""
    return "".join(f"""panel fault {fault}
expect "{PANEL_FAULTS[fault]}" 1
@ power panel {fault}
""" for fault in faults)


def under_the_lock(owner, whose, point="Ponto de Fruta", where="fruit point"):
    """The school's refusal and a job point's while OWNER's job holds the lock."""
    return f"""place "Iniciar Aula"
expect "TERMINE O SERVIÇO DE {owner.upper()} ANTES DA AULA." 3
@ school under the {whose} lock
place "{point}"
expect "Termine o serviço de {owner} primeiro." 3
@ {where} under the {whose} lock
"""


def parcel_stops(first, last):
    """The parcel route's next stops: the van driven there and a parcel taken from its rear doors to the client."""
    return "".join(steps.VAN_TO_REAR_DOORS + f"""tap "ABRIR E PEGAR O PACOTE"
check parcels == HoldingParcel 3
parcels client
expect "ENTREGAR PACOTE" 1
tap "ENTREGAR PACOTE"
check parcels_done == "{n} de 10" 1
""" for n in range(first, last + 1))


def dashboards(*bikes):
    """Each bike's display, which shows only in first person, lit by its engine and past its self-test."""
    return "".join(f"""mount {bike}
check ride == Riding 8
tap "Botao CAMERAS"
wait 0.3
tap "Botao CAMERAS"
wait 0.4
tap "Alca da Gaveta"
wait 0.25
tap "Botao Ligar Moto"
tap "Alca da Gaveta"
wait 2.5
@ {bike} display
tap "Botao CAMERAS"
wait 0.3
""" for bike in bikes)


def molejo_pages(tab, pages, first=True):
    """One tab of the Molejo app, page by page; the first page is skipped where another tour looks at it."""
    lines = f'tap "Aba {tab}"\nexpect "PÁGINA 1/{pages}" 1\n' + (f"@ app Molejo {tab.lower()}\n" if first else "")
    return lines + "".join(f'tap "Proxima pagina"\nexpect "PÁGINA {n}/{pages}" 1\n@ app Molejo {tab.lower()} page {n}\n'
                           for n in range(2, pages + 1))


# The Molejo app's rows, tab by tab in the order its pages list them, five to a page.
MOLEJO_ROWS = {
    "MOLA": ("MOLEJO", "INTENSIDADE", "FIRMEZA DA MOLA", "AMORTECIMENTO", "ARRANCADA E FREIO", "CURVA",
             "BURACOS E POUSO", "TRONCO ACOMPANHA", "CABEÇA BALANÇA", "LIMITE DO BALANÇO", "MOLEJO NO GRAU",
             "NA PRIMEIRA PESSOA", "GINGA", "RITMO DA GINGA", "GINGA ATÉ"),
    "CURVA": ("RESPOSTA DO CORPO", "RAPIDEZ DA INCLINAÇÃO", "TRONCO DEITA NA CURVA", "QUADRIL GIRA NA CURVA",
              "BUNDA PRA DENTRO", "CONTRAPESO ANDANDO", "PEITO PRA FRENTE NA CURVA", "PEITO SÓ NO FIM DA CURVA",
              "OMBROS ALINHADOS", "JOELHOS ABERTOS", "DEBRUÇO NO TANQUE"),
    "GRAU": ("RAPIDEZ DA POSE", "PEITO NO TANQUE", "BUNDA PRA TRÁS", "ALTURA DA BUNDA", "CONTRAPESO NO GRAU",
             "INCLINAÇÃO MÍNIMA", "CONTRAPESO NA SUBIDA", "TROCA DE LADO", "RESPOSTA DO TRONCO",
             "CORPO NA FRENTE DA MOTO", "BUNDA ACOMPANHA", "QUADRIL GIRA JUNTO", "SALVAR: PEITO NO TANQUE",
             "SALVAR: BUNDA PRA TRÁS", "SALVAR: RAPIDEZ"),
    "PUXADA": ("BUNDA PRA TRÁS", "LEVANTA DO BANCO", "TRONCO COMPENSA", "JOGA DE LADO", "DURAÇÃO", "IMPULSO ANTES",
               "TEMPO DO GOLPE", "VIRANDO: JOGA PRA CURVA", "VIRANDO: DURAÇÃO", "TRANCO: FORÇA", "TRANCO: MOLA",
               "TRANCO: BALANÇO"),
    "CORPO": ("COTOVELOS ABERTOS", "COTOVELOS NO GRAU", "RAPIDEZ DOS COTOVELOS", "CABEÇA: RAPIDEZ",
              "CABEÇA: OLHAR LONGE", "CABEÇA: ALTURA DO OLHAR", "CABEÇA OLHA A RUA", "CORPO NO DRIFT",
              "PEITO NO DRIFT", "CORPO VIVO NAS MANOBRAS", "BORRACHÃO: SUBIDA", "BORRACHÃO: TRONCO",
              "RL: TRONCO PRA TRÁS", "RL: INÉRCIA DO TRONCO", "RL: TRANCO DO FREIO", "RL: BUNDA SAI DO BANCO",
              "RÉ: ALTURA DO PASSO", "RÉ: TAMANHO DO PASSO", "RÉ: RITMO"),
}


def molejo_rows(tab):
    """Each row of one Molejo tab chosen in turn, its hint looked at in the box under the rows. A row named like a
    tab ("CURVA", first on MOLA's second page) is tapped by its card, the tab's button answering to the name first."""
    rows = MOLEJO_ROWS[tab]
    lines = f'tap "Aba {tab}"\nexpect "PÁGINA 1/" 1\n'
    for n, row in enumerate(rows):
        if n and n % 5 == 0:
            lines += f'tap "Proxima pagina"\nexpect "PÁGINA {n // 5 + 1}/" 1\n'
        card = "Linha" if row in MOLEJO_ROWS else row
        lines += f'tap "{card}"\nwait 0.2\n@ app Molejo {tab.lower()} row {n + 1}\n'
    return lines


def job_app(app, stage):
    """A job's phone app opened where the job stands, its line saying what to do next, and closed."""
    return f"""key Tab
wait 0.6
tap "Icone {app}"
wait 1
@ app {app} {stage}
key Tab
wait 0.6
"""


def electrician_app(stage):
    return job_app("Eletricista", stage)


def cutscene_lines(scene, *lines):
    """A cut-scene's lines, each by its first words: a tap shows the whole line, it is looked at, and a second tap
    ends it for the next."""
    return "".join(f"""expect "{line}" 15
tap "{line}"
wait 0.2
@ mission {scene} line {n}
tap "{line}"
""" for n, line in enumerate(lines, 1))


# The phone opened from the street and the licence app started from its second page.
OPEN_THE_LICENCE_APP = """key Tab
wait 0.6
drag "Janela dos apps" 0 -300 0.3
wait 0.5
tap "Icone CNH Digital"
wait 1
"""

# The R1250's dash page in the workshop, scrolled to and chosen twice: the first tap shows the empty slot.
OPEN_THE_VORNISK_DASH = """hold RETROVISORES
drag RETROVISORES 0 -700 0.4
release RETROVISORES
wait 0.5
tap "PAINEL VORNISK"
expect "SEM PAINEL" 1
tap "PAINEL VORNISK"
"""

# At the bank's licence question after a refusal, a bike licence given and the question answered again.
# At the bank's door, in, and "SIM, TENHO" said to its question.
AT_THE_BANK_WITH_A_LICENCE_SAID = """place BancoRuvPorta
expect "VIDIZ UVO: FINANCIAMENTO DE MOTOS E CARROS" 1
tap ENTRAR
expect "VOCÊ TEM CNH?" 1
wait 0.5
tap "SIM, TENHO"
"""

BANK_WITH_A_LICENCE = """licence Moto
tap VOLTAR
wait 0.5
tap "SIM, TENHO"
expect "PASSO 1 DE 3" 1
wait 1
"""

# The parcels app installed from the phone and a route taken at the warehouse.
# The parcels app installed from the jobs centre, which stays open.
PARCELS_APP_INSTALLED = """key Tab
wait 0.4
tap "Icone Trabalhos"
expect "Encomendas  -  54 MB" 1
wait 0.3
tap 1817,961
expect "Encomendas instalado." 4
"""

PARCELS_ROUTE_TAKEN = """city
theft off
hour 10
traffic off
""" + PARCELS_APP_INSTALLED + """key Tab
wait 0.4
place PointEncomendas
expect "INICIAR TRABALHO" 2
tap "INICIAR TRABALHO"
check parcels == AtWarehouse 2
"""

# With financing on, a bike financed and its first instalment a day late, as the street's banner tells it.
FINANCED_AND_A_DAY_LATE = """flag Financiamento on
city
hour 10
traffic off
theft off
licence Moto
money 20000000
wait 9
overdue ZJ6 1
expect "PARCELA ATRASADA DA ZJ6 600: PAGUE NO APP DO VIDIZ UVO" 16
"""

# An electrician's shift begun at the company's point, the company car's pole ahead.
ELECTRICIAN_SHIFT_BEGUN = """city
theft off
traffic off
hour 10
place EletricistaPoint
wait 2
tap "INICIAR TRABALHO"
check electrician == GoingToPole 2
"""

# Out of the bike's workshop, into the car's by its key, at the page of its sound.
WORKSHOP_BIKE_TO_CAR_SOUND = """tap "SAIR DA VADAREZ"
check workshop == off 2
park vizoduvo
key O
check workshop == car 2
tap "SOM AUTOMOTIVO"
wait 1
"""

# On the Vevir, with the Molejo app open on the phone.
MOLEJO_ON_THE_VEVIR = """mount Vevir
check ride == Riding 8
key Tab
wait 0.6
tap "Icone Molejo"
wait 1
"""

# The XRE parked at noon and the workshop opened on it by its key.
WORKSHOP_ON_THE_XRE = """city
traffic off
hour 12
park XRE
key O
check workshop == bike 2
"""

# A quiet morning in town, a bike licence and the XRE to ride.
LICENSED_ON_THE_XRE = """city
hour 10
theft off
traffic off
licence Moto
mount XRE
"""

# Clean and dirty money in his pockets, at the black market's seller with its screen open.
AT_THE_BLACK_MARKET = """city
traffic off
money 10000000
dirty 12345
market
check market == true
"""

# The ride app's first steps with the seed's passenger, to the cruise that reaches his door.
RIDE_TO_THE_DOOR = """city
theft off
traffic off
hail online
expect "Habilitação de moto obrigatória. Tire a sua na autoescola." 1
licence Moto
mount XRE
hail online
expect "Você está online no Vode Vova." 1
check hail == Oferta 4.5
hail accept
check hail == IndoBuscar 1
check route > 0 3
cruise 45 280
check hail != IndoBuscar 20
"""

# With the passenger on the seat: backed off the kerb, turned out and cruised along the app's route.
RIDE_TO_THE_DESTINATION = """key S down
wait 3
key S up
key A down
wait 0.5
key A up
check route > 0 3
cruise 45 280
"""

# From an app back to the home screen, its icons scrolled up to the 1ª Pessoa app's, and that app opened.
BACK_TO_THE_FIRST_PERSON_APP = """tap "Barra de Voltar"
wait 0.4
drag "Janela dos apps" 0 -300 0.3
wait 0.5
tap "Icone 1ª Pessoa"
wait 1
"""

# A stolen XRE ridden into the chop shop's yard, its offer to take the bike apart standing.
STOLEN_BIKE_AT_THE_CHOP_SHOP = """city
place 551.46 23.03 578 180
stolen Roubada_XRE
mount Roubada_XRE
carry 551.46 23.03 571.5 180
wait 3
expect "DESMANCHAR MOTO" 5
"""

# Back from a part's page to the list, scrolled down to the plate's row, and its page opened.
BACK_TO_THE_PLATE = """tap VOLTAR
wait 0.3
hold PARA-BARRO
drag PARA-BARRO 0 -400 0.4
release PARA-BARRO
wait 0.5
tap "PLACA TRASEIRA"
"""

def fender_to_the_workshop(damage):
    """The XRE ridden to the workshop's door with its rear fender as a scrape leaves it (a wear, or "off" torn off),
    got off and the workshop opened on it by its key."""
    return f"""park XRE
mount XRE
check ride == Riding 8
fender {damage}
carry 349.8 4.1 575.5 90
wait 1.5
key F
check ride == OnFoot 5
wait 1
key O
check workshop == bike 2
wait 0.5
"""


# Files that the workshop's import refuses, made before the tours that pick them from the folder FIXTURES names.
FIXTURES = os.path.join(tempfile.gettempdir(), f"texts-fit-{os.getpid()}")


def fnv(data):
    """The share files' check sum over their bytes."""
    value = 0x811C9DC5
    for byte in data:
        value = ((value ^ byte) * 16777619) & 0xFFFFFFFF
    return value


def share_file(signature, body):
    return signature + body + fnv(signature + body).to_bytes(4, "little")


def make_fixtures():
    """A share file too big, one that is only text, one cut short, one from a newer game, one whose record does not
    fit its length and one that names no vehicle, for the bike and the car."""
    os.makedirs(FIXTURES, exist_ok=True)
    for extension, signature in (("nq2moto", b"NQ2M"), ("nq2carro", b"NQ2R")):
        def write(name, data):
            with open(os.path.join(FIXTURES, f"{name}.{extension}"), "wb") as out:
                out.write(data)
        with open(os.path.join(FIXTURES, f"grande.{extension}"), "wb") as out:
            out.truncate(50_331_649)
        write("texto", b"uma lista de compras, nada mais")
        write("cortado", share_file(signature, b"\x01\x00" + bytes(24))[:-3] + b"xyz")
        write("nova", share_file(signature, b"\x02\x00" + bytes(12)))
        write("estragado", share_file(signature, b"\x01\x00" + (0).to_bytes(4, "little") * 2 + bytes(8)))
        record = b"{}"
        write("sem veiculo", share_file(signature, b"\x01\x00" + len(record).to_bytes(4, "little") * 2 + record
                                        + (0).to_bytes(4, "little")))
    for name, data in (("comprida.png", png(64, 32)), ("certa.png", png(32, 64)),
                       ("texto.png", b"isto nao e uma imagem"), ("texto.nq2personagem", b"uma lista de compras")):
        with open(os.path.join(FIXTURES, name), "wb") as out:
            out.write(data)


def png(width, height):
    """A plain grey picture of that size."""
    def chunk(kind, data):
        return len(data).to_bytes(4, "big") + kind + data + zlib.crc32(kind + data).to_bytes(4, "big")
    rows = b"".join(b"\x00" + b"\x80\x80\x80" * width for _ in range(height))
    header = width.to_bytes(4, "big") + height.to_bytes(4, "big") + b"\x08\x02\x00\x00\x00"
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b"")


def share_refusals(row, *files, vehicle="bike"):
    """Each made file picked through the import button at the foot of the page, scrolled to past ROW, its refusal
    looked at in the workshop's notice."""
    return "".join(f"""hold {row}
drag {row} 0 -900 0.4
release {row}
wait 0.5
tap IMPORTAR
wait 0.5
pick "FIXTURES/{name}"
expect "Esse arquivo não serve" 2
@ workshop {vehicle} import refused {name.split('.')[0]}
wait 0.3
""" for name in files)


# A line "@ NAME" is a screen to look at as it stands, "@@ NAME" one that stands only for moments.
TOURS = {
    "city": """
city
wait 3
@ on foot
pause
expect PAUSADO 1
wait 0.3
@ pause
tap "ABRIR MAPA"
wait 0.5
@ pause map
tap "FECHAR MAPA"
tap CONFIGURAÇÕES
wait 0.5
@ pause settings audio
tap "Aba GRÁFICOS"
wait 0.3
@ pause settings graphics
tap AVANÇADO
wait 0.3
@ pause settings graphics advanced
tap "Aba CONTROLES"
wait 0.3
@ pause settings controls
tap PERSONALIZAR
wait 0.5
@ HUD editor
tap SALVAR
wait 0.5
tap "Aba JOGO"
wait 0.3
@ pause settings game
tap "Botao voltar"
wait 0.5
tap RETOMAR
check paused == false 3
mount Vevir
check ride == Riding 8
wait 1
@ riding
key Tab
wait 0.6
@ phone
tap "Icone Trabalhos"
wait 1
@ app Trabalhos
tap "Barra de Voltar"
wait 0.4
tap "Icone Mapa"
wait 1
@ app Mapa
tap "Barra de Voltar"
wait 0.4
tap "Icone Banco"
wait 1
@ app Banco
tap "Barra de Voltar"
wait 0.4
tap "Icone Mensagens"
wait 1
@ app Mensagens
tap "Barra de Voltar"
wait 0.4
tap "Icone Telefone"
wait 1
@ app Telefone
tap "Barra de Voltar"
wait 0.4
tap "Icone Perfil"
wait 1
@ app Perfil
tap "Barra de Voltar"
wait 0.4
tap "Icone Ajustes"
wait 1
@ app Ajustes
tap "Barra de Voltar"
wait 0.4
tap "Icone Eletricista"
wait 1
@ app Eletricista
tap "Barra de Voltar"
wait 0.4
tap "Icone Spotfile"
wait 1
@ app Spotfile
tap "Barra de Voltar"
wait 0.4
tap "Icone Molejo"
wait 1
@ app Molejo
tap "Barra de Voltar"
wait 0.4
tap "Icone Vode Vova"
wait 1
@ app Vode Vova
tap "Barra de Voltar"
wait 0.4
tap "Icone Parceiro"
wait 1
@ app Parceiro
tap "Barra de Voltar"
wait 0.4
tap "Icone Drone"
wait 1
@ app Drone
tap "Barra de Voltar"
wait 0.4
tap "Icone Gás e Freio"
wait 1
@ app Gás e Freio
tap "Barra de Voltar"
wait 0.4
drag "Janela dos apps" 0 -300 0.3
wait 0.5
tap "Icone Missões"
wait 1
@ app Missões
tap "Barra de Voltar"
wait 0.4
drag "Janela dos apps" 0 -300 0.3
wait 0.5
tap "Icone CNH Digital"
wait 1
@ app CNH Digital
tap "Aba PONTOS"
wait 0.5
@ app CNH Digital points
""" + BACK_TO_THE_FIRST_PERSON_APP + """@ app 1ª Pessoa
tap FECHAR
check phone == false 2
wait 1
mount vizoduvo
wait 2
@ driving
testcar
wait 2
@ driving the test car
""",
    "workshop": """
city
traffic off
hour 12
park XRE
part tanque paint Azul
custom save
key O
check workshop == bike 2
@ workshop bike
tap TANQUE
check page == MotoPeca 1
@ workshop part
tap ACABAMENTO
wait 0.3
@ workshop finish
tap VOLTAR
wait 0.3
tap RETROVISORES
tap "TIRAR A PEÇA"
wait 0.3
@ workshop part taken off
tap "COLOCAR A PEÇA"
tap VOLTAR
wait 0.3
hold RETROVISORES
drag RETROVISORES 0 -700 0.4
release RETROVISORES
wait 0.5
tap ADESIVOS
check page == MotoAdesivos 1
@ workshop stickers
tap "+ NOVO ADESIVO   0/20"
check page == MotoAdesivoImagem 1
@ workshop sticker pictures
tap Chamas
check page == MotoAdesivos 3
@ workshop sticker placed
tap PRONTO
wait 0.3
key Escape
check page == MotoPrincipal 1
# The phone hands the file to its share sheet and picks one with its own picker, which the game does not draw.
desktop| hold RETROVISORES
desktop| drag RETROVISORES 0 -900 0.4
desktop| release RETROVISORES
desktop| wait 0.5
desktop| tap EXPORTAR
desktop| expect "Salvo (" 3
desktop| wait 0.5
desktop| tap IMPORTAR
desktop| wait 0.5
desktop| @ workshop file list
desktop| tap "Sertão 300 customizada.nq2moto"
desktop| check page == MotoImportar 2
desktop| @ workshop import
desktop| tap "APLICAR NA MOTO"
desktop| wait 0.5
desktop| @ workshop import applied
tap SAIR
wait 0.3
@ workshop leave unsaved
tap "SAIR SEM SALVAR?"
check workshop == off 1
park vizoduvo
key O
check workshop == car 2
@ workshop car
tap RODAS
wait 0.5
@ workshop car wheels
tap VOLTAR
tap PNEUS
wait 0.5
@ workshop car tyres
tap VOLTAR
tap "TAMANHO DA RODA"
wait 0.5
@ workshop car wheel size
tap VOLTAR
tap "SUSPENSÃO"
wait 0.5
@ workshop car suspension
tap VOLTAR
tap CAMBAGEM
wait 0.5
@ workshop car camber
tap VOLTAR
tap PINTURA
wait 0.5
@ workshop car paint
tap VOLTAR
tap "SOM AUTOMOTIVO"
wait 1
@ workshop car sound
tap FALANTE
wait 0.3
@ workshop car sound speakers
tap TWEETER
wait 0.3
@ workshop car sound tweeters
tap ACABAMENTO
wait 0.3
@ workshop car sound finish
tap VOLTAR
tap SAIR
wait 0.5
""",
    "dyno": """
city
traffic off
onroller XRE
check dyno == Pronto 2
@ dyno ready
tap INICIAR
check dyno == Armada 2
@ dyno armed
hold "Botao Dinamometro"
check dyno == Passada 1
wait 4
@ dyno run
wait 6.5
release "Botao Dinamometro"
check dyno == Resultado 18
@ dyno result
tap "FAZER REMAP"
wait 0.5
@ dyno remapped
tap SAIR
check dyno == Longe 1
""",
    "school": """
city
place "Iniciar Aula"
shown "INICIAR AULA" 2
@ school offer
tap "INICIAR AULA"
check lesson == Escolhendo 1
@ school choice
tap "AULA DE MOTO"
expect "INICIAR AULA DE MOTO"
@ school bike lesson
key Escape
check lesson == Livre 1
lesson Moto
wait 1
@ school bike exam
exam 170
expect "HABILITAÇÃO DE MOTO" 1
@ school passed
check lesson == Livre 8
lesson Carro
wait 1
@ school car exam
tap "✕"
expect "AULA CANCELADA" 1
@ school cancelled
check lesson == Livre 8
licence Moto
licence Carro
place "Iniciar Aula"
expect "AUTOESCOLA — VOCÊ JÁ É HABILITADO NAS DUAS" 8
@ school both held
tap "INICIAR AULA"
expect "HABILITADO" 1
@ school licence card
key Escape
wait 0.5
infraction 7 29347
infraction 7 29347
""" + OPEN_THE_LICENCE_APP + """@ app CNH Digital with both licences
tap "Aba PONTOS"
wait 0.5
@ app CNH Digital with infractions
tap "Barra de Voltar"
wait 0.4
key Tab
wait 0.5
infraction 7 29347
infraction 7 29347
check cnh_state == SUSPENSA 1
""" + OPEN_THE_LICENCE_APP + """@ app CNH Digital suspended
""",
    "jobs": """
city
hour 10
traffic off
place "Ponto de Fruta"
expect "INICIAR TRABALHO" 3
@ fruit point
tap "INICIAR TRABALHO"
check fruit == Carregando 3
wait 2.6
reach caixa
expect "PEGAR CAIXA" 2
@ fruit crate
tap "PEGAR CAIXA"
check carrying == caixa 2
fruit trunk
expect "COLOCAR NA MALA" 2
@ fruit trunk
""",
    "lumberjack": """
city
hour 9
traffic off
place ArvoreLenha7
wait 1
lumberjack tree
expect "INICIAR TRABALHO" 2
@ lumberjack point
tap "INICIAR TRABALHO"
wait 3.2
lumberjack tree
wait 0.3
chop
expect "Golpe 1/5"
@ lumberjack chop
""",
    "points": """
city
hour 10
traffic off
place EletricistaPoint
wait 2
@ electrician point
place "AreaLavaRapido"
expect "INICIAR TRABALHO" 3
@ car wash point
place PointEncomendas
wait 2
@ parcels point
panel open
wait 1
@ power panel
""",
    # A delivery holds the job lock: the ride app's offer and the car wash's point refuse him, naming the job.
    "second job": """
""" + LICENSED_ON_THE_XRE + """delivery online
check delivery == OfferAvailable 10
delivery accept
check delivery == GoingToRestaurant 1
hail online
check hail == Oferta 8
hail accept
expect "Termine o serviço de EntregaJá primeiro." 1
@ second job refused
place "AreaLavaRapido"
expect "Termine o serviço de EntregaJá primeiro." 3
@ car wash refused
""",
    "crime": """
""" + AT_THE_BLACK_MARKET + """@ black market
tap "Comprar bloqueador"
expect "Bloqueador comprado." 1
@ black market jammer bought
tap "Comprar drone"
expect "Drone comprado!" 1
@ black market drone bought
tap "Aba lavagem"
wait 0.5
@ black market laundering
tap Fechar
check market == false 2
picks 1
check steal != null 40
approach
expect INICIAR 2
@ theft offer
tap INICIAR
check xj6 == Micha 10
expect BATER 2
@ lock-pick
lockpick miss
wait 0.1
@ lock-pick missed
""",
    "chop": """
""" + STOLEN_BIKE_AT_THE_CHOP_SHOP + """@ chop shop offer
key E
check chop.bench == true 10
expect "MOTO NA BANCADA" 3
wait 1
@ chop shop bench
hold DESMANCHAR
expect "PEÇA 1/8" 20
@ chop shop cutting
check chop.parts == 8 90
release DESMANCHAR
expect "MOTO DESMANCHADA! VENDA AS PEÇAS." 3
@ chop shop done
place 551.46 23.03 574 180
expect "VENDER PEÇAS" 5
@ chop shop sale offer
key E
expect "DESMANCHE CONCLUÍDO" 5
wait 0.5
@ chop shop sale card
ads stall
tap "RECEBER R$ 5.000,00"
expect "FALHOU AO CARREGAR O ANÚNCIO. TENTE NOVAMENTE." 10
@ chop shop advert failed
ads ok
chase 1
tap "VENDER POR R$ 2.500,00"
expect "DESPISTE A POLÍCIA ANTES DE VENDER" 3
@ chop shop sale refused
chase off
tap "VENDER POR R$ 2.500,00"
expect "PEÇAS VENDIDAS! +R$ 2.500,00 EM DINHEIRO SUJO" 5
@ chop shop sold
""",
    "police": """
city
chase 1
check arrests == 1 90
expect "VAI PAGAR" 2
@ arrest
check stars == 0 10
check paused == false 5
chase 3
wait 2
@ chase
chase 5
check helicopter == true 10
@ five-star chase with the helicopter
police off
expect "VIATURAS DESLIGAM QUANDO VOCÊ DESPISTAR A POLÍCIA" 1
@ police switched off mid-chase
""",
    "impound": """
flag Blitz on
flag Financiamento on
city
licence Moto
money 100000000
key Tab
wait 0.6
tap "Icone Banco"
wait 1
@ bank with financing
tap "Barra de Voltar"
key Tab
wait 0.5
overdue XRE 3
key Tab
wait 0.6
tap "Icone Banco"
wait 1
@ bank with an overdue instalment
tap "Barra de Voltar"
key Tab
wait 0.5
hour 7
mount XRE
roadblock OrlaSul -5
shown "APRESENTAR HABILITAÇÃO" 6
@ road block
wait 1
tap "APRESENTAR HABILITAÇÃO"
shown "ACOMPANHAR O POLICIAL" 6
@ road block papers
wait 1
tap "ACOMPANHAR O POLICIAL"
expect "PARCELA ATRASADA" 1
@ impound
""",
    "mission": """
city
wait 2
cutscene test
check cutscene == true
expect "VOZOZU ROVO" 1
@ cut-scene
tap "PULAR"
check cutscene == false 3
mission start
check objective == "Vá falar com o Vozozu Rovo" 5
wait 1
@ objective bar
key Tab
wait 0.6
drag "Janela dos apps" 0 -300 0.3
wait 0.5
tap "Icone Missões"
wait 1
@ app Missões with the mission under way
tap "Barra de Voltar"
wait 0.4
key Tab
wait 0.5
place 543.5 20.3 1115.5 45
check cutscene == true 10
wait 2
@ mission talk
tap PULAR
check cutscene == false 10
wait 1
@ mission objective
""",
    "delivery": """
city
key Tab
wait 0.4
tap "Icone Trabalhos"
wait 0.5
@ job store
tap BAIXAR
expect "EntregaJá instalado." 2.5
tap ABRIR
wait 0.3
@ delivery app offline
tap "FICAR ONLINE"
check delivery == OfferAvailable 9.5
wait 0.3
@ delivery offer
tap ACEITAR
wait 0.5
@ delivery going to the restaurant
key Tab
wait 0.5
@ delivery banner
place "Waypoint - Restaurante"
expect "confirme a RETIRADA" 1
@ delivery pick-up
key Tab
wait 0.4
tap "Icone EntregaJá"
wait 0.5
@ delivery app at the restaurant
tap "Barra de Voltar"
key Tab
wait 0.4
delivery collect
key Tab
wait 0.4
tap "Icone EntregaJá"
wait 0.5
@ delivery app going to the customer
tap "Barra de Voltar"
key Tab
wait 0.4
place "Waypoint - Cliente"
expect "confirme a ENTREGA" 1
@ delivery drop-off
key Tab
wait 0.4
tap "Icone EntregaJá"
wait 0.5
@ delivery app at the customer
tap "Barra de Voltar"
key Tab
wait 0.4
delivery deliver
delivery deliver
expect "TRABALHO CONCLUÍDO" 1
wait 1.5
@ job done
delivery offline
hail online
wait 1
@ ride-hailing without a licence
licence Moto
mount XRE
hail online
check hail == Oferta 4.5
key Tab
wait 0.4
tap "Icone Vode Vova"
wait 0.5
@ ride-hailing offer
tap "Barra de Voltar"
key Tab
wait 0.4
hail accept
wait 1
@ ride-hailing going to the passenger
hail offline
""",
    "freight": """
city
hour 10
key Tab
wait 0.4
tap "Icone Trabalhos"
expect "Carreto  -  68 MB" 1
wait 0.3
tap 1817,692
expect "Carreto instalado." 4
tap ABRIR
wait 0.3
@ freight app offline
tap "FICAR ONLINE"
check freight == Searching 1
expect ACEITAR 15
@ freight offer
tap ACEITAR
check freight == GoingToTruck 1
wait 0.5
@ freight going to the truck
tap "Barra de Voltar"
wait 0.4
tap "Icone Trabalhos"
wait 0.5
tap 1817,961
expect "Encomendas instalado." 4
tap ABRIR
wait 0.3
@ parcels app
key Tab
wait 0.5
""",
    "wash": """
city
hour 10
place "AreaLavaRapido"
expect "INICIAR TRABALHO" 3
tap "INICIAR TRABALHO"
expect "Um cliente está a caminho" 2
@ car wash waiting
check wash == Lavando 80
wash tools
wait 0.5
@ car wash tools
""",
    "extras": """
city
wait 2
key U
wait 0.5
@ emotes
key U
wait 0.5
key F8
expect "AJUSTES DA FOTO" 1
@ photo mode
tap "TIRAR FOTO"
expect "Foto salva" 3
@ photo mode picture taken
tap AJUSTES
absent "AJUSTES DA FOTO" 1
@ photo mode without its settings
key Escape
wait 0.5
place "Ponto da Viatura"
expect VIATURA 2
@ police station
tap MODIFICAR
expect "VIATURA DA POLÍCIA" 2
@ police vehicle screen
tap "BAIXAR TEXTURA"
expect "TEXTURA PRONTA PARA SALVAR" 3
@ police vehicle texture saved
tap "MOTO ROCAM"
wait 1
@ police bike screen
key Escape
wait 1
place GaragemPoint
wait 1
@ garage gate
toast Kelsa "Uma mensagem longa o bastante para pedir duas linhas no cartão"
wait 0.5
@ toast
give drone
fly
check drone == Voando 3
@ drone flight
land
expect "DRONE POUSADO" 6
@ drone landed
mount Vevir
check ride == Riding 8
tap "Botao das Manobras"
wait 0.5
@ tricks
tap "Botao das Manobras"
key F
check ride == OnFoot 6
place MansaoPorta
expect "MANSÃO À VENDA" 2
@ house for sale
tap VER
wait 0.5
@ house card short of money
money 30000100
expect COMPRAR 1
tap COMPRAR
expect "TOQUE PARA CONFIRMAR" 1
@ house card confirm
""",
    "wardrobe": """
city
skin base
place CasaGuardaRoupa
wait 1
@ wardrobe point
tap "TROCAR DE ROUPA"
wait 0.6
check wardrobe == true
@ wardrobe
tap JAQUETA
wait 0.3
@ wardrobe tops
tap TEXTURAS
wait 0.5
@ wardrobe textures
tap "TEXTURAS DOS ACESSÓRIOS"
wait 0.5
@ wardrobe accessory textures
tap ARQUIVO
wait 0.5
@ wardrobe file
tap SAIR
expect "SAIR SEM SALVAR?" 1
@ wardrobe leave unsaved
""",
    "jet": """
flag JetSki on
own JetSki
city
wait 6
check jet == NaCarretinha 5
mount monsterb
wait 2
trailer hitch
wait 1
@ trailer hitch
tap "Botao Engatar Carretinha"
check trailer == hitched 3
trailer sea
wait 2
key F
wait 4
trailer rear
key D down
wait 0.5
key D up
key W down
wait 1.1
key W up
shown "SUBIR NO JET" 3
@ jet ski on its trailer
tap "SUBIR NO JET"
check onjet == true 3
expect "KM/H" 2
wait 1
@ jet ski riding
shown "SOLTAR JET" 4
tap "SOLTAR JET"
check jet == NaAgua 8
wait 3
key W down
wait 1.2
key W up
expect "DEVAGAR PARA PRENDER O JET." 1
@ jet ski too fast
""",
    "savefail": """
# A save that fails is logged as an error, so this tour ends with status 1 when every text fits and nothing else
# was logged at error level.
# errors: could not save
city
wait 1
savefail on
money 777
check savenotice > 0.99 3
@ save-failure card
savefail off
""",
    "jammer": """
city
money 1000000
picks 1
cooled
give jammers 2
check steal != null 60
approach
expect "INICIAR" 5
key E
check lockpick != null 15
lockpick hit
lockpick hit
lockpick hit
lockpick hit
lockpick hit
lockpick hit
expect "IGNIÇÃO ESTOURADA! SUBA E FUJA." 3
@ lock-pick won
check xj6 == "Fugir" 20
check stars == 5 2
wait 1
@ stolen bike getaway
hideout -150 20 950 0
wait 3
key F
check ride == OnFoot 9
expect "USAR BLOQUEADOR" 4
@ jammer offer
key E
expect "BLOQUEANDO O SINAL..." 1
@ jammer jamming
expect "SINAL BLOQUEADO! A POLÍCIA PERDEU VOCÊ" 3
@ jammer worked
expect "O bloqueador cortou o alarme da moto." 2
@ jammer cut the alarm
key F
check ride == Riding 9
expect "MISSÃO CONCLUÍDA!" 5
@ theft done
wait 2
key F
check ride == OnFoot 9
picks 2
cooled
check steal != null 60
approach
expect "INICIAR" 5
key E
check lockpick != null 10
lockpick hit
lockpick miss
lockpick miss
lockpick miss
check stars == 5 3
expect "USAR BLOQUEADOR" 4
# Seen within the moment before it is used, wherever the houses around him let the police look.
check seen < 0.3 30
key E
expect "A POLÍCIA TE VIU! SAIA DA VISTA DELA E TENTE DE NOVO" 6
@ jammer seen
""",
    "story": """
city
wait 3
mission stage Buscar
wait 1
@ mission fetch objective
place MotoAbandonada
check cutscene == true 10
expect "Tá toda podre." 12
@ mission abandoned bike
tap PULAR
check cutscene == false 10
trailer rear
wait 1
mission scene carregar
expect "Nada. Morreu de vez." 15
@ mission loading
expect "Pronto, tá presa." 20
check cutscene == false 15
wait 1
@ mission chop shop objective
mission stage Buscar Carretinha
place CaminhoneteDaFavela
check held == 1 15
mission scene descarregar
check mission == Consertar 5
expect "Hora de ligar a máquina de solda." 15
@ mission unloaded
check cutscene == false 15
place 552.4 23.1 566.2 180
expect "LIGAR A MÁQUINA" 3
wait 0.5
@ mission machine offer
tap "LIGAR A MÁQUINA"
check cutscene == true 3
expect "Primeira peça no lugar! O resto eu faço na mão." 25
@ mission first part welded
check cutscene == false 15
place 551.6 23.1 568.2 0
expect "CONSERTAR" 2
@ mission repair offer
hold "CONSERTAR"
expect "PARA-LAMA: CONSERTADO!" 4
release "CONSERTAR"
@ mission part mended
place 550.4 23.1 568.4 0
absent "CONSERTADO!" 4
expect "PASSO 3/" 2
@ mission repair step
hold "CONSERTAR"
expect "PARA-BARRO: CONSERTADO!" 4
release "CONSERTAR"
check cutscene == true 10
expect "LIGOU! Tá viva de novo!" 40
@ mission bike started
check cutscene == false 25
wait 1
@ mission wash objective
place AreaLavaRapido
wait 1
mission scene lavagem
check cutscene == true 5
wait 2
@ mission wash
tap PULAR
check cutscene == false 15
expect "VOZOZU ROVO: Tô te esperando no meu ponto com a grana." 3
@ mission delivery objective
place VendedorDaFavela
wait 1
mission scene entrega
expect "E como prometido: liberei essa belezinha pra você." 25
@ mission last line
expect "MISSÃO CONCLUÍDA" 25
expect "LIBERADA PARA COMPRAR" 3
@ mission complete
check cutscene == false 25
wait 2
key Tab
wait 0.6
drag "Janela dos apps" 0 -300 0.3
wait 0.5
tap "Icone Missões"
wait 1
@ app Missões with the mission done
""",
    "ladder": """
""" + ELECTRICIAN_SHIFT_BEGUN + """door left
key F
check vehicle == "Carro da companhia" 4
wait 3
@ electrician going to the pole
cruise 40 240 4
check electrician == AtPole 3
key F
check vehicle == "" 4
reach escada
check electrician == AtLadderRack 2
wait 2.5
@ ladder on the car
tap "PEGAR A ESCADA"
check carrying == escada 2
wait 0.5
@ ladder carried
electrician pole
check electrician == LadderPlaced 2
wait 2.5
@ ladder placed
tap "SUBIR"
check ladder == Subindo 5
@ ladder climbing
check electrician == AtTop 20
""" + panel_faults("burnt", "swapped") + """panel solve
expect "Energia religada." 1
@ ladder at the top
wait 2.5
tap "DESCER"
@@ ladder going down
check electrician == ReturningLadder 20
wait 0.5
@ ladder taken back
electrician car
wait 2.5
@ ladder put away
tap "GUARDAR A ESCADA"
check electrician == GoingToPole 3
""" + poles(2) + """check electrician == ReturningCar 3
@ electrician shift done
door left
key F
check vehicle == "Carro da companhia" 4
wait 3
check route > 0 6
cruise 40 300
check electrician == Completed 10
expect "Turno concluído. 3 de 3 postes religados: R$" 1
@ electrician paid
""",
    "trailer": """
city
hour 9
traffic off
place ArvoreLenha7
wait 1
lumberjack tree
expect "INICIAR TRABALHO" 2
tap "INICIAR TRABALHO"
""" + steps.FELL_TREE + """expect "Árvore derrubada! Pegue a lenha."
@ lumberjack tree felled
reach lenha
expect "PEGAR LENHA" 3
@ lumberjack log
tap "PEGAR LENHA"
check carrying == lenha
@ lumberjack log in hand
lumberjack trailer
expect "COLOCAR LENHA" 3
@ lumberjack trailer
tap "COLOCAR LENHA"
expect "Abrindo a porta..."
@ lumberjack trailer door
expect "Lenha guardada (1/6)." 2
@ lumberjack log stored
lumberjack tree
wait 0.3
@ lumberjack next tree
""" + trees_onto_the_trailer(2, 6) + """expect "Carretinha cheia! Engate no Picapão Vermelho e leve ao Ponto de lenha." 2
@ lumberjack trailer full
door left
key F
check ride == Riding 8
wait 1
key R
wait 2
key S down
shown "Botao Engatar Carretinha" 3
key S up
wait 0.5
tap "Botao Engatar Carretinha"
check hitched == monsterb 1
expect "Leve a Carretinha da Fazenda até o Ponto de lenha." 3
@ lumberjack towing
key W down
wait 1.6
key W up
key Space down
wait 2
key Space up
check route > 0 5
cruise 40 120 8
check lumberjack == Descarregando 5
@ lumberjack at the woodyard
key F
check ride == OnFoot 8
wait 1
lumberjack trailer
# A refusal to get back in may still be held on the banner.
expect "PEGAR LENHA" 6
tap "PEGAR LENHA"
check logs.hands == 1 3
@ lumberjack log to the woodyard
lumberjack point
expect "DESCARREGAR LENHA" 3
@ lumberjack unloading
tap "DESCARREGAR LENHA"
check logs.pile == 1 1
@ lumberjack log unloaded
""" + logs_onto_the_pile(2, 6) + """check lumberjack == Devolvendo 1
expect "Lenha entregue! Devolva a Carretinha da Fazenda onde ela estava."
@ lumberjack wood delivered
door left
key F
check ride == Riding 8
wait 1
check route > 0 5
cruise 40 120
key A down
key W down
check trailer_home < 11 8
key W up
key A up
key Space down
shown "Botao Soltar Carretinha" 6
@ lumberjack unhitch offer
tap "Botao Soltar Carretinha"
key Space up
check hitched == null 1
@ lumberjack trailer returned
key F
check ride == OnFoot 8
wait 1
expect "FINALIZAR SERVIÇO" 3
@ lumberjack finish offer
tap "FINALIZAR SERVIÇO"
expect "+ R$ 1.045,00" 5
@ lumberjack paid
""",
    "van": """
""" + PARCELS_ROUTE_TAKEN + """@ parcels route taken
tap "CARREGAR A VAN"
expect "Van carregada" 1
@ parcels van loaded
key Tab
wait 0.4
tap "Icone Encomendas"
wait 0.5
@ parcels app on a route
key Tab
wait 0.4
parcels van
wait 0.3
key F
check ride == Riding 8
check parcels == GoingToStop 2
wait 1
@ parcels driving the van
cruise 35 300 15
check parcels == AtStop 15
key F
check ride == OnFoot 8
@ parcels at the stop
parcels doors
check parcels == AtRearDoors 2
@ parcels van doors
tap "ABRIR E PEGAR O PACOTE"
check parcels == HoldingParcel 3
@ parcels holding a parcel
parcels client
expect "ENTREGAR PACOTE" 1
@ parcels at the door
tap "ENTREGAR PACOTE"
check parcels_done == "1 de 10" 1
@ parcels delivered
""" + parcel_stops(2, 10) + """check parcels == ReturningVan 1
expect "Todas entregues. Devolva a van no galpão para receber." 1
@ parcels every parcel delivered
parcels van
wait 0.3
key F
check ride == Riding 8
cruise 35 300 15
check parcels == Completed 15
expect "Rota concluída. + R$" 1
@ parcels paid
""",
    "truck": """
# The seed draws a move between streets the truck can turn in, which a phone's run draws differently.
desktop| # options: --seed 2
phone| # options: --seed 4
city
hour 9
traffic off
freight online
check freight == OfferAvailable 15
freight accept
check freight == GoingToTruck 1
freight truck
wait 1
@ freight at the truck
key F
check ride == Riding 8
check freight == GoingToPickup 3
wait 1
@ freight driving the truck
# Installed only now, so that the store's draws leave the move the seed gives.
key Tab
wait 0.4
tap "Icone Trabalhos"
expect "Carreto  -  68 MB" 1
wait 0.3
tap 1817,692
expect "Carreto instalado." 4
tap ABRIR
wait 0.5
@ freight app on a move
key Tab
wait 0.4
cruise 35 300
check freight == AtPickup 15
@ freight at the pick-up
""" + job_app("Carreto", "at the pick-up") + """freight load
expect "Móveis carregados." 6
@ freight loaded
wait 1
""" + job_app("Carreto", "loaded") + """cruise 35 300
check freight == AtDropoff 15
@ freight at the drop-off
""" + job_app("Carreto", "at the drop-off") + """freight unload
expect "Agora devolva o caminhão." 6
@ freight unloaded
wait 1
""" + job_app("Carreto", "unloaded") + """cruise 35 300
check freight == Completed 15
expect "Frete concluído." 6
@ freight done
""",
    "resolver": """
# A phone names the resolver as AdGuard; a desktop can only tell that something blocks the adverts.
# options: --dns adguard
wait 3
tap "LI E ACEITO"
expect ENTENDI 2
wait 0.5
tap ENTENDI
expect "DETECTADO" 5
wait 1
@ resolver warning
tap "JA DESATIVEI"
expect "ainda está ativo" 5
@ resolver warning still on
""",
    "atm": """
city
atm banco
expect "PLANTAR BOMBA" 2
@ cash machine offer
key E
expect "COMPRE UMA BOMBA COM VOZOZU ROVO." 1
@ cash machine without a bomb
give bombs 1
wait 3.2
key E
expect "PLANTANDO BOMBA" 3
@ cash machine planting
check atm == "Contagem" 4
expect "AFASTE-SE DO CAIXA ELETRÔNICO!" 1
@ cash machine countdown
check atm == "Saque" 10
expect "CAIXA ABERTO!" 1
@ cash machine open
check robbery > 0 5
expect "DO ROUBO •" 1
@ cash machine haul
# Far from the units, which would otherwise catch him while the screens are looked at.
place -150 20 950 0
wait 1
@ robbery money
pause
expect "MENU PRINCIPAL" 2
wait 0.6
tap "MENU PRINCIPAL"
expect "FUGA EM ANDAMENTO" 2
wait 0.5
@ leaving mid-getaway
tap "CONTINUAR A FUGA"
absent "FUGA EM ANDAMENTO" 2
wait 0.5
tap RETOMAR
check paused == false 3
chase off
expect "FUGA CONCLUÍDA!" 5
@ getaway done
""",
    "garage": """
city
traffic off
theft off
place GaragemPoint
wait 0.25
tap "Botao Garagem"
expect "ARRASTE PARA GIRAR"
wait 0.5
@ garage
drag Lista 0 -150 0.3
wait 0.3
tap "Veiculo R1250"
wait 0.5
@ garage other bike
tap Principal
expect "SALDO INSUFICIENTE: FALTAM" 1
@ garage short of money
drag Lista 0 -3000 0.3
wait 0.5
tap "Veiculo JetSki"
wait 0.3
tap Segundo
expect "RECOMPENSA LIBERADA" 20
tap FECHAR
expect "CARRETINHA ALUGADA: AO LADO DA GARAGEM ATÉ VOLTAR AO MENU" 1
@ garage trailer rented
# The garage closes once the trailer stands beside it.
absent "ARRASTE PARA GIRAR" 3
give drone
fly
check drone == Voando 5
dronekey 1
key W down
check dronekeys == 1 3
key W up
@ drone key taken
dronekey 2
key W down
check dronekeys == 2 3
key W up
dronekey 3
key W down
check dronekeys == 3 3
key W up
dronekey 4
key W down
check dronekeys == 4 3
key W up
dronekey 5
key W down
check dronekeys == 5 3
key W up
expect "TODAS AS CHAVES!" 1
@ drone hunt every key
expect "PARABÉNS!" 4
expect "VOCÊ DESBLOQUEOU A NOVA MOTO: SAARA 1100" 2
@ drone hunt reward
""",
    "bank": """
flag Financiamento on
city
money 20000000
place BancoRuvPorta
expect "VIDIZ UVO: FINANCIAMENTO DE MOTOS E CARROS" 1
@ bank door
tap ENTRAR
expect "VOCÊ TEM CNH?" 1
wait 0.5
@ bank licence question
tap "NÃO TENHO"
expect "SEM CNH, SEM FINANCIAMENTO" 1
wait 0.5
@ bank no licence said
tap VOLTAR
expect "VOCÊ TEM CNH?" 1
wait 0.5
tap "SIM, TENHO"
expect "NÃO ACHAMOS SUA CNH" 1
wait 0.5
@ bank no licence
""" + BANK_WITH_A_LICENCE + """@ bank catalogue
tap "ESCOLHER PARCELAS"
wait 0.5
@ bank instalments
tap "Plano 7"
tap CONTINUAR
expect "7 PARCELAS DE" 1
wait 0.5
@ bank contract
tap Assinar
expect "CONTRATO ASSINADO!" 1
wait 0.5
@ bank contract signed
tap FECHAR
expect "VIDIZ UVO: SEU FINANCIAMENTO DA" 1
@ bank door while financing
tap ENTRAR
wait 0.5
@ bank financing
tap "Pagar parcela"
expect "TUDO EM DIA: A PRÓXIMA VENCE" 1
@ bank instalment paid
tap Quitar
expect "CONFIRMAR QUITAÇÃO?" 1
@ bank settle
tap Quitar
expect "QUITADO!" 1
@ bank settled
""",
    "mansion": """
city
money 30000100
place MansaoPorta
expect "MANSÃO À VENDA" 2
tap VER
wait 0.5
tap COMPRAR
tap "TOQUE PARA CONFIRMAR"
expect "VOCÊ COMPROU A MANSÃO" 2
@ mansion bought
expect "A MANSÃO É SUA!" 12
wait 0.5
@ mansion card
tap "TORNAR CASA PRINCIPAL"
expect "A MANSÃO AGORA É A SUA CASA PRINCIPAL" 1
@ mansion home
wait 4
place CasaPorta
expect "SUA CASA PADRÃO" 2
@ old house
""",
    "module": """
city
traffic off
mount XRE
tap "Alca da Gaveta"
wait 0.25
@ vehicle drawer
tap "Botao Ligar Moto"
check rpm > 1190 1.5
wait 0.5
@ engine running
park XRE
money 249999
key O
check workshop == bike 2
hold RETROVISORES
drag RETROVISORES 0 -900 0.4
release RETROVISORES
wait 0.5
tap "MÓDULO ZEVOVA"
wait 0.5
@ workshop module
tap "COMPRAR E INSTALAR - R$ 2.500,00"
expect "SALDO INSUFICIENTE: FALTAM R$ 0,01" 1
@ workshop module short of money
money 250000
wait 0.5
tap "COMPRAR E INSTALAR - R$ 2.500,00"
expect "CONFIRMAR COMPRA DE R$ 2.500,00?" 1
@ workshop module confirm
tap "CONFIRMAR COMPRA DE R$ 2.500,00?"
expect "MÓDULO INSTALADO! CONFIGURE PELO APP ZEVOVA" 1
@ workshop module installed
key O
check workshop == off 1
mount XRE
check module == installed 2
key Tab
wait 0.5
tap "Icone Zevova"
expect CONECTADO 1
@ app Zevova
tap "Opcao SHOW"
expect "Mapa SHOW aplicado" 1
@ app Zevova map applied
tap "Aba MAIS"
expect DESLIGADO 1
@ app Zevova more
tap "Aba CORTE"
wait 0.5
@ app Zevova cut
tap "Aba 2-STEP"
wait 0.5
@ app Zevova two step
tap "Aba POPS"
wait 0.5
@ app Zevova pops
tap "Barra de Voltar"
wait 0.4
drag "Janela dos apps" 0 -300 0.3
wait 0.5
tap "Icone Gás e Freio"
wait 1
@ app Gás e Freio on the bike
tap "Aba FREIO"
wait 0.3
@ app Gás e Freio brake on the bike
""" + BACK_TO_THE_FIRST_PERSON_APP + """@ app 1ª Pessoa on the bike
""",
    "lesson": """
city
lesson Moto
key W down
wait 1.2
key A down
wait 0.1
key A up
check lesson_fault == "PISOU NA LINHA" 12
key W up
expect "REPROVADO" 1
@ school failed
""",
    "fine": """
flag Blitz on
city
hour 7
mount XRE
licence none
money 150000
roadblock OrlaSul -8
check card == true 3
wait 0.4
tap "APRESENTAR HABILITAÇÃO"
expect "Você não tem habilitação de moto. Infração gravíssima: multa de R$ 1.000,00." 3
@ road block fine
tap "PAGAR MULTA  R$ 1.000,00"
expect "MULTA PAGA  •  R$ 1.000,00" 1
@ road block fine paid
tap "SEGUIR VIAGEM"
check card == false 1
wait 181
money 40000
roadblock OrlaSul -8
check card == true 3
wait 0.4
tap "APRESENTAR HABILITAÇÃO"
expect "SALDO INSUFICIENTE" 3
@ road block short of money
""",
    "ride": """
# The seed draws a passenger whom the cruise reaches at his door, after the same first steps as the job's own script.
# options: --seed 2
""" + RIDE_TO_THE_DOOR + """check passenger == Sentado 40
@ ride-hailing passenger on
key Tab
wait 0.4
tap "Icone Vode Vova"
wait 0.5
@ ride-hailing app on a ride
tap "Barra de Voltar"
key Tab
wait 0.4
""" + RIDE_TO_THE_DESTINATION + """check hail == Concluida 50
expect "estrelas." 1
@ ride-hailing paid
key Tab
wait 0.4
tap "Icone Vode Vova"
expect "CORRIDA CONCLUÍDA" 1
wait 0.5
@ ride-hailing app after the ride
""",
    "fruit": """
city
hour 10
traffic off
place "Ponto de Fruta"
expect "Ponto de coleta de frutas: 6 caixas para levar no Carro das Frutas." 3
tap "INICIAR TRABALHO"
check fruit == Carregando 3
check job == Frutas 1
wait 2.6
reach caixa
expect "PEGAR CAIXA" 2
@ fruit crate on the ground
tap "PEGAR CAIXA"
check carrying == caixa 2
@ fruit crate in hand
fruit trunk
expect "COLOCAR NA MALA" 2
@ fruit crate at the trunk
tap "COLOCAR NA MALA"
check crates.trunk == 1 2
@ fruit crate in the trunk
""" + crates_into_the_trunk(6, 2) + """check fruit == ProntoParaSair 2
@ fruit trunk full
wait 3.2
door left
wait 0.3
key F
check ride == Riding 8
check fruit == IndoParaParada 3
wait 1
cruise 35 400 15
check fruit == NaParada 15
@ fruit at the client
key F
check ride == OnFoot 8
fruit trunk
expect "PEGAR CAIXA" 3
@ fruit client's crate at the trunk
tap "PEGAR CAIXA"
check fruit == LevandoCaixa 3
check crates.hands == 1 1
check crates.trunk == 5 1
door left
wait 0.3
key F
check ride == Riding 8
expect "A caixa voltou para a mala. Pegue de novo na traseira." 2
@ fruit crate back in the trunk
check fruit == NaParada 2
check crates.trunk == 6 1
check crates.hands == 0 1
check crates.delivered == 0 1
wait 2.6
key F
check ride == OnFoot 8
fruit trunk
expect "PEGAR CAIXA" 3
tap "PEGAR CAIXA"
check fruit == LevandoCaixa 3
@ fruit client's crate in hand
fruit client
expect "ENTREGAR CAIXA" 3
@ fruit at the client's door
tap "ENTREGAR CAIXA"
check crates.delivered == 1 3
# As the client wants one crate or more, his thanks or the way to the next crate.
@ fruit crate handed over
wait 2.6
# Up to six clients, each a drive across the town.
fruit deliver 600
check fruit == Voltando 1
check crates.delivered == 6 1
@ fruit every crate delivered
check crates.trunk == 0 1
check crates.ground == 0 1
door left
wait 0.3
key F
check ride == Riding 8
wait 1
cruise 35 400 8
expect "DEVOLVER E RECEBER" 10
check fruit_route.pay > 51999 1
@ fruit return offer
tap "DEVOLVER E RECEBER"
check fruit == Livre 2
@ fruit paid
""",
    "washed": """
city
hour 10
place "AreaLavaRapido"
check wash == Livre 1
expect "Lava-rápido: lave as motos e os carros dos clientes." 3
tap "INICIAR TRABALHO"
expect "Um cliente está a caminho. Espere ele estacionar." 2
check wash == Chegando 1
check job == Lava-Rápido 1
check wash == Lavando 80
check foam == 0 1
check clean == 0
check dry == 0
wash tools
wash all 900
check wash == Pagando 30
expect "LAVAGEM PERFEITA" 2
@ car wash perfect
""",
    "notices": """
city
traffic off
# The garage gate will not close on someone in its doorway.
place GaragemPoint
shown "Botao Portao" 1
tap "Botao Portao"
wait 4
key J
wait 4
key J
wait 4
place 366 3.3 483.7 0
key J
expect "Tem alguém no caminho do portão" 4
@ gate notice
place GaragemPoint
partner drake
check partner == Seguindo 3
mount Vevir
check partner == NaGarupa 25
cruise 25 3
key F
expect "desce primeiro." 1
@ partner notice
partner off
check partner == "" 3
key N
expect "Pare a moto para mexer no capacete." 1
@ helmet notice
hour 22
place "Ponto de Fruta"
expect "Espere amanhecer para trabalhar aqui (faltam" 3
@ job closed at night
""",
    "passenger": """
# The seed draws a passenger whom the cruise reaches, after the same first steps as the ride tours: on empty streets,
# since a car parked or passing at his door holds the cruise up while he climbs on.
# options: --seed 1
""" + RIDE_TO_THE_DOOR + """@ passenger at the bike
check passenger == Sentado 40
chase 2
check hail == Encerrada 1
expect "CORRIDA ENCERRADA: Você fugiu da polícia com o passageiro na garupa. 0 ESTRELA, NADA RECEBIDO." 1
@ passenger ride ended by a chase
chase off
""",
    "rented": """
flag Financiamento on
flag JetSki on
licence Moto
money 5000000
overdue ZJ6 1
menu
tap VEÍCULOS
wait 1.5
tap "Veiculo ZJ6"
expect "MOTO  -  FINANCIADO NO VIDIZ UVO" 2
@ vehicles financed
tap "Veiculo XRE"
wait 0.3
tap Segundo
expect "RECOMPENSA LIBERADA" 20
@ vehicles rent advert
tap FECHAR
expect "ALUGADO ATÉ VOCÊ TROCAR" 2
wait 0.5
@ vehicles rented
tap "Veiculo ZJ6"
tap Principal
expect "CONFIRMAR TROCA?" 1
@ vehicles swap gives the rental back
tap "Veiculo R1250"
wait 0.3
tap Segundo
expect "RECOMPENSA LIBERADA" 20
tap FECHAR
expect "DEVOLVIDO" 2
@ vehicles rented in place of another rental
drag Lista 0 -3000 0.3
wait 1
tap "Veiculo JetSki"
wait 0.5
tap Segundo
expect "RECOMPENSA LIBERADA" 20
tap FECHAR
expect "ALUGADO ATÉ VOLTAR AO MENU" 2
wait 0.5
@ vehicles jet ski rented
tap Segundo
tap Segundo
expect "AGORA É SEU!" 2
wait 0.5
@ vehicles jet ski bought
""",
    "testcar": """
city
traffic off
testcar
wait 2
tap AJUSTES
wait 0.6
@ test car settings
tap "Estilo do Painel"
wait 0.3
@ test car settings list
tap DIGITAL
wait 0.3
tap TELEMETRIA
wait 0.5
@ test car telemetry
tap PERSONALIZAR
wait 0.6
tap "Aba PINTURA"
wait 0.3
@ test car customisation pintura
tap "Aba RODAS"
wait 0.3
@ test car customisation rodas
tap "Aba MELHORIAS"
wait 0.3
@ test car customisation melhorias
tap "Aba AEROFÓLIO"
wait 0.3
@ test car customisation aerofólio
tap "Aba SIRENE"
wait 0.3
@ test car customisation sirene
tap "Aba NEON"
wait 0.3
@ test car customisation neon
tap "Aba ADESIVOS"
wait 0.3
@ test car customisation adesivos
tap "Aba SUSPENSÃO"
wait 0.3
@ test car customisation suspensão
tap FECHAR
wait 0.6
tap FOTO
wait 0.6
@ test car photo mode
tap "Sair da Foto"
wait 0.5
""",
    "displays": """
city
traffic off
theft off
""" + dashboards("Vevir", "XRE", "ZJ6", "MT07", "R1250", "s1000rr", "Tiger", "AfricaTwin"),
    "phone": """
city
traffic off
theft off
partner drake
check partner == Seguindo 3
give drone
key Tab
wait 0.6
tap "Icone Parceiro"
wait 1
@ app Parceiro with a partner
tap "Barra de Voltar"
wait 0.4
tap "Icone Drone"
wait 1
@ app Drone with a drone
tap "Barra de Voltar"
wait 0.4
tap "Icone Telefone"
wait 1
tap Chamar
wait 0.3
@ app Telefone with no number
tap "Tecla 1"
tap "Tecla 2"
tap "Tecla 3"
tap "Tecla 4"
tap "Tecla 5"
tap "Tecla 6"
tap "Tecla 7"
tap "Tecla 8"
tap "Tecla 9"
tap "Tecla 0"
tap "Tecla *"
tap "Tecla #"
tap "Tecla 9"
tap "Tecla 8"
tap "Tecla 7"
@ app Telefone with the longest number
tap Chamar
wait 0.3
@ app Telefone calling
tap "Barra de Voltar"
wait 0.4
key Tab
wait 0.5
partner off
check partner == "" 3
mount vizoduvo
carcustom sound 1 2
stereo on
check stereo == true 2
key Tab
wait 0.6
tap "Icone Spotfile"
wait 1
@ app Spotfile with the car's stereo
tap "Barra de Voltar"
wait 0.4
tap "Icone Mensagens"
wait 1
@ app Mensagens with news
""",
    "demos": """
demo AIO
wait 1
@ demo scenes
demo CitySelectVehicle
wait 2
@ demo car selection
demo Damage
wait 2
@ demo damage
demo StabilityTest
wait 2
@ demo stability
demo FeatureLab
wait 1
check lab == true 2
@ tuning lab
bench race start
wait 2
@ behaviour bench
bench esp start
wait 2
@ stability program bench
demo KitCar
wait 2
@ car kit
demo KitHumanoid
wait 2
@ humanoid kit
demo KitOnFoot
wait 2
@ on-foot kit
desktop| key Escape
phone| tap "Botao de pausa"
check kitsettings.open == true 2
@ on-foot kit settings
""",
    "menu": """
menu
tap "Mais Fundo"
tap ASSISTIR
expect "RECOMPENSA LIBERADA" 20
tap FECHAR
expect "+ R$ 1.000,00!" 2
expect "1:00:00" 1
wait 1.2
expect "59:5" 1
tap "59:5"
expect "PRÓXIMO ANÚNCIO EM 59:" 1
@ earn money waiting for the next advert
tap SEGUIR
expect "AGUARDE..." 1
tap "AGUARDE..."
expect "SIGA A CONTA E VOLTE PARA RESGATAR" 1
@ earn money following
wait 5
tap RESGATAR
expect "OBRIGADO POR SEGUIR!" 1
@ earn money followed
tap Veu
check menu_screen == null 1
shot menu-sticker-source.png
tap PERSONAGEM
tap CAPACETES
expect PILOTO 1
tap "Pintura orig:1"
tap ADESIVOS
tap "+ NOVO"
pick menu-sticker-source.png
expect "ARRASTE O ADESIVO" 2
wait 0.5
@ helmet sticker editor
tap DUPLICAR
tap APAGAR
expect "TOQUE NUM ADESIVO PARA MEXER NELE"
@ helmet sticker editor with nothing chosen
key Escape
expect APLICAR 1
@ helmet tab with unsaved stickers
tap Principal
expect APLICADO 1
tap EXPORTAR
desktop| expect "ARQUIVO SALVO NA PASTA DOCUMENTOS" 3
phone| expect "ARQUIVO PRONTO. MANDE PARA QUEM QUISER." 3
@ helmet exported
desktop| tap "Importar arquivo"
desktop| wait 0.5
desktop| @ helmet file list
desktop| tap "Corsa GP capacete.nq2capacete"
desktop| expect "CAPACETE IMPORTADO: TOQUE EM APLICAR" 3
desktop| @ helmet imported
""",
    "engine": """
city
traffic off
mount XRE
tap "Alca da Gaveta"
wait 0.25
tap "Botao Ligar Moto"
check rpm > 1190 1.5
wait 0.5
hold "Botao Corte de Giro"
wait 42
check broken == true 5
release "Botao Corte de Giro"
wait 1
@ broken engine
park XRE
money 50000
key O
check workshop == bike 2
expect "CONSERTAR MOTOR - R$ 600,00" 1
@ workshop broken engine
tap "CONSERTAR MOTOR - R$ 600,00"
expect "SALDO INSUFICIENTE: FALTAM R$ 100,00" 1
@ workshop engine repair short of money
money 100000
wait 0.5
tap "CONSERTAR MOTOR - R$ 600,00"
expect "CONFIRMAR CONSERTO DE R$ 600,00?" 1
@ workshop engine repair confirm
tap "CONFIRMAR CONSERTO DE R$ 600,00?"
expect "MOTOR CONSERTADO! A MOTO VOLTOU AO NORMAL." 1
@ workshop engine repaired
""",
    "characters": """
menu
tap PERSONAGEM
expect SELECIONADO 2
tap Drake
ads ok
expect ANÚNCIO 3
tap Principal
expect "ANÚNCIO PREMIADO" 10
@ characters advert
tap FECHAR
expect "ANÚNCIO NÃO CONCLUÍDO: PERSONAGEM NÃO TROCADO" 5
@ characters advert not finished
wait 2.3
tap Principal
expect "RECOMPENSA LIBERADA" 10
tap FECHAR
expect "Drake SELECIONADO" 1
@ characters chosen by an advert
tap Direzo
expect "PERSONALIZAR ROUPA" 2
tap "PERSONALIZAR ROUPA"
expect GUARDA-ROUPA 2
wait 0.5
@ menu wardrobe
tap SALVAR
expect "ROUPA ORIGINAL DE VOLTA" 2
@ characters wardrobe saved
""",
    "start": """
flag JetSki on
flag Financiamento on
wait 3
@ terms
tap RECUSAR
@ terms refused
tap "LER DE NOVO"
tap "LI E ACEITO"
expect ENTENDI 2
@ welcome
tap ENTENDI
expect "ANÚNCIOS E PRIVACIDADE" 2
@ advert consent
tap "Permitir Anuncios"
expect "ASSISTINDO..." 5
@ opening advert
wait 1
tap "Fechar Anuncio"
check scene == Menu 2
expect "VERSÃO BETA"
@ beta card
tap "VAMOS LÁ"
wait 0.5
@ menu
tap CONFIGURAÇÕES
wait 0.5
@ settings audio
tap "Aba GRÁFICOS"
wait 0.3
@ settings graphics
tap "Aba CONTROLES"
wait 0.3
@ settings controls
tap "Aba JOGO"
wait 0.3
@ settings game
tap "Botao voltar"
wait 1
tap VEÍCULOS
wait 1.5
@ vehicles
tap "Veiculo ZJ6"
tap Principal
expect "SALDO INSUFICIENTE" 1
@ vehicles short of money
money 3000000
tap "Veiculo XRE"
tap Principal
expect "CONFIRMAR COMPRA?" 1
@ vehicles confirm purchase
tap Principal
expect "AGORA É SEU!" 1
@ vehicles bought
drag Lista 0 -3000 0.3
wait 1
@ vehicles list end
tap "Veiculo JetSki"
wait 1
@ vehicles jet ski
key Escape
wait 1
tap PERSONAGEM
wait 2
@ characters
tap Drake
wait 0.5
@ characters locked
tap Direzo
wait 0.5
tap CAPACETES
expect PILOTO 1
wait 1
@ helmets
tap "Vetor Articulado"
wait 0.5
@ helmets other model
tap "Pintura orig:1"
tap ADESIVOS
expect "NENHUM ADESIVO" 1
@ helmet stickers
key Escape
wait 0.5
tap PARCEIRO
wait 0.5
@ helmets partner
key Escape
wait 1
key Escape
wait 1
tap "Mais Fundo"
expect "GANHE DINHEIRO" 1
@ earn money
key Escape
wait 1
""",
    # The loads: the car chooser's warm-up, and the city's from the menu, where each line lasts some frames.
    "loading": """
demo CitySelectVehicle
check warmup < 0.5 1
expect "Preparing vehicles..." 1
@@ demo car selection warming up
check warmup < 1
expect "Preparing vehicles..."
menu
tap Jogar
expect "CARREGANDO O MUNDO..." 1
@@ loading the city
expect "CARREGANDO O MUNDO..."
expect "TUDO PRONTO" 5
@@ loading the city done
expect "TUDO PRONTO"
""",
    # The R1250's aftermarket dash, which wants the bike's front off and keeps the front off while it is on.
    "vornisk": """
city
traffic off
hour 12
park R1250
key O
check workshop == bike 2
""" + OPEN_THE_VORNISK_DASH + """expect "Retire a frente original antes de instalar o Painel Vornisk." 1
@ workshop dash wants the front off
tap "REMOVER FRENTE"
tap "TIRAR A PEÇA"
expect "A peça está tirada. Coloque de volta para pintar." 1
@ workshop front taken off for the dash
tap VOLTAR
wait 0.3
""" + OPEN_THE_VORNISK_DASH + """expect "Painel funcional montado sem a frente original." 1
@ workshop dash fitted
tap VOLTAR
wait 0.3
hold TANQUE
drag TANQUE 0 700 0.4
release TANQUE
wait 0.5
tap FRENTE
expect "Remova o Painel Vornisk antes de colocar a frente original." 1
@ workshop front held off by the dash
""",
    # The damage scene's customisation pad, which opens the card that the test car's tour pages through, here with the
    # demo car's own upgrades and springs.
    "stations": """
demo Damage
wait 1
carplace -20 0.6 20 0
expect PERSONALIZAR 2
@ demo customisation paint
tap MELHORIAS
expect ESTABILIDADE 1
@ demo customisation upgrades
tap SUSPENSÃO
expect "MOLA DIANTEIRA" 1
@ demo customisation suspension
tap FECHAR
absent PERSONALIZAR 1
""",
    # Every page of the Molejo app's tabs, its profiles, and the bar that rides with him while he tunes.
    "molejo": """
city
traffic off
""" + MOLEJO_ON_THE_VEVIR + """""" + molejo_pages("MOLA", 3, first=False) + molejo_pages("CURVA", 3) + molejo_pages("GRAU", 3)
      + molejo_pages("PUXADA", 3) + molejo_pages("CORPO", 4) + """tap "Aba PERFIS"
expect "PERFIS PRONTOS" 1
@ app Molejo profiles
tap "PILOTAR AJUSTANDO"
wait 1
@ Molejo bar while riding
""",
    # The workshop's pages that its first tour passes by: a part's pictures, a whole part, the restore's confirmation,
    # and the car's sound boxes that fit, fit with the trunk open or not at all, its horns and its test.
    "parts": """
""" + WORKSHOP_ON_THE_XRE + """tap TANQUE
tap IMAGEM
expect "SEM IMAGEM" 1
@ workshop part pictures
tap Chamas
expect "ESTICAR NA PEÇA" 1
@ workshop part picture laid
tap VOLTAR
wait 0.3
tap PARA-BARRO
expect "Peça inteira: nada para consertar." 1
@ workshop part whole
tap VOLTAR
wait 0.3
hold RETROVISORES
drag RETROVISORES 0 -900 0.4
release RETROVISORES
wait 0.5
tap "RESTAURAR TUDO"
expect "CONFIRMAR: VOLTAR TUDO AO ORIGINAL?" 1
@ workshop restore confirm
# The confirmation gives way again while the screen is looked at, and the sizes scroll the list back.
hold RETROVISORES
drag RETROVISORES 0 -900 0.4
release RETROVISORES
expect "RESTAURAR TUDO" 5
tap "RESTAURAR TUDO"
tap "CONFIRMAR: VOLTAR TUDO AO ORIGINAL?"
expect "A moto voltou ao original." 1
@ workshop restored
""" + WORKSHOP_BIKE_TO_CAR_SOUND + """tap "Selada 1x12     45 L"
expect "Cabe com o porta-malas fechado." 1
@ workshop car sound box fitted
tap "Trio 3x12     170 L"
wait 0.5
@ workshop car sound big box
tap "Paredão 4x15     400 L  (não cabe)"
wait 0.5
@ workshop car sound box too big
tap CORNETA
expect "4 cornetas" 1
@ workshop car sound horns
tap TESTAR
expect "PARAR O TESTE" 1
@ workshop car sound test
tap "PARAR O TESTE"
""",
    # The bank's catalogue further down, where the cars ask for a licence that he has not got.
    "catalogue": """
flag Financiamento on
city
money 20000000
""" + AT_THE_BANK_WITH_A_LICENCE_SAID + """expect "NÃO ACHAMOS SUA CNH" 1
""" + BANK_WITH_A_LICENCE + """drag Lista 0 -3000 0.3
wait 0.5
expect "PRECISA DE CNH B" 1
@ bank catalogue cars
tap "Veiculo windsor"
wait 1
@ bank car without its licence
""",
    # The power panel played by hand, on its prompts that do not hang on where the puzzle put the burnt terminal.
    "banners": """
# The ride app's notices on the phone's banner, each as it comes.
city
hour 10
traffic off
theft off
licence Moto
mount XRE
hail online
expect "Você está online no Vode Vova." 1
@ ride-hailing online notice
check hail == Oferta 10
expect "Vode Vova: nova corrida de" 1
@ ride-hailing offer notice
hail refuse
expect "Corrida recusada." 1
@ ride-hailing refused notice
check hail == Oferta 30
hail accept
expect "Corrida aceita: vá buscar" 1
@ ride-hailing accepted notice
hail cancel
expect "CORRIDA CANCELADA: Você cancelou a corrida." 1
@ ride-hailing cancelled notice
""",
    "alerts": """
# The electrician's notices, from the first outage to a cancelled shift.
city
hour 10
traffic off
theft off
electrician online
check electrician == OfferAvailable 60
expect "Queda de energia na cidade!" 1
@ electrician outage notice
electrician refuse
expect "Alerta recusado." 1
@ electrician refused notice
check electrician == OfferAvailable 80
electrician accept
expect "Alerta aceito. Vá até a Companhia de Energia buscar o carro." 1
@ electrician accepted notice
electrician cancel
expect "Turno cancelado." 1
@ electrician cancelled notice
""",
    "instalments": """
# The bank's instalment notices, each on the day it comes: the calendar is looked at every 15 s.
""" + FINANCED_AND_A_DAY_LATE + """expect "1 parcela do financiamento da ZJ6 600 está atrasada." 1
@ instalment late notice
wait 4.5
place BancoRuvPorta
expect "VIDIZ UVO: VOCÊ TEM PARCELA PARA PAGAR" 2
tap ENTRAR
wait 0.5
tap "Pagar parcela"
expect "AINDA FALTA 1" 1
wait 0.5
tap "Pagar parcela"
expect "PARCELA 2/30 PAGA" 1
tap VOLTAR
wait 0.5
utc +86400
expect "PARCELA DA ZJ6 600 VENCE HOJE: PAGUE NO APP DO VIDIZ UVO" 16
expect "vence hoje. Pague no app do Vidiz Uvo." 1
@ instalment due today notice
wait 4.5
utc +172800
expect "PARCELA ATRASADA DA ZJ6 600" 16
expect "2 parcelas do financiamento da ZJ6 600 estão atrasadas." 1
@ instalments late notice
""",
    "garagenotices": """
# The garage's notices as its buttons give them: a bike brought in, stored, taken out, a purchase confirmed and a
# second bike refused while the first stands inside.
city
traffic off
theft off
money 20000000
place GaragemPoint
wait 0.25
tap "Botao Garagem"
expect "ARRASTE PARA GIRAR"
wait 0.5
tap Principal
expect "RECOMPENSA LIBERADA" 20
tap FECHAR
expect "VEVIR 160 TRAZIDO PARA A GARAGEM" 3
@ garage brought in notice
wait 1
tap "Botao Garagem"
expect "ARRASTE PARA GIRAR"
wait 0.5
tap Principal
expect "VEVIR 160 GUARDADO NA GARAGEM" 3
@ garage stored notice
wait 1
tap Principal
expect FECHAR 20
wait 0.5
tap FECHAR
expect "VEVIR 160 PRONTO NA GARAGEM" 3
@ garage taken out notice
wait 1
tap "Botao Garagem"
expect "ARRASTE PARA GIRAR"
wait 0.5
tap "Veiculo XRE"
wait 0.5
tap Principal
expect "CONFIRMAR COMPRA?" 2
@ garage purchase confirmation
tap Principal
expect "SERTÃO 300 AGORA É SEU! TOQUE EM PEGAR" 2
@ garage bought notice
wait 1
tap Principal
expect "GARAGEM OCUPADA: TIRE O VEÍCULO DE DENTRO DA GARAGEM PARA PEGAR OUTRO." 2
@ garage taken refusal
""",
    "ridebanners": """
# The ride's own notices on the banner as the passenger comes over and puts his helmet on, each looked at in the
# moment it shows; the same seed and steps as the ride's tour.
# options: --seed 2
""" + RIDE_TO_THE_DOOR + """expect "está vindo até você." 5
@@ ride-hailing passenger coming over
expect "está colocando o capacete." 10
@@ ride-hailing passenger putting the helmet on
check passenger == Sentado 40
""",
    "panel": """
city
hour 10
traffic off
panel open
wait 1
tap QUEIMADO
expect "Escolha um fio primeiro." 1
@ power panel terminal before a wire
tap TESTAR
expect "Faltam fios para ligar." 1
@ power panel wires missing
tap "Fusivel 1"
expect "A escolhido." 1
@ power panel fuse chosen
tap "Fusivel 1"
expect "Escolha um fusível." 1
@ power panel fuse let go
tap "Fusivel 1"
expect "A escolhido." 1
tap "FASE A"
expect "Toque no terminal para ligar FASE A." 1
@ power panel wire chosen
tap QUEIMADO
expect "Ligue os outros fios." 1
@ power panel a wire on
tap "FASE B"
tap QUEIMADO
expect "Esse terminal já tem fio." 1
@ power panel terminal taken
tap "FASE B"
expect "Toque num fio." 1
@ power panel wire let go
tap "FASE A"
expect "Fio FASE A solto." 1
@ power panel wire taken off
tap "FASE A"
tap QUEIMADO
expect "Ligue os outros fios." 1
""" + panel_faults(*PANEL_FAULTS),
    # The Molejo app's hints, row by row, its refusals to test on foot and with the body spring off, its drawers'
    # and its restores' confirmations and the notices that they give.
    "molejo rows": """
city
traffic off
key Tab
wait 0.6
tap "Icone Molejo"
wait 1
expect "SUBA NUMA MOTO PARA VER AO VIVO" 1
tap "Aba PERFIS"
expect "SUBA NUMA MOTO PARA TESTAR" 1
@ app Molejo profiles on foot
key Tab
wait 0.6
""" + MOLEJO_ON_THE_VEVIR + """tap "Aba PERFIS"
expect "LIGUE O MOLEJO PARA TESTAR" 1
@ app Molejo profiles with the body spring off
tap "Guardar 1"
expect "Molejo guardado em MEU 1" 1
@ app Molejo drawer stored
tap "Guardar 1"
expect "TOQUE DE NOVO" 1
@ app Molejo drawer to write over
tap "Usar 1"
expect "MEU 1 em uso" 1
@ app Molejo drawer used
tap "Restaurar tudo"
expect "TOQUE DE NOVO PARA CONFIRMAR" 1
@ app Molejo restore to confirm
tap "Restaurar tudo"
expect "Molejo de fábrica restaurado" 1
@ app Molejo restored
""" + "".join(molejo_rows(tab) for tab in MOLEJO_ROWS) + """tap "Aba MOLA"
expect "Escolhida agora: RÉ: RITMO (aba CORPO)" 1
@ app Molejo chosen on another tab
tap "PADRÃO DA ABA"
expect "TOQUE DE NOVO" 1
@ app Molejo tab default to confirm
tap "TOQUE DE NOVO"
expect "Padrão da aba MOLA restaurado" 1
@ app Molejo tab default restored
""",
    # A job's own vehicle, left standing a while after its job was called off, refused with no job and while another
    # job holds the lock.
    "job vehicle": """
""" + PARCELS_ROUTE_TAKEN + """licence Moto
parcels cancel
check parcels != AtWarehouse 3
parcels van
desktop| key F
expect "Esse veículo é do trabalho de Encomendas. Inicie esse trabalho para usar." 2
@ job vehicle with no job
place PointEncomendas
delivery online
check delivery == OfferAvailable 10
delivery accept
check delivery == GoingToRestaurant 1
# The job's notice of the accepted order is held a while, and a refusal said under it would give way to it.
wait 5
parcels van
desktop| key F
expect "Esse veículo é do trabalho de Encomendas. Termine o serviço de EntregaJá primeiro." 2
@ job vehicle refused
""",
    # The bank's contract page as the days go by: late, due today, two late, short of money and settled.
    "instalments paid": """
""" + FINANCED_AND_A_DAY_LATE + """wait 4.5
place BancoRuvPorta
expect "VIDIZ UVO: VOCÊ TEM PARCELA PARA PAGAR" 2
@ bank door with an instalment to pay
tap ENTRAR
expect "ATRASADO HÁ 1 DIA" 2
wait 0.5
@ bank instalment late
tap "Pagar parcela"
expect "AINDA FALTA 1" 1
wait 0.5
@ bank instalment paid one to go
tap "Pagar parcela"
expect "PARCELA 2/30 PAGA" 1
@ bank instalments paid
tap VOLTAR
wait 0.5
place BancoRuvPorta
wait 0.5
utc +86400
shown ENTRAR 3
tap ENTRAR
expect "PARCELA VENCE HOJE" 2
wait 0.5
@ bank instalment due today
tap VOLTAR
wait 0.5
place BancoRuvPorta
wait 0.5
utc +172800
shown ENTRAR 3
tap ENTRAR
expect "ATRASADO HÁ 2 DIAS" 2
wait 0.5
@ bank instalments late
money 0
tap VOLTAR
wait 0.5
place BancoRuvPorta
shown ENTRAR 3
tap ENTRAR
expect "SEM SALDO" 2
wait 0.5
@ bank instalments late short of money
tap Quitar
expect "SALDO INSUFICIENTE" 1
@ bank settle short of money
money 20000000
tap VOLTAR
wait 0.5
place BancoRuvPorta
shown ENTRAR 3
tap ENTRAR
wait 0.5
tap "Pagar tudo"
expect "PARCELAS PAGAS: TUDO EM DIA" 1
@ bank every late instalment paid
tap Quitar
expect "CONFIRMAR QUITAÇÃO?" 1
tap Quitar
expect "QUITADO!" 1
@ bank settled after late instalments
""",
    # A shift's steps as the electrician's app and the banner tell them, from the company to the second pole.
    "shift": """
""" + ELECTRICIAN_SHIFT_BEGUN + """expect "Atendimento iniciado. Pegue o carro e vá até" 1
@ electrician shift taken
expect "DESISTIR DO TURNO" 8
@ electrician shift taken on foot
""" + electrician_app("to the pole on foot") + """door left
key F
check vehicle == "Carro da companhia" 4
wait 3
""" + electrician_app("driving to the pole") + """cruise 40 240 4
check electrician == AtPole 3
@ electrician at the pole in the car
key F
check vehicle == "" 4
""" + electrician_app("at the pole") + """reach escada
check electrician == AtLadderRack 2
wait 2.5
""" + electrician_app("at the ladder") + """tap "PEGAR A ESCADA"
check carrying == escada 2
wait 0.5
""" + electrician_app("carrying the ladder") + """electrician pole
check electrician == LadderPlaced 2
wait 2.5
""" + electrician_app("ladder placed") + """tap "SUBIR"
check electrician == AtTop 20
panel solve
expect "Energia religada." 1
@ electrician pole mended without a mistake
wait 2.5
tap "DESCER"
check electrician == ReturningLadder 20
wait 0.5
""" + electrician_app("ladder to put back") + """electrician car
wait 2.5
tap "GUARDAR A ESCADA"
check electrician == GoingToPole 3
expect "Próximo chamado:" 1
@ electrician next call
place "AreaLavaRapido"
expect "Termine o serviço de Eletricista primeiro." 3
@ car wash refused during a shift
""",
    # The electrician's app from going online to the company, where the shift starts from its own button.
    "company": """
city
hour 10
traffic off
theft off
""" + electrician_app("offline") + """electrician online
wait 0.5
""" + electrician_app("online") + """check electrician == OfferAvailable 60
electrician accept
expect "Alerta aceito." 1
wait 4
expect "e pegue o carro da companhia." 4
@ electrician to the company
""" + electrician_app("to the company") + """place EletricistaPoint
check electrician == AtCompany 4
expect "INICIAR ATENDIMENTO" 4
@ electrician at the company
""" + electrician_app("at the company") + """tap "INICIAR ATENDIMENTO"
check electrician == GoingToPole 2
""",
    # The ride app's passenger from the door to the seat and to his destination, as the banner tells each step; the
    # phone's cruise reaches the destination with the banner's last words passed between two looks.
    "boarding": """
# options: --seed 2
""" + RIDE_TO_THE_DOOR + """expect "está subindo na garupa.|está indo até a moto." 10
@@ ride passenger boarding
check passenger == Sentado 40
expect "Leve " 5
@ ride passenger carried
""" + RIDE_TO_THE_DESTINATION + """desktop| expect "Pare a moto perto do destino para" 20
desktop| @@ ride passenger near the destination
check hail == Concluida 50
""",
    # The workshop's answers that its other tours pass by: an original bike's export, the car's horn set with its
    # tweeters, a wheel of the catalogue with its colour and brakes, and the car's restore.
    "workshop answers": """
""" + WORKSHOP_ON_THE_XRE + """hold RETROVISORES
drag RETROVISORES 0 -900 0.4
release RETROVISORES
wait 0.5
tap EXPORTAR
expect "A moto está original: nada para exportar." 2
@ workshop nothing to export
""" + WORKSHOP_BIKE_TO_CAR_SOUND + """tap CORNETA
tap "Conjunto: 4 cornetas + 2 tweeters"
wait 0.5
tap TWEETER
expect "O conjunto de cornetas já traz 2 tweeters." 1
@ workshop car sound horn set
tap VOLTAR
wait 0.5
tap RODAS
wait 0.5
tap 1
expect "COR DA RODA" 2
@ workshop car wheel from the catalogue
tap "Disco e pinça: SIM"
expect "Disco e pinça: NÃO" 2
@ workshop car wheel brakes
tap VOLTAR
wait 0.5
hold RODAS
drag RODAS 0 -900 0.4
release RODAS
wait 0.5
tap "RESTAURAR TUDO"
tap "CONFIRMAR: VOLTAR TUDO AO ORIGINAL?"
expect "O carro voltou ao original." 1
@ workshop car restored
""",
    # The music app beside a parked car's stereo: its own songs' empty list and the window for a song's link.
    "music": """
city
traffic off
hour 12
mount vizoduvo
carcustom sound 1 2
key F
check vehicle == "" 8
key Tab
wait 0.6
tap "Icone Spotfile"
wait 1
expect "Som do carro aqui perto" 1
@ app Spotfile beside a car
tap "MINHAS MÚSICAS"
expect "Nenhuma música ainda." 1
@ app Spotfile no songs of his own
tap "+ LINK"
expect "COLAR LINK DE MÚSICA" 1
wait 0.3
@ app Spotfile a song's link
""",
    # The map app's card on a route that he marked, near its end and at it; the job apps while they look for work.
    "map": """
""" + LICENSED_ON_THE_XRE + """check ride == Riding 8
gps DelegaciaPoint
check route > 0 3
key Tab
wait 0.6
tap "Icone Mapa"
wait 1
expect "Indo para o destino marcado" 2
@ app Mapa on a route he marked
tap "Barra de Voltar"
wait 0.4
tap "Icone Trabalhos"
wait 0.5
tap BAIXAR
expect "EntregaJá instalado." 2.5
tap ABRIR
wait 0.3
tap "FICAR ONLINE"
expect "Procurando pedidos..." 1
@@ delivery app looking for orders
check delivery == OfferAvailable 10
delivery accept
wait 0.5
tap "Barra de Voltar"
wait 0.4
tap "Icone Mapa"
wait 1
expect "Indo para o destino do serviço" 2
@ app Mapa on a job's route
""",
    # The licence app's vehicles and fines, empty and then with a bike of his own, a financed one late and a fine.
    "licence tabs": """
flag Financiamento on
city
hour 10
traffic off
theft off
""" + OPEN_THE_LICENCE_APP + """tap "Aba VEÍCULOS"
wait 0.5
@ app CNH Digital no vehicles
tap "Aba MULTAS"
wait 0.5
@ app CNH Digital no fines
tap "Barra de Voltar"
wait 0.4
key Tab
wait 0.5
licence Moto
own XRE
money 20000000
overdue ZJ6 2
infraction 7 29347
wait 1
""" + OPEN_THE_LICENCE_APP + """tap "Aba VEÍCULOS"
wait 0.5
@ app CNH Digital vehicles
tap "Aba MULTAS"
wait 0.5
@ app CNH Digital a fine
tap "Aba PONTOS"
wait 0.5
@ app CNH Digital points with a fine
""",
    # The driving school's exams failed by getting off the bike and out of the car, by the helmet taken off and by
    # the clock.
    "school faults": """
city
theft off
traffic off
lesson Moto
wait 1
key F
check lesson_fault == "DESCEU DA MOTO" 8
# The result card comes in after its title.
expect "DESCEU DA MOTO" 4
wait 0.5
@ school failed off the bike
check lesson == Livre 10
lesson Carro
wait 1
key F
check lesson_fault == "SAIU DO CARRO" 8
expect "SAIU DO CARRO" 4
wait 0.5
@ school failed out of the car
check lesson == Livre 10
lesson Moto
wait 1
helmet off
check lesson_fault == "TIROU O CAPACETE" 8
expect "TIROU O CAPACETE" 4
wait 0.5
@ school failed without the helmet
check lesson == Livre 10
helmet on
lesson Moto
wait 155
check lesson_fault == "O TEMPO ACABOU" 8
expect "O TEMPO ACABOU" 4
wait 0.5
@ school failed out of time
""",
    # His own dirty bike washed in the car wash's bay, step by step as the banner asks, and offered again clean.
    "own wash": """
city
hour 10
traffic off
theft off
park Vevir AreaLavaRapido
dirt 0.8
place "AreaLavaRapido"
expect "LAVAR MINHA MOTO" 3
@ car wash his own bike
tap "LAVAR MINHA MOTO"
expect "Jogue a ESPUMA na moto toda." 3
@ car wash his own bike to foam
wash tools
wash step
expect "Espere a espuma agir 15 segundos." 20
@ car wash his own bike foamed
expect "Agora a ÁGUA: tire toda a espuma e a sujeira." 20
@ car wash his own bike to rinse
wash step 600
expect "Agora SEQUE com o soprador." 30
@ car wash his own bike to dry
wash all 900
expect "Sua moto está limpa!" 10
@ car wash his own bike clean
wait 4
place "AreaLavaRapido"
expect "Sua moto já está limpa." 5
@ car wash his own bike already clean
""",
    # The parcels app at each step of a route, from the warehouse to a parcel in his hands.
    "parcels app": """
""" + PARCELS_ROUTE_TAKEN + """tap "CARREGAR A VAN"
expect "Van carregada" 1
wait 1
""" + job_app("Encomendas", "the van loaded") + """parcels van
wait 0.3
key F
check ride == Riding 8
check parcels == GoingToStop 2
wait 1
""" + job_app("Encomendas", "driving to the stop") + """cruise 35 300 15
check parcels == AtStop 15
key F
check ride == OnFoot 8
""" + job_app("Encomendas", "at the stop") + """parcels doors
check parcels == AtRearDoors 2
""" + job_app("Encomendas", "at the van's doors") + """tap "ABRIR E PEGAR O PACOTE"
check parcels == HoldingParcel 3
""" + job_app("Encomendas", "holding a parcel") + """place "AreaLavaRapido"
expect "Termine o serviço de Encomendas primeiro." 3
@ car wash refused during a route
""",
    # The story mission's talks line by line, which its own tour skips: the first talk and the delivery.
    "mission talk": """
city
wait 3
mission scene conversa
check cutscene == true 10
""" + cutscene_lines("talk", "Aí sim, chegou!", "Mês passado", "Choveu, passou", "E o que eu ganho",
                     "Traz ela na carretinha", "Faz isso e eu te pago", "Fechado. E a carretinha?",
                     "Minha caminhonete") + """check cutscene == false 15
wait 1
mission stage Entregar
place VendedorDaFavela
wait 1
mission scene entrega
check cutscene == true 10
""" + cutscene_lines("delivery", "HAHAHA!", "Você é dos meus.", "E como prometido", "Valeu, Motoca!",
                     "Fica de olho no celular") + """check cutscene == false 25
""",
    # The black market's answers: a T and a C4 bought, the ZJ6 short of dirty money and bought, a full backpack.
    "market": """
""" + AT_THE_BLACK_MARKET + """tap "Comprar T"
expect "T comprado. Procure uma moto estacionada." 1
@ black market T bought
tap "Comprar C4"
expect "C4 comprada. Encontre um caixa eletrônico." 1
@ black market C4 bought
tap "Comprar ZJ6"
expect "Saldo sujo insuficiente." 1
@ black market short of dirty money
dirty 3000000
wait 0.5
tap "Comprar ZJ6"
expect "ZJ6 comprada!" 1
@ black market ZJ6 bought
tap "Comprar T"
wait 0.3
tap "Comprar T"
expect "MOCHILA CHEIA" 1
@ black market backpack full
""",
    # The ride app's offer refused while his partner rides with him.
    # The workshop's fender after a crash: worn with its plate fallen, mended; torn off; taken off with its plate.
    "fender": """
city
traffic off
theft off
hour 12
""" + fender_to_the_workshop(0.5) + """expect "50% gasto" 1
@ workshop fender worn
tap PARA-BARRO
expect "CONSERTAR  (50% gasto)" 1
@ workshop fender worn part
tap "CONSERTAR  (50% gasto)"
expect "Para-barro consertado." 1
@ workshop fender mended
""" + BACK_TO_THE_PLATE + """expect "Peça inteira: nada para consertar." 1
@ workshop plate mended
tap VOLTAR
wait 0.3
tap PARA-BARRO
tap "TIRAR A PEÇA"
wait 0.3
""" + BACK_TO_THE_PLATE + """expect "Placa traseira saiu junto. Precisa de para-barro." 1
@ workshop plate without its fender
tap VOLTAR
wait 0.3
@ workshop fender taken off
tap SAIR
wait 0.3
tap "SAIR SEM SALVAR?"
check workshop == off 1
""" + fender_to_the_workshop("off") + """expect Arrancado 1
@ workshop fender torn off
tap PARA-BARRO
expect "CONSERTAR (FOI ARRANCADO)" 1
@ workshop fender torn off part
""" + BACK_TO_THE_PLATE + """expect "CONSERTAR  (A PLACA CAIU)" 1
@ workshop plate fallen
""",
    # The workshop's import of share files that it refuses: too big, only text, cut short, from a newer game, broken,
    # naming no vehicle, another bike's, and a bike's file offered to a car.
    "share refusals": """
city
traffic off
hour 12
mount Vevir
check ride == Riding 8
part tanque paint Azul
share export "FIXTURES/vevir.nq2moto"
""" + WORKSHOP_ON_THE_XRE + share_refusals("RETROVISORES", "grande.nq2moto", "texto.nq2moto", "cortado.nq2moto", "nova.nq2moto",
                    "estragado.nq2moto", "sem veiculo.nq2moto") + """hold RETROVISORES
drag RETROVISORES 0 -900 0.4
release RETROVISORES
wait 0.5
tap IMPORTAR
wait 0.5
pick "FIXTURES/vevir.nq2moto"
expect "só pode ser importada nela" 2
@ workshop import another bike's
hold RETROVISORES
drag RETROVISORES 0 -900 0.4
release RETROVISORES
wait 0.5
tap IMPORTAR
wait 0.5
pick cancel
wait 0.5
@ workshop import cancelled
tap "SAIR DA VADAREZ"
check workshop == off 2
park vizoduvo
key O
check workshop == car 2
""" + share_refusals("RODAS", "vevir.nq2moto", "grande.nq2carro", "nova.nq2carro", "sem veiculo.nq2carro",
                                vehicle="car"),
    # The phone's apps in states the other tours pass by: the bike tuning apps on foot, the map in the tunnel and in
    # the last metres, a licence a point short of its suspension, suspended, and a stolen bike in his name.
    "phone states": """
city
hour 10
traffic off
theft off
key Tab
wait 0.6
tap "Icone Gás e Freio"
wait 1
@ app Gás e Freio on foot
tap "Aba FREIO"
wait 0.3
@ app Gás e Freio brake on foot
""" + BACK_TO_THE_FIRST_PERSON_APP + """@ app 1ª Pessoa on foot
tap FECHAR
check phone == false 2
wait 0.5
gps GaragemPoint
place 65 13 1200 90
check route == 0 2
key Tab
wait 0.4
drag "Janela dos apps" 0 300 0.3
wait 0.5
tap "Icone Mapa"
expect "Aguardando sair do túnel" 1
@ app Mapa in the tunnel
key Tab
wait 0.5
place -20 13 1200 90
gps off
# A mark among the woodyard's trees lies past the streets' end: the last metres are walked to its pin.
place -253 7 1047 0
wait 1
gps ArvoreLenha7
wait 2
key Tab
wait 0.4
drag "Janela dos apps" 0 300 0.3
wait 0.5
tap "Icone Mapa"
expect "Siga até o pino" 2
@ app Mapa in the last metres
key Tab
wait 0.5
gps off
licence Moto
infraction 7
infraction 7
infraction 5
wait 1
""" + OPEN_THE_LICENCE_APP + """tap "Aba PONTOS"
expect "Falta 1 ponto para a suspensão" 1
@ app CNH Digital a point short
tap "Barra de Voltar"
wait 0.4
key Tab
wait 0.5
infraction 7
expect "Sua CNH foi SUSPENSA" 3
@ licence suspended notice
stolen Roubada_XRE
wait 6
""" + OPEN_THE_LICENCE_APP + """@ app CNH Digital suspended
tap "Aba PONTOS"
wait 0.5
@ app CNH Digital suspended points
tap "Aba VEÍCULOS"
wait 0.5
@ app CNH Digital a stolen bike
""",
    # The ride app's other endings and its passenger's complaints: a wheelie with him on, a ride that stands still,
    # a cancel with him on the seat, and an offer let go until it expires.
    "ride endings": """
# options: --seed 2
""" + RIDE_TO_THE_DOOR + """check passenger == Sentado 40
expect "Leve " 5
wheelie 25
expect "Empinou a moto comigo na garupa!" 5
@ ride passenger complains of a wheelie
wheelie off
wait 3
expect "Está andando muito devagar!" 30
@ ride passenger complains of standing still
hail cancel
expect "Você cancelou com o passageiro na garupa." 3
@ ride cancelled with the passenger on
check hail != EmViagem 5
key Tab
wait 0.4
tap "Icone Vode Vova"
wait 0.5
@ ride-hailing app after a cancel
tap "Barra de Voltar"
key Tab
wait 0.4
hail online
check hail == Oferta 20
expect "A corrida expirou." 30
@ ride offer expired
""",
    # The road block's talk in the afternoon with papers in order, and at night with a stolen bike, no licence and no
    # money for the fine, given up to the impound and its captions.
    "road block talk": """
flag Blitz on
flag Financiamento on
city
traffic off
theft off
hour 17
licence Moto
mount XRE
roadblock OrlaSul -5
shown "APRESENTAR HABILITAÇÃO" 6
wait 1
@ road block in the afternoon
tap "APRESENTAR HABILITAÇÃO"
expect "Documentos em ordem" 8
@ road block papers in order
tap "SEGUIR VIAGEM"
wait 2
hour 21
licence none
money 0
stolen Roubada_XRE
mount Roubada_XRE
check ride == Riding 8
roadblock OrlaNorte -5
shown "APRESENTAR HABILITAÇÃO" 6
wait 1
@ road block at night
tap "APRESENTAR HABILITAÇÃO"
expect "Seu saldo não cobre a multa." 8
@ road block a stolen bike without a licence or money
tap "SE ENTREGAR"
expect "APREENSÃO / SUSPENSÃO DA CNH" 5
@ impound of a stolen bike
""",
    # The drone's app without one and its refusals (on a bike, in a chase) and its limits in the air: the
    # highest it climbs, a landing begun and called off.
    "drone limits": """
city
traffic off
theft off
key Tab
wait 0.6
tap "Icone Drone"
wait 1
wait 0.5
@ app Drone without a drone
tap "Barra de Voltar"
wait 0.4
key Tab
wait 0.5
give drone
mount XRE
check ride == Riding 8
key Tab
wait 0.6
tap "Icone Drone"
wait 1
tap VOAR
expect "FORA DO VEÍCULO" 2
@ app Drone on a bike
tap "Barra de Voltar"
wait 0.4
key Tab
wait 0.5
key F
check ride == OnFoot 5
chase 1
key Tab
wait 0.6
tap "Icone Drone"
wait 1
tap VOAR
expect "DESPISTE A POLÍCIA ANTES DE VOAR." 2
@ app Drone in a chase
tap "Barra de Voltar"
wait 0.4
key Tab
wait 0.5
chase off
wait 1
fly
check drone == Voando 5
key Space down
expect "ALTURA MÁXIMA" 60
@ drone at its highest
key Space up
land
expect "POUSANDO" 2
@ drone landing
land
expect "POUSO CANCELADO" 2
@ drone landing called off
""",
    # The job points' refusals: the parcels' point at night, the car wash's in a chase.
    "job refusals": """
city
traffic off
theft off
hour 22
place PointEncomendas
expect "Espere amanhecer para trabalhar aqui" 3
@ job point at night
hour 10
place AreaLavaRapido
chase 1
expect "Despiste antes de trabalhar." 3
@ car wash in a chase
chase off
""",
    # The wardrobe's texture page (a piece's template made, a picture of the wrong shape, one that is no picture, one
    # of its shape, and the piece given back its own) and its file page (nothing to export, a file that is no outfit,
    # all made original again).
    "wardrobe files": """
""" + steps.AT_THE_WARDROBE + """check wardrobe == true
tap TEXTURAS
wait 0.5
tap "Baixar pele"
expect "Textura pronta|Não deu para" 5
@ wardrobe texture made
tap "Importar pele"
wait 0.5
pick "FIXTURES/comprida.png"
expect "A textura entrou" 5
@ wardrobe texture of the wrong shape
tap "Importar pele"
wait 0.5
pick "FIXTURES/texto.png"
expect "Essa imagem não serve" 5
@ wardrobe texture that is no picture
tap "Importar pele"
wait 0.5
pick "FIXTURES/certa.png"
expect "Textura aplicada" 5
@ wardrobe texture applied
tap "Original pele"
expect "Textura original de volta" 3
@ wardrobe texture given back
tap ARQUIVO
wait 0.5
tap Exportar
expect "A roupa está original" 3
@ wardrobe nothing to export
tap Importar
wait 0.5
pick "FIXTURES/texto.nq2personagem"
expect "Esse arquivo não serve" 5
@ wardrobe file that is no outfit
tap Restaurar
wait 0.3
tap Restaurar
expect "Tudo original" 3
@ wardrobe all original
""",
    # The chop shop's steps one by one: its refusal in a chase, each part as it comes off, and the parts sold at
    # twice their price for an advert.
    "chop steps": """
""" + STOLEN_BIKE_AT_THE_CHOP_SHOP + """chase 1
key E
expect "DESPISTE A POLÍCIA ANTES DO DESMANCHE" 3
@ chop shop refused in a chase
chase off
wait 3
expect "DESMANCHAR MOTO" 5
key E
check chop.bench == true 10
wait 1
hold DESMANCHAR
""" + "".join(f"""check chop.parts == {n} 30
@ chop shop {n} parts off
""" for n in range(1, 8)) + """check chop.parts == 8 30
release DESMANCHAR
place 551.46 23.03 574 180
expect "VENDER PEÇAS" 5
key E
expect "DESMANCHE CONCLUÍDO" 5
wait 0.5
tap "RECEBER R$ 5.000,00"
expect "RECOMPENSA LIBERADA" 20
tap FECHAR
expect "PEÇAS VENDIDAS EM DOBRO!" 10
@ chop shop sold twice over
""",
    # The black market's laundering: all of the dirty money laundered, and a chase that holds it up.
    "laundering": """
""" + AT_THE_BLACK_MARKET + """tap "LAVAGEM · 25%"
wait 0.5
@ black market laundering
tap TUDO
wait 0.3
@ black market laundering all
tap LAVAR
expect "LAVAGEM CONCLUÍDA!" 2
@ black market laundered
dirty 5000
wait 0.3
tap TUDO
chase 1
wait 0.5
tap LAVAR
expect "Despiste a polícia para liberar a lavagem." 2
@ black market laundering in a chase
chase off
""",
    # An arrest on a bike with no licence and no money for its fine, as the phone's banner tells it.
    "arrest without a licence": """
city
traffic off
theft off
money 0
mount XRE
check ride == Riding 8
chase 1
check arrests == 1 90
expect "Sem saldo para a multa." 6
@ arrest on a bike with no licence and no money
""",
    # The delivery app's notices on the phone's banner as its buttons answer (online, an offer, refused, accepted and
    # called off), and the freight app's online.
    "job app notices": """
city
hour 10
traffic off
theft off
delivery online
expect "Você está online." 3
@ delivery online notice
check delivery == OfferAvailable 15
expect "Nova entrega disponível" 3
@ delivery offer notice
delivery refuse
expect "Entrega recusada." 3
@ delivery refused notice
check delivery == OfferAvailable 40
delivery accept
wait 1
delivery cancel
expect "Entrega cancelada." 3
@ delivery cancelled notice
delivery offline
wait 1
freight online
expect "Você está online para fretes." 3
@ freight online notice
freight offline
""",
    # The school's and the job points' refusals while each other job holds the lock: a parcels route, an
    # electrician's shift, the car wash and the fruit job, each taken at its own point.
    "lock refusals": """
""" + PARCELS_ROUTE_TAKEN + """place "Iniciar Aula"
expect "TERMINE O SERVIÇO DE ENCOMENDAS ANTES DA AULA." 3
@ school under the parcels' lock
parcels cancel
expect "Rota cancelada." 3
@ parcels route cancelled notice
check job == null 3
parcels offline
wait 0.5
parcels online
expect "Você está online para rotas." 3
@ parcels online notice
place EletricistaPoint
wait 2
tap "INICIAR TRABALHO"
check electrician == GoingToPole 2
place "Iniciar Aula"
expect "TERMINE O SERVIÇO DE ELETRICISTA ANTES DA AULA." 3
@ school under the electrician's lock
electrician cancel
check job == null 3
place "AreaLavaRapido"
expect "INICIAR TRABALHO" 3
tap "INICIAR TRABALHO"
expect "Um cliente está a caminho" 2
""" + under_the_lock("Lava-Rápido", "car wash's") + """# Away from the car wash for a while, its job ends.
check job == null 30
place "Ponto de Fruta"
expect "INICIAR TRABALHO" 8
tap "INICIAR TRABALHO"
check job == Frutas 3
""" + under_the_lock("Frutas", "fruit job's", "ArvoreLenha7", "lumberjack point"),
    # The freight app's notices on the phone's banner (an offer, refused, accepted and called off) and the lock its
    # move holds; then the lumberjack's lock.
    "freight lock": """
city
hour 10
theft off
traffic off
freight online
check freight == OfferAvailable 40
@ freight offer notice
freight refuse
expect "Frete recusado." 3
@ freight refused notice
check freight == OfferAvailable 40
freight accept
check freight == GoingToTruck 2
""" + under_the_lock("Carreto", "freight job's") + """freight cancel
expect "Frete cancelado." 3
@ freight cancelled notice
freight offline
check job == null 3
place ArvoreLenha7
wait 1
lumberjack tree
expect "INICIAR TRABALHO" 2
tap "INICIAR TRABALHO"
check job == Lenhador 3
""" + under_the_lock("Lenhador", "lumberjack's"),
    # A customer's wash cut short: by a chase, which sends him off without paying, and by walking away from the car
    # wash.
    "wash endings": """
city
hour 10
theft off
place "AreaLavaRapido"
expect "INICIAR TRABALHO" 3
@ car wash point
tap "INICIAR TRABALHO"
check wash == Lavando 80
chase 1
expect "A polícia está atrás de você: o cliente foi embora sem pagar." 3
@ car wash customer gone in a chase
chase off
check wash == Livre 10
wait 20
expect "INICIAR TRABALHO" 10
tap "INICIAR TRABALHO"
check wash == Lavando 80
place "Ponto de Fruta"
expect "Você saiu do lava-rápido: o cliente foi embora." 20
@ car wash left
""",
    # The bike exam's orders as its HUD gives them on the way (the stop on the ramp and the stop sign, each ahead and
    # counted, and leave to go on), braked for a look while a stop is ahead; its pass with the time, and a second
    # pass; then the car exam passed.
    "exam orders": """
city
theft off
traffic off
lesson Moto
wait 1
exam 60 stop
key Space down
@@ school exam stop on the ramp ahead
key Space up
exam 30 held
@@ school exam stop on the ramp held
exam 30 go
@@ school exam may go on
exam 60 stop
key Space down
@@ school exam stop sign ahead
key Space up
exam 30 held
@@ school exam stop sign held
exam 120
expect "HABILITAÇÃO DE MOTO" 1
expect "Aprovado! Você tirou a habilitação de moto." 4
wait 0.5
@ school passed with its time
check lesson == Livre 10
lesson Moto
wait 1
exam 170
expect "APROVADO DE NOVO" 1
expect "Aprovado no exame de moto." 4
wait 0.5
@ school passed again
check lesson == Livre 10
lesson Carro
wait 1
exam 300
expect "HABILITAÇÃO DE CARRO" 1
expect "Aprovado! Você tirou a habilitação de carro." 4
wait 0.5
@ school car exam passed
check lesson == Livre 10
""",
    # The bike exam's plank, braked on for a look, and the exam ridden on from there to its end.
    "exam plank": """
city
theft off
traffic off
lesson Moto
wait 1
exam 120 plank
key Space down
@@ school exam on the plank
key Space up
# Ridden on from a standstill on the plank, the bike mostly rolls off it.
exam 150
expect "REPROVADO|HABILITAÇÃO DE MOTO" 2
wait 0.5
@ school exam ended after the plank
""",
    # The bank's catalogue with a car's licence alone: every bike asks for the other, and one chosen is refused.
    "bank car licence": """
flag Financiamento on
city
money 20000000
licence Carro
""" + AT_THE_BANK_WITH_A_LICENCE_SAID + """expect "PASSO 1 DE 3" 1
wait 1
@ bank catalogue with a car licence
tap "Veiculo XRE"
wait 0.5
tap "ESCOLHER PARCELAS"
expect "PARA MOTO, PRECISA DE CNH A: TIRE NA AUTOESCOLA" 2
@ bank bike refused without its licence
""",
    # The job apps while nothing is on offer yet: the parcels' offline and searching, the electrician's offline, the
    # freight's and the ride app's searching, with a bike's licence.
    "apps searching": """
city
hour 10
theft off
traffic off
licence Moto
""" + PARCELS_APP_INSTALLED + """wait 0.3
tap 1817,692
expect "Carreto instalado." 4
key Tab
wait 0.4
""" + job_app("Encomendas", "offline") + """parcels online
""" + job_app("Encomendas", "searching") + job_app("Eletricista", "offline") + """freight online
""" + job_app("Carreto", "searching") + """freight offline
hail online
""" + job_app("Vode Vova", "searching") + """hail offline
""",
    # The HUD editor opened on the bike, each of its pieces chosen in turn as its name and steps show, on foot, on the
    # bike and in the car, and its restore asked.
    "hud pieces": """
city
theft off
traffic off
mount XRE
check ride == Riding 8
wait 1
pause
expect PAUSADO 1
wait 0.3
tap CONFIGURAÇÕES
wait 0.5
tap "Aba CONTROLES"
wait 0.3
tap PERSONALIZAR
wait 0.5
tap "A PÉ"
wait 0.5
""" + "".join(f'tap "Alvo {name}"\nwait 0.3\n@ HUD editor {name.lower()} chosen\n'
              for name in ("ANALÓGICO DE ANDAR", "SUBIR / DESCER", "ÓCULOS DO CAPACETE", "ESTRELAS DA POLÍCIA")) + """tap MOTO
wait 0.5
""" + "".join(f'tap "Alvo {name}"\nwait 0.3\n@ HUD editor {name.lower()} chosen\n'
              for name in ("SETA ESQUERDA", "SETA DIREITA", "DERRAPAR", "PASSAR MARCHA", "REDUZIR")) + """tap RESTAURAR
wait 0.3
@ HUD editor restore asked
""",
    # The helmet's and the balaclava's buttons refused: the balaclava under the helmet, the helmet in mid-air and
    # with a fruit crate in the hands.
    "helmet refusals": """
city
hour 10
theft off
traffic off
wait 1
tap "Botao BALACLAVA"
expect "Tire o capacete primeiro." 2
@ balaclava refused under the helmet
wait 3
key Space
tap "Botao CAPACETE"
expect "Espere tocar o chão." 2
@ helmet refused in mid-air
wait 3
place "Ponto de Fruta"
expect "INICIAR TRABALHO" 3
tap "INICIAR TRABALHO"
check fruit == Carregando 3
wait 2.6
reach caixa
expect "PEGAR CAIXA" 2
tap "PEGAR CAIXA"
check carrying == caixa 2
tap "Botao CAPACETE"
expect "Largue o que está nas mãos primeiro." 2
@ helmet refused with a crate in the hands
""",
    # The licence app: the school marked on the GPS from it without a licence, then with a bike's licence, no points
    # and a financed bike a day late.
    "licence states": """
flag Financiamento on
city
hour 10
traffic off
theft off
""" + OPEN_THE_LICENCE_APP + """tap "Marcar autoescola"
expect "AUTOESCOLA MARCADA NO GPS" 3
@ licence app school marked on the GPS
wait 3
licence Moto
money 20000000
overdue ZJ6 1
wait 1
""" + OPEN_THE_LICENCE_APP + """tap "Aba VEÍCULOS"
wait 0.5
@ app CNH Digital a financed bike a day late
tap "Aba PONTOS"
wait 0.5
@ app CNH Digital no points
""",
    "ride refusals": """
city
theft off
traffic off
licence Moto
mount XRE
check ride == Riding 8
partner drake
hail online
check hail == Oferta 8
hail accept
expect "Dispense seu parceiro (app Parceiro) para aceitar corridas: a garupa é dele." 2
@ ride-hailing refused with the partner
""",
}


def sweep(shots=None, brief=False, seen=False):
    """The lines that look at one screen at every size and in every language, and leave it as it was; with a name,
    also a picture of it at the first size in each language, named after it. A brief screen, such as a load's, is
    gone within a second: it is looked at without waiting, in the frame that each resize takes. With `seen`, its
    texts are listed first and last, as they stand in Portuguese, so that a banner that takes turns between two lines
    is seen saying both."""
    lines = ["texts"] if seen else []
    settle = [] if brief else ["wait 0.2"]
    for size in SIZES:
        lines += [f"resize {size}", *settle]
        for language in LANGUAGES:
            lines += [f"language {language}", *([] if brief else ["wait 0.1"]), "fits"]
            if shots and size == SIZES[0]:
                lines.append(f'shot "{shots}-{language}.png"')
    return lines + ["language pt", *(["texts"] if seen else []), f"resize {HOME}", *settle]


def script(tour, phone, shots=None, seen=False):
    """The tour's script, and for each of its lines the screen it looks at. A line that begins "desktop|" or "phone|"
    is played on that platform alone."""
    lines, screens = [], {}
    for line in TOURS[tour].replace("FIXTURES/", FIXTURES + "/").strip().splitlines():
        platform, bar, rest = line.partition("| ")
        if bar:
            if platform != ("phone" if phone else "desktop"):
                continue
            line = rest
        if line.startswith(("@ ", "@@ ")):
            brief, screen = line.startswith("@@ "), line.split(" ", 1)[1]
            name = None
            if shots:
                where = "phone" if phone else "desktop"
                name = os.path.join(shots, f"{tour}-{where}-{screen.replace(' ', '-').replace('/', '-')}")
            for looked in sweep(name, brief, seen):
                lines.append(looked)
                screens[len(lines)] = screen
        else:
            lines.append(line)
    return "\n".join(lines) + "\n", screens


def heading(tour, key, phone=False):
    """What a tour's "# KEY: ..." line says, as a play script's options line."""
    for line in TOURS[tour].strip().splitlines():
        platform, bar, rest = line.partition("| ")
        if bar and platform == ("phone" if phone else "desktop"):
            line = rest
        if line.startswith(f"# {key}: "):
            return line.split(": ", 1)[1].split()
    return []


def run(driver, tour, phone, shots=None, seen=None, steering=None):
    text, screens = script(tour, phone, shots, seen is not None)
    options = ["--size", HOME] + (["--phone"] if phone else []) + heading(tour, "options", phone)
    if phone and steering:
        options += ["--steering", steering]
    done = subprocess.run([driver, *options, "-"], input=text, capture_output=True, text=True, timeout=1500)
    where = "phone" if phone else "desktop"
    if seen is not None:
        # What `texts` prints is the only output that is neither a log line nor JSON.
        seen.update(line.strip() for line in done.stdout.splitlines()
                    if line.strip() and not line.startswith((" ", "{", "info:", "warning:", "error:", "exception:")))
    # The driver names the failed step as "-:LINE: ...".
    failed = [line for line in done.stderr.splitlines() if line.startswith("-:")]
    allowed = " ".join(heading(tour, "errors"))
    logged = [line for line in (done.stdout + done.stderr).splitlines() if line.startswith(("error:", "exception:"))]
    if done.returncode == 0 or (done.returncode == 1 and not failed and allowed and logged
                                and all(allowed in line for line in logged)):
        return None
    for line in failed:
        number = int(line.split(":")[1])
        screen = screens.get(number)
        if screen:
            before = text.splitlines()[:number]

            def last(command, otherwise):
                # A step before the sweep's first resize (its listing of texts) ran at the tour's own size and language.
                return next((l.split(" ", 1)[1] for l in reversed(before) if l.startswith(command + " ")), otherwise)

            size, language = last("resize", HOME), last("language", "pt")
            return f"{tour} on the {where}: {screen} at {size} in {language}: {line.split(': ', 2)[-1]}"
    tail = (done.stdout + done.stderr).splitlines()[-12:]
    return f"{tour} on the {where}: status {done.returncode}\n" + "\n".join(tail)


def write_unseen(path, seen):
    """The translation table's Portuguese entries that no screen showed, whole, as a pattern or inside a longer text,
    by the table's file, the files with most of them first. Texts that stay as they are (null) are left out."""
    folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "data", "Idioma")
    shown = "\n".join(sorted(seen)).lower()
    by_file = {}
    for name in sorted(os.listdir(folder)):
        with open(os.path.join(folder, name), encoding="utf-8") as table:
            entries = json.load(table)
        for entry, translations in entries.items():
            if translations is None:
                continue
            # The screen shows a text's words without its markup, as `texts` prints them.
            plain = re.sub(r"</?(b|i|size|color)(=[^>]*)?>", "", entry.split("|", 1)[-1])
            pieces = [re.escape(piece) for piece in re.split(r"\{\d+\}", plain.lower())]
            if not re.search(".*?".join(pieces).replace("\\\n", "\\s+"), shown):
                by_file.setdefault(name, []).append(entry)
    with open(path, "w", encoding="utf-8") as out:
        for name, entries in sorted(by_file.items(), key=lambda item: -len(item[1])):
            out.write(f"{name}: {len(entries)}\n" + "".join(f"    {json.dumps(e, ensure_ascii=False)}\n" for e in entries))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("driver")
    parser.add_argument("--tours", nargs="*", default=list(TOURS))
    parser.add_argument("--jobs", type=int, default=3)
    parser.add_argument("--shots", help="a folder for a picture of every screen at the first size in each language")
    parser.add_argument("--desktop", action="store_true", help="the desktop's tours alone")
    parser.add_argument("--phone", action="store_true", help="the phone's tours alone")
    parser.add_argument("--unseen", help="a file for the game's texts that none of the tours' screens showed")
    parser.add_argument("--seen", help="a file of the texts that the screens showed, read before and written after, "
                                       "so that --unseen also counts the screens of earlier runs")
    parser.add_argument("--steering", choices=("arrows", "stick", "lever"),
                        help="the touch steering that the phone's tours drive by")
    arguments = parser.parse_args()
    platforms = (False,) if arguments.desktop else (True,) if arguments.phone else (False, True)
    runs = shard.take((tour, phone) for tour in arguments.tours for phone in platforms)
    seen = set() if arguments.unseen or arguments.seen else None
    if arguments.seen and os.path.exists(arguments.seen):
        with open(arguments.seen, encoding="utf-8") as kept:
            seen.update(json.loads(line) for line in kept)
    make_fixtures()
    try:
        with concurrent.futures.ThreadPoolExecutor(arguments.jobs) as pool:
            failures = [f for f in pool.map(lambda r: run(arguments.driver, *r, arguments.shots, seen, arguments.steering), runs) if f]
    finally:
        shutil.rmtree(FIXTURES, ignore_errors=True)
    if arguments.seen:
        with open(arguments.seen, "w", encoding="utf-8") as kept:
            kept.writelines(json.dumps(text, ensure_ascii=False) + "\n" for text in sorted(seen))
    if arguments.unseen:
        write_unseen(arguments.unseen, seen)
    if failures:
        sys.exit("\n\n".join(failures))
    print(f"every text fits on {len(runs)} tours' screens at {', '.join(SIZES)} in {', '.join(LANGUAGES)}"
          + shard.name())


main()
