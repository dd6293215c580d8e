#!/bin/sh
# Walks the front-end screens headless and writes a PNG of each into FOLDER.
# usage: tools/walkthrough/walkthrough.sh [FOLDER]   (default: walkthrough)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
out=${1:-walkthrough}
mkdir -p "$out"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/run"
XDG_RUNTIME_DIR="$scratch/run" XDG_DATA_HOME="$scratch/share" XDG_CACHE_HOME="$scratch/cache" \
TVO_BACKEND=headless TVO_DATA="${TVO_DATA:-$root/build/bin/data}" TVO_TICK_LIMIT=760 \
TVO_SCRIPT="$here/walkthrough.script" TVO_FRAMES="$out" "${TVO_PROGRAM:-$root/build/bin/tavrin}" > /dev/null
ls "$out"
