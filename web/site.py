#!/usr/bin/env python3
"""Makes the browser build's files, in two steps that scripts/web.sh runs.

  site.py stage ASSET_DIR STAGE_DIR LATER_PACK LINKS_JS
      Copies the game's asset tree to STAGE_DIR, which the link packs into the
      page's data, with each distinct file once: a file whose bytes another
      file already has (a font under two names) is left out and written into
      LINKS_JS, a start-up script that makes it a link to the packed one in the
      page's file system. The files that only the scenes past the title use
      (LATER below) go instead into LATER_PACK, which the page fetches once
      the title shows (web/page-start.js reads it): a header's length (4 bytes,
      little-endian), the header (JSON: [[path, size], ...]), then the files'
      bytes in that order. Files of the tree are followed through symbolic
      links. LINKS_JS and LATER_PACK are only rewritten when they change, so
      an unchanged tree does not relink.

  site.py site BIN_DIR PAGE_DIR ICON_DIR SITE_DIR
      Writes the site to serve into SITE_DIR (made afresh): the game's code,
      WebAssembly, data and later files from BIN_DIR under names that carry a
      hash of their bytes (cached for good by the browser: a new build has new names), the
      page (PAGE_DIR/index.html) told those names and sizes, the service worker
      (PAGE_DIR/sw.js) told the files to keep for playing offline and the
      version they make, the web app manifest and the icons of ICON_DIR.
      Every file that compression shrinks also gets a gzip (.gz) and, with
      Debian's brotli, a brotli (.br) twin for the server to send as it is.
"""

import concurrent.futures
import gzip
import hashlib
import json
import os
import shutil
import subprocess
import sys

GAME_FILES = {"js": "marblewick.js", "wasm": "marblewick.wasm", "data": "marblewick.data",
              "later": "marblewick.later"}
# The asset files (the beginnings of their paths) that no scene before the
# title's menus uses: the music of play, the font of the game's and the
# gallery's texts, the game's own pictures, the levels and the editor's
# pictures. The page shows the title without them, and a scene that needs
# them waits for them (app/LaterFiles).
LATER = ("Audio/PlayMusic.ogg", "Audio/DangerMusic.ogg", "fonts/arial.ttf", "fonts/system/", "maps/", "Editor/",
         "Graphics/background_gameplay.", "Graphics/completed", "Graphics/game over", "Graphics/lightcompleted.png",
         "Graphics/pause.png", "Graphics/target.png")
ICONS = ["icon-192.png", "icon-512.png", "icon-maskable-512.png", "apple-touch-icon.png", "favicon.png"]
# Pictures are compressed already.
UNCOMPRESSED = (".png", ".jpg")
HASH_LENGTH = 10


def digest(path):
    with open(path, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


def asset_files(asset_dir):
    """Every file of the tree, its path relative to the root, in a fixed order."""
    found = []
    for folder, dirs, files in os.walk(asset_dir, followlinks=True):
        dirs.sort()
        for name in sorted(files):
            full = os.path.join(folder, name)
            found.append(os.path.relpath(full, asset_dir))
    return found


def comes_later(relative):
    return relative.startswith(LATER)


def write_if_changed(path, data):
    old = open(path, "rb").read() if os.path.exists(path) else None
    if old != data:
        os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)


def later_pack(files):
    """The later files (path in the page, bytes) as one file: header length, header, bytes."""
    header = json.dumps([[path, len(data)] for path, data in files]).encode()
    return len(header).to_bytes(4, "little") + header + b"".join(data for _, data in files)


