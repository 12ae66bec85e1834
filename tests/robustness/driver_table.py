"""Every command, field and option of the driver's table does what the table says, in the assembled game."""

import glob
import json
import os
import re
import struct
import subprocess
import sys
import tempfile
import wave

import shard
import steps

DRIVER = sys.argv[1]
ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
STATE = ("scene x y z heading vehicle ride kmh wheelie rpm gear centavos hour traffic paused "
         "view firstperson unjammed overturned route delivery phone toast toast_opened").split()
STATS = "frames wall_s cpu_ms_mean cpu_ms_p99 cpu_ms_max draw_calls triangles allocs_per_frame rss_mb heap_mb".split()

failures = []


def run(script, *options, timeout=300):
    result = subprocess.run([DRIVER, *options, "-"], input=script, text=True, capture_output=True, timeout=timeout)
    return result.returncode, result.stdout, result.stderr


def lines(output, key):
    return [json.loads(line) for line in output.splitlines() if line.startswith("{") and f'"{key}"' in line]


def expect(what, holds, detail=""):
    if not holds:
        failures.append(f"{what}{': ' + detail if detail else ''}")


def png_size(path):
    with open(path, "rb") as file:
        header = file.read(24)
    expect(f"{path} is a PNG", header[:8] == b"\x89PNG\r\n\x1a\n")
    return struct.unpack(">II", header[16:24])


def walked(before, after, metres=0.3):
    return ((after["x"] - before["x"]) ** 2 + (after["z"] - before["z"]) ** 2) ** 0.5 > metres


def documented():
    """The words in backticks of docs/driver.md, and the commands its table's first column names."""
    with open(os.path.join(ROOT, "docs", "driver.md"), encoding="utf-8") as file:
        text = file.read()
    chunks = re.findall(r"`([^`]*)`", text.replace("\\|", "|"))
    words = {word for chunk in chunks for word in re.findall(r"[a-z_0-9]+", chunk)}
    openings = set()
    for chunk in chunks:
        parts = chunk.split()
        if parts:
            openings.add(parts[0])
            # `helmet on|off` tells both `helmet on` and `helmet off`.
            openings.update(f"{parts[0]} {choice}" for choice in (parts[1].split("|") if len(parts) > 1 else ()))
    return words, openings


def table(state, stats):
    """docs/driver.md names every command the driver registers and every field it reads."""
    words, openings = documented()
    for path in glob.glob(os.path.join(ROOT, "tools", "drive", "*.cpp")):
        with open(path, encoding="utf-8") as file:
            for kind, usage in re.findall(r'add(Command|Subcommand)\(\s*"([^"]*)"', file.read()):
                name = " ".join(usage.split()[:2 if kind == "Subcommand" else 1])
                expect(f"docs/driver.md tells the command {name}", name in openings, os.path.basename(path))
    for field in list(state) + list(stats):
        expect(f"docs/driver.md tells the field {field}", field in words)


