#!/usr/bin/env python3
"""Serves the web build's site folder, for a phone or tablet on the same network or a local browser.

    ./scripts/serve-web.py [--host ADDRESS] [--port N] [--down-kbit N --rtt-ms N] [--log] [SITE FOLDER]
    (default: 0.0.0.0, 8080, an unshaped link, no log, build-web/site)

Each file that the build compressed beforehand (NAME.br, NAME.gz beside NAME, not older than NAME) is
sent compressed to a browser that accepts it, as any host should: with Content-Encoding, the type of
NAME and `Vary: Accept-Encoding`.

--down-kbit and --rtt-ms shape the link as a phone network would (Slow 4G: 1600 and 150): every byte
sent to any browser on any connection shares the one downlink, and each connection and each request
waits a round trip first. Shaped here rather than in the browser, so that the service worker's own
downloads share the link too. --log prints a line for each answer once it is sent: the time (epoch
milliseconds), the status, the bytes of its body as sent and the path.

Plain http: browsers run the service worker (the offline copy) only on https or on localhost, so a phone
plays from here but keeps no offline copy; publish on an https host for that.
"""
import argparse
import email.utils
import functools
import http.server
import os
import pathlib
import sys
import threading
import time

TYPES = {
    ".wasm": "application/wasm",
    ".js": "text/javascript",
    ".webmanifest": "application/manifest+json",
    ".data": "application/octet-stream",
}

# Best first, as the build writes them beside each file.
ENCODINGS = [("br", ".br"), ("gzip", ".gz")]


class Downlink:
    """One link's downstream bandwidth, shared by every connection: a sender waits for its bytes' turn."""

    def __init__(self, bits_per_second):
        self.bytes_per_second = bits_per_second / 8.0
        self.lock = threading.Lock()
        self.free_at = time.monotonic()

    def send(self, count):
        with self.lock:
            start = max(self.free_at, time.monotonic())
            self.free_at = start + count / self.bytes_per_second
            done = self.free_at
        time.sleep(max(0.0, done - time.monotonic()))


def is_current_copy(compressed, original):
    """A compressed copy not older than its file (brotli and gzip give it the file's time, brotli to the
    second); an older one is stale."""
    try:
        return int(os.path.getmtime(compressed)) >= int(os.path.getmtime(original))
    except OSError:
        return False


class SiteHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES}
    # Keep-alive, as browsers and hosts use: a shaped link then pays a connection's round trip once.
    protocol_version = "HTTP/1.1"
    downlink = None
    round_trip = 0.0
    log = False
    chunk = 16 * 1024

    def setup(self):
        super().setup()
        time.sleep(self.round_trip)  # the connection's handshake

    def end_headers(self):
        # The page and the service worker are looked at anew on every visit, so a new version is seen.
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def parse_request(self):
        ok = super().parse_request()
        if ok:
            time.sleep(self.round_trip)  # the request's way there and the answer's first byte back
        return ok

    def accepted(self):
        offered = self.headers.get("Accept-Encoding", "")
        return {part.split(";")[0].strip() for part in offered.split(",")}

    def send_head(self):
        path = self.translate_path(self.path)
        # A folder's address (the site's own, first of all) is its index page, compressed as any file.
        index = os.path.join(path, "index.html")
        if os.path.isdir(path) and self.path.split("?")[0].endswith("/") and os.path.isfile(index):
            path = index
        if os.path.isdir(path):
            return super().send_head()
        sent_path, encoding = path, None
        for name, suffix in ENCODINGS:
            if name in self.accepted() and is_current_copy(path + suffix, path):
                sent_path, encoding = path + suffix, name
                break
        try:
            opened = open(sent_path, "rb")
        except OSError:
            self.send_error(404, "File not found")
            return None
        stat = os.fstat(opened.fileno())
        if self.not_modified(stat.st_mtime):
            opened.close()
            self.send_response(304)
            self.send_header("Content-Length", "0")
            self.end_headers()
            return None
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Length", str(stat.st_size))
        self.send_header("Last-Modified", self.date_time_string(stat.st_mtime))
        if any(os.path.isfile(path + suffix) for _, suffix in ENCODINGS):
            self.send_header("Vary", "Accept-Encoding")
        if encoding:
            self.send_header("Content-Encoding", encoding)
        self.end_headers()
        return opened

    def not_modified(self, modified):
        since = self.headers.get("If-Modified-Since")
        if not since or "If-None-Match" in self.headers:
            return False
        try:
            asked = email.utils.parsedate_to_datetime(since).timestamp()
        except (TypeError, ValueError, IndexError, OverflowError):
            return False
        return int(modified) <= asked

    def copyfile(self, source, outputfile):
        sent = 0
        while block := source.read(self.chunk):
            if self.downlink:
                self.downlink.send(len(block))
            outputfile.write(block)
            sent += len(block)
        self.sent_body = sent

    def log_request(self, code="-", size="-"):
        self.answered = code

    def handle_one_request(self):
        self.sent_body = 0
        self.answered = None
        super().handle_one_request()
        if self.log and self.answered is not None:
            print(f"{time.time() * 1000:.0f} {self.answered} {self.sent_body} {self.path}", flush=True)

    def log_message(self, format, *args):
        pass


def main():
    root = pathlib.Path(__file__).resolve().parent.parent
    parser = argparse.ArgumentParser(description="Serves the web build of the game.")
    parser.add_argument("--host", default="0.0.0.0", help="address to listen on (default: every interface)")
    parser.add_argument("--port", type=int, default=8080, help="port (0 picks a free one)")
    parser.add_argument("--down-kbit", type=float, default=0.0,
                        help="the link's downstream kilobits per second, shared by every download (default: unshaped)")
    parser.add_argument("--rtt-ms", type=float, default=0.0,
                        help="round trip in milliseconds that each connection and request waits (default: 0)")
    parser.add_argument("--log", action="store_true", help="print a line for each answer sent")
    parser.add_argument("site", nargs="?", default=str(root / "build-web" / "site"))
    arguments = parser.parse_args()
    site = pathlib.Path(arguments.site)
    if not (site / "index.html").is_file():
        sys.exit(f"no site in {site}: build it with ./scripts/web.sh")
    shaped = {"round_trip": arguments.rtt_ms / 1000.0, "log": arguments.log}
    if arguments.down_kbit > 0:
        shaped["downlink"] = Downlink(arguments.down_kbit * 1000.0)
    handler = functools.partial(type("ShapedHandler", (SiteHandler,), shaped), directory=str(site))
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
