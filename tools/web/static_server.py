#!/usr/bin/env python3
"""Serves the web build's folder on 127.0.0.1, as any static host would: WebAssembly with its
own MIME type (browsers compile it while it downloads only then), gzip for clients that take it,
no caching (a rebuilt page is seen on reload). Used by scripts/play --web and the browser test.

    tools/web/static_server.py build-web/web [--port N]    (0 or none: a free port)
"""
import argparse
import functools
import gzip
import http.server
import os
import sys
import threading

TYPES = {
    ".wasm": "application/wasm",
    ".js": "text/javascript",
    ".html": "text/html; charset=utf-8",
    ".data": "application/octet-stream",
    ".json": "application/json",
    ".png": "image/png",
}


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES}
    _gzipped = {}
    _lock = threading.Lock()

    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def do_GET(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        accepts = "gzip" in self.headers.get("Accept-Encoding", "")
        if not accepts or not os.path.isfile(path):
            return super().do_GET()
        stat = os.stat(path)
        # One copy a file, replaced when a rebuild changes it.
        stamp = (stat.st_mtime_ns, stat.st_size)
        with self._lock:
            hit = self._gzipped.get(path)
        body = hit[1] if hit and hit[0] == stamp else None
        if body is None:
            with open(path, "rb") as f:
                body = gzip.compress(f.read(), 6)
            with self._lock:
                self._gzipped[path] = (stamp, body)
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.send_body(body)

    def send_body(self, body):
        try:
            self.wfile.write(body)
        except (BrokenPipeError, ConnectionResetError):
            pass  # the page went away (a reload) or gave the request up before it was sent

    def log_message(self, format, *args):
        if os.environ.get("AXE_WEB_SERVER_LOG"):
            super().log_message(format, *args)


def make_server(root, port=0, handler_class=Handler):
    handler = functools.partial(handler_class, directory=root)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
    server.daemon_threads = True
    return server


def main():
    parser = argparse.ArgumentParser(description="Serve the web build on 127.0.0.1")
    parser.add_argument("root", help="the web build's folder (build-web/web)")
    parser.add_argument("--port", type=int, default=8080, help="port to listen on (0: any free one; default 8080)")
    args = parser.parse_args()
    if not os.path.isfile(os.path.join(args.root, "index.html")):
        sys.exit(f"static_server: no index.html in {args.root}: build the web target first (scripts/build web)")
    try:
        server = make_server(args.root, args.port)
    except OSError as e:
        sys.exit(f"static_server: cannot listen on 127.0.0.1:{args.port}: {e.strerror}")
    print(f"Axe Defence is served at http://127.0.0.1:{server.server_address[1]}/  (Ctrl+C stops)", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
