#!/usr/bin/env python3
"""Serves the built web game (build-web/www) with the right MIME types. A file with a
pre-compressed twin (NAME.br or NAME.gz, made by tools/web-pack.py) goes out in that encoding
to browsers that accept it. By default every reply says Cache-Control: no-cache; --max-age N
sends max-age=N instead, as many static hosts do (the page must still update whole)."""
import argparse
import errno
import functools
import http.server
import os
import ssl
import sys


class GameHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".data": "application/octet-stream",
        ".pack": "application/octet-stream",
        ".json": "application/json",
        ".webmanifest": "application/manifest+json",
    }
    max_age = None

    def send_head(self):
        path = super().translate_path(self.path)
        accepts = set()
        for part in self.headers.get("Accept-Encoding", "").split(","):
            name, _, params = part.strip().partition(";")
            q = params.strip()
            # "br;q=0" refuses br
            if not (q.startswith("q=") and q[2:].strip() in ("0", "0.0", "0.00", "0.000")):
                accepts.add(name.strip())
        self._twin = None
        if os.path.isfile(path):
            for encoding, suffix in (("br", ".br"), ("gzip", ".gz")):
                if encoding in accepts and os.path.isfile(path + suffix):
                    self._twin = (path, suffix, encoding)
                    break
        return super().send_head()

    def translate_path(self, path):
        real = super().translate_path(path)
        twin = getattr(self, "_twin", None)
        if twin and twin[0] == real:
            return real + twin[1]
        return real

    def guess_type(self, path):
        twin = getattr(self, "_twin", None)
        if twin and path == twin[0] + twin[1]:
            path = twin[0]
        return super().guess_type(path)

    def end_headers(self):
        twin = getattr(self, "_twin", None)
        if twin:
            self.send_header("Content-Encoding", twin[2])
        self.send_header("Vary", "Accept-Encoding")
        if self.max_age is None:
            # Revalidate every visit: a new build must not be hidden behind an old cached copy.
            self.send_header("Cache-Control", "no-cache")
        else:
            self.send_header("Cache-Control", f"max-age={self.max_age}")
        super().end_headers()


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("folder")
    parser.add_argument("--host", default="127.0.0.1")
    parser.add_argument("--port", type=int, default=8918)
    parser.add_argument("--max-age", type=int, help="send Cache-Control: max-age=N (seconds)")
    parser.add_argument("--cert", help="PEM certificate: serve HTTPS (a phone's service worker needs it)")
    parser.add_argument("--key", help="PEM private key of --cert")
    args = parser.parse_args()
    if not os.path.isdir(args.folder):
        print(f"web-serve.py: {args.folder} is not a folder (build it with tools/web.sh --no-serve)",
              file=sys.stderr)
        return 2
    handler = functools.partial(type("Handler", (GameHandler,), {"max_age": args.max_age}),
                                directory=args.folder)
    try:
        server = http.server.ThreadingHTTPServer((args.host, args.port), handler)
    except OSError as e:
        if e.errno == errno.EADDRINUSE:
            print(f"web-serve.py: port {args.port} on {args.host} is taken; stop what uses it or "
                  f"pass --port", file=sys.stderr)
        else:
            print(f"web-serve.py: cannot listen on {args.host}:{args.port}: {e.strerror}",
                  file=sys.stderr)
        return 1
    scheme = "http"
    if args.cert:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(args.cert, args.key)
        server.socket = context.wrap_socket(server.socket, server_side=True)
        scheme = "https"
    print(f"Serving {args.folder} on {scheme}://{args.host}:{args.port}/", file=sys.stderr)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
