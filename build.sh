#!/usr/bin/env bash
# The two commands of the README:
#   ./build.sh run [switches]   install what is missing, build, make the default
#                               data set and start the game
#   ./build.sh test             install what is missing, build and run every test
#                               (a normal build and an address+undefined sanitizer build),
#                               then the fuzz targets for FUZZ_SECONDS each (default 20)
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(g++ cmake ninja-build pkg-config libsdl2-dev libsndfile1-dev libpng-dev libgtest-dev libgmock-dev libbenchmark-dev zlib1g-dev clang unifont libimgui-dev)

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
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq "${missing[@]}"
}

build() {
    local dir=$1
    shift
    cmake -S . -B "$dir" -G Ninja "$@" > /dev/null
    cmake --build "$dir"
}

jobs=$(nproc 2>/dev/null || echo 2)

# The fuzz targets (clang's libFuzzer), each run for a bounded time from a
# corpus seeded with the default data set; a crash fails the test run.
FUZZ_SECONDS=${FUZZ_SECONDS:-20}
fuzz() {
    cmake -S fuzz -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ > /dev/null
    cmake --build build-fuzz
    local t corpus
    for t in pack lzw wave picture board; do
        corpus=build-fuzz/corpus-$t
        mkdir -p "$corpus"
        # Packs up to 1 MB seed the pack corpus; larger ones (the voice
        # container) would only slow every run down.
        if [ "$t" = pack ]; then find build/bin/data -maxdepth 1 -name '*.dat' -size -1024k -exec cp {} "$corpus"/ \; ; fi
        if [ "$t" = wave ]; then build/bin/packtool extract build/bin/data/sfx.dat 0 "$corpus"/sound0; fi
        echo "Fuzzing $t for ${FUZZ_SECONDS}s"
        if ! build-fuzz/fuzz_$t -max_total_time="$FUZZ_SECONDS" -rss_limit_mb=2048 \
                -artifact_prefix=build-fuzz/ "$corpus" > build-fuzz/fuzz_$t.log 2>&1; then
            tail -n 40 build-fuzz/fuzz_$t.log
            echo "fuzz_$t found a failure; the input is in build-fuzz/" >&2
            return 1
        fi
    done
}

case "${1:-}" in
run)
    shift
    install_missing
    build build
    exec build/bin/tavrin "$@"
    ;;
test)
    install_missing
    build build
    (cd build && ctest --output-on-failure -j"$jobs")
    build build-sanitize -DTVO_SANITIZE=ON -DTVO_BUILD_BENCH=OFF
    (cd build-sanitize && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
        ctest --output-on-failure -j"$jobs")
    fuzz
    ;;
*)
    echo "usage: $0 run [switches] | $0 test" >&2
    exit 2
    ;;
esac
