#!/usr/bin/env bash
# Installs what the browser build and its tests need, on top of scripts/setup.sh:
# Debian's emscripten and chromium, and the npm packages of the browser test
# (into web/node_modules). Idempotent; scripts/web.sh calls it, the native
# commands do not.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/setup.sh"

# tcl: SQLite's source tree makes its amalgamation with tclsh.
PACKAGES=(emscripten chromium dpkg-dev python3 tcl)

missing=()
for pkg in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$pkg")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  echo "setup-web: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -o DPkg::Lock::Timeout=600
  $SUDO apt-get install -y --no-install-recommends -o DPkg::Lock::Timeout=600 "${missing[@]}"
fi

if [ ! -f "$root/web/node_modules/.package-lock.json" ] ||
   [ "$root/web/package.json" -nt "$root/web/node_modules/.package-lock.json" ]; then
  echo "setup-web: installing the browser test's npm packages"
  (cd "$root/web" && npm install --no-audit --no-fund --loglevel=error)
fi
echo "setup-web: all packages present"