def desktop(folder):
    """The commands a desktop run takes, each followed by what it should have changed."""
    look = os.path.join(folder, "look.png")
    small = os.path.join(folder, "small.png")
    bike = os.path.join(folder, "bike.png")
    strip = os.path.join(folder, "strip.png")
    sides = os.path.join(folder, "sides.png")
    bare = os.path.join(folder, "bare.png")
    bikeclose = os.path.join(folder, "bikeclose.png")
    carclose = os.path.join(folder, "carclose.png")
    script = f"""
# Comments and blank lines are skipped.

city
check scene == Cidade
check paused == false
state
key W down
wait 1.5
key W up
state
pad leftStick/y 1
wait 1.5
pad leftStick/y 0
state
place 340 3.2 470 90
state
hour 21
check hour > 20.9
check hour < 21.2
weather ChuvaForte
check rain > 0 5
# Indoors, where no rain falls.
place GaragemPoint
state
money 1234
check centavos == 1234
check centavos != 1235
licence Moto
check cnh == A
check cnh_state == REGULAR
infraction 7 100
check cnh_points == 7
licence none
check cnh_state == "SEM CNH"
check impounded == []
flag JetSki on
flag JetSki off
quality low
quality high
toast Kelsa "Uma carta de teste"
expect "Uma carta de teste" 1
check toast > 0 1
texts
words whole
absent "Uma cart"
expect "carta de" 1
expect "nada|teste" 1
words part
expect "Uma cart" 1
fits boxes
seed 5
fits
tree Jogador
absent "no such text anywhere"
pause
check paused == true 1
expect PAUSADO 1
mouse RETOMAR
check paused == false 3
mouse 640,360 down middle
mouse 640,360 up middle
key Tab
check phone == true 2
key Tab
check phone == false 3
app pause
app resume
app lowmem
ads fail
ads stall
ads ok
stats
wait 1
trim
stats
look 340 12 470 355 4 485
draw on
wait 0.1
drawtimes 2 meshes
drawtimes
draw off
shot "{look}"
look off
resize 640x360
shot "{small}"
resize 2200x1080
show Veiculos/Vevir "{bike}"
show Personagens/kelsa "{strip}" Clips/BikeEnter
sides Veiculos/vizoduvo "{sides}" bump
skin Entregador
watch 0 1.6 -4 50
lookat Jogador
closeup "Halvik Marks" 3
bareshot "{bare}"
look off
skin kelsa
type abc
workpose cut
wait 0.5
workpose off
tpose carry
check tpose.stage == NaMao 1
tpose off
check tpose.stage == Nada 1
mount Vevir
check ride == Riding 8
check vehicle == Vevir
key R
check rpm > 500 4
cruise 30 6
check kmh > 15
state
# Behind a moving car of the traffic, holding the gap.
tail 6 2 -0.8
check kmh > 5
cruise 0 4
check fairing == 0
check shiftfoot != null
check remap != null
check camroom != null
bikelook 0 1 2 0 0.8 0 50
shot "{bikeclose}"
look off
fender 0.5
check fender > 0.45
fender off
check fenderoff == true
key F
check ride == OnFoot 6
check camroom == null
mount vizoduvo
check vehicle == vizoduvo 8
check fov == null
cruise 30 4
check carshifttime > 0
check carshifting != null
check carslip != null
check carpops != null
cruise 0 3
carlook 0 1.5 -6 50
shot "{carclose}"
look off
key F
check ride == OnFoot 6
livery guarda
check livery == guarda
livery original
draw on
pixels
draw off
chase 1
check stars == 1 2
check chasecar != null 10
check ridealong == false
check knockdowns == 0
sighted
check seen < 0.5 1
chase off
check stars == 0 2
monkey 5
state
"""
    status, out, err = run(script, "--seed", "3", "--size", "1280x720", "--fps", "50")
    expect("the desktop script passes", status == 0, (out + err)[-2500:])
    states = lines(out, "scene")
    expect("seven state lines", len(states) == 7, str(len(states)))
    if len(states) == 7:
        for field in STATE:
            expect(f"state has {field}", field in states[0])
        expect("key W walks", walked(states[0], states[1]))
        expect("pad leftStick/y walks", walked(states[1], states[2]))
        expect("place X Y Z HEADING", abs(states[3]["x"] - 340) < 0.5 and abs(states[3]["z"] - 470) < 0.5
               and abs(states[3]["heading"] - 90) < 2, str(states[3]))
        expect("place NAME moves him", walked(states[3], states[4], 5))
        expect("cruise rides", states[5]["kmh"] > 15 and states[5]["vehicle"] == "Vevir", str(states[5]))
    stats = lines(out, "frames")
    if states and stats:
        table(states[-1], stats[-1])
    expect("two stats lines", len(stats) == 2, str(len(stats)))
    if len(stats) == 2:
        for field in STATS:
            expect(f"stats has {field}", field in stats[1])
        # At 50 frames a second, a second's wait is fifty frames.
        expect("--fps sets the frame rate", 48 <= stats[1]["frames"] <= 56, str(stats[1]["frames"]))
        expect("heap_mb is the heap's part of what is resident", 0 < stats[1]["heap_mb"] < stats[1]["rss_mb"],
               str(stats[1]))
    timed = lines(out, "drawtimes")
    expect("two drawtimes lines", len(timed) == 2, str(len(timed)))
    if len(timed) == 2:
        byMesh, byShader = timed[0]["drawtimes"], timed[1]["drawtimes"]
        expect("drawtimes meshes keys each shader's draws by mesh", byMesh and all(" | " in k for k in byMesh))
        expect("drawtimes keys them by pass and shader",
               byShader and all(": " in k and " | " not in k for k in byShader))
        calls = [sum(entry["calls"] for entry in table.values()) for table in (byMesh, byShader)]
        # Both draw the same frame, one of them twice: the counts are a frame's.
        expect("drawtimes counts a frame's calls", calls[0] > 10 and abs(calls[0] - calls[1]) < 0.5, str(calls))
        expect("drawtimes times them", timed[1]["ms"] > 0 and 0 < timed[1]["call_ms"] <= timed[1]["ms"] * 1.5,
               str(timed[1]))
    expect("texts lists what is on screen", "Uma carta de teste" in out)
    expect("tree lists the player's components", "Jogador" in out and "[" in out)
    for path, size in ((look, (1280, 720)), (small, (640, 360))):
        expect(f"shot writes {os.path.basename(path)}", os.path.exists(path))
        if os.path.exists(path):
            expect(f"{os.path.basename(path)} has the window's size", png_size(path) == size, str(png_size(path)))
    shaded = lines(out, "pixels")
    # The town is drawn as finished pixels or as light, as the quality has it; the interface is always counted.
    expect("pixels counts what each pass shades", len(shaded) == 1 and any(
        key.startswith(("scene: ", "light: ")) and count > 0 for key, count in shaded[0]["pixels"].items())
        and shaded[0]["pixels"].get("interface: Canvas", 0) > 0, str(shaded)[:300])
    for path in (bike, strip, sides, bare, bikeclose, carclose):
        expect(f"the picture commands write {os.path.basename(path)}", os.path.exists(path) and os.path.getsize(path) > 1000)


