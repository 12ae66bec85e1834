# What the window plays that the driver stands in share, sourced by them after they have set `out` and, for a size
# other than 1280x720, `display_size`: the driver played in a real window the display's size, on its virtual clock,
# one line at a time from a pipe, so that between two lines no frame runs and a key that xdotool holds down meets
# the game exactly over the wait that follows; and the keys, clicks and checks of `state` that they play by.
source scripts/window-play.sh

# Starts the driver at FPS frames a game second (fewer frames are fewer pictures for the software renderer to draw),
# on the profile in `profile_folder` when the play set one up before, else on a new one, with the driver's OPTIONS,
# such as --phone.
start_driver() { # FPS [OPTIONS...]
    mkfifo "$out/.to-game"
    build/kelsa-drive --window --size "${display_size:-1280x720}" --fps "$1" \
        ${profile_folder:+--data "$profile_folder"} "${@:2}" - <"$out/.to-game" >"$out/game.log" 2>&1 &
    game=$!
    exec 3>"$out/.to-game"
    # One process for every key and click of the play (scripts/window-input.py), not a new xdotool for each.
    coproc input { exec python3 scripts/window-input.py 3>&-; }
    local size=${display_size:-1280x720}
    xdo mousemove $((${size%x*} / 2)) $((${size#*x} / 2))
    status=0
}
# An xdotool command line, sent through the keys-and-clicks process, or by xdotool itself once that is gone.
xdo() { # XDOTOOL-ARGS...
    { [[ -n ${input_PID:-} ]] && echo "$*" >&"${input[1]}" && read -r -u "${input[0]}" _; } 2>/dev/null || xdotool "$@"
}
# Waits for the game to end, once the pipe closes, and fails on what it logged that a healthy game does not.
end_driver() {
    exec 3>&-
    [[ -z ${input_PID:-} ]] || eval "exec ${input[1]}>&-"
    wait "$game" || { echo "the driver failed" >&2; status=1; }
    game=
    quiet_logs "$out/game.log" || status=1
    echo "pictures in $out"
}
# One frame in N drawn, for a play whose checks read `state` and not pictures: drawing is most of a frame's cost.
draw_every() { # N
    drive "draw every $1"
    drawn_every=$1
}
# A picture a moment after what it shows opened: with one frame in N drawn the screen may still hold one from before.
shot() { ((${drawn_every:-1} == 1)) || drive "wait 0.3"; import -window root "$out/$1.png"; }
states() { grep -c '^{"scene"' "$out/game.log" || true; }
# Runs the lines, then a `state`, and waits for its line: the mark that the game has run them all.
drive() { # LINE...
    local line before
    before=$(states)
    for line in "$@"; do echo "$line" >&3; done
    echo state >&3
    until (($(states) > before)); do
        if ! kill -0 "$game" 2>/dev/null; then
            echo "the game stopped at: $*" >&2
            grep -v "^info\|^ " "$out/game.log" | tail -5 >&2
            exit 1
        fi
        sleep 0.05
    done
}
# A field of the last state, as JSON.
field() { grep '^{"scene"' "$out/game.log" | tail -1 | python3 -c "import json, sys; print(json.dumps(json.load(sys.stdin)['$1']))"; }
# Fails the run, saying what, unless the Python expression over the last state's fields holds.
holds() { # WHAT EXPRESSION
    grep '^{"scene"' "$out/game.log" | tail -1 | python3 -c "import json, sys; s = json.load(sys.stdin); sys.exit(0 if ($2) else 1)" ||
        { echo "$1 ($2): $(grep '^{"scene"' "$out/game.log" | tail -1 | cut -c1-200)" >&2; status=1; }
}
# Waits up to SECONDS of the game's time, a quarter second at a time, for the expression to hold, then checks it.
holds_within() { # SECONDS WHAT EXPRESSION
    local quarters
    for ((quarters = $(awk "BEGIN { printf \"%d\", $1 * 4 }"); quarters > 0; quarters--)); do
        grep '^{"scene"' "$out/game.log" | tail -1 |
            python3 -c "import json, sys; s = json.load(sys.stdin); sys.exit(0 if ($3) else 1)" && break
        drive "wait 0.25"
    done
    holds "$2" "$3"
}
# A key held over that much of the game's time, then a moment for what it does.
hit() { # KEY [SECONDS] [AFTER]
    xdo keydown "$1"
    drive "wait ${2:-0.15}"
    xdo keyup "$1"
    drive "wait ${3:-0.6}"
}
# Runs until CONDITION holds, within S game seconds: a state field's comparison as the driver's `check` has it
# ("kmh > 5"), or a whole `expect`, `shown`, `hidden` or `absent` line. One that never holds ends the game there.
until_that() { # CONDITION S
    case $1 in
    expect\ * | shown\ * | hidden\ * | absent\ *) drive "$1 $2" ;;
    *) drive "check $1 $2" ;;
    esac
}
# A key held until CONDITION holds, within S game seconds: waiting on what the key is for, not on the clock.
hold_until() { # KEY CONDITION [S]
    xdo keydown "$1"
    until_that "$2" "${3:-10}"
    xdo keyup "$1"
    drive "wait 0.1"
}
# A key pressed and let go, then a wait until CONDITION holds.
key_until() { # KEY CONDITION [S]
    xdo keydown "$1"
    drive "wait 0.1"
    xdo keyup "$1"
    until_that "$2" "${3:-5}"
}
# Where the button that shows WHAT is drawn, once a finger could reach it (a screen fading in covers it a moment).
locate() { # WHAT
    drive "shown \"$1\" 10" "where \"$1\""
    grep '^{"where"' "$out/game.log" | tail -1 | python3 -c "import json, sys; print(*json.load(sys.stdin)['where'])"
}
# A click of the system's mouse where the button that shows WHAT is drawn, then a moment for what it opens.
press_on() { # WHAT [AFTER]
    xdo mousemove $(locate "$1") click 1
    drive "wait ${2:-1}"
}
# The same click, then a wait until CONDITION holds.
click_until() { # WHAT CONDITION [S]
    xdo mousemove $(locate "$1") click 1
    until_that "$2" "${3:-5}"
}
# Text typed by the system's keyboard, a key at a time.
type_text() { # TEXT
    xdotool type --delay 60 "$1"
    drive "wait 0.3"
}
# A trip to the menu by the pause's buttons, past the beta notice that greets each arrival there, and back into the
# city; PICTURE is taken at the menu.
menu_trip() { # [PICTURE]
    hit Escape 0.15 1
    click_until "$(say "MENU PRINCIPAL" "MENÚ PRINCIPAL" "MAIN MENU")" "scene == Menu" 20
    [[ -z ${1:-} ]] || shot "$1"
    click_until "$(say "VAMOS LÁ" "¡VAMOS!" "LET'S GO")" "hidden \"$(say "VAMOS LÁ" "¡VAMOS!" "LET'S GO")\"" 3
    into_the_city
}
# JOGAR clicked at the menu, an advert closed on the way if one comes, until he can walk.
into_the_city() {
    press_on "$(say JOGAR JUGAR PLAY)" 0.5
    local _
    for _ in $(seq 60); do
        [[ $(field scene) != '"Cidade"' ]] || break
        drive texts
        # grep reads to the end: one that stopped at the first match would break the pipe behind it, and with
        # pipefail a long log read as no advert, its button never pressed.
        if tac "$out/game.log" | sed -n '2,/^{"scene"/p' | grep -x "$(say FECHAR CERRAR CLOSE)" >/dev/null; then
            press_on "Fechar Anuncio" 1
        else
            drive "wait 1"
        fi
    done
    drive "check scene == Cidade 1" "check ride == OnFoot 30" "wait 2"
}
# The word of the language played: Portuguese, Spanish or English.
say() { case $language in pt) echo "$1" ;; es) echo "$2" ;; en) echo "$3" ;; esac; }
# A click at a point given as on a 1280x720 window, for a swatch or a slider that has no text; the screens scale
# with the window, so the point is scaled to the display's size.
scaled() { # X Y
    local size=${display_size:-1280x720}
    echo $(($1 * ${size%x*} / 1280)) $(($2 * ${size#*x} / 720))
}
click_at() { # X Y [AFTER]
    xdo mousemove $(scaled "$1" "$2") click 1
    drive "wait ${3:-1}"
}
# The left button pressed at a point given as on a 1280x720 window, moved by DX, DY in four steps with a frame
# between each, as a hand drags, and let go.
drag_at() { # X Y DX DY
    local step
    xdo mousemove $(scaled "$1" "$2") mousedown 1
    drive "wait 0.1"
    for step in 1 2 3 4; do
        xdo mousemove $(scaled $(($1 + $3 * step / 4)) $(($2 + $4 * step / 4)))
        drive "wait 0.1"
    done
    xdo mouseup 1
    drive "wait 0.3"
}
# Drives the vehicle he is on along the GPS line to its end by W, S, A and D, at up to KMH, for at most SECONDS of
# the game's time or until the expression over the state holds (scripts/window-pilot.py).
pilot() { # KMH SECONDS [UNTIL]
    python3 scripts/window-pilot.py "$out/.to-game" "$out/game.log" "$1" "$2" "${3:-s['route'] < 6}"
}
# Walks him on foot by W and the mouse, or with WALK_KEYS=pad by the pad's sticks, to where COMMAND would stand him
# ("fruit trunk", "door left", "place NAME"), round the cars in the way, until within WITHIN metres (0.35) or UNTIL
# holds; `face` turns him the way the command would face him (scripts/window-walk.py). Fails the play when he never
# gets there.
walk_to() { # COMMAND [WITHIN] [UNTIL] [face]
    python3 scripts/window-walk.py "$out/.to-game" "$out/game.log" "$1" "${2:-}" "${3:-}" "${WALK_KEYS:-xdotool}" \
        "${4:-}" || {
        shot walk-failed
        echo "he never walked to where '$1' stands him: at ($(field x), $(field z))" >&2
        exit 1
    }
    drive "wait 0.2"
}
# To the car's driver's door, or to the other one where a wall or a parked car leaves no room at it, until F would get
# him in.
walk_to_the_car() {
    WALK_SECONDS=30 python3 scripts/window-walk.py "$out/.to-game" "$out/game.log" "door left" "" "s['enterable']" \
        "${WALK_KEYS:-xdotool}" || walk_to "door right" "" "s['enterable']"
    drive "wait 0.2"
}
# A text of the game in the language played, as its translation tables give it, with {0}, {1}... filled by ARGS.
word() { # TEXT [ARGS...]
    python3 - "$language" "$@" <<'PY'
import glob, json, sys
language, text, args = sys.argv[1], sys.argv[2], sys.argv[3:]
if language != "pt":
    for path in sorted(glob.glob("assets/data/Idioma/*.json")):
        table = json.load(open(path, encoding="utf-8"))
        if text in table:
            text = table[text][0 if language == "es" else 1]
            break
for i, arg in enumerate(args):
    text = text.replace("{%d}" % i, arg)
print(text)
PY
}
# Drives up to the patrol car nearest him by W, S, A and D along the GPS line, slowly once near it, while he breaks a
# rule, until it catches him and a chase begins: the town keeps two patrols about him in its traffic, placing one on
# a lane ahead when it has none near. One more than 60 m off he goes after at FAR_KMH (30): a patrol drives at up to
# 38, so one driving away is never closed on slower. Thrown off on the way (the GPS line may lie on the lane against
# the traffic, and a car coming the other way throws a rider off), he gets back on by BACK_ON, the play's own way.
caught_by_a_patrol() { # [FAR_KMH] [BACK_ON]
    local _ x z far ride
    ride=$(field ride)
    for _ in $(seq 40); do
        [[ $(field pursuit) == false ]] || break
        if [[ -n ${2:-} && $(field ride) != "$ride" ]]; then
            "$2"
            continue
        fi
        if [[ $(field patrolcar) == null ]]; then
            drive "wait 1"
            continue
        fi
        read -r x z far < <(field patrolcar | python3 -c "import json, sys; print(*json.load(sys.stdin))")
        drive "gps $x $z"
        pilot "$(awk "BEGIN { print ($far > 60 ? ${1:-30} : 30) }")" 4 \
            "s['pursuit'] or s['route'] is None or s['route'] < 8 or s['ride'] != $ride" || true
    done
}
