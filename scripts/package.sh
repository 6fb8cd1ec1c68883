#!/usr/bin/env bash
# Builds the Debian package of Marblewick (an optimised build, stripped when
# packed; -O3 trips a false -Wrestrict of g++ 12) and checks it with lintian,
# which is installed when missing. As a Debian game it installs the
# executable as /usr/games/marblewick.
# MW_PACKAGE_BUILD_DIR (default build-package) chooses the build folder; the
# package is written there as marblewick_VERSION_ARCH.deb.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/setup.sh"
build="${MW_PACKAGE_BUILD_DIR:-$root/build-package}"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DMW_SANITIZE=OFF -DMW_BUILD_TESTS=OFF -DMW_BUILD_BENCHMARKS=OFF -DCMAKE_INSTALL_BINDIR=games >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target marblewick package_files
rm -f "$build"/marblewick_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb="$(ls "$build"/marblewick_*.deb)"

if ! command -v lintian >/dev/null; then
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  echo "package: installing lintian"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -o DPkg::Lock::Timeout=600 >/dev/null
  $SUDO apt-get install -y --no-install-recommends -o DPkg::Lock::Timeout=600 lintian >/dev/null
fi
lintian --fail-on error "$deb"
echo "package: $deb"
