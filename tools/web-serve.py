#!/usr/bin/env python3
"""Serves the built web game (build-web/www) with the right MIME types. A file with a
pre-compressed twin (NAME.gz, made by tools/web.sh) goes out gzip-encoded to browsers that
accept it. Answers revalidation (If-Modified-Since) so the resource pack stays cached."""
import argparse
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
        ".json": "application/json",
        ".webmanifest": "application/manifest+json",
    }

    def send_head(self):
        path = self.translate_path(self.path)
        accepts = "gzip" in self.headers.get("Accept-Encoding", "")
        if accepts and os.path.isfile(path) and os.path.isfile(path + ".gz"):
            self._gzip_of = path
        else:
            self._gzip_of = None
        return super().send_head()

    def translate_path(self, path):
        real = super().translate_path(path)
        if getattr(self, "_gzip_of", None) == real:
            return real + ".gz"
        return real

    def guess_type(self, path):
        if path.endswith(".gz") and getattr(self, "_gzip_of", None):
            path = self._gzip_of
        return super().guess_type(path)

    def end_headers(self):
        if getattr(self, "_gzip_of", None):
            self.send_header("Content-Encoding", "gzip")
        self.send_header("Vary", "Accept-Encoding")
        # Revalidate every visit: a new build must not be hidden behind an old cached copy.
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("folder")
    parser.add_argument("--host", default="127.0.0.1")
    parser.add_argument("--port", type=int, default=8918)
    parser.add_argument("--cert", help="PEM certificate: serve HTTPS (a phone's service worker needs it)")
    parser.add_argument("--key", help="PEM private key of --cert")
    args = parser.parse_args()
    handler = functools.partial(GameHandler, directory=args.folder)
    server = http.server.ThreadingHTTPServer((args.host, args.port), handler)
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


if __name__ == "__main__":
    main()
