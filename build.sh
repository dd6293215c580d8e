#!/usr/bin/env bash
# The two commands of the README:
#   ./build.sh run [switches]   install what is missing, build, make the default
#                               data set and start the game
#   ./build.sh test             install what is missing, build and run every test
#                               (a normal build and an address+undefined sanitizer build)
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(g++ cmake ninja-build pkg-config libsdl2-dev libsndfile1-dev libgtest-dev libgmock-dev libbenchmark-dev)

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
    ;;
*)
    echo "usage: $0 run [switches] | $0 test" >&2
    exit 2
    ;;
esac
