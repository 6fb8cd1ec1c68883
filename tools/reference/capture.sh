#!/usr/bin/env bash
# Plays a fixed set of games headless and writes what they print, so that two
# builds can be compared byte for byte (diff -r on two output folders):
# the endless mode at each difficulty and the timer mode at each difficulty
# played by the automatic player with a dump after every few shots, the 100
# puzzle levels played to their result, the map editor, the levels measured by
# both automatic players (mw_levelmeasure --rounds 0), and an endless
# game recorded by the automatic player and replayed.
#
#   tools/reference/capture.sh BUILD_DIR OUT_DIR
set -euo pipefail
build="$(cd "$1" && pwd)"
mkdir -p "$2"
out="$(cd "$2" && pwd)"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
game="$build/bin/marblewick"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

# run NAME SCRIPT-TEXT: plays the script in a fresh data folder, seed 11.
run() {
    printf '%s' "$2" > "$work/$1.script"
    "$game" --script "$work/$1.script" --seed 11 --data-dir "$work/data-$1" > "$out/$1.out" 2>&1 || echo "exit $?" >> "$out/$1.out"
}

shots_with_dumps() {
    local text="$1"
    for _ in $(seq 1 40); do text+=$'autoplay 5\ndump\n'; done
    printf '%s' "$text"
}

for d in 0 1 2; do
    run "classic-$d" "$(shots_with_dumps $'scene classic '"$d"$'\nframes 200\ndump\n')" &
    run "timer-$d" "$(shots_with_dumps $'scene timer '"$d"$'\nframes 200\ndump\n')" &
done
wait

for start in 0 25 50 75; do
    (
        for level in $(seq "$start" $((start + 24))); do
            run "puzzle-$level" $'scene puzzle '"$level"$'\nframes 10\ndump\nautoplay\ndump\nframes 300\ndump\n'
        done
    ) &
done
wait

editor=$'scene editor\nframes 5\ndump\n'
for x in 60 120 180 240 300 360; do
    for y in 200 400 600; do editor+="tap $x $y"$'\nframes 2\ndump\n'; done
done
run editor "$editor"

# A build from before mw_levelmeasure measured with mw_levelgen --measure; the
# tool's name and the designs file's comments are left out of the outputs so
# that the two compare.
measure=()
if [ -x "$build/bin/mw_levelmeasure" ]; then
    measure=("$build/bin/mw_levelmeasure")
elif [ -x "$build/bin/mw_levelgen" ]; then
    measure=("$build/bin/mw_levelgen" --measure)
fi
if [ ${#measure[@]} -gt 0 ]; then
    cp "$root/tools/levelgen/designs.csv" "$work/designs.csv"
    "${measure[@]}" --maps "$work/maps" --designs "$work/designs.csv" --rounds 0 --assets "$build/assets" \
        --workers 4 2>&1 | sed -E 's/^mw_level[a-z]+: //' > "$out/levelgen.out" || echo "exit $?" >> "$out/levelgen.out"
    grep -v '^#' "$work/designs.csv" > "$out/levelgen-designs.csv"
fi

if [ -x "$build/bin/marblewick_bench" ]; then
    MW_BENCH_SAVE_RECORDING="$work/endless.script" "$build/bin/marblewick_bench" \
        --benchmark_filter='^BM_ReplayEndless/' --benchmark_min_time=0 > /dev/null 2>&1 || true
    if [ -f "$work/endless.script" ]; then
        cp "$work/endless.script" "$out/endless-recording.script"
        awk '/^frames /{n=$2; while (n > 600) {print "frames 600"; print "dump"; n -= 600} print "frames " n; next} {print}' \
            "$work/endless.script" > "$work/endless-dumps.script"
        echo dump >> "$work/endless-dumps.script"
        run endless-replay "$(cat "$work/endless-dumps.script")"
    fi
fi
