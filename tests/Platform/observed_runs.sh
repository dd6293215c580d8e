#!/bin/sh
# Looking at a headless run never changes it: the same seeded game of some
# weeks, played with and without everything that records it (frame
# lines on the ticks of inputs, during waits, at a form and after the
# script's end; TVO_FRAMES and TVO_FRAME_EVERY; TVO_SOUNDLOG), leaves the
# same automatic save byte for byte, and the same sound log.
# usage: observed_runs.sh PROGRAM DATA [TICKS DAYS]: seat 0's inputs go on
# for TICKS (15000) and the game must have gone DAYS days (21) by then.
set -eu
program=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
data=$(cd "$2" && pwd)
ticks=${3:-15000}
min_days=${4:-21}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export TVO_BACKEND=headless TVO_DATA="$data" TVO_WALL_SECONDS=1700000001

# In debugging mode (for the player forms), the front end to the board in a
# game of one player on the mouse; then seat 0's turns: button 1 every nine
# ticks, and now and then a push to a side, which moves the selection of
# a question (the command menu stays on Dice, so no turn rests in the tool
# box). F2 opens the player forms once, while seat 0's first menu waits (a
# board frame: the computers' turns spend much of theirs in the speech
# windows' own loops, which do not look at F2); the form gives him money
# enough for any good of the shop, where button 1 alone would only be
# refused for ever. The window loses the focus
# at the end: with the script over, nothing else can happen and the run
# ends there.
{
    echo "0 dialog MODESEL 1001=1 1009=1 press 1"
    printf '%s\n' "150 key 0xD3" "180 key 0xD0" "182 key 0xD0" "190 key 0xD3" "220 key 0xD3" "250 key 0xD3"
    t=600
    n=0
    while [ $t -lt "$ticks" ]; do
        case $((n % 11)) in
        3) echo "$t mousemove 60 0" ;;
        7) echo "$t mousemove -60 0" ;;
        *) echo "$t click left" ;;
        esac
        t=$((t + 9))
        n=$((n + 1))
    done
    echo "604 key 0x3C"
    echo "0 dialog SELECTPLAYER 1001=1 press 1"
    echo "0 dialog HUMANINFO 1004=90000 press 1"
    echo "0 dialog SELECTPLAYER press 2"
    echo "$t activate 0"
} > "$scratch/plain.txt"
end=$t

# The same with frame lines: on the tick of every eighth input, on the F2
# tick, every 250 ticks whatever is going on, and after the end.
{
    awk '{ print } $2 != "dialog" && NR % 8 == 0 { print $1 " frame input" NR }' "$scratch/plain.txt"
    echo "604 frame form"
    t=625
    while [ $t -lt "$end" ]; do
        echo "$t frame during$t"
        t=$((t + 250))
    done
    echo "$((end + 10)) frame after"
    echo "$((end + 300)) frame long-after"
} > "$scratch/framed.txt"
frame_lines=$(grep -c ' frame ' "$scratch/framed.txt")

# run NAME SCRIPT [VARIABLE=VALUE ...]: a fresh user folder each time (a save
# left there would start the title on its load item).
run() {
    name=$1
    script=$2
    shift 2
    mkdir -p "$scratch/$name/run"
    (
        cd "$scratch/$name"
        env XDG_RUNTIME_DIR="$scratch/$name/run" XDG_DATA_HOME="$scratch/$name/share" \
            XDG_CACHE_HOME="$scratch/$name/cache" TVO_SCRIPT="$script" "$@" "$program" orladebug > out 2> err
    ) || { echo "the $name run failed"; tail "$scratch/$name/err"; exit 1; }
}
run plain "$scratch/plain.txt" TVO_SOUNDLOG="$scratch/plain/sound.log"
mkdir -p "$scratch/framed/frames"
run framed "$scratch/framed.txt" TVO_SOUNDLOG="$scratch/framed/sound.log" TVO_FRAMES="$scratch/framed/frames" \
    TVO_FRAME_EVERY=500
run unobserved "$scratch/plain.txt"

save=tavrin-vyn-orla-2/Save0005.dat
# The game went its days and more: the days elapsed of the save's calendar.
days=$(od -An -tu4 -j68 -N4 "$scratch/plain/share/$save" | tr -d ' ')
[ "$days" -ge "$min_days" ] || { echo "only $days days were played"; exit 1; }
grep -q '^\[form HUMANINFO\]' "$scratch/plain/err"
cmp "$scratch/plain/share/$save" "$scratch/framed/share/$save"
cmp "$scratch/plain/share/$save" "$scratch/unobserved/share/$save"
cmp "$scratch/plain/sound.log" "$scratch/framed/sound.log"
# And the looks were taken: every frame line, every 500th frame, the last.
[ "$(ls "$scratch/framed/frames" | grep -cv '^frame[0-9]*\.png$')" = $((frame_lines + 1)) ]
ls "$scratch/framed/frames/frame000500.png" "$scratch/framed/frames/last.png" > /dev/null
echo "observed-runs: passed ($days days)"
