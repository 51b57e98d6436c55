#!/usr/bin/env python3
"""Serves the web build's site folder, for a phone or tablet on the same network or a local browser.

    ./scripts/serve-web.py [--host ADDRESS] [--port N] [SITE FOLDER]   (default: 0.0.0.0, 8080, build-web/site)

Plain http: browsers run the service worker (the offline copy) only on https or on localhost, so a phone
plays from here but keeps no offline copy; publish on an https host for that.
"""
import argparse
import functools
import http.server
import pathlib
import sys

TYPES = {
    ".wasm": "application/wasm",
    ".js": "text/javascript",
    ".webmanifest": "application/manifest+json",
    ".data": "application/octet-stream",
}


class SiteHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES}

    def end_headers(self):
        # The page and the service worker are looked at anew on every visit, so a new version is seen.
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, format, *args):
        pass


def main():
    root = pathlib.Path(__file__).resolve().parent.parent
    parser = argparse.ArgumentParser(description="Serves the web build of the game.")
    parser.add_argument("--host", default="0.0.0.0", help="address to listen on (default: every interface)")
    parser.add_argument("--port", type=int, default=8080, help="port (0 picks a free one)")
    parser.add_argument("site", nargs="?", default=str(root / "build-web" / "site"))
    arguments = parser.parse_args()
    site = pathlib.Path(arguments.site)
    if not (site / "index.html").is_file():
        sys.exit(f"no site in {site}: build it with ./scripts/web.sh")
    handler = functools.partial(SiteHandler, directory=str(site))
    with http.server.ThreadingHTTPServer((arguments.host, arguments.port), handler) as server:
        port = server.server_address[1]
        shown = "localhost" if arguments.host == "0.0.0.0" else arguments.host
        print(f"serving {site} at http://{shown}:{port}/", flush=True)
        if arguments.host == "0.0.0.0":
            print(f"from a phone on the same network: http://<this computer's address>:{port}/", flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass


if __name__ == "__main__":
    main()
