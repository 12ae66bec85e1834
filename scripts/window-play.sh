# What the window plays share, sourced by them after they have set `out`: a virtual display and a new profile, the
# game started in it, and the keys, clicks, pictures and waits that pace themselves by the frames the game draws.
# Clicks are at 1280x720, the display's size unless `display_size` names another before this is sourced.
for tool in Xvfb xdotool import xwd md5sum; do
    command -v $tool >/dev/null || { echo "$(basename "$0") needs $tool: see scripts/packages.txt" >&2; exit 1; }
done

profile=$(mktemp -d)
xvfb=
game=
finish() {
    [[ -z $game ]] || kill "$game" 2>/dev/null || true
    [[ -z $xvfb ]] || kill "$xvfb" 2>/dev/null || true
    rm -rf "$profile"
}
trap finish EXIT
# A display number that no other server holds, so that two plays can run side by side: one started in the same
# moment may take the number first, and then the server gives up and another number is tried.
for _ in 1 2 3 4 5; do
    display=:$((90 + RANDOM % 100))
    [[ ! -e /tmp/.X${display#:}-lock ]] || continue
    # Kept up between the two starts, rather than reset when the first game leaves.
    Xvfb "$display" -screen 0 "${display_size:-1280x720}x24" +extension GLX -noreset >"$out/xvfb.log" 2>&1 &
    xvfb=$!
    sleep 2
    kill -0 "$xvfb" 2>/dev/null && break
    xvfb=
done
[[ -n $xvfb ]] || { echo "$(basename "$0"): no virtual display would start: see $out/xvfb.log" >&2; exit 1; }
export DISPLAY=$display XDG_DATA_HOME=$profile LIBGL_ALWAYS_SOFTWARE=1

shot() { import -window root "$out/$1.png"; }
# The game's own time, as the frames on the screen show it. A frame moves the game on by the wall time since the one
# before, but never by more than the engine's longest step, a third of a second: so on a loaded machine, where frames
# come seldom, a key held by the clock walks him short. A frame is known by the picture changing; a picture that
# stays still for 3 s is taken for fast frames of a still scene. The first frame to show is not counted: it may have
# begun before the key went down.
screen() { xwd -root -silent 2>/dev/null | md5sum || true; }
game_sleep() { # SECONDS
    local wanted gained=0 last picture moment latest step first=1
    wanted=$(awk "BEGIN { printf \"%d\", $1 * 1000000 }") last=${EPOCHREALTIME/./} picture=$(screen)
    while ((gained < wanted)); do
        moment=${EPOCHREALTIME/./} latest=$(screen)
        if [[ $latest != "$picture" ]]; then
            step=$((moment - last))
            ((first)) || gained=$((gained + (step < 333333 ? step : 333333)))
            picture=$latest last=$moment first=0
        elif ((moment - last > 3000000)); then
            gained=$((gained + moment - last))
            last=$moment
        fi
    done
}
# Until the game has drawn a frame that saw the last key.
next_frame() {
    local picture deadline
    picture=$(screen) deadline=$((${EPOCHREALTIME/./} + 3000000))
    while [[ $(screen) == "$picture" ]] && ((${EPOCHREALTIME/./} < deadline)); do :; done
}
start() { # LOG
    build/kelsa >"$out/$1" 2>&1 &
    game=$!
    game_sleep 12
}
# A click, and then that much of the game's time for what it opens.
click() { xdotool mousemove "$1" "$2" click 1; next_frame; game_sleep "${3:-2}"; }
# A key held for that much of the game's time.
press() { xdotool keydown "$1"; game_sleep "${2:-0.2}"; xdotool keyup "$1"; next_frame; game_sleep 1.5; }
# On a loaded machine the frames are slow and a walk by the clock falls short, so the script looks at the HUD: the
# orange ring of the mount button, and the orange knob of the walking stick, which a rider does not have.
showing() { # CROP COLOUR [SHARE]
    import -window root "$out/.probe.png"
    [[ $(convert "$out/.probe.png" -crop "$1" +repage -fuzz 10% -fill black +opaque "$2" -fill white -opaque "$2" \
        -format "%[fx:mean>${3:-0.02}]" info:) == 1 ]]
}
# The yellow close button of an advert, alone in the middle of its card, which the game may show on the way to the
# city once it has been long enough since the last one.
advert() { showing 274x68+503+457 '#FFC700' 0.9; }
play() { # SECONDS
    click 240 293 4     # JUGAR
    if advert; then click 640 490 "$1"; else game_sleep "$1"; fi
}
mountable() { showing 80x80+1190+210 '#F7A028'; }
riding() { ! showing 30x30+181+540 '#FF9F1C'; }
# The city is up once the walking stick is on the screen, however long the loading took.
in_the_city() {
    for _ in $(seq 60); do
        riding || return 0
        game_sleep 1
    done
    echo "the city never showed" >&2
    status=1
}
# Past the first start's terms, fiction notice, advert consent, advert and beta notice, to the menu.
first_screens() {
    click 895 580 3     # LI E ACEITO
    click 907 540 3     # ENTENDI
    click 789 490 4     # PERMITIR
    click 640 490 3     # FECHAR, the advert
    click 799 470       # VAMOS LÁ
}
# The logs hold no error or exception, and no warning but those a healthy game logs, read as the checks read them:
# each listed line a part of a warning's line, "#" lines and blank ones aside; and those that the play's own steps
# cause, each a part of a line in `expected_warnings`.
quiet_logs() { # LOG...
    ! { grep -h "^error\|^exception" "$@"
        grep -h "^warning" "$@" | grep -vF -f <({
            grep -v "^#" tests/robustness/healthy_warnings.txt
            printf '%s\n' ${expected_warnings[@]+"${expected_warnings[@]}"}
        } | grep "[^[:space:]]")
        true
    } | grep .
}
