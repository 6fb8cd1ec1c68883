#!/usr/bin/env python3
"""Checks that a build-time target reads only the sources it should: every
source file the build's TARGET comes from (as Ninja lists them) must start
with one of the ALLOWED prefixes, so a change elsewhere in the game does not
run that step of the build again. MAIN_SOURCE must be among the inputs (the
target is the one meant).

usage: check_target_inputs.py NINJA BUILD_DIR SOURCE_DIR TARGET MAIN_SOURCE ALLOWED...
"""
import os
import subprocess
import sys

SOURCE_ENDINGS = (".cpp", ".h", ".csv")


def foreign_sources(inputs, source_dir, allowed):
    """The inputs below source_dir that are sources and not allowed."""
    prefix = os.path.join(os.path.realpath(source_dir), "")
    foreign = []
    for line in inputs:
        path = os.path.realpath(line) if os.path.isabs(line) else None
        if path is None or not path.startswith(prefix) or not path.endswith(SOURCE_ENDINGS):
            continue
        relative = path[len(prefix):]
        if not relative.startswith(allowed):
            foreign.append(relative)
    return foreign


def main():
    if len(sys.argv) < 7:
        print(__doc__, file=sys.stderr)
        return 2
    ninja, build_dir, source_dir, target, main_source = sys.argv[1:6]
    allowed = tuple(sys.argv[6:])
    result = subprocess.run([ninja, "-C", build_dir, "-t", "inputs", target], capture_output=True, text=True)
    if result.returncode != 0:
        print("cannot list the inputs of the " + target + " target:\n" + result.stderr, file=sys.stderr)
        return 1
    inputs = result.stdout.splitlines()
    if not any(main_source in line for line in inputs):
        print("the " + target + " target does not come from " + main_source + ":\n" + result.stdout, file=sys.stderr)
        return 1
    foreign = foreign_sources(inputs, source_dir, allowed)
    for relative in foreign:
        print("the " + target + " target depends on " + relative, file=sys.stderr)
    return 1 if foreign else 0


if __name__ == "__main__":
    sys.exit(main())
