#!/usr/bin/env bash
# Installs what the browser build and its tests need, on top of scripts/setup.sh:
# Debian's emscripten and chromium, and the npm packages of the browser test
# (into web/node_modules). Idempotent; scripts/web.sh calls it, the native
# commands do not.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/setup.sh"

# tcl: SQLite's source tree makes its amalgamation with tclsh. brotli: the
# site's pre-compressed files (web/site.py).
PACKAGES=(emscripten chromium dpkg-dev python3 tcl brotli)

bash "$root/scripts/install-missing.sh" setup-web "${PACKAGES[@]}"

if [ ! -f "$root/web/node_modules/.package-lock.json" ] ||
   [ "$root/web/package.json" -nt "$root/web/node_modules/.package-lock.json" ]; then
  echo "setup-web: installing the browser test's npm packages"
  (cd "$root/web" && npm install --no-audit --no-fund --loglevel=error)
fi
