#!/usr/bin/env bash
# The long run of damaged inputs, under AddressSanitizer and
# UndefinedBehaviorSanitizer: COUNT (default 10,000) mutated inputs for each
# parser of outside input, with the counts tried and failed per target, then
# the settings store's writer killed mid-write KILL_ROUNDS x 100 times
# (default 1,000 kills). Exit status 1 when anything failed.
# MW_BUILD_DIR (default build-asan) is configured with MW_SANITIZE=ON.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${MW_BUILD_DIR:-$root/build-asan}"
count="${COUNT:-10000}"
kill_rounds="${KILL_ROUNDS:-10}"
cmake -S "$root" -B "$build" -G Ninja -DMW_SANITIZE=ON -DMW_WERROR=ON >/dev/null
cmake --build "$build" --target mw_mutate mw_settings_store_tests --parallel 8
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export LSAN_OPTIONS="suppressions=$root/cmake/lsan.supp"
export MW_ASSET_DIR="$build/assets" MW_SOURCE_DIR="$root"
status=0
echo "== mutated inputs ($count per target)"
"$build/bin/mw_mutate" --count "$count" 2>/dev/null || status=1
echo "== settings store killed $((kill_rounds * 100)) times"
"$build/bin/mw_settings_store_tests" --gtest_filter='*KilledAtAnyMoment*' --gtest_repeat="$kill_rounds" \
    --gtest_brief=1 || status=1
exit "$status"
