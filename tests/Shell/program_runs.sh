#!/bin/sh
# Runs the game program headless in a scratch folder and checks how it ends.
# usage: program_runs.sh PROGRAM title-quit|second-copy|bad-backend|hidden-word|player-info|album-print|soundcheck|soundcheck-sdl DATA
# DATA is the default data set, which the program only reads.
set -eu
program=$1
case_name=$2
data=$3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/run"
export XDG_RUNTIME_DIR="$scratch/run" XDG_DATA_HOME="$scratch/share" XDG_CACHE_HOME="$scratch/cache"
export TVO_BACKEND=headless TVO_DATA="$data" TVO_TICK_LIMIT=2000
mkdir "$scratch/cwd"
cd "$scratch/cwd"

case $case_name in
title-quit)
    # Past the logo, left on the title's first item selects the quit; the
    # question is answered yes (right, then button 1 on the arrow keys).
    printf '150 key 0xCB\n170 key 0xD3\n185 frame question\n190 key 0xCD\n200 key 0xD3\n400 frame after\n' > script
    mkdir "$scratch/frames"
    TVO_SCRIPT=script TVO_FRAMES="$scratch/frames" "$program" > out 2> err
    # A player's run says nothing on either stream.
    [ ! -s out ] && [ ! -s err ] || { cat out err; exit 1; }
    # It ended through the title before the script's last line.
    [ -e "$scratch/frames/question.png" ] && [ ! -e "$scratch/frames/after.png" ]
    # Nothing is written into the folder the program was started from.
    [ "$(ls)" = "$(printf 'err\nout\nscript')" ] || { ls; exit 1; }
    ;;
hidden-word)
    # The word opens the System Setting form first; its answer holds.
    printf '0 dialog MODESEL 1001=1 1009=1 press 1\n30 keydown 0x01\n' > script
    TVO_SCRIPT=script "$program" orladebug > out 2> err
    grep -q '^\[form MODESEL\] "System Setting"$' err
    grep -q 'choice 1001 = 1 "Windowed mode"' err
    grep -q 'check 1009 "Debugging mode on" = on' err
    grep -q '^  ends with 1$' err
    # Debugging mode tracks the memory and prints its peak at the end.
    grep -q '^Peak memory used : [0-9.]*[KM]B$' out
    # Without the word no form is shown.
    TVO_SCRIPT=script "$program" -w > out 2> err
    ! grep -q 'form' err
    ;;
player-info)
    # In debugging mode F2 on the board opens the player selection; View
    # shows seat 1's information, whose cash is edited. F2 stays down to
    # the end, but after the forms it counts as let go: they open once.
    cat > script <<'EOF2'
0 dialog MODESEL 1001=1 1009=1 press 1
150 key 0xCD
170 key 0xD3
200 key 0xD0
202 key 0xD0
210 key 0xD3
240 key 0xD3
270 key 0xD3
330 keydown 0x3C
0 dialog SELECTPLAYER 1001=1 press 1
0 dialog HUMANINFO 1004=5000 press 1
0 dialog SELECTPLAYER press 2
400 key 0x01
EOF2
    TVO_SCRIPT=script "$program" orladebug > out 2> err
    grep -q '^\[form SELECTPLAYER\] "View player information"$' err
    grep -q 'choice 1001 = 1 "BoyB" of BoyA | BoyB | BoyC | BoyD' err
    grep -q 'text 1008 "BoyB"' err
    grep -q 'edit 1004 = "5000"' err
    [ "$(grep -c '^\[form SELECTPLAYER\]' err)" = 1 ]
    [ "$(grep -c '^  ends with' err)" = 3 ]
    ! grep -q 'closed:' err
    ;;
second-copy)
    status=0
    flock "$XDG_RUNTIME_DIR/tavrin-vyn-orla-2.lock" "$program" > out 2> err || status=$?
    [ "$status" -ne 0 ]
    grep -q '\[Error\] One copy of program is running' err
    ;;
bad-backend)
    status=0
    TVO_BACKEND=nonesuch "$program" > out 2> err || status=$?
    [ "$status" -ne 0 ]
    grep -q 'unknown back end' err
    ;;
album-print)
    # Heroine 0's first two pictures seen; the album's first thumbnail opens
    # the viewer, P asks to print it and both questions are answered yes.
    # With the print file the page goes there (an A4 page at 300 pixels an
    # inch: 2,480 x 3,508); without it there is no printer, which is said.
    mkdir -p "$XDG_DATA_HOME/tavrin-vyn-orla-2"
    printf '\001\001' > "$XDG_DATA_HOME/tavrin-vyn-orla-2/system.dat"
    printf '150 key 0xCD\n160 key 0xCD\n170 key 0xCD\n180 key 0xD3\n240 key 0xCD\n260 key 0xD3\n330 key 0x19\n400 key 0xD3\n480 key 0xD3\n' > script
    TVO_SCRIPT=script TVO_PRINT_FILE="$scratch/page.png" "$program" > out 2> err
    [ "$(od -An -tu1 -j12 -N12 "$scratch/page.png" | tr -s ' ')" = " 73 72 68 82 0 0 9 176 0 0 13 180" ]
    ! grep -q 'printed' err
    TVO_SCRIPT=script "$program" > out 2> err
    grep -q '^\[Notice\] No printer is set up; the photo was not printed.$' err
    [ "$(ls)" = "$(printf 'err\nout\nscript')" ] || { ls; exit 1; }
    ;;
soundcheck)
    # The sound check on the virtual mixer: both play to their end.
    "$program" 122 2 > out 2> err
    grep -q '^sound 122: played for about' out
    grep -q '^music track 2 (4 s): played for about 4[0-9][0-9][0-9] ms$' out
    ;;
soundcheck-sdl)
    # The sound check on SDL's real mixer thread, with SDL's dummy devices.
    SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy TVO_BACKEND=sdl "$program" 5 3 > out 2> err
    grep -q '^audio device: open$' out
    grep -q '^sound 5: played for about' out
    # The length is counted in game ticks of 33 ms, so a 4 s track reads
    # 3993 or 4026 ms as the wait starts within a tick; a few ticks either
    # side hold it as played to its end and not cut or looped.
    music_ms=$(sed -n 's/^music track 3 (4 s): played for about \([0-9]*\) ms$/\1/p' out)
    [ -n "$music_ms" ] && [ "$music_ms" -ge 3900 ] && [ "$music_ms" -le 4300 ] || { cat out err; exit 1; }
    ;;
*)
    echo "unknown case $case_name" >&2
    exit 2
    ;;
esac
echo "$case_name: passed"
