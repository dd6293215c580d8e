#!/bin/sh
# The soak runner on short games of the real program, and on a stand-in
# program that fails the ways a game can fail.
# usage: soak_runs.sh SOAK PROGRAM repeat|unwatched|hang|failures|saves|affinity
set -eu
soak=$1
program=$2
case_name=$3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

case $case_name in
repeat)
    # One seeded game of two days, twice: the same frames (every 30th
    # frame's hash) and the same sound log, and the game came to its ending
    # and back to the title, on the harbour (board 1: seed 7 mod 3), which its row
    # names.
    for run in a b; do
        "$soak" -n 1 -j 1 --seed 7 --days 2 --program "$program" --out "$scratch/$run" > "$scratch/$run.txt" ||
            { cat "$scratch/$run.txt"; exit 1; }
    done
    game=seed-7
    [ "$(wc -l < "$scratch/a/$game/hashes.txt")" -ge 30 ]
    cmp "$scratch/a/$game/hashes.txt" "$scratch/b/$game/hashes.txt"
    cmp "$scratch/a/$game/sound.log" "$scratch/b/$game/sound.log"
    grep -q '^started=1$' "$scratch/a/$game/report.txt"
    grep -q '^ended=1$' "$scratch/a/$game/report.txt"
    grep -q '^title=1$' "$scratch/a/$game/report.txt"
    grep -q '^days=2$' "$scratch/a/$game/report.txt"
    grep -q '^  games ended normally *1$' "$scratch/a.txt"
    grep -q '^7,.*,ended,' "$scratch/a/games.csv"
    grep -q '^board=1$' "$scratch/a/$game/report.txt"
    grep -q '^7,[0-9]*,1,ended,' "$scratch/a/games.csv"
    # The lots the seats own at the game's end, by board: the one game's
    # lots of its four seats, on board 1 alone.
    owned=$(awk -F, '$1 == 7 { print $9 + $11 + $13 + $15 }' "$scratch/a/games.csv")
    grep -q "^  board 1 lots owned all/fewest/most $owned / $owned / $owned\$" "$scratch/a.txt"
    grep -q '^  board 0 lots owned all/fewest/most 0 / 0 / 0$' "$scratch/a.txt"
    ;;
unwatched)
    # Whether a game is watched never changes its course: the same seeded
    # game with a frame hash every 30 frames and with none (its frames then
    # not composed) leaves the same automatic saves, the same save of the
    # round loaded and saved again, and the same sound log.
    "$soak" -n 1 -j 1 --seed 5 --days 2 --program "$program" --out "$scratch/w" > "$scratch/w.txt" ||
        { cat "$scratch/w.txt"; exit 1; }
    "$soak" -n 1 -j 1 --seed 5 --days 2 --hash-every 0 --program "$program" --out "$scratch/u" > "$scratch/u.txt" ||
        { cat "$scratch/u.txt"; exit 1; }
    game=seed-5
    [ "$(wc -l < "$scratch/w/$game/hashes.txt")" -ge 30 ]
    [ ! -e "$scratch/u/$game/hashes.txt" ]
    for file in share/tavrin-vyn-orla-2/Save0005.dat share/tavrin-vyn-orla-2/kept-round.dat resaved.dat sound.log; do
        [ -s "$scratch/w/$game/$file" ] || { echo "no $file"; exit 1; }
        cmp "$scratch/w/$game/$file" "$scratch/u/$game/$file"
    done
    ;;
hang)
    # A bound of 100 frames without a new turn: the game says it hangs and
    # ends with status 4; the soak fails, keeps the game's last frames from
    # its replay and prints the replay's command.
    if "$soak" -n 1 -j 1 --seed 3 --days 2 --hang-frames 100 --program "$program" --out "$scratch/h" \
        > "$scratch/h.txt"; then
        cat "$scratch/h.txt"
        exit 1
    fi
    grep -q '^3,.*,hang,"\?hang: no new turn in 100 frames' "$scratch/h/games.csv"
    grep -q '^  hangs *1$' "$scratch/h.txt"
    grep -q '^  replay: .*TVO_WALL_SECONDS=.*TVO_FRAMES=' "$scratch/h.txt"
    [ -x "$scratch/h/seed-3/replay.sh" ] || [ -s "$scratch/h/seed-3/replay.sh" ]
    ls "$scratch/h/seed-3/frames/"frame*.png > /dev/null
    grep -q '^hang=1$' "$scratch/h/seed-3/report.txt"
    ;;
failures)
    # A stand-in program for each way out: an invariant broken (status 3
    # and its line), a crash (a signal), a start-up failure, no ending, and
    # a run with no progress that the soak kills.
    cat > "$scratch/fake" <<'EOF2'
