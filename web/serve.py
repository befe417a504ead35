#!/usr/bin/env python3
"""Serves the built page (build/web) as a web server should: the types a
browser checks (WebAssembly, the manifest), the gzip or brotli copy of a
file when the browser takes it, and no caching of the page and its service
worker (their names stay the same from build to build).

usage: serve.py [--bind ADDRESS] [--port N] [DIR]   (default 127.0.0.1:8000, build/web)
"""
import argparse
import functools
import http.server
import os
import threading

TYPES = {".wasm": "application/wasm", ".js": "text/javascript", ".data": "application/octet-stream",
         ".webmanifest": "application/manifest+json", ".json": "application/json", ".svg": "image/svg+xml"}
FRESH = ("index.html", "sw.js", "manifest.webmanifest")


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES}

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        accepted = self.headers.get("Accept-Encoding", "")
        for encoding, suffix in (("br", ".br"), ("gzip", ".gz")):
            if encoding in accepted and os.path.isfile(path + suffix):
                return self._send_file(path, path + suffix, encoding)
        if os.path.isfile(path):
            return self._send_file(path, path, None)
        return super().send_head()

    def _send_file(self, path, body, encoding):
        f = open(body, "rb")
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Length", str(os.fstat(f.fileno()).st_size))
        if encoding:
            self.send_header("Content-Encoding", encoding)
        self.send_header("Vary", "Accept-Encoding")
        fresh = os.path.basename(path) in FRESH
        self.send_header("Cache-Control", "no-cache" if fresh else "public, max-age=31536000, immutable")
        self.end_headers()
        return f

    def log_message(self, *args):
        pass


def start(directory: str, bind: str = "127.0.0.1", port: int = 0):
    """A server in a thread; its port is server.server_address[1]."""
    server = http.server.ThreadingHTTPServer((bind, port), functools.partial(Handler, directory=directory))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--bind", default="127.0.0.1")
    parser.add_argument("--port", type=int, default=8000)
    parser.add_argument("dir", nargs="?", default="build/web")
    args = parser.parse_args()
    server = http.server.ThreadingHTTPServer((args.bind, args.port), functools.partial(Handler, directory=args.dir))
    print(f"serving {args.dir} on http://{args.bind}:{args.port}/")
    server.serve_forever()


if __name__ == "__main__":
    main()
