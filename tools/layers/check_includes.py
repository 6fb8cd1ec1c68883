#!/usr/bin/env python3
"""Checks that every quoted include of the game and engine sources stays
inside the layers of docs/architecture.md: a folder may include its own
headers and those of the folders it stands on, never one above it or beside
it. Prints each include outside the table and exits 1 if there is any.

Usage: check_includes.py SOURCE_ROOT
"""
import pathlib
import re
import sys

# What each folder may include, by the first part of the quoted path ("shell/"
# for the game's folders, "mw/" plus the engine part for the engine's headers:
# "mw" alone is the platform-free core).
ENGINE_CORE = {"mw"}
ENGINE_SERVICES = ENGINE_CORE | {"mw/services"}
GAME_BASE = ENGINE_SERVICES | {"shell"}
ALLOWED = {
    "engine/core": ENGINE_CORE,
    "engine/services": ENGINE_SERVICES,
    "engine/jni": ENGINE_CORE | {"mw/jni"},
    "engine/ui": ENGINE_CORE | {"mw/ui"},
    "engine/sdl": ENGINE_SERVICES | {"mw/sdl"},
    "engine/web": ENGINE_CORE | {"mw/web"},
    "board": ENGINE_CORE | {"board"},
    "shell": GAME_BASE,
    "host": GAME_BASE | {"host", "mw/jni"},
    "promo": GAME_BASE | {"promo"},
    "game": GAME_BASE | {"board", "game"},
    "modes": GAME_BASE | {"board", "game", "modes"},
    "puzzle": GAME_BASE | {"board", "game", "modes", "puzzle", "mw/ui"},
    "registry": GAME_BASE | {"board", "game", "modes", "puzzle", "registry"},
    "title": GAME_BASE | {"promo", "title"},
    "automation": GAME_BASE | {"board", "promo", "game", "modes", "puzzle", "registry", "title", "automation", "mw/ui"},
    "app": GAME_BASE | {"board", "host", "promo", "game", "modes", "puzzle", "registry", "title", "automation", "app",
                        "mw/ui", "mw/sdl", "mw/jni", "mw/web"},
}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
ENGINE_PARTS = {"services", "jni", "ui", "sdl", "web", "testing"}


def layer_of(include):
    """The layer a quoted include names, or None for a file of the same folder."""
    parts = include.split("/")
    if len(parts) == 1:
        return None
    if parts[0] == "mw":
        return "mw/" + parts[1] if len(parts) > 2 and parts[1] in ENGINE_PARTS else "mw"
    return parts[0]


def folder_of(path, root):
    """The folder of the table a source belongs to, or None (tests, tools)."""
    relative = path.relative_to(root).as_posix()
    for folder in sorted(ALLOWED, key=len, reverse=True):
        if relative.startswith(folder + "/") and "/tests/" not in relative:
            return folder
    return None


def problems(root):
    for path in sorted(root.rglob("*")):
        if path.suffix not in (".h", ".cpp") or not path.is_file():
            continue
        folder = folder_of(path, root)
        if folder is None:
            continue
        for number, line in enumerate(path.read_text(errors="replace").splitlines(), 1):
            match = INCLUDE.match(line)
            layer = layer_of(match.group(1)) if match else None
            if layer is not None and layer not in ALLOWED[folder]:
                yield f"{path.relative_to(root)}:{number}: {folder}/ may not include \"{match.group(1)}\""


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
    found = list(problems(root))
    for line in found:
        print(line)
    print(f"include check: {len(found)} include(s) outside the layers")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
