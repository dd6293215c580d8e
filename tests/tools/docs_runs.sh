#!/bin/sh
# The docs keep up with the code: every environment variable of our own
# that the game or a tool reads is a row of the table of variables in
# docs/headless.md, and every program the build puts in its bin folder is
# named in docs/tools.md. What is missing is printed, and the status is 1.
# The variables are the quoted "TVO_..." names of Sources/ and tools/: the
# code reads them by those literals (getenv, EnvironmentSetting, the soak
# settings' reader) and hands them to the programs it starts by them (the
# soak's and the viewers' tables of settings), and the ${TVO_...} a shell
# script of tools/ reads.
# usage: docs_runs.sh BIN_FOLDER
set -eu
bin=$(cd "$1" && pwd)
top=$(cd "$(dirname "$0")/../.." && pwd)
headless="$top/docs/headless.md"
tools="$top/docs/tools.md"

missing=0
miss() {
    echo "MISSING: $1" >&2
    missing=$((missing + 1))
}

# The first column of the table whose header's first cell is "variable",
# without its backquotes: one name a line.
table=$(mktemp)
trap 'rm -f "$table"' EXIT
if [ -f "$headless" ]; then
    awk -F'|' '
        /^\| *variable *\|/ { inside = 1; next }
        inside && !/^\|/ { inside = 0 }
        inside { gsub(/[` ]/, "", $2); print $2 }
    ' "$headless" > "$table"
else
    miss "docs/headless.md"
fi
[ ! -f "$headless" ] || [ -s "$table" ] || miss "the table of variables (a header \"| variable |\") in docs/headless.md"

variables=$({
    grep -rhoE '"TVO_[A-Z0-9_]+"' "$top/Sources" "$top/tools" | tr -d '"'
    find "$top/tools" -name '*.sh' -exec grep -hoE '[$][{]TVO_[A-Z0-9_]+' {} + | tr -d '${'
} | sort -u)
[ -n "$variables" ] || miss "no TVO_ variable found in Sources/ and tools/"
for name in $variables; do
    grep -qxF "$name" "$table" || miss "$name is no row of the table of variables in docs/headless.md"
done

# A program is named in code quotes (`NAME` or `NAME ARGUMENTS`) or in a
# usage line.
[ -f "$tools" ] || miss "docs/tools.md"
programs=0
for path in "$bin"/*; do
    [ -f "$path" ] && [ -x "$path" ] || continue
    name=${path##*/}
    programs=$((programs + 1))
    [ -f "$tools" ] || continue
    grep -qF "\`$name\`" "$tools" || grep -qF "\`$name " "$tools" || grep -qE "usage: $name( |\$)" "$tools" ||
        miss "$name (in $bin) is not named in docs/tools.md"
done
[ "$programs" -gt 0 ] || miss "no program in $bin"

[ "$missing" = 0 ] || exit 1
echo "$(echo "$variables" | wc -l) variables in docs/headless.md, $programs programs in docs/tools.md"
