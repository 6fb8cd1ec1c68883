#!/usr/bin/env python3
"""Checks the layers against the build's table of them (layers.tsv, written by
the configure from the libraries' links, cmake/MwLayers.cmake): every quoted
include of the game and engine sources stays inside the layers it stands on,
and the "Allowed includes" table of docs/architecture.md says the same as the
build. Prints each include outside its layers and each row of the page that
differs, and exits 1 if there is any.

A folder may include its own headers and those of every layer its library
links, directly or through others; never one above it or beside it.

Usage: check_includes.py SOURCE_ROOT LAYER_TABLE
"""
import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
DOCS = "docs/architecture.md"
DOCS_TABLE_HEADING = "| Folder | May include |"


class Layers:
    """The build's layers: for each folder, the include prefixes it may use."""

    def __init__(self, lines):
        folder_of, prefixes_of, depends_of = {}, {}, {}
        for number, line in enumerate(lines, 1):
            if not line.strip():
                continue
            fields = line.rstrip("\n").split("\t")
            if len(fields) != 4:
                raise ValueError(f"layer table line {number}: expected 4 tab-separated fields, got {len(fields)}")
            target, folder, prefixes, depends = fields
            folder_of[target] = folder
            prefixes_of[target] = set(prefixes.split())
            depends_of[target] = depends.split()
        self.prefixes = set().union(*prefixes_of.values()) if prefixes_of else set()
        self.allowed = {}
        for target, folder in folder_of.items():
            reached = self._reached(target, depends_of)
            allowed = set().union(*(prefixes_of[t] for t in reached if t in prefixes_of))
            self.allowed[folder] = self.allowed.get(folder, set()) | allowed

    @staticmethod
    def _reached(target, depends_of):
        """The target and every layer it links, directly or through others."""
        reached, pending = set(), [target]
        while pending:
            current = pending.pop()
            if current not in reached:
                reached.add(current)
                pending.extend(depends_of.get(current, []))
        return reached

    def layer_of(self, include):
        """The include prefix a quoted include names (the longest known one,
        else its first part), or None for a file of the same folder."""
        parts = include.split("/")
        if len(parts) == 1:
            return None
        for length in range(len(parts) - 1, 0, -1):
            prefix = "/".join(parts[:length])
            if prefix in self.prefixes:
                return prefix
        return parts[0]

    def folder_of(self, path, root):
        """The layer folder a source belongs to, or None (tests, tools)."""
        relative = path.relative_to(root).as_posix()
        for folder in sorted(self.allowed, key=len, reverse=True):
            if relative.startswith(folder + "/") and "/tests/" not in relative:
                return folder
        return None


def include_problems(root, layers):
    for path in sorted(root.rglob("*")):
        if path.suffix not in (".h", ".cpp") or not path.is_file():
            continue
        folder = layers.folder_of(path, root)
        if folder is None:
            continue
        for number, line in enumerate(path.read_text(errors="replace").splitlines(), 1):
            match = INCLUDE.match(line)
            layer = layers.layer_of(match.group(1)) if match else None
            if layer is not None and layer not in layers.allowed[folder]:
                yield f"{path.relative_to(root)}:{number}: {folder}/ may not include \"{match.group(1)}\""


def docs_rows(text):
    """The rows of the page's "Allowed includes" table, as (folder, set of
    prefixes): a cell lists `prefix`es, "the shell's" (the shell row's) and
    "everything above" (every row above)."""
    lines = text.splitlines()
    if DOCS_TABLE_HEADING not in lines:
        raise ValueError(f"no table headed {DOCS_TABLE_HEADING!r}")
    rows, named = [], {}
    for line in lines[lines.index(DOCS_TABLE_HEADING) + 2:]:
        if not line.startswith("|"):
            break
        cells = [cell.strip() for cell in line.strip("|").split("|")]
        folder = cells[0].strip("`").rstrip("/")
        allowed = set()
        for item in (part.strip() for part in cells[1].split(",")):
            if item == "the shell's":
                allowed |= named.get("shell", set())
            elif item == "everything above":
                allowed = allowed.union(*(row for _, row in rows))
            elif item.startswith("`") and item.endswith("`"):
                allowed.add(item.strip("`"))
            else:
                raise ValueError(f"row {folder}: cannot read {item!r}")
        rows.append((folder, allowed))
        named[folder] = allowed
    return rows


def docs_problems(root, layers):
    try:
        rows = docs_rows((root / DOCS).read_text())
    except (OSError, ValueError) as error:
        yield f"{DOCS}: {error}"
        return
    documented = dict(rows)
    for folder in sorted(set(documented) | set(layers.allowed)):
        build = layers.allowed.get(folder)
        page = documented.get(folder)
        if build is None:
            yield f"{DOCS}: the table has a row for {folder}/, which the build has no layer for"
        elif page is None:
            yield f"{DOCS}: the table has no row for {folder}/ (the build lets it include {', '.join(sorted(build))})"
        elif page != build:
            more = ", ".join(sorted(page - build)) or "nothing"
            fewer = ", ".join(sorted(build - page)) or "nothing"
            yield f"{DOCS}: the row of {folder}/ adds {more} and lacks {fewer} against the build's links"


def main():
    if len(sys.argv) != 3:
        print(__doc__.strip().splitlines()[-1])
        return 2
    root = pathlib.Path(sys.argv[1]).resolve()
    try:
        layers = Layers(pathlib.Path(sys.argv[2]).read_text().splitlines())
    except (OSError, ValueError) as error:
        print(f"cannot read the layer table {sys.argv[2]}: {error}")
        return 2
    includes = list(include_problems(root, layers))
    docs = list(docs_problems(root, layers))
    for line in includes + docs:
        print(line)
    print(f"include check: {len(includes)} include(s) outside the layers, {len(docs)} row(s) of {DOCS} unlike the build")
    return 1 if includes or docs else 0


if __name__ == "__main__":
    sys.exit(main())
