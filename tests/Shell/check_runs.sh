#!/bin/sh
# Runs the game program headless with its checks on (TVO_CHECK=1) in a
# scratch folder, and loads its saves into a program of their own that
# saves them again at once (--resave).
# usage: check_runs.sh PROGRAM MAKEDATA SCRIPTS DATA unbroken|unchanged|broken|resave
# SCRIPTS is tests/Shell/scripts, DATA the default data set (only read).
set -eu
program=$1
makedata=$2
scripts=$3
data=$4
case_name=$5
scratch=$(mktemp -d)
trap '[ -n "${KEEP:-}" ] || rm -rf "$scratch"' EXIT
mkdir -p "$scratch/run"
export XDG_RUNTIME_DIR="$scratch/run" XDG_DATA_HOME="$scratch/share" XDG_CACHE_HOME="$scratch/cache"
export TVO_BACKEND=headless TVO_DATA="$data" TVO_WALL_SECONDS=1700000001
user="$scratch/share/tavrin-vyn-orla-2"
cd "$scratch"

# The save loaded and saved again by --resave is byte-equal to it.
same_again() {
    "$program" --resave "$1" "$scratch/again.dat"
    cmp "$1" "$scratch/again.dat"
}

case $case_name in
unbroken)
    # One round, its automatic save kept and checked: nothing is broken.
    TVO_CHECK=1 TVO_KEEP_SAVE_ROUND=1 TVO_SCRIPT="$scripts/oneround.txt" TVO_TICK_LIMIT=1530 \
        "$program" > out 2> err
    ! grep 'invariant broken' err
    cmp "$user/Save0005.dat" "$user/kept-round.dat"
    # A round whose save is yet to come: the next save is kept.
    rm "$user/Save0005.dat" "$user/kept-round.dat"
    TVO_KEEP_SAVE_ROUND=0 TVO_SCRIPT="$scripts/oneround.txt" TVO_TICK_LIMIT=1530 "$program" > out 2> err
    cmp "$user/Save0005.dat" "$user/kept-round.dat"
    same_again "$user/Save0005.dat"
    ;;
unchanged)
    # The checks only look: the first days of the game that plays itself
    # ask the same of the mixer and leave the same automatic save with
    # them as without them (the saves they load back included).
    autoplay="$scripts/../../Players/scripts/autoplay.txt"
    for checks in 0 1; do
        mkdir "$scratch/$checks"
        XDG_DATA_HOME="$scratch/$checks" TVO_CHECK=$checks TVO_SCRIPT="$autoplay" TVO_TICK_LIMIT=5000 \
            TVO_SOUNDLOG="$scratch/$checks/sound.log" "$program" > out 2> err
        ! grep 'invariant broken' err
    done
    cmp "$scratch/0/sound.log" "$scratch/1/sound.log"
    cmp "$scratch/0/tavrin-vyn-orla-2/Save0005.dat" "$scratch/1/tavrin-vyn-orla-2/Save0005.dat"
    ;;
broken)
    # Debugging mode's forms set a tool count past its limit of 10: the
    # frame after, one line names it and the program ends with status 3.
    cat > script <<'SCRIPT'
0 dialog MODESEL 1001=1 1009=1 press 1
150 key 0xD3
180 key 0xD0
182 key 0xD0
190 key 0xD3
220 key 0xD3
250 key 0xD3
600 click left
635 key 0x3C
0 dialog SELECTPLAYER 1001=0 press 1
0 dialog HUMANINFO activate 1007 13
0 dialog INPUTQTY 1004=12 press 1
0 dialog HUMANINFO press 1
0 dialog SELECTPLAYER press 2
SCRIPT
    status=0
    TVO_CHECK=1 TVO_SCRIPT=script TVO_TICK_LIMIT=900 "$program" orladebug > out 2> err || status=$?
    [ "$status" -eq 3 ] || { echo "exit status $status"; exit 1; }
    [ "$(grep -c '^invariant broken: ' err)" -eq 1 ]
    grep -q "^invariant broken: seat 0's count of tool kind 13 is out of 0-10$" err
    [ "$(tail -n 1 err)" = "invariant broken: seat 0's count of tool kind 13 is out of 0-10" ]
    # Without the checks the same game plays on.
    TVO_SCRIPT=script TVO_TICK_LIMIT=900 "$program" orladebug > out 2> err
    ;;
resave)
    # A save from the system menu, in the middle of seat 0's turn.
    TVO_SCRIPT="$scripts/menusave.txt" TVO_TICK_LIMIT=1100 "$program" > out 2> err
    same_again "$user/Save0000.dat"
    # The data builder's saved games, once saved by the game.
    "$makedata" --events-save "$scratch/fixture" > /dev/null
    "$program" --resave "$scratch/fixture/Save0000.dat" "$scratch/events.dat"
    same_again "$scratch/events.dat"
    # A file that is no save is refused with its reason.
    head -c 300 /dev/zero > "$scratch/zeros.dat"
    status=0
    "$program" --resave "$scratch/zeros.dat" "$scratch/out.dat" 2> err || status=$?
    [ "$status" -eq 1 ] && [ ! -e "$scratch/out.dat" ]
    grep -q "^tavrin: The saved game $scratch/zeros.dat cannot be loaded: " err
    status=0
    "$program" --resave "$scratch/missing.dat" "$scratch/out.dat" 2> err || status=$?
    [ "$status" -eq 1 ] && grep -q 'cannot be opened' err
    # Nothing of the user's folder is touched.
    [ "$(ls "$user")" = "Save0000.dat" ]
    ;;
*)
    echo "unknown case $case_name" >&2
    exit 2
    ;;
esac
echo "$case_name: passed"
