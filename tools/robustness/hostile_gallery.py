#!/usr/bin/env python3
"""The gallery against a hostile local ad service: the longest frame and the
peak resident memory of a headless run of the game.

Usage: hostile_gallery.py MODE [GAME]   (GAME: build/bin/marblewick by default)
MODE: plain (64 x 64 thumbnails), bomb (16,384 x 16,384 picture bombs),
limit (1,024 x 1,024 pictures, the largest admitted): each of the eight apps
of the list carries one; text: the first app's title and the second's
description are a million characters long. The game runs `scene moreapps`, a `dump` after each of 20,000
frames, then `wait-http`; the longest gap between two frames' dumps is the
longest frame.
"""
import http.server
import json
import os
import resource
import struct
import subprocess
import sys
import tempfile
import threading
import time
import zlib


def png(width, height, value=0):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    compressor = zlib.compressobj(9)
    row = b"\0" + bytes([value]) * (width * 4)
    pixels = b"".join(compressor.compress(row) for _ in range(height)) + compressor.flush()
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", pixels) + chunk(b"IEND", b"")


def main():
    mode = sys.argv[1]
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    game = sys.argv[2] if len(sys.argv) > 2 else os.path.join(root, "build", "bin", "marblewick")
    picture = {"bomb": lambda: png(16384, 16384), "limit": lambda: png(1024, 1024, 0x7f)}.get(mode, lambda: png(64, 64))()
    long_text = "W" * 1_000_000

    class Service(http.server.BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"

        def log_message(self, *args):
            pass

        def answer(self, body, kind):
            self.send_response(200)
            self.send_header("Content-Type", kind)
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)

        def do_POST(self):
            self.rfile.read(int(self.headers.get("Content-Length", 0)))
            base = "http://127.0.0.1:%d" % self.server.server_port
            apps = [{"appUrl": "https://apps.example/%d" % i, "thumbnailUrl": "%s/picture-%d.png" % (base, i),
                     "title": long_text if mode == "text" and i == 0 else "App %d" % i,
                     "description": long_text if mode == "text" and i == 1 else "An app", "star": "4"}
                    for i in range(8)]
            self.answer(json.dumps(apps if self.path.endswith("get_more_app") else apps[0]).encode(), "application/json")

        def do_GET(self):
            self.answer(picture, "image/png")

    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Service)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    with tempfile.TemporaryDirectory() as work:
        script = os.path.join(work, "gallery.script")
        with open(script, "w") as out:
            out.write("scene moreapps\n" + "frames 1\ndump\n" * 20000 + "wait-http\ndump\nquit\n")
        command = ["stdbuf", "-oL", game, "--script", script, "--data-dir", os.path.join(work, "data"),
                   "--ad-service", "http://127.0.0.1:%d" % server.server_port]
        env = dict(os.environ, SDL_AUDIODRIVER="dummy")
        run = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, env=env)
        stamps = [time.monotonic() for _ in run.stdout]
        run.wait()
    server.shutdown()
    gaps = [later - earlier for earlier, later in zip(stamps[:-2], stamps[1:-1])]
    peak = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss
    print("%s: status %d, %d frames, longest frame %.1f ms, peak resident %.1f MiB"
          % (mode, run.returncode, len(gaps) + 1, max(gaps) * 1000, peak / 1024))


if __name__ == "__main__":
    main()
