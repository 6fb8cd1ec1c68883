#!/usr/bin/env bash
# Installs every system package Marblewick needs to build, test and run.
# Idempotent: packages already present are left alone, and the package lists
# are refreshed only when something is missing.
set -euo pipefail

PACKAGES=(
  build-essential cmake pkg-config ninja-build
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  rapidjson-dev libcurl4-openssl-dev libsqlite3-dev libpugixml-dev
  libcairo2-dev default-jdk-headless libcpp-httplib-dev
  libvorbis-dev vorbis-tools
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  fonts-dejavu-core fonts-dejavu-extra fonts-comic-neue fonts-comfortaa fonts-roboto-unhinted
  xvfb xauth
  clang libclang-rt-14-dev
  postgresql libpqxx-dev curl
  desktop-file-utils appstream python3
)

bash "$(dirname "${BASH_SOURCE[0]}")/install-missing.sh" setup "${PACKAGES[@]}"
