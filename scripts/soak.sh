#!/usr/bin/env bash
# The soak: the endless mode played by the automatic player for MINUTES
# (default 60, 216,000 frames) of game time, headless, under AddressSanitizer
# with LeakSanitizer; prints resident memory every ten minutes of game time
# and the games played. Exit status 1 when the run stops early, memory grows
# more than 5 % after the first ten minutes, or a leak is found.
# MW_BUILD_DIR (default build-asan) is configured with MW_SANITIZE=ON.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${MW_BUILD_DIR:-$root/build-asan}"
minutes="${MINUTES:-60}"
cmake -S "$root" -B "$build" -G Ninja -DMW_SANITIZE=ON -DMW_WERROR=ON >/dev/null
cmake --build "$build" --target mw_soak --parallel 8
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export LSAN_OPTIONS="suppressions=$root/cmake/lsan.supp"
export MW_ASSET_DIR="$build/assets"
"$build/bin/mw_soak" --minutes "$minutes" --sample-minutes 10 2> >(grep -v -e '^banner ad' -e '^full-screen ad' >&2)