#!/bin/sh
case $FAKE in
invariant) echo "invariant broken: the cash of seat 2 is NaN" >&2; exit 3 ;;
crash) kill -SEGV $$ ;;
startup) echo "cannot start" >&2; exit 1 ;;
stall) while :; do :; done ;;
esac
exit 0
EOF2
    chmod +x "$scratch/fake"
    for fake in invariant crash startup quiet stall; do
        if FAKE=$fake "$soak" -n 1 -j 1 --days 2 --stall 1 --program "$scratch/fake" --out "$scratch/$fake" \
            > "$scratch/$fake.txt" 2>&1; then
            echo "the soak passed a failing game ($fake)"
            exit 1
        fi
    done
    grep -q '^1,.*,invariant,invariant broken: the cash of seat 2 is NaN,' "$scratch/invariant/games.csv"
    grep -q '^  invariant breaks *1$' "$scratch/invariant.txt"
    grep -q '^1,.*,crash,signal Segmentation fault' "$scratch/crash/games.csv"
    grep -q '^  crashes *1$' "$scratch/crash.txt"
    grep -q '^1,.*,exit 1,cannot start,' "$scratch/startup/games.csv"
    grep -q '^1,.*,not ended,no game began,' "$scratch/quiet/games.csv"
    grep -q '^1,.*,hang,no progress within 1 CPU seconds' "$scratch/stall/games.csv"
    # Every failing game's replay command is printed with its seed.
    for fake in invariant crash startup quiet stall; do
        grep -q '^  replay: ' "$scratch/$fake.txt" || { echo "no replay for $fake"; exit 1; }
    done
    ;;
saves)
    # A stand-in game that ends well and keeps a round's save; its load and
    # save again in a fresh process gives the same bytes, other bytes, a
    # refusal, or nothing (a program without the mode: not checked).
    cat > "$scratch/fake" <<'EOF2'
#!/bin/sh
if [ "${1:-}" = --resave ]; then
    case $FAKE in
    equal) cp "$2" "$3" ;;
    differs) printf 'other' > "$3" ;;
    refused) echo "the save is refused: its frame is short" >&2; exit 1 ;;
    esac
    exit 0
fi
heroine=$(sed -n 's/^# The soak: heroine //p' "$TVO_SCRIPT")
mkdir -p "$XDG_DATA_HOME/tavrin-vyn-orla-2"
printf 'round %s' "$TVO_KEEP_SAVE_ROUND" > "$XDG_DATA_HOME/tavrin-vyn-orla-2/kept-round.dat"
printf 'started=1\nended=1\ncomputer_seats=4\nheroine=%s\ntitle=1\n' "$heroine" > "$TVO_SOAK_REPORT"
EOF2
    chmod +x "$scratch/fake"
    for fake in equal differs refused none; do
        status=0
        FAKE=$fake "$soak" -n 1 -j 1 --days 5 --program "$scratch/fake" --out "$scratch/$fake" > "$scratch/$fake.txt" \
            2>&1 || status=$?
        case $fake in
        equal|none) [ $status = 0 ] || { cat "$scratch/$fake.txt"; exit 1; } ;;
        *) [ $status = 1 ] || { cat "$scratch/$fake.txt"; exit 1; } ;;
        esac
    done
    grep -q '^1,.*,ended,.*,equal,' "$scratch/equal/games.csv"
    grep -q '^  saves loaded and saved equal 1$' "$scratch/equal.txt"
    grep -q '^1,.*,ended,.*,differs,' "$scratch/differs/games.csv"
    grep -q '^  saves loaded and saved unequal 1$' "$scratch/differs.txt"
    grep -q '^1,.*,refused (1): the save is refused: its frame is short,' "$scratch/refused/games.csv"
    grep -q '^1,.*,not checked (the program has no --resave),' "$scratch/none/games.csv"
    # The kept round is one before the game's last.
    round=$(sed 's/round //' "$scratch/equal/seed-1/share/tavrin-vyn-orla-2/kept-round.dat")
    [ "$round" -ge 1 ] && [ "$round" -le 4 ]
    ;;
affinity)
    # Pinned to one core of the shell's (taskset), the soak plays one game
    # at once, however many cores the machine has.
    printf '#!/bin/sh\nexit 0\n' > "$scratch/fake"
    chmod +x "$scratch/fake"
    core=$(taskset -pc $$ | sed 's/.*: //; s/[-,].*//')
    taskset -c "$core" "$soak" -n 1 --days 2 --program "$scratch/fake" --out "$scratch/p" > "$scratch/p.txt" 2>&1 ||
        true
    grep -q '^soak: 1 games from seed 1, 1 at once,' "$scratch/p.txt" || { head -n 1 "$scratch/p.txt"; exit 1; }
    ;;
*)
    echo "unknown case $case_name" >&2
    exit 2
    ;;
esac
echo "soak-runs $case_name: passed"
