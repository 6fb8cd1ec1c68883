#!/usr/bin/env bash
# Builds the benchmark suite and runs it; it ends with the table of every
# figure beside its budget. Then, when Xvfb is there, the window's costs:
# the CPU share of the game and of the X server on the still title and during
# play, and the game's peak memory (scripts/bench-window.sh).
# MW_BENCH_BUILD_DIR (default build-bench) chooses the build; arguments go to
# the benchmark binary (--benchmark_filter=Draw, say). MW_BENCH_WINDOW=0 skips
# the window measurements.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/setup.sh"
build="${MW_BENCH_BUILD_DIR:-$root/build-bench}"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMW_SANITIZE=OFF \
  -DMW_BUILD_BENCHMARKS=ON -DMW_WERROR=ON >/dev/null
cmake --build "$build" --target marblewick_bench marblewick --parallel "$(nproc)"

recording="$build/bench-endless.script"
bench=(env SDL_AUDIODRIVER=dummy MW_BENCH_SAVE_RECORDING="$recording" "$build/bin/marblewick_bench" "$@")
if command -v xvfb-run >/dev/null; then
  # Under Xvfb the suite also draws a game frame in a real window (the renderer the window picks).
  xvfb-run -a -s "-screen 0 1024x768x24" "${bench[@]}"
else
  SDL_VIDEODRIVER=dummy "${bench[@]}"
fi

if [ "${MW_BENCH_WINDOW:-1}" != "0" ] && command -v Xvfb >/dev/null; then
  bash "$root/scripts/bench-window.sh" "$build" "$recording"
fi