def phone(folder):
    """Fingers, on a touch phone."""
    script = """
city
state
hold Andar
drag Andar 0 -120 0.2
wait 1.5
release Andar
state
tap Pause
check paused == true 1
tap RETOMAR
check paused == false 3
check touchsteer == null
mount Vevir
check ride == Riding 8
check touchsteer == 0 2
"""
    status, out, err = run(script, "--phone", "--seed", "3")
    expect("the phone script passes", status == 0, (out + err)[-2500:])
    states = lines(out, "scene")
    expect("hold and drag walk him", len(states) == 2 and walked(states[0], states[1]))


def patrol(folder):
    """A patrol car on a lane ahead, out of the picture: facing north here, the lanes beside the picture have room."""
    status, out, err = run("city\nplace 340 3.2 470 0\nwait 10\npatrol\nwait 1\nstate\n")
    expect("patrol places a patrol car", status == 0, (out + err)[-1500:])
    # The placed car, or one nearer, is the one `patrolcar` reads: within the 150 m that a placed one stands at.
    car = (lines(out, "scene") or [{}])[-1].get("patrolcar")
    expect("patrolcar finds a patrol car ahead", car is not None and car[2] <= 160, car)


def profile(folder):
    """--data keeps the profile between runs, the player's songs too; --audio records what the game plays."""
    data = os.path.join(folder, "profile")
    os.makedirs(data)
    sound = os.path.join(folder, "Som_gravado.wav")
    # The recording so far is a whole WAV, which the music app takes in as a song.
    spotfile = 'key Tab\nwait 0.4\ntap "Icone Spotfile"\nwait 0.3\n'
    status, out, err = run(f'city\nmoney 4321\nmount Vevir\nkey R\nwait 2\n{spotfile}tap "Importar arquivo"\n'
                           f'wait 0.5\npick {sound}\nexpect "Música importada" 2\napp quit\n', "--data", data,
                           "--audio", sound)
    expect("the first run with --data passes", status == 0, (out + err)[-2500:])
    expect("--data keeps the settings there", os.path.exists(os.path.join(data, "settings.json")))
    status, out, err = run(f'city\ncheck centavos == 4321\ncheck tracks == 1\nmount vizoduvo\ncarcustom sound 1 0\n'
                           f'{spotfile}tap "Aba Minhas"\ntap "Som gravado"\ncheck track == "Som gravado" 3\nshot "$RUN/run picture.png"\n',
                           "--data", data)
    expect("a second run with --data keeps the money and the song, which plays", status == 0, (out + err)[-2500:])
    expect("$RUN is the run's folder", os.path.exists(os.path.join(data, "run picture.png")))
    expect("--audio writes a sound file", os.path.exists(sound))
    if os.path.exists(sound):
        with wave.open(sound) as recorded:
            frames = recorded.readframes(recorded.getnframes())
            expect("--audio holds some seconds", recorded.getnframes() > recorded.getframerate())
            expect("--audio holds sound, not silence", any(frames))


