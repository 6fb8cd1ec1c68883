#!/usr/bin/env bash
# Runs every script of a folder with the native executable and with the
# WebAssembly build under node, each in a fresh data folder with the same
# seed, and fails unless both exit alike and print byte-identical output
# (every dump and settings line).
# Usage: parity.sh NATIVE_EXECUTABLE WEB_BIN_DIR SCRIPT_DIR WORK_DIR
set -uo pipefail
native="$1"
web_dir="$(cd "$2" && pwd)"
scripts="$(cd "$3" && pwd)"
work="$4"
rm -rf "$work"
mkdir -p "$work"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

failed=0
for script in "$scripts"/*.script; do
    name="$(basename "$script" .script)"
    started=$SECONDS
    "$native" --script "$script" --seed 5 --data-dir "$work/$name-native-data" \
        >"$work/$name.native.out" 2>"$work/$name.native.err"
    native_status=$?
    # The page's file system sees the host's at /host; its data folder is in
    # memory. The preloaded assets are read from the working folder.
    (cd "$web_dir" && node --no-experimental-fetch marblewick.js --script "/host$script" --seed 5 \
        --assets /assets --data-dir /data) >"$work/$name.web.out" 2>"$work/$name.web.err"
    web_status=$?
    lines=$(wc -l <"$work/$name.native.out")
    if [ "$native_status" -ne "$web_status" ]; then
        echo "parity: $name: native exit $native_status, web exit $web_status"
        tail -5 "$work/$name.web.err"
        failed=1
    elif [ "$lines" -eq 0 ]; then
        echo "parity: $name: no output to compare"
        failed=1
    elif ! cmp -s "$work/$name.native.out" "$work/$name.web.out"; then
        echo "parity: $name: the outputs differ (native, then web):"
        diff "$work/$name.native.out" "$work/$name.web.out" | cut -c1-400 | head -8
        failed=1
    else
        echo "parity: $name: $lines identical lines ($((SECONDS - started)) s)"
    fi
done
exit $failed
