#!/usr/bin/env python3
"""Two loopback servers for the browser check of the engine's fetch path: one serves the
built check page (argv[1]), the other answers the requests it makes, from another origin.
Prints "PAGE <port> SERVICE <port>" once both listen."""
import functools
import http.server
import sys
import threading
import time


class Service(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def cors(self):
        self.send_header("Access-Control-Allow-Origin", "*")

    def reply(self, code, body, headers=(), cors=True):
        self.send_response(code)
        if cors:
            self.cors()
        for name, value in headers:
            self.send_header(name, value)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def do_OPTIONS(self):
        self.reply(204, b"", [("Access-Control-Allow-Headers", "Content-Type, X-Fine"),
                              ("Access-Control-Allow-Methods", "GET, POST")])

    def do_POST(self):
        data = self.rfile.read(int(self.headers.get("Content-Length", 0)))
        fine = (self.headers.get("X-Fine") or "").encode()
        smuggled = (self.headers.get("X-Smuggled") or "").encode()
        self.reply(200, data + b" fine=" + fine + b" smuggled=" + smuggled)

    def do_GET(self):
        routes = {
            "/ok": lambda: self.reply(200, b"hello"),
            "/big": lambda: self.reply(200, b"x" * 1000000),
            "/to-file": lambda: self.reply(302, b"", [("Location", "file:///etc/passwd")]),
            "/to-data": lambda: self.reply(302, b"", [("Location", "data:text/plain,hi")]),
            "/to-ok": lambda: self.reply(302, b"", [("Location", "/ok")]),
            "/no-cors": lambda: self.reply(200, b"secret", cors=False),
            "/slow": self.slow,
            "/stream": self.stream,
        }
        routes.get(self.path, lambda: self.reply(404, b"nope"))()

    def slow(self):
        time.sleep(4)
        self.reply(200, b"late")

    def stream(self):
        # No declared length: only counting while receiving can stop it.
        self.send_response(200)
        self.cors()
        self.send_header("Transfer-Encoding", "chunked")
        self.end_headers()
        chunk = b"y" * 4096
        try:
            for _ in range(2000):
                self.wfile.write(b"%x\r\n%s\r\n" % (len(chunk), chunk))
                self.wfile.flush()
                time.sleep(0.002)
            self.wfile.write(b"0\r\n\r\n")
        except OSError:
            pass


class QuietServer(http.server.ThreadingHTTPServer):
    # The page aborts transfers on purpose; a reset connection is no news.
    def handle_error(self, request, client_address):
        pass


class Page(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript"}

    def log_message(self, *args):
        pass


def main():
    page = QuietServer(
        ("127.0.0.1", 0), functools.partial(Page, directory=sys.argv[1]))
    service = QuietServer(("127.0.0.1", 0), Service)
    for server in (page, service):
        threading.Thread(target=server.serve_forever, daemon=True).start()
    print(f"PAGE {page.server_address[1]} SERVICE {service.server_address[1]}", flush=True)
    sys.stdin.read()  # runs until the runner closes our input


if __name__ == "__main__":
    main()
