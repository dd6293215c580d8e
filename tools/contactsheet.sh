#!/bin/sh
# Writes a picture of every screen of the game into FOLDER, for a person to
# look at: the front end (the walk-through's screens), the board's panels
# page by page (panelview's sheet) and the four mini-games from the way in
# to the way back (minigameview's sheet); with ImageMagick's montage on the
# PATH, the lot again as one contact sheet, FOLDER/screens.png.
# usage: tools/contactsheet.sh [FOLDER]   (default: screens)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
out=${1:-screens}
bin=${TVO_BIN:-$root/build/bin}
data=${TVO_DATA:-$bin/data}
mkdir -p "$out/front-end"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
TVO_PROGRAM="$bin/tavrin" TVO_DATA="$data" "$here/walkthrough/walkthrough.sh" "$out/front-end" > /dev/null
XDG_DATA_HOME="$scratch/share" XDG_CACHE_HOME="$scratch/cache" "$bin/panelview" "$data" "$out/panels.png"
"$bin/minigameview" "$data" "$out/minigames.png" > "$out/minigame-scores.txt"
if command -v montage > /dev/null 2>&1; then
    montage -label '%t' $(ls "$out"/front-end/*.png | grep -v /last.png) -tile 4x -geometry 320x240+4+4 "$scratch/front-end.png"
    montage "$scratch/front-end.png" "$out/panels.png" "$out/minigames.png" -tile 1x -geometry +0+8 \
        "$out/screens.png"
    echo "$out/screens.png"
else
    echo "$out/front-end/*.png, $out/panels.png, $out/minigames.png (no montage on the PATH for one sheet)"
fi
