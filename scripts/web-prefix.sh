#!/usr/bin/env bash
# Builds the browser prefix: SDL2, SDL2_image, SDL2_ttf (with FreeType),
# SDL2_mixer, SQLite and pugixml compiled to WebAssembly from Debian's source
# packages of the versions the native build uses, plus RapidJSON's headers.
# Usage: web-prefix.sh PREFIX. Each library is built once (a stamp file in
# PREFIX/stamps marks it), so later runs take no time.
set -euo pipefail
prefix="$1"
work="$prefix-src"
mkdir -p "$prefix/stamps" "$work"
export NODE_PATH=/usr/share/nodejs

SOURCES=(libsdl2=2.26.5+dfsg-1 libsdl2-image=2.6.3+dfsg-1 libsdl2-ttf=2.20.1+dfsg-2
         libsdl2-mixer=2.6.2+dfsg-2 freetype=2.12.1+dfsg-5+deb12u4 sqlite3=3.40.1-2+deb12u2
         pugixml=1.13-0.2)

# Debian's source packages through a private APT configuration with deb-src
# lines for the mirror the machine already uses; the system's lists stay as
# they are.
fetch_sources() {
    [ -f "$work/fetched.stamp" ] && return
    local apt="$work/apt"
    mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial" "$work/dl" "$work/src"
    cat > "$apt/sources.list" <<LIST
deb-src http://deb.debian.org/debian bookworm main
deb-src http://deb.debian.org/debian-security bookworm-security main
LIST
    cat > "$apt/apt.conf" <<CONF
Dir::Etc::SourceList "$apt/sources.list";
Dir::Etc::SourceParts "/nonexistent";
Dir::State::Lists "$apt/lists";
Dir::Cache "$apt/cache";
CONF
    APT_CONFIG="$apt/apt.conf" apt-get update -qq -o DPkg::Lock::Timeout=600
    (cd "$work/dl" && APT_CONFIG="$apt/apt.conf" apt-get source -qq --download-only "${SOURCES[@]}")
    for archive in "$work"/dl/*.orig.tar.*; do
        tar -C "$work/src" -xf "$archive"
    done
    touch "$work/fetched.stamp"
}

# Runs a build step once: build_once NAME FUNCTION.
build_once() {
    local stamp="$prefix/stamps/$1"
    [ -f "$stamp" ] && return
    echo "web-prefix: building $1"
    local started=$SECONDS
    "$2"
    touch "$stamp"
    echo "web-prefix: $1 took $((SECONDS - started)) s"
}

cmake_library() {
    local source="$1"; shift
    local build="$work/build/$(basename "$source")"
    mkdir -p "$work/build"
    emcmake cmake -S "$source" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
        -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" >"$build.log" 2>&1 ||
        { tail -40 "$build.log"; return 1; }
    cmake --build "$build" --parallel "${MW_JOBS:-$(nproc)}" >>"$build.log" 2>&1 || { tail -40 "$build.log"; return 1; }
    cmake --install "$build" >>"$build.log" 2>&1
}

build_sdl2() {
    cmake_library "$work/src/SDL2-2.26.5" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
}

build_freetype() {
    cmake_library "$work/src/freetype-2.12.1" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
        -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}

# SDL2_image decodes PNG and JPEG with its bundled stb_image; its CMake
# package file still names the JPEG and PNG targets, which empty stand-ins
# in the prefix satisfy.
build_sdl2_image() {
    cmake_library "$work/src/SDL2_image-2.6.3" -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_VENDORED=OFF \
        -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF \
        -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF \
        -DSDL2IMAGE_BMP=ON -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JPG=ON -DSDL2IMAGE_PNG=ON \
        -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF \
        -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF
    mkdir -p "$prefix/lib/cmake/stand-ins"
    cat > "$prefix/lib/cmake/stand-ins/FindJPEG.cmake" <<'FIND'
# SDL2_image decodes JPEG itself (stb_image): an empty stand-in target.
set(JPEG_FOUND TRUE)
if(NOT TARGET JPEG::JPEG)
  add_library(JPEG::JPEG INTERFACE IMPORTED)
endif()
FIND
    cat > "$prefix/lib/cmake/stand-ins/FindPNG.cmake" <<'FIND'
# SDL2_image decodes PNG itself (stb_image): an empty stand-in target.
set(PNG_FOUND TRUE)
if(NOT TARGET PNG::PNG)
  add_library(PNG::PNG INTERFACE IMPORTED)
endif()
FIND
}

build_sdl2_ttf() {
    cmake_library "$work/src/SDL2_ttf-2.20.1" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF \
        -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_FREETYPE=ON
}

build_sdl2_mixer() {
    cmake_library "$work/src/SDL2_mixer-2.6.2" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF \
        -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_WAVE=ON -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_OGG=ON \
        -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF \
        -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_CMD=OFF
}

build_pugixml() {
    cmake_library "$work/src/pugixml-1.13" -DPUGIXML_BUILD_TESTS=OFF
}

# SQLite's amalgamation made from Debian's source tree (its make needs tclsh),
# compiled single-threaded: the page has no threads.
build_sqlite() {
    local build="$work/build/sqlite"
    mkdir -p "$build" "$prefix/include" "$prefix/lib"
    (cd "$build" && "$work/src/sqlite3-3.40.1/configure" --disable-tcl >configure.log 2>&1 &&
        make sqlite3.c >make.log 2>&1)
    emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_MEMSTATUS=0 \
        -c "$build/sqlite3.c" -o "$build/sqlite3.o"
    emar rcs "$prefix/lib/libsqlite3.a" "$build/sqlite3.o"
    cp "$build/sqlite3.h" "$prefix/include/"
}

# RapidJSON is headers only: Debian's own copy, the one the native build uses.
build_rapidjson() {
    mkdir -p "$prefix/include"
    cp -r /usr/include/rapidjson "$prefix/include/"
}

fetch_sources
build_once sdl2 build_sdl2
build_once freetype build_freetype
build_once sdl2_image build_sdl2_image
build_once sdl2_ttf build_sdl2_ttf
build_once sdl2_mixer build_sdl2_mixer
build_once pugixml build_pugixml
build_once sqlite build_sqlite
build_once rapidjson build_rapidjson
echo "web-prefix: $prefix ready"
