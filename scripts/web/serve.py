#!/usr/bin/env python3
"""Serves the browser build (build-web/) on 127.0.0.1 only, and only the files under it.

Usage: serve.py FOLDER [PORT]   (PORT 0 picks a free one). Prints the address once listening.
"""
import functools
import http.server
import os
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript",
                      ".data": "application/octet-stream", ".html": "text/html"}

    def translate_path(self, path):
        # The standard handler already drops ".." and absolute parts; refuse anything that
        # still resolves outside the folder (a link pointing out of it, for one).
        full = os.path.realpath(super().translate_path(path))
        root = os.path.realpath(self.directory)
        if full != root and not full.startswith(root + os.sep):
            return os.path.join(root, "-refused-")
        return full

    def end_headers(self):
        # A rebuilt game is picked up by a plain reload.
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, format, *args):
        if os.environ.get("TESSEL_SERVE_LOG"):
            super().log_message(format, *args)


def main():
    if len(sys.argv) not in (2, 3):
        print("usage: serve.py FOLDER [PORT]", file=sys.stderr)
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