def attached_pad(folder):
    """A pad that the system reports: the game opens it, reads its stick, and lets it go when it is pulled out."""
    script = """
city
check gamepad == false
pad attach
check gamepad == true 1
state
pad leftStick/y 1
wait 1.5
state
pad detach
check gamepad == false 1
wait 1
state
pad attach
check gamepad == true 1
pad attach
pad detach
check gamepad == true 1
pad detach
check gamepad == false 1
"""
    status, out, err = run(script, "--seed", "3")
    expect("the attached pad's script passes", status == 0, (out + err)[-1500:])
    states = lines(out, "scene")
    if len(states) == 3:
        expect("the attached pad's stick walks", walked(states[0], states[1]))
        expect("pulled out mid-walk, it holds nothing", not walked(states[1], states[2], 0.6), str(states[1:]))
    status, out, err = run("wait 0.1\npad attach\npad detach\npad detach\n")
    expect("a detach with none left fails", status == 1, f"got {status}: {(out + err)[-300:]}")


def seldom(folder):
    """The choices and fields that no play script reaches, each followed by what it should have changed."""
    script = """
city
hour 10
traffic off
check audio > 0
check cap == false
check lesson_left == 0
# A bike patrol is asked for where the lanes beside the picture have room.
place 340 3.2 470 0
wait 10
copbike patrol
check bikepairs > 0 3
quality medium
quality high
workpose low 0.5
wait 0.2
workpose bomb
wait 0.2
workpose carry
wait 0.2
workpose screw 0.5
wait 0.2
workpose off
ladder carry
check carrying == escada 2
ladder drop
check carrying == null 2
# The stolen bike waits at the kerb from 20 s after the entry into the city.
theft off
check xj6 == null 1
theft on
check steal != null 25
place PointEncomendas
wait 2
parcels start
check parcels == AtWarehouse 2
parcels load
expect "Van carregada" 1
parcels cancel
check parcels == Searching 2
parcels offline
check parcels == Offline 2
parcels online
check parcels == Searching 2
electrician online
check electrician == OfferAvailable 60
electrician refuse
check electrician == Searching 1
check electrician == OfferAvailable 90
electrician accept
check electrician == GoingToCompany 1
electrician cancel
check electrician == Searching 1
electrician offline
check electrician == Offline 2
electrician online
check electrician == Searching 2
check electrician == OfferAvailable 90
electrician accept
place EletricistaPoint
check electrician == AtCompany 5
electrician start
check electrician == GoingToPole 2
electrician cancel
check electrician == Searching 2
park vizoduvo
dirt car 0.7
mount Vevir
check ride == Riding 8
fender fairing 0.6
check fairing > 0.55
delivery online
check delivery == OfferAvailable 30
delivery refuse
check delivery != OfferAvailable 2
delivery offline
licence Moto
hail online
check hail == Oferta 60
hail refuse
check hail != Oferta 2
check hail == Oferta 90
hail accept
check hail == IndoBuscar 2
hail cancel
check hail == Cancelada 2
hail offline
key F
check ride == OnFoot 6
pillion rider Entregador
check passenger == Pilotando 5
pillion off
check passenger == "" 5
traffic on
mount Vevir
check ride == Riding 8
key R
cruise 30 5
# Set down behind a moving car, he reads its tail that far ahead.
tail 8
check tailgap > 6
check tailgap < 10
cruise 0 4
baton draw
wait 0.3
baton point
wait 0.3
baton holster
knockoff off
knockoff on
chase 3
check helicopter == true 60
check searchlight != "-" 30
check escape > 0
chase off
check bikecatches == 0
mount vizoduvo
carcustom sound 1 0
carcustom camber -2 -1
stereo on
check stereo == true 3
stereo next
wait 1
stereo back
wait 1
stereo off
check stereo == false 3
key F
check ride == OnFoot 6
lesson Moto
check lesson_left > 0 30
key Escape
traffic demo
check scene == DemoDoTrafego 10
"""
    status, out, err = run(script, "--seed", "3", timeout=600)
    expect("the script of the seldom choices passes", status == 0, (out + err)[-2500:])
    # The road block's card says what the officer says, and seals the verdict.
    status, out, err = run('flag Blitz on\ncity\nhour 7\nmount XRE\nlicence none\nmoney 150000\nroadblock OrlaSul -8\n'
                           'check card == true 3\ncheck card_seal == "" 1\nwait 0.4\n'
                           'tap "APRESENTAR HABILITAÇÃO"\ncheck card_seal != "" 3\n'
                           'check card_text == "Você não tem habilitação de moto. Infração gravíssima: multa de '
                           'R$ 1.000,00." 1\n', "--memory", "3000")
    expect("the road block's card fields read it", status == 0, (out + err)[-2500:])
    # Under 3500 MB the game starts in its light mode, and says so.
    expect("--memory gives the device that many MB", "ram 3000 MB" in out + err and "modo leve: SIM" in out + err,
           (out + err)[-500:])


