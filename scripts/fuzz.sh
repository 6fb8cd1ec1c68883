#!/usr/bin/env bash
# Coverage-guided fuzzing: builds the libFuzzer targets with Debian's clang
# (-fsanitize=fuzzer,address,undefined) in build-fuzz/ and runs each for
# SECONDS (default 60), MW_FUZZ_JOBS at a time (default 4), from its
# committed seed corpus (tests/fuzz/corpus/NAME). Prints a table: target,
# runs, coverage (edges), findings. A finding's input is kept in
# build-fuzz/findings/NAME/; exit status 1 when any target found one.
# MW_FUZZ_TARGETS (default all) names the targets to run; MW_FUZZ_BUILD_DIR the build.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-60}"
jobs="${MW_FUZZ_JOBS:-4}"
build="${MW_FUZZ_BUILD_DIR:-$root/build-fuzz}"
bash "$root/scripts/setup.sh"
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DMW_FUZZ=ON \
    -DMW_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$build" --target fuzz_targets --parallel "${MW_JOBS:-$(nproc)}" >"$build/build.log" 2>&1 ||
    { tail -n 40 "$build/build.log"; exit 1; }
targets=(${MW_FUZZ_TARGETS:-$(cd "$build/bin" && ls fuzz_* | sed 's/^fuzz_//')})
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy MW_ASSET_DIR="$build/assets" MW_SOURCE_DIR="$root"
export ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:suppressions=$root/cmake/ubsan-fuzz.supp"
export LSAN_OPTIONS="suppressions=$root/cmake/lsan.supp"
logs="$build/logs"
mkdir -p "$logs"

# One target: its own working corpus (seeded from the committed one), a
# fresh log, findings kept aside.
run_target() {
    local name="$1" work="$build/corpus/$1" findings="$build/findings/$1"
    mkdir -p "$work" "$findings"
    # A picture at the game's own limits decodes to 1 GiB: more than that in
    # one allocation, or 3 GiB resident, is a finding.
    "$build/bin/fuzz_$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=3072 -malloc_limit_mb=1100 \
        -max_len=65536 -print_final_stats=1 -artifact_prefix="$findings/" \
        "$work" "$root/tests/fuzz/corpus/$name" >"$logs/$name.log" 2>&1 || true
}
export -f run_target
export build seconds root logs
printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} nice bash -c 'run_target {}'

status=0
printf '%-20s %12s %10s %9s\n' target runs coverage findings
for name in "${targets[@]}"; do
    log="$logs/$name.log"
    runs="$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || true)"
    coverage="$(grep -o 'cov: [0-9]*' "$log" | tail -1 | grep -o '[0-9]*' || true)"
    found="$(find "$build/findings/$name" -type f | wc -l)"
    [ "$found" -eq 0 ] || status=1
    printf '%-20s %12s %10s %9s\n' "$name" "${runs:-?}" "${coverage:-?}" "$found"
done
exit "$status"
