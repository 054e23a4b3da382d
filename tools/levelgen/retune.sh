#!/bin/sh
# Regenerates the shipped levels from the design tables and what the level bot measures: fits the
# clocks until the needs table is stable, then judges every level (docs/levels). Run from the
# worktree's root after configuring the release preset. JOBS: worker processes and build jobs
# (default 3). levelgen compiles the needs table in, so it is rebuilt before every generation.
set -eu
jobs=${1:-3}
bin=build/release
needs=src/content/LevelNeeds.inc
generate() {
    cmake --build --preset release -j "$jobs" --target levelgen levelcheck >/dev/null
    "$bin/levelgen" assets/GameData.json
}
before=$(mktemp)
trap 'rm -f "$before"' EXIT
stable=no
for round in 1 2 3 4; do
    generate
    cp "$needs" "$before"
    "$bin/levelcheck" --jobs "$jobs" --fit-only
    if cmp -s "$before" "$needs"; then
        echo "retune: the needs table is stable after $round fitting rounds"
        stable=yes
        break
    fi
done
generate
[ "$stable" = yes ] || echo "retune: the needs table still changed after four rounds; the clocks use the last one"
# The judged run measures the fitting seeds again (the same figures) and writes docs/levels.
"$bin/levelcheck" --jobs "$jobs"
