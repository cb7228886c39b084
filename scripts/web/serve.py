#!/usr/bin/env python3
"""Serves the browser build (build-web/) on 127.0.0.1 only, and only the files under it.

Usage: serve.py FOLDER [PORT]   (PORT 0 picks a free one). Prints the address once listening.
       serve.py --sizes FOLDER  prints what a player downloads, compressed as served.

The program, its packaged files and the page go out gzip-compressed to browsers that take it
(every current one), with their types (the web app manifest's, WebAssembly's for streaming
start-up), and told to be asked again each time ("no-cache": a rebuilt game is picked up by a
reload; the service worker keeps the files for offline play).
"""
import functools
import gzip
import http.server
import os
import sys
import threading

# The files the page loads, compressed when sent.
COMPRESSED = (".html", ".js", ".wasm", ".data", ".webmanifest", ".json", ".txt", ".css")
# What a player downloads on the first visit.
PAGE_FILES = ("index.html", "tessel-isles.js", "tessel-isles.wasm", "tessel-isles.data",
              "manifest.webmanifest", "sw.js", "icon-192.png", "icon-512.png",
              "apple-touch-icon.png")


def compress(data):
    return gzip.compress(data, compresslevel=9, mtime=0)


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript",
                      ".data": "application/octet-stream", ".html": "text/html",
                      ".webmanifest": "application/manifest+json", ".png": "image/png"}
    # (path, modification time, size) -> compressed bytes
    compressed_cache = {}
    cache_lock = threading.Lock()

    def translate_path(self, path):
        # The standard handler already drops ".." and absolute parts; refuse anything that
        # still resolves outside the folder (a link pointing out of it, for one).
        full = os.path.realpath(super().translate_path(path))
        root = os.path.realpath(self.directory)
        if full != root and not full.startswith(root + os.sep):
            return os.path.join(root, "-refused-")
        return full

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        takes_gzip = "gzip" in self.headers.get("Accept-Encoding", "")
        if not (takes_gzip and path.endswith(COMPRESSED) and os.path.isfile(path)):
            return super().send_head()
        stat = os.stat(path)
        key = (path, stat.st_mtime_ns, stat.st_size)
        with self.cache_lock:
            body = self.compressed_cache.get(key)
        if body is None:
            with open(path, "rb") as f:
                body = compress(f.read())
            with self.cache_lock:
                self.compressed_cache = {k: v for k, v in self.compressed_cache.items()
                                         if k[0] != path}
                self.compressed_cache[key] = body
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(len(body)))
        # The page shows how much of the program came in, against its whole size.
        self.send_header("X-Uncompressed-Length", str(stat.st_size))
        self.send_header("Vary", "Accept-Encoding")
        self.end_headers()
        return BodyReader(body)

    def end_headers(self):
        # A rebuilt game is picked up by a plain reload; the service worker (which must never
        # be kept stale) says which build the page plays offline.
        self.send_header("Cache-Control", "no-cache")
        self.send_header("X-Content-Type-Options", "nosniff")
        super().end_headers()

    def log_message(self, format, *args):
        if os.environ.get("TESSEL_SERVE_LOG"):
            super().log_message(format, *args)


class BodyReader:
    """A finished body, read by the standard handler's copy loop like a file."""

    def __init__(self, data):
        self.data = data
        self.offset = 0

    def read(self, size=-1):
        end = len(self.data) if size < 0 else min(len(self.data), self.offset + size)
        chunk = self.data[self.offset:end]
        self.offset = end
        return chunk

    def close(self):
        pass


def print_sizes(folder):
    total_raw = total_sent = 0
    for name in PAGE_FILES:
        path = os.path.join(folder, name)
        if not os.path.isfile(path):
            continue
        with open(path, "rb") as f:
            data = f.read()
        sent = len(compress(data)) if name.endswith(COMPRESSED) else len(data)
        total_raw += len(data)
        total_sent += sent
        print(f"  {name:24} {len(data):>10,} bytes, {sent:>10,} sent")
    print(f"web: a first visit downloads {total_sent / 1e6:.2f} MB "
          f"({total_raw / 1e6:.2f} MB uncompressed)")
    return 0


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "--sizes":
        return print_sizes(sys.argv[2])
    if len(sys.argv) not in (2, 3):
        print("usage: serve.py FOLDER [PORT] | serve.py --sizes FOLDER", file=sys.stderr)
        return 2
    folder = sys.argv[1]
    if not os.path.isfile(os.path.join(folder, "index.html")):
        print(f"serve: no index.html in {folder}: build it first (scripts/web.sh)", file=sys.stderr)
        return 1
    try:
        port = int(sys.argv[2]) if len(sys.argv) == 3 else 8080
    except ValueError:
        print(f"serve: bad port '{sys.argv[2]}'", file=sys.stderr)
        return 2
    handler = functools.partial(Handler, directory=folder)
    try:
        server = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
    except OSError as error:
        print(f"serve: cannot listen on 127.0.0.1:{port}: {error.strerror}", file=sys.stderr)
        return 1
    print(f"serving {folder} at http://127.0.0.1:{server.server_address[1]}/ (Ctrl+C stops)",
          flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
