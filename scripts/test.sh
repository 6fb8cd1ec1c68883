#!/usr/bin/env bash
# Sets up the machine, builds all of Marblewick (the game, its tools, the test
# and benchmark suites) and runs every test. MW_JOBS as in scripts/build.sh.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/build.sh"
build="${MW_BUILD_DIR:-$root/build}"
ctest --test-dir "$build" --output-on-failure --parallel "${MW_JOBS:-$(nproc)}" --timeout 600
