#!/usr/bin/env python3
"""Serves the browser game's page folder over plain http, uncached, with the types of its files."""
import functools
import http.server
import socket
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm",
                      ".js": "text/javascript", ".data": "application/octet-stream"}

    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, *args):
        pass


def lan_address():
    """This machine's address on its network (the route out; nothing is sent), or None."""
    try:
        with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as s:
            s.connect(("10.255.255.255", 1))
            address = s.getsockname()[0]
    except OSError:
        return None
    return None if address.startswith("127.") else address


def main():
    if sys.argv[1:2] == ["--lan-address"]:  # for the page test
        print(lan_address() or "127.0.0.1")
        return
    folder, host, port = sys.argv[1], sys.argv[2], int(sys.argv[3])
    server = http.server.ThreadingHTTPServer((host, port), functools.partial(Handler, directory=folder))
    shown = "localhost" if host in ("", "0.0.0.0", "127.0.0.1") else host
    print(f"sizzlora: the page is at http://{shown}:{port}/", flush=True)
    if host in ("", "0.0.0.0") and lan_address():
        print(f"sizzlora: on a phone on the same network: http://{lan_address()}:{port}/", flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
