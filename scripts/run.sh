#!/usr/bin/env bash
# Sets up the machine, builds the game (with its tools and assets, not the test
# and benchmark suites) and starts it: in a window when there is a display,
# otherwise a headless demo that writes a screenshot.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/build.sh" marblewick
build="${MW_BUILD_DIR:-$root/build}"
exe="$build/bin/marblewick"
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$exe" "$@"
fi
# docs/demo.script writes its screenshot to build/demo.png, relative to the root.
shot="$root/build/demo.png"
mkdir -p "$root/build"
echo "run: no display found; running the headless demo instead"
(cd "$root" && "$exe" --script docs/demo.script --data-dir "$build/demo-data" --seed 1)
echo "run: the headless demo wrote its screenshot to $shot"