def jobs(folder):
    """The jobs' buttons and places that the play scripts reach by taps and walks instead, a rent, and the test car's
    wheels."""
    script = """
city
hour 10
traffic off
own R1250 rent
state
freight online
check freight == OfferAvailable 15
freight refuse
expect "Frete recusado." 1
check freight == Searching 1
freight offline
place PointEncomendas
wait 2
parcels start
check parcels == AtWarehouse 2
parcels load
""" + steps.VAN_TO_REAR_DOORS + """parcels take
check parcels == HoldingParcel 3
parcels client
parcels deliver
check parcels_done == "1 de 10" 1
parcels cancel
check parcels == Searching 2
parcels offline
place ArvoreLenha7
wait 1
lumberjack tree
tap "INICIAR TRABALHO"
check job == Lenhador 2
""" + steps.FELL_TREE + """check logs.ground == 1 2
lumberjack log
expect "PEGAR LENHA" 3
"""
    status, out, err = run(script, "--seed", "3", timeout=600)
    expect("the jobs' script passes", status == 0, (out + err)[-2500:])
    states = lines(out, "scene")
    expect("own ID rent rents it", len(states) == 1 and states[0].get("rented") == ["R1250"], str(states)[:300])
    # Six crates in the journey's trunk make the route whose first client `fruit client` walks him to.
    crate = ('reach caixa\nexpect "PEGAR CAIXA" 2\ntap "PEGAR CAIXA"\nfruit trunk\nexpect "COLOCAR NA MALA" 2\n'
             'tap "COLOCAR NA MALA"\ncheck crates.trunk == {} 2\n')
    script = ('city\nhour 10\ntraffic off\ntestcar\ncheck carwheels == -1\nkey F\ncheck ride == OnFoot 8\n'
              'check carwheels == null\nplace "Ponto de Fruta"\nwait 1\ntap "INICIAR TRABALHO"\n'
              'check fruit == Carregando 3\nwait 2.6\n' + "".join(crate.format(count) for count in range(1, 7)) +
              'check fruit == ProntoParaSair 2\nwait 3.2\ndoor left\nwait 0.3\nkey F\ncheck ride == Riding 8\n'
              'check fruit == IndoParaParada 3\nwait 1\nkey F\ncheck ride == OnFoot 8\nstate\nfruit client\n'
              'wait 0.5\nstate\n')
    status, out, err = run(script, "--seed", "3", timeout=600)
    expect("the fruit script passes", status == 0, (out + err)[-2500:])
    states = lines(out, "scene")
    expect("fruit client stands him at the first client's door, away from the car", len(states) == 2
           and walked(states[0], states[1], 20), str(states)[:300])


def scenes(folder):
    """The story mission's scenes that its stages' scripts reach only by walking there, each played at once and
    skipped."""
    skipped = "check cutscene == true 5\nexpect PULAR 5\ntap PULAR\ncheck cutscene == false 15\nwait 3\n"
    script = ("city\nwait 3\nmission scene conversa\n" + skipped + "mission scene abandonada\n" + skipped +
              "mission stage Consertar\nwait 1\nmission scene maquina\n" + skipped +
              "mission scene conserto\n" + skipped)
    status, out, err = run(script, "--seed", "3")
    expect("the mission's scenes play and skip", status == 0, (out + err)[-2500:])
    # Before the repair the bench has no welding machine, so its scene plays nothing, which the step must not pass.
    status, out, err = run("city\nmission stage Buscar\nmission scene maquina\n")
    expect("a scene that plays nothing fails saying so",
           status == 1 and "the scene maquina ended without playing" in err, f"got {status}: {(out + err)[-500:]}")


