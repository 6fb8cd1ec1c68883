#!/usr/bin/env bash
# Builds the Debian package of Marblewick as Debian does, from a clean copy of
# the source tree: `dpkg-buildpackage -us -uc -b` (debian/ drives the CMake
# build with Debian's hardening flags and runs the test suite), then checks the
# packages with `lintian -I --pedantic`, failing on any error or warning, and
# the score server's package with tests/install/server-package.sh.
# debhelper, lintian and systemd (for systemd-analyze) are installed when missing.
# MW_PACKAGE_BUILD_DIR (default build-package) chooses the folder; the copy of
# the sources is made in it and the packages are written there, as
# marblewick_VERSION_ARCH.deb (the game), marblewick-data_VERSION_all.deb (its
# pictures, sounds and levels), marblewick-server_VERSION_ARCH.deb (the daily
# challenge's score server, docs/server.md) and the debugging symbols of the
# game and the server (marblewick-dbgsym, marblewick-server-dbgsym). MW_JOBS
# (default: one per core) sets the parallel jobs; DEB_BUILD_OPTIONS is passed
# on (nocheck skips the test suite).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/setup.sh"

bash "$root/scripts/install-missing.sh" package debhelper lintian dpkg-dev systemd

version="$(dpkg-parsechangelog -l "$root/debian/changelog" -S Version)"
arch="$(dpkg-architecture -q DEB_HOST_ARCH)"
build="${MW_PACKAGE_BUILD_DIR:-$root/build-package}"
source="$build/marblewick-$version"
rm -rf "$build"
mkdir -p "$source"
# The sources as they stand in the working tree, without the build folders: the
# files git knows of (committed or not), else everything but build*/.
if git -C "$root" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  (cd "$root" && git ls-files -z --cached --others --exclude-standard |
    tar --null --files-from=- --ignore-failed-read -cf - 2>/dev/null) | tar -C "$source" -xf -
else
  (cd "$root" && tar --exclude='./build*' -cf - .) | tar -C "$source" -xf -
fi

(cd "$source" && dpkg-buildpackage -us -uc -b -j"${MW_JOBS:-$(nproc)}")

deb="$build/marblewick_${version}_${arch}.deb"
server_deb="$build/marblewick-server_${version}_${arch}.deb"
changes="$build/marblewick_${version}_${arch}.changes"
echo "package: lintian -I --pedantic"
lintian -I --pedantic --fail-on error,warning "$changes"
bash "$root/tests/install/server-package.sh" "$server_deb" "$deb"
echo "package: $deb"
echo "package: $build/marblewick-data_${version}_all.deb"
echo "package: $server_deb"
echo "package: $build/marblewick-dbgsym_${version}_${arch}.deb"
echo "package: $build/marblewick-server-dbgsym_${version}_${arch}.deb"
