#!/usr/bin/env bash
# Sizzlora: one command to set up, build and run.
#   ./sizzlora.sh play [game args]   install what is missing, build, start the game
#   ./sizzlora.sh test [asan]        the same, then the whole test suite, built with GCC, with Clang, with
#                                    Clang on libc++ and as WebAssembly under node (asan: GCC only, under
#                                    ASan+UBSan); with CI=true or
#                                    SIZZLORA_FUZZ=1 each fuzz harness then runs for 30 s
#   ./sizzlora.sh fuzz [SECONDS]     builds the libFuzzer harnesses of fuzz/ and runs each (default 60 s)
#   ./sizzlora.sh bench              the same, then the benchmarks (release build)
#   ./sizzlora.sh screenshots        builds and makes every picture of docs/screenshots again, offscreen
#   ./sizzlora.sh web [PORT]         builds the browser game (build/page/page) and serves it on
#                                    http://localhost:PORT/ (default 8080) and the local network
#   ./sizzlora.sh web-shots          the browser test with screenshots of the page into docs/screenshots/web
#   ./sizzlora.sh format             reformat the C++ sources with the repository's .clang-format
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(build-essential cmake ninja-build pkg-config git
          libgtest-dev libgmock-dev googletest libbenchmark-dev
          nlohmann-json3-dev libsimdjson-dev
          libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev fonts-quicksand
          clang-format clang libclang-rt-dev libc++-dev libc++abi-dev libfast-float-dev
          emscripten nodejs python3 curl chromium desktop-file-utils appstream)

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

suite() {  # PRESET: build it, run the whole suite
    build "$1"
    ctest --test-dir "build/$1" --output-on-failure -j "$(jobs)" --timeout 600
}

# The wasm runner must leave every scripted session's save byte for byte as the native runner does.
same_saves() {
    local differ=0 n=0 save name
    for save in build/release/tests/sim-work/*/GameData.json; do
        name="$(basename "$(dirname "$save")")"
        [ -f "build/web/tests/sim-work/$name/GameData.json" ] || continue
        n=$((n + 1))
        if ! cmp -s "$save" "build/web/tests/sim-work/$name/GameData.json"; then
            echo "sizzlora: the wasm runner's save of sim.$name differs from the native runner's"
            differ=1
        fi
    done
    [ $differ -eq 0 ] && echo "sizzlora: the wasm runner left all $n scripted saves as the native runner does"
    return $differ
}

web_page() {
    cmake --preset page >/dev/null
    cmake --build --preset page -j "$(jobs)"
}

# The browser test's own node packages (tools/web/package.json), once, into build/web-test; after that
# the test needs no network.
web_test_packages() {
    mkdir -p build/web-test
    cp tools/web/package.json build/web-test/
    [ -d build/web-test/node_modules/playwright-core ] && return 0
    command -v npm >/dev/null && (cd build/web-test && npm install --no-audit --no-fund --loglevel=error >/dev/null)
}

# Serves build/page/page in the background on HOST PORT; the server's pid in $server.
serve_page() {
    python3 tools/web/serve.py build/page/page "$1" "$2" &
    server=$!
    for _ in $(seq 50); do curl -s -o /dev/null "http://127.0.0.1:$2/" && return 0; sleep 0.1; done
    kill "$server"; echo "sizzlora: the page's server did not start on port $2"; return 1
}

# Headless Chromium plays level 1-1 on the page, reloads it and finds the save kept (tools/web).
web_test() {
    if ! web_test_packages; then
        echo "sizzlora: the browser test is SKIPPED: npm could not install playwright-core (tools/web/package.json)"
        return 0
    fi
    local port=$((20000 + RANDOM % 20000)) rc=0 address
    # Opened as a phone on the network opens it: plain http on the machine's own address, not localhost.
    address="$(python3 tools/web/serve.py --lan-address)"
    serve_page 0.0.0.0 "$port"
    NODE_PATH="$PWD/build/web-test/node_modules" node tools/web/page_test.js \
        "http://$address:$port/index.html" build/web-test/out "$@" || rc=$?
    kill "$server"
    return $rc
}

# Runs every harness for SECONDS, side by side, on the shipped save and fuzz/seeds; the inputs that
# reach new code are kept in build/fuzz/corpus for the next run. Fails on the first finding.
fuzz() {  # SECONDS
    build fuzz
    local seconds="$1" pids=() names=() failed=0
    mkdir -p build/fuzz/shipped && cp assets/GameData.json build/fuzz/shipped/
    for h in save_decoder:save json_parser:json prefs_loader:prefs; do
        local name="${h%%:*}" seeds="fuzz/seeds/${h##*:}" extra=()
        mkdir -p "build/fuzz/corpus/$name" "build/fuzz/findings/$name"
        case "$name" in save_decoder|json_parser) extra=(build/fuzz/shipped) ;; esac
        "build/fuzz/fuzz/fuzz_$name" "build/fuzz/corpus/$name" "$seeds" "${extra[@]}" \
            -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="build/fuzz/findings/$name/" \
            >"build/fuzz/$name.log" 2>&1 &
        pids+=($!); names+=("$name")
    done
    for i in "${!pids[@]}"; do
        if wait "${pids[$i]}"; then
            echo "fuzz ${names[$i]}: $(grep -m1 'stat::number_of_executed_units' "build/fuzz/${names[$i]}.log" | awk '{print $2}') runs, no finding"
        else
            failed=1
            echo "fuzz ${names[$i]}: FINDING (build/fuzz/${names[$i]}.log, build/fuzz/findings/${names[$i]}/)"
            tail -n 30 "build/fuzz/${names[$i]}.log"
        fi
    done
    return $failed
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
        case "$preset" in
            release)
                # GCC with libstdc++, and Clang with libc++ (the phones' and the page's library).
                suite release
                suite libcxx
                NODE_PATH=/usr/share/nodejs suite web
                same_saves
                web_page
                web_test
                if [ "${CI:-}" = "true" ] || [ "${SIZZLORA_FUZZ:-}" = "1" ]; then fuzz 30; fi
                ;;
            asan) suite asan ;;
            *) echo "usage: $0 test [asan]"; exit 2 ;;
        esac
        ;;
    fuzz)
        install_missing
        fuzz "${1:-60}"
        ;;
    bench)
        install_missing
        build release
        for b in build/release/bench/*_bench; do [ -x "$b" ] && "$b" "$@"; done
        ;;
    screenshots)
        install_missing
        build release
        export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
        SIZZLORA_SCREENSHOT_DIR="$PWD/docs/screenshots" build/release/tests/sdl_tests --gtest_filter='*Shots*'
        gallery="$(mktemp -d)"
        build/release/sizzlora --data-dir "$gallery" --showcase --windowed --size 1920x1080 \
            --screenshot docs/screenshots/0-picture-gallery.png --after 1
        rm -rf "$gallery"
        ;;
    web)
        install_missing
        web_page
        port="${1:-8080}"
        echo "sizzlora: on a phone on the same network, see the README's \"The browser game\""
        python3 tools/web/serve.py build/page/page 0.0.0.0 "$port"
        ;;
    web-shots)
        install_missing
        web_page
        web_test --shots
        cp build/web-test/out/*-*x*.png docs/screenshots/web/
        ;;
    format)
        install_missing
        git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format -i
        ;;
    *)
        echo "usage: $0 play|test|bench|fuzz|screenshots|web|web-shots|format [args]"; exit 2 ;;
esac
