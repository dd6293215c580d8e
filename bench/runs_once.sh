#!/bin/sh
# Runs a benchmark program as cheaply as it runs (each benchmark's set-up
# and about one iteration) and fails when it ends badly, a benchmark could
# not run, or the game it runs says that a file of its data is missing.
# usage: runs_once.sh PROGRAM [OPTION...]
set -eu
program=$1
shift
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/run"
export XDG_RUNTIME_DIR="$scratch/run" XDG_DATA_HOME="$scratch/share" XDG_CACHE_HOME="$scratch/cache"
status=0
"$program" --benchmark_min_time=0.0001 "$@" > "$scratch/out" 2>&1 || status=$?
if [ "$status" -ne 0 ] || grep -q -e 'ERROR OCCURRED' -e 'is missing' "$scratch/out"; then
    cat "$scratch/out"
    echo "$program ended with $status"
    exit 1
fi
