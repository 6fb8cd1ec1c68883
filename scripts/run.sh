#!/usr/bin/env bash
# Sets up the machine, builds Marblewick and starts the game: in a window when
# there is a display, otherwise a headless demo that writes a screenshot.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/build.sh"
build="${MW_BUILD_DIR:-$root/build}"
exe="$build/bin/marblewick"
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$exe" "$@"
fi
shot="$build/demo.png"
echo "run: no display found; running the headless demo instead"
"$exe" --script "$root/docs/demo.script" --data-dir "$build/demo-data" --seed 1
echo "run: the headless demo wrote its screenshot to $shot"
