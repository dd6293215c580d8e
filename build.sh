#!/usr/bin/env bash
# The two commands of the README (run, test), and fuzz (docs/development.md)
# and soak (docs/soak.md):
#   ./build.sh run [switches]   install what is missing, build the game, the data
#                               builder and the default data set (nothing else), and
#                               start the game
#   ./build.sh test             install what is missing, build everything and run every test
#                               (a normal build and an address+undefined sanitizer build),
#                               then the fuzz targets for FUZZ_SECONDS each (default 10)
#   ./build.sh fuzz             build and run only the fuzz targets (a long campaign:
#                               FUZZ_SECONDS=600 ./build.sh fuzz)
#   ./build.sh soak [N]         build and play N seeded whole games (default 100) of four
#                               computer seats on every core, and print their table
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(g++ cmake ninja-build pkg-config libsdl2-dev libsndfile1-dev libpng-dev libgtest-dev libgmock-dev libbenchmark-dev zlib1g-dev clang lld unifont libimgui-dev libcups2-dev cups-daemon xvfb openbox xdotool x11-utils)
# The print tests start a CUPS daemon of their own: the package alone, without
# the services it recommends (network discovery, colour management). The
# window's tests start an X server of their own with a window manager, and
# work the mouse and the keys with xdotool; openbox without its settings
# program and screenshot tool.
NO_RECOMMENDS=(cups-daemon openbox)

