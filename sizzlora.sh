#!/usr/bin/env bash
# Sizzlora: one command to set up, build and run.
#   ./sizzlora.sh play [game args]   install what is missing, build, start the game
#   ./sizzlora.sh test [asan]        the same, then the whole test suite (asan: under ASan+UBSan)
#   ./sizzlora.sh bench              the same, then the benchmarks (release build)
#   ./sizzlora.sh format             reformat the C++ sources with the repository's .clang-format
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(build-essential cmake ninja-build pkg-config git
          libgtest-dev libgmock-dev googletest libbenchmark-dev
          nlohmann-json3-dev libsimdjson-dev
          libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev fonts-quicksand
          clang-format)

install_missing() {
    local missing=()
    for p in "${PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    if [ "$(id -u)" -eq 0 ]; then
        echo "sizzlora: installing ${missing[*]}"
        export DEBIAN_FRONTEND=noninteractive
        apt-get update -qq
        apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
    else
        echo "sizzlora: missing Debian packages. Install them with:"
        echo "  sudo apt-get install -y ${missing[*]}"
        exit 1
    fi
}

# SIZZLORA_JOBS caps the build and test parallelism (several checkouts building on one machine).
jobs() { echo "${SIZZLORA_JOBS:-$(nproc 2>/dev/null || echo 2)}"; }

build() {  # build PRESET
    cmake --preset "$1" >/dev/null
    cmake --build --preset "$1" -j "$(jobs)"
}

cmd="${1:-play}"
[ $# -gt 0 ] && shift
case "$cmd" in
    play)
        install_missing
        build release
        if [ -x build/release/sizzlora ]; then
            exec build/release/sizzlora "$@"
        else
            echo "sizzlora: the window game is not built yet; starting the headless runner"
            exec build/release/sizzlora-sim "$@"
        fi
        ;;
    test)
        install_missing
        if [ "${CI:-}" = "true" ] || [ -z "${DISPLAY:-}" ]; then
            export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
        fi
        preset="${1:-release}"
        case "$preset" in release|asan) ;; *) echo "usage: $0 test [asan]"; exit 2 ;; esac
        build "$preset"
        ctest --test-dir "build/$preset" --output-on-failure -j "$(jobs)" --timeout 600
        ;;
    bench)
        install_missing
        build release
        for b in build/release/bench/*_bench; do [ -x "$b" ] && "$b" "$@"; done
        ;;
    format)
        install_missing
        git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format -i
        ;;
    *)
        echo "usage: $0 play|test|bench|format [args]"; exit 2 ;;
esac
