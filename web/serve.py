#!/usr/bin/env python3
"""Serves the browser build's site folder (web/site.py) on the loopback address.

  serve.py SITE_DIR [--port PORT]      (PORT 0: any free port; default 8000)

Prints "serving SITE_DIR at http://127.0.0.1:PORT/" once it listens. Each file
goes out with its type, and as its pre-compressed brotli (.br) or gzip (.gz)
twin with Content-Encoding when the browser accepts that encoding. Files
whose names carry the hash of their bytes are cached for good (immutable);
everything else (the page, the service worker, the manifest and the icons)
is asked for again on each load (no-cache). Only GET and HEAD of files of the
folder are answered; the folder itself is "/", which is the page.
"""

import argparse
import os
import re
import sys
from http import HTTPStatus
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import unquote, urlsplit

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".webmanifest": "application/manifest+json",
    ".json": "application/json",
    ".png": "image/png",
    ".jpg": "image/jpeg",
}
# Preferred first.
ENCODINGS = [("br", ".br"), ("gzip", ".gz")]
HASHED = re.compile(r"\.[0-9a-f]{10}\.[a-z]+$")
FOREVER = "public, max-age=31536000, immutable"


def accepted_encodings(header):
    """The content codings an Accept-Encoding header allows (q above 0)."""
    accepted = set()
    for part in (header or "").split(","):
        fields = [field.strip() for field in part.split(";")]
        coding = fields[0].lower()
        quality = 1.0
        for parameter in fields[1:]:
            name, _, value = parameter.partition("=")
            if name.strip().lower() == "q":
                try:
                    quality = float(value)
                except ValueError:
                    quality = 0.0
        if coding and quality > 0:
            accepted.add(coding)
    return accepted


class SiteHandler(BaseHTTPRequestHandler):
    """One request for a file of the site folder."""

    server_version = "marblewick-serve"
    site = "."

    def do_GET(self):
        self.answer(send_body=True)

    def do_HEAD(self):
        self.answer(send_body=False)

    def answer(self, send_body):
        path = self.file_path()
        if path is None:
            self.refuse(HTTPStatus.NOT_FOUND)
            return
        name = os.path.basename(path)
        extension = os.path.splitext(name)[1]
        body_path, encoding = path, None
        accepted = accepted_encodings(self.headers.get("Accept-Encoding"))
        for coding, suffix in ENCODINGS:
            if coding in accepted and os.path.isfile(path + suffix):
                body_path, encoding = path + suffix, coding
                break
        try:
            with open(body_path, "rb") as f:
                body = f.read()
        except OSError:
            self.refuse(HTTPStatus.NOT_FOUND)
            return
        self.send_response(HTTPStatus.OK)
        self.send_header("Content-Type", TYPES.get(extension, "application/octet-stream"))
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Cache-Control", FOREVER if HASHED.search(name) else "no-cache")
        self.send_header("X-Content-Type-Options", "nosniff")
        if any(os.path.isfile(path + suffix) for _, suffix in ENCODINGS):
            self.send_header("Vary", "Accept-Encoding")
        if encoding:
            self.send_header("Content-Encoding", encoding)
        self.end_headers()
        if send_body:
            self.wfile.write(body)

    def file_path(self):
        """The served file the request names, or None (outside the folder, a twin, missing)."""
        name = unquote(urlsplit(self.path).path)
        if name.endswith("/"):
            name += "index.html"
        parts = [part for part in name.split("/") if part]
        if any(part in (".", "..") or part.startswith(".") for part in parts) or not parts:
            return None
        path = os.path.join(self.site, *parts)
        if path.endswith((".br", ".gz")) or not os.path.isfile(path):
            return None
        return path

    def refuse(self, status):
        body = f"{status.value} {status.phrase}\n".encode()
        self.send_response(status)
        self.send_header("Content-Type", "text/plain; charset=utf-8")
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Cache-Control", "no-cache")
        self.end_headers()
        if self.command != "HEAD":
            self.wfile.write(body)

    def send_error(self, code, message=None, explain=None):
        # Requests the handler cannot parse, and methods other than GET and HEAD.
        self.refuse(HTTPStatus(code))

    def log_message(self, format, *args):
        sys.stderr.write("serve: %s %s\n" % (self.address_string(), format % args))


def main():
    parser = argparse.ArgumentParser(description="Serves the browser build's site on 127.0.0.1.")
    parser.add_argument("site")
    parser.add_argument("--port", type=int, default=8000)
    options = parser.parse_args()
    if not os.path.isdir(options.site):
        parser.error(f"{options.site} is not a folder")
    SiteHandler.site = os.path.abspath(options.site)
    server = ThreadingHTTPServer(("127.0.0.1", options.port), SiteHandler)
    print(f"serving {options.site} at http://127.0.0.1:{server.server_address[1]}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