def resolver(folder):
    """--dns gives the device a resolver that blocks adverts, which the start screen warns of after the terms; only a
    phone can name it as AdGuard."""
    script = ('wait 3\ntap "LI E ACEITO"\nexpect ENTENDI 2\nwait 0.5\ntap ENTENDI\nexpect "{}" 5\n'
              'wait 0.5\ntap "CONTINUAR ASSIM"\nexpect "ANÚNCIOS E PRIVACIDADE" 3\n')
    for title, options in (("DNS BLOQUEADOR DETECTADO", ["--dns", "blocker"]),
                           ("DNS ADGUARD DETECTADO", ["--dns", "adguard", "--phone"])):
        status, out, err = run(script.format(title), *options)
        expect(f"{' '.join(options)} brings the warning {title}", status == 0, (out + err)[-1500:])


def frames_and_places(folder):
    """A wait of S seconds runs S x fps frames, rounded, so that a frame's wait is one frame; a place under the ground
    fails, saying where the ground lies, rather than leave him falling."""
    waits = ((0.0167, 1), (0.025, 2), (0.005, 0), (0.1, 6), (1, 60))
    script = "city\nstats\n" + "".join(f"wait {seconds}\nstats\n" for seconds, _ in waits)
    status, out, err = run(script + "place 340 -30 470 90\nstate\n")
    counted = [line["frames"] for line in lines(out, "frames")][1:]
    expect("each wait runs its frames", counted == [frames for _, frames in waits], str(counted))
    expect("a place under the ground fails with where the ground lies", status == 1
           and "lies 33." in out + err and "m under 'Calcada'" in out + err and not lines(out, "scene"),
           f"got {status}: {(out + err)[-500:]}")


def statuses(folder):
    """0 passes, 1 for a failed step or a logged error, 2 for an unknown command, a bad usage or option, or a script
    that cannot be read."""
    cases = [
        ("a failing check", "city\ncheck scene == Menu\n", [], 1),
        ("a tap on something hidden", "city\ntap RETOMAR\n", [], 1),
        # A field that reads nothing is neither less nor greater: the check fails as a step, its usage is sound.
        ("a less-than check of a field that reads nothing", "city\ncheck tailgap < 15 0.5\n", [], 1),
        ("a greater-than check against null", "wait 0.1\ncheck kmh > null\n", [], 2),
        ("a wait for text that never comes", "wait 0.5\nexpect \"no such text\" 0.5\n", [], 1),
        ("an unknown command", "wait 0.1\nflap wings\n", [], 2),
        ("an unknown option", "wait 0.1\n", ["--wings"], 2),
        ("a resolver of no kind", "wait 0.1\n", ["--dns", "open"], 2),
        ("the on-foot kit's harm switched off outside its yard", "wait 0.1\nkitinvulnerable off\n", [], 1),
        ("a log looked for before any tree is down", "city\nlumberjack log\n", [], 1),
        ("a script that passes", "wait 0.1\n", [], 0),
    ]
    for name, script, options, wanted in cases:
        status, out, err = run(script, *options)
        expect(f"{name} exits with {wanted}", status == wanted, f"got {status}: {(out + err)[-500:]}")
    # A save that cannot be written is logged as an error, so the card's own check passing still ends with 1.
    status, out, err = run("city\nsavefail on\nmoney 777\ncheck savenotice > 0 3\nsavefail off\n")
    expect("savefail fails the saves, which the card tells", status == 1 and "could not save" in out + err
           and ": check" not in out + err, f"got {status}: {(out + err)[-800:]}")
    status, out, err = run("app quit\nwait 1\n")
    expect("a step after quitting fails", status == 1, f"got {status}")
    missing = os.path.join(folder, "no-such-script.play")
    result = subprocess.run([DRIVER, missing], text=True, capture_output=True, timeout=60)
    expect("a script that cannot be read exits with 2", result.returncode == 2 and "cannot read" in result.stderr,
           f"got {result.returncode}: {result.stderr[-300:]}")


def main():
    with tempfile.TemporaryDirectory(prefix="kelsa-driver-") as folder:
        # The two long parts first, so that two shards share them.
        for part in shard.take((desktop, seldom, jobs, phone, attached_pad, patrol, profile, scenes, resolver,
                                 statuses, frames_and_places)):
            part(folder)
    if failures:
        sys.exit("\n".join(failures))
    print("every command, field and option works" + shard.name())


main()
