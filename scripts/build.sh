#!/usr/bin/env bash
# Sets up the machine, configures and builds Marblewick.
# MW_BUILD_DIR (default build) and MW_SANITIZE=ON choose the build.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/setup.sh"
build="${MW_BUILD_DIR:-$root/build}"
sanitize="${MW_SANITIZE:-OFF}"
type="RelWithDebInfo"
[ "$sanitize" = "ON" ] && type="Debug"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="$type" -DMW_SANITIZE="$sanitize" >/dev/null
cmake --build "$build" --parallel "$(nproc)"
