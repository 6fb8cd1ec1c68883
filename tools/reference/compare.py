#!/usr/bin/env python3
"""Compares two output folders of capture.sh file by file and line by line.

With --ignore-labels REGEX, the visible texts of a dump line that match REGEX
(texts a change only adds, such as score pop-ups) are left out of both sides
before the lines are compared; everything else must be the same byte for byte.
Prints each difference and exits 1 when there is one.

    tools/reference/compare.py OLD_DIR NEW_DIR [--ignore-labels REGEX]
"""
import argparse
import json
import os
import re
import sys


def normalised(line, ignored):
    if ignored is None or not line.startswith("{"):
        return line
    try:
        dump = json.loads(line)
    except json.JSONDecodeError:
        return line
    if isinstance(dump.get("labels"), list):
        dump["labels"] = [text for text in dump["labels"] if not ignored.fullmatch(text)]
    return json.dumps(dump, sort_keys=True)


def compare(old_dir, new_dir, ignored):
    differences = 0
    names = sorted(set(os.listdir(old_dir)) | set(os.listdir(new_dir)))
    for name in names:
        old_path, new_path = os.path.join(old_dir, name), os.path.join(new_dir, name)
        if not (os.path.isfile(old_path) and os.path.isfile(new_path)):
            print(f"{name}: only in {old_dir if os.path.isfile(old_path) else new_dir}")
            differences += 1
            continue
        with open(old_path, encoding="utf-8", errors="replace") as f:
            old_lines = f.read().splitlines()
        with open(new_path, encoding="utf-8", errors="replace") as f:
            new_lines = f.read().splitlines()
        if len(old_lines) != len(new_lines):
            print(f"{name}: {len(old_lines)} lines against {len(new_lines)}")
            differences += 1
        for number, (old, new) in enumerate(zip(old_lines, new_lines), 1):
            if normalised(old, ignored) != normalised(new, ignored):
                print(f"{name}:{number}: differs")
                differences += 1
    print(f"{len(names)} files compared, {differences} differences")
    return differences


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("old_dir")
    parser.add_argument("new_dir")
    parser.add_argument("--ignore-labels", metavar="REGEX")
    args = parser.parse_args()
    ignored = re.compile(args.ignore_labels) if args.ignore_labels else None
    sys.exit(1 if compare(args.old_dir, args.new_dir, ignored) else 0)


if __name__ == "__main__":
    main()
