#!/usr/bin/env bash
# Sets up the machine, configures and builds Marblewick, warnings as errors.
# Arguments name the targets to build (default: everything).
# MW_BUILD_DIR (default build) and MW_SANITIZE=ON choose the build; MW_JOBS
# (default: one per core) the number of parallel jobs.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/setup.sh"
build="${MW_BUILD_DIR:-$root/build}"
sanitize="${MW_SANITIZE:-OFF}"
jobs="${MW_JOBS:-$(nproc)}"
type="RelWithDebInfo"
[ "$sanitize" = "ON" ] && type="Debug"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="$type" -DMW_SANITIZE="$sanitize" -DMW_WERROR=ON >/dev/null
targets=()
for target in "$@"; do targets+=(--target "$target"); done
cmake --build "$build" --parallel "$jobs" "${targets[@]}"