def stage(asset_dir, stage_dir, later_path, links_js):
    if os.path.isdir(stage_dir):
        shutil.rmtree(stage_dir)
    packed_by_digest = {}
    links = []
    later = []
    # The title's files first, so that a file seen under a title's name and a
    # later name is packed with the title's.
    for relative in sorted(asset_files(asset_dir), key=comes_later):
        source = os.path.join(asset_dir, relative)
        key = digest(source)
        if key in packed_by_digest:
            links.append(["/assets/" + relative, "/assets/" + packed_by_digest[key]])
            continue
        packed_by_digest[key] = relative
        if comes_later(relative):
            with open(source, "rb") as f:
                later.append(["/assets/" + relative, f.read()])
            continue
        target = os.path.join(stage_dir, relative)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        shutil.copyfile(source, target)
    tree = hashlib.sha256(json.dumps(sorted(packed_by_digest.items())).encode()).hexdigest()
    text = (
        "// Made by web/site.py from the asset tree " + tree[:HASH_LENGTH] + ": the files packed once\n"
        "// and seen under more names, made links before the game starts.\n"
        'Module["preRun"] = Module["preRun"] || [];\n'
        'Module["preRun"].push(function () {\n'
        "  " + json.dumps(links) + ".forEach(function (link) {\n"
        "    FS.mkdirTree(link[0].substring(0, link[0].lastIndexOf(\"/\")));\n"
        "    FS.symlink(link[1], link[0]);\n"
        "  });\n"
        "});\n"
    )
    write_if_changed(links_js, text.encode())
    write_if_changed(later_path, later_pack(later))
    print(f"site: {len(packed_by_digest) - len(later)} asset files packed, {len(later)} sent after the title "
          f"({sum(len(data) for _, data in later)} bytes), {len(links)} seen under a second name")


def hashed_name(name, path):
    stem, extension = os.path.splitext(name)
    return f"{stem}.{digest(path)[:HASH_LENGTH]}{extension}"


def fill(template_path, marker, value):
    with open(template_path) as f:
        text = f.read()
    if marker not in text:
        raise SystemExit(f"site: {template_path} has no {marker}")
    return text.replace(marker, value)


def compress(path):
    """Writes path.gz and path.br beside path when they are smaller."""
    with open(path, "rb") as f:
        raw = f.read()
    twins = {".gz": gzip.compress(raw, compresslevel=9, mtime=0)}
    if shutil.which("brotli"):
        twins[".br"] = subprocess.run(["brotli", "-c", "-q", "11", path], check=True,
                                      stdout=subprocess.PIPE).stdout
    for suffix, packed in twins.items():
        if len(packed) < len(raw):
            with open(path + suffix, "wb") as f:
                f.write(packed)


def site(bin_dir, page_dir, icon_dir, site_dir):
    if os.path.isdir(site_dir):
        shutil.rmtree(site_dir)
    os.makedirs(site_dir)
    files = {}
    for kind, name in GAME_FILES.items():
        source = os.path.join(bin_dir, name)
        url = hashed_name(name, source)
        shutil.copyfile(source, os.path.join(site_dir, url))
        files[kind] = {"url": url, "size": os.path.getsize(source)}
    for icon in ICONS:
        shutil.copyfile(os.path.join(icon_dir, icon), os.path.join(site_dir, icon))
    shutil.copyfile(os.path.join(page_dir, "manifest.webmanifest"), os.path.join(site_dir, "manifest.webmanifest"))

    version = hashlib.sha256(json.dumps(files, sort_keys=True).encode())
    for icon in ICONS + ["manifest.webmanifest"]:
        version.update(digest(os.path.join(site_dir, icon)).encode())
    index = fill(os.path.join(page_dir, "index.html"), "/*SITE*/null",
                 json.dumps({"version": version.hexdigest()[:HASH_LENGTH], "files": files}))
    version.update(index.encode())
    with open(os.path.join(site_dir, "index.html"), "w") as f:
        f.write(index)
    keep = ["./", "index.html", "manifest.webmanifest"] + ICONS + [entry["url"] for entry in files.values()]
    worker = fill(os.path.join(page_dir, "sw.js"), "/*SITE*/null",
                  json.dumps({"version": version.hexdigest()[:HASH_LENGTH], "files": keep}))
    with open(os.path.join(site_dir, "sw.js"), "w") as f:
        f.write(worker)

    # Brotli's best takes seconds on the data: all files at once.
    compressible = [os.path.join(site_dir, name) for name in sorted(os.listdir(site_dir))
                    if not name.endswith(UNCOMPRESSED)]
    with concurrent.futures.ThreadPoolExecutor() as pool:
        list(pool.map(compress, compressible))
    print(f"site: version {version.hexdigest()[:HASH_LENGTH]} in {site_dir}")


def main(argv):
    if len(argv) == 6 and argv[1] == "stage":
        stage(*argv[2:])
    elif len(argv) == 6 and argv[1] == "site":
        site(*argv[2:])
    else:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