install_missing() {
    local missing=() p
    for p in "${PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'ok installed' || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    echo "Installing: ${missing[*]}"
    "${sudo[@]}" apt-get update -qq
    local plain=() bare=()
    for p in "${missing[@]}"; do
        if [[ " ${NO_RECOMMENDS[*]} " == *" $p "* ]]; then bare+=("$p"); else plain+=("$p"); fi
    done
    [ ${#plain[@]} -eq 0 ] || DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq "${plain[@]}"
    [ ${#bare[@]} -eq 0 ] || DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${bare[@]}"
}

# Configures the tree DIR with the CMake options that follow.
configure() {
    local dir=$1
    shift
    cmake -S . -B "$dir" -G Ninja "$@" > /dev/null
}

# Configures the tree DIR and builds every target of it.
build() {
    configure "$@"
    cmake --build "$1"
}

# What the game starts with: the program and the default data set (whose
# target builds the data builder first); the tests, benchmarks and viewers
# wait for ./build.sh test.
GAME_TARGETS=(tavrin default_data)

jobs=$(nproc 2>/dev/null || echo 2)

# The fuzz targets (clang's libFuzzer), each run for FUZZ_SECONDS from a
# corpus seeded with small files of the default data set; inputs are capped
# at FUZZ_MAX_LEN bytes. A crash fails the run. Each target's inputs per
# second go to the log. A long campaign: FUZZ_SECONDS=600 ./build.sh fuzz
# A small quarantine keeps the memory each input allocates warm (fresh pages
# cost more than most inputs); a freed block still waits there long after its
# input is done. The readers' messages on standard output are dropped.
FUZZ_SECONDS=${FUZZ_SECONDS:-10}
FUZZ_MAX_LEN=${FUZZ_MAX_LEN:-4096}
FUZZ_TARGETS=(pack lzw wave picture board fonts sequence soundbank strings save progress profiles bmp)
# One target's run; its failure names the target and keeps its input.
fuzz_one() {
    local t=$1 corpus=build-fuzz/corpus-$1 rate runs cpu status=0
    local TIMEFORMAT='%3U %3S'
    mkdir -p "$corpus"
    # Small packs and one small sound seed the corpora, not whole data
    # packs: large inputs only slow every run down.
    if [ "$t" = pack ]; then find build/bin/data -maxdepth 1 -iname '*.dat' -size -4k -exec cp {} "$corpus"/ \; ; fi
    if [ "$t" = wave ]; then build/bin/packtool extract build/bin/data/sfx.dat 0 "$corpus"/sound0; fi
    # The targets that damage files the data builder makes start from each
    # of them whole (a first byte 0-3, or 0-4 for the five saves, then no
    # cut); the progress file from a record of nothing done.
    case "$t" in
    save) for pick in 0 1 2 3 4; do printf "\x0$pick\xff\xff" > "$corpus"/whole$pick; done ;;
    bmp | profiles) for pick in 0 1 2 3; do printf "\x0$pick\xff\xff" > "$corpus"/whole$pick; done ;;
    progress) { printf '\x00'; head -c 85 /dev/zero; } > "$corpus"/record ;;
    esac
    echo "Fuzzing $t for ${FUZZ_SECONDS}s"
    { time ASAN_OPTIONS=quarantine_size_mb=16 build-fuzz/fuzz_$t -max_total_time="$FUZZ_SECONDS" \
            -max_len="$FUZZ_MAX_LEN" -rss_limit_mb=2048 -close_fd_mask=1 \
            -artifact_prefix=build-fuzz/ "$corpus" > build-fuzz/fuzz_$t.log 2>&1; } 2> build-fuzz/fuzz_$t.cpu ||
        status=$?
    if [ "$status" -ne 0 ]; then
        tail -n 40 build-fuzz/fuzz_$t.log
        echo "fuzz_$t found a failure; the input is in build-fuzz/" >&2
        return 1
    fi
    # The fuzzer's own figure is per second of wall time; on a busy
    # machine the figure per second of CPU time says what one core does.
    rate=$(grep -o 'exec/s: [0-9]*' build-fuzz/fuzz_$t.log | tail -n 1 | cut -d' ' -f2)
    runs=$(grep -o '^Done [0-9]*' build-fuzz/fuzz_$t.log | tail -n 1 | cut -d' ' -f2)
    cpu=$(awk -v runs="${runs:-0}" '{ t = $1 + $2; if (t > 0) printf "%d", runs / t; else print "?" }' \
        build-fuzz/fuzz_$t.cpu)
    echo "fuzz_$t: ${rate:-?} inputs a second (${cpu:-?} a second of CPU time)" | tee -a build-fuzz/fuzz_$t.log
}

# What the save target's first phase accepted, loaded into a whole game:
# every input of its corpus replayed by the tests of the build REPLAY_BUILD
# (the test command's sanitizer build; the normal build of ./build.sh fuzz).
replay_saves() {
    local tests=${REPLAY_BUILD:-build}/bin/tvo_tests
    echo "Loading the save target's corpus into whole games ($tests)"
    TVO_SAVE_INPUTS="$PWD/build-fuzz/corpus-save" ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
        "$tests" --gtest_filter='*SaveDamageReplay.*' > build-fuzz/replay_save.log 2>&1 ||
        { grep -v '^\[Notice\]' build-fuzz/replay_save.log | tail -n 40; echo "a save the first phase accepts does not load" >&2; return 1; }
    grep 'inputs replayed' build-fuzz/replay_save.log
}

# The targets run side by side, one a core.
fuzz() {
    cmake -S fuzz -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ > /dev/null
    cmake --build build-fuzz
    local t failed=0
    for t in "${FUZZ_TARGETS[@]}"; do
        while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || failed=1; done
        fuzz_one "$t" &
    done
    while [ "$(jobs -rp | wc -l)" -gt 0 ]; do wait -n || failed=1; done
    [ "$failed" -ne 0 ] || replay_saves || failed=1
    return "$failed"
}

# The short soak of the CI: a few games of a few days in the sanitizer
# build (a crash, a hang or a broken invariant fails it), and one seeded
# short game whose frame hashes and sound log must be the same in the
# normal and the sanitizer builds (a difference points at an uninitialised
# read or undefined behaviour).
short_soak() {
    build-sanitize/bin/soak -n 12 -j "$jobs" --days 15 --sanitize-build --out build-sanitize/soak
    local build game=build/soak-same/seed-11
    for build in build build-sanitize; do
        "$build/bin/soak" -n 1 -j 1 --seed 11 --days 2 --out "$build/soak-same" > "$build/soak-same.log" ||
            { cat "$build/soak-same.log"; return 1; }
    done
    cmp "$game/hashes.txt" "build-sanitize/soak-same/seed-11/hashes.txt"
    cmp "$game/sound.log" "build-sanitize/soak-same/seed-11/sound.log"
    echo "The seeded game shows the same frames and sounds in both builds."
}

case "${1:-}" in
run)
    shift
    install_missing
    configure build
    cmake --build build --target "${GAME_TARGETS[@]}"
    exec build/bin/tavrin "$@"
    ;;
test)
    install_missing
    build build
    (cd build && ctest --output-on-failure -j"$jobs")
    build build-sanitize -DTVO_SANITIZE=ON -DTVO_BUILD_BENCH=OFF
    (cd build-sanitize && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
        ctest --output-on-failure -j"$jobs")
    short_soak
    REPLAY_BUILD=build-sanitize fuzz
    ;;
soak)
    install_missing
    build build
    build/bin/soak -n "${2:-100}" -j "$jobs" --out build/soak
    ;;
fuzz)
    install_missing
    build build
    fuzz
    ;;
*)
    echo "usage: $0 run [switches] | $0 test | $0 fuzz | $0 soak [N]" >&2
    exit 2
    ;;
esac
