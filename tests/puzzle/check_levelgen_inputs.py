#!/usr/bin/env python3
"""Checks that designing the puzzle levels during the build reads no source of
the game: every source file the build's `levels` target comes from must be
the level tool's own, the map format's or the kinds of bubble's, so a change
in the game does not design the 100 levels again.

usage: check_levelgen_inputs.py NINJA BUILD_DIR SOURCE_DIR
"""
import os
import subprocess
import sys

ALLOWED = ("tools/levelgen/", "puzzle/MapData.", "board/src/BubbleKind.", "board/include/board/BubbleKind.")
SOURCE_ENDINGS = (".cpp", ".h", ".csv")


def foreign_sources(inputs, source_dir):
    """The inputs below source_dir that are sources and not allowed."""
    prefix = os.path.join(os.path.realpath(source_dir), "")
    foreign = []
    for line in inputs:
        path = os.path.realpath(line) if os.path.isabs(line) else None
        if path is None or not path.startswith(prefix) or not path.endswith(SOURCE_ENDINGS):
            continue
        relative = path[len(prefix):]
        if not relative.startswith(ALLOWED):
            foreign.append(relative)
    return foreign


def main():
    if len(sys.argv) != 4:
        print(__doc__, file=sys.stderr)
        return 2
    ninja, build_dir, source_dir = sys.argv[1:]
    result = subprocess.run([ninja, "-C", build_dir, "-t", "inputs", "levels"], capture_output=True, text=True)
    if result.returncode != 0:
        print("cannot list the inputs of the levels target:\n" + result.stderr, file=sys.stderr)
        return 1
    inputs = result.stdout.splitlines()
    if not any("tools/levelgen/main.cpp" in line for line in inputs):
        print("the levels target does not come from tools/levelgen/main.cpp:\n" + result.stdout, file=sys.stderr)
        return 1
    foreign = foreign_sources(inputs, source_dir)
    for relative in foreign:
        print("the level maps depend on " + relative, file=sys.stderr)
    return 1 if foreign else 0


if __name__ == "__main__":
    sys.exit(main())
