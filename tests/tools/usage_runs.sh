#!/bin/sh
# Every program the build puts in its bin folder answers --help and -h with
# its usage on standard output and status 0, and refuses an unknown option
# and a wrong number of arguments with the reason and its usage on standard
# error and status 2, before it does anything: nothing is written, neither
# into the folder it was started from nor into the user's folders. The game
# keeps its own line (its switches ignore the letters they do not know, and
# any other line starts it): it answers --help and -h, and refuses --resave
# without its two files.
# usage: usage_runs.sh BIN_FOLDER
set -eu
bin=$(cd "$1" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/cwd" "$scratch/run"
export HOME="$scratch/home" XDG_DATA_HOME="$scratch/share" XDG_CACHE_HOME="$scratch/cache"
export XDG_RUNTIME_DIR="$scratch/run" TVO_BACKEND=headless SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
unset TVO_SCRIPT TVO_FRAMES TVO_DATA 2> /dev/null || true
cd "$scratch/cwd"

failures=0
fail() {
    echo "FAIL: $name $case: $1" >&2
    sed 's/^/    out: /' "$scratch/out" | head -5 >&2
    sed 's/^/    err: /' "$scratch/err" | head -5 >&2
    failures=$((failures + 1))
}

# run CASE ARGUMENTS...: the program's status in $status, its streams in
# $scratch/out and $scratch/err; a run that does not end soon is killed.
run() {
    case=$1
    shift
    status=0
    timeout 60 "$bin/$name" "$@" < /dev/null > "$scratch/out" 2> "$scratch/err" || status=$?
    [ -z "$(ls -A "$scratch/cwd")" ] || { fail "wrote into the working folder: $(ls -A "$scratch/cwd")"; rm -rf "$scratch/cwd"/* "$scratch/cwd"/.[!.]*; }
    for d in "$HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME"; do
        [ ! -e "$d" ] || { fail "wrote $d"; rm -rf "$d"; }
    done
    [ -z "$(ls -A "$XDG_RUNTIME_DIR")" ] || { fail "wrote into the runtime folder"; rm -rf "$XDG_RUNTIME_DIR"/*; }
}

# The usage begins with "usage: NAME" on the line it is asked on.
answers_help() {
    run "$@"
    [ "$status" = 0 ] || fail "status $status, not 0"
    head -n 1 "$scratch/out" | grep -q "^usage: $name\( \|$\)" || fail "no usage on standard output"
    [ ! -s "$scratch/err" ] || fail "wrote on standard error"
}

refuses() {
    run "$@"
    [ "$status" = 2 ] || fail "status $status, not 2"
    grep -q "^usage: $name\( \|$\)" "$scratch/err" || fail "no usage on standard error"
    [ ! -s "$scratch/out" ] || fail "wrote on standard output"
}

programs=0
for path in "$bin"/*; do
    [ -f "$path" ] && [ -x "$path" ] || continue
    name=${path##*/}
    programs=$((programs + 1))
    answers_help --help --help
    answers_help -h -h
    if [ "$name" = tavrin ]; then
        refuses "--resave with one file" --resave one.dat
        continue
    fi
    refuses "an unknown option" --no-such-option
    refuses "too many arguments" one two three four five six seven eight nine
done

# The game and the data builder are always built.
for name in tavrin makedata; do
    case=built
    [ -x "$bin/$name" ] || { echo "FAIL: $bin/$name is missing" >&2; failures=$((failures + 1)); }
done
[ "$failures" = 0 ] || exit 1
echo "$programs programs answer --help and -h and refuse a mistyped line"
