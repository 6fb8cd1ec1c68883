#!/usr/bin/env bash
# Builds Marblewick for the browser and writes the site to serve (the page,
# its service worker, manifest and icons, the game's code, WebAssembly and
# preloaded data under hashed names, each with its gzip and brotli twin;
# web/site.py), printing its path as the last line. The libraries compiled to
# WebAssembly are built once into build-web/prefix and kept; the assets and
# icons come from the native build's tools (built first when missing).
#   bash scripts/web.sh            build; prints build-web/site
#   bash scripts/web.sh serve [PORT]  build, then serve the site on 127.0.0.1 (default port 8000;
#                                  web/serve.py: compressed files, cache headers)
#   bash scripts/web.sh test       build, then run the web tests (CTest label web)
#                                  from the native build: parity with node, the
#                                  page in headless chromium, the daily challenge
#                                  in the page against a real score server
# MW_WEB_BUILD_DIR (default build-web) and MW_BUILD_DIR (the native build,
# default build) choose the folders.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
mode="${1:-build}"
case "$mode" in
  build|serve|test) ;;
  *) echo "usage: web.sh [build | serve [PORT] | test]" >&2; exit 2 ;;
esac
web="${MW_WEB_BUILD_DIR:-$root/build-web}"
native="${MW_BUILD_DIR:-$root/build}"
jobs="${MW_JOBS:-$(nproc)}"

bash "$root/scripts/setup-web.sh" >&2
export NODE_PATH=/usr/share/nodejs

# The native tools draw the assets (and the ad service's samples).
MW_BUILD_DIR="$native" MW_JOBS="$jobs" bash "$root/scripts/build.sh" assets levels >&2

bash "$root/scripts/web-prefix.sh" "$web/prefix" >&2

# Each distinct asset file packed once.
python3 "$root/web/site.py" stage "$native/assets" "$web/assets" "$web/bin/marblewick.later" "$web/asset-links.js" >&2

# Optimised for size: the page downloads the code.
emcmake cmake -S "$root" -B "$web" -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel -DMW_WERROR=ON \
  -DMW_WEB_PREFIX="$web/prefix" -DMW_WEB_ASSET_DIR="$web/assets" -DMW_WEB_ASSET_LINKS="$web/asset-links.js" >/dev/null
cmake --build "$web" --parallel "$jobs" --target marblewick >&2

site="$web/site"
python3 "$root/web/site.py" site "$web/bin" "$root/web" "$native/icons/web" "$site" >&2

if [ "$mode" = "test" ]; then
  cmake -S "$root" -B "$native" -DMW_WEB_BUILD_DIR="$web" >/dev/null
  MW_BUILD_DIR="$native" MW_JOBS="$jobs" bash "$root/scripts/build.sh" marblewick mw_adservice mw_scores >&2
  ctest --test-dir "$native" --label-regex '^web$' --output-on-failure >&2
fi
if [ "$mode" = "serve" ]; then
  port="${2:-8000}"
  echo "web: Ctrl-C stops the server" >&2
  python3 "$root/web/serve.py" "$site" --port "$port" >&2
fi
echo "$site"
