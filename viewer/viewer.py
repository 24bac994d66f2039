#!/usr/bin/env python3
"""Replays a game log of the simulator with the players' debug views in a
web page, or follows a running match live through the simulator's monitor
channel.  Prints the address to open; serves only this machine by default
and loads nothing from elsewhere.

  viewer/viewer.py GAME_LOG [--debug-log FILE]...        replay
  viewer/viewer.py --live [HOST:]PORT [--debug-log FILE]  follow a match
"""

import argparse
import json
import os
import sys
import threading
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import parse_qs, urlparse

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from match_data import Beliefs, frame, parse_record, read_debug_log, read_game_log, sexp  # noqa: E402
from monitor_relay import Monitor_Relay  # noqa: E402

STATIC = {
    "/": ("index.html", "text/html; charset=utf-8"),
    "/index.html": ("index.html", "text/html; charset=utf-8"),
    "/viewer.js": ("viewer.js", "text/javascript; charset=utf-8"),
    "/viewer.css": ("viewer.css", "text/css; charset=utf-8"),
}


class Replay:
    """A finished match read from its logs."""

    live = False

    def __init__(self, game_log, debug_logs):
        game = read_game_log(game_log)
        self.frames = [frame(s) for s in game.shows]
        self.teams = game.team_names
        self.errors = [str(game.error)] if game.error else []
        self.beliefs = Beliefs()
        for path in debug_logs:
            log = read_debug_log(path)
            for r in log.records:
                self.beliefs.add(r)
            if log.error:
                self.errors.append(str(log.error))
        self.sources = [game_log] + list(debug_logs)


class Debug_Follower:
    """Reads the lines a debug receiver appends to its file while a match runs."""

    def __init__(self, path, beliefs):
        self.path = path
        self.beliefs = beliefs
        self.offset = 0
        self.line_number = 0
        self.partial = b""

    def poll(self):
        try:
            with open(self.path, "rb") as f:
                if os.fstat(f.fileno()).st_size < self.offset:
                    # The file was made anew (a new match): read it from the start.
                    self.offset, self.line_number, self.partial = 0, 0, b""
                f.seek(self.offset)
                data = f.read()
        except OSError:
            return
        self.offset += len(data)
        lines = (self.partial + data).split(b"\n")
        self.partial = lines.pop()
        for raw in lines:
            self.line_number += 1
            line = raw.decode("utf-8", errors="replace")
            if not line.strip():
                continue
            try:
                record = parse_record(sexp.parse(line))
                record.line_number = self.line_number
                self.beliefs.add(record)
            except sexp.Parse_Error as e:
                self.beliefs.errors.append(str(sexp.Log_Error(self.path, self.line_number, str(e), line)))


class Live:
    """A running match seen through the monitor channel."""

    live = True

    def __init__(self, host, port, debug_logs):
        self.relay = Monitor_Relay(host, port)
        self.beliefs = Beliefs()
        self.followers = [Debug_Follower(p, self.beliefs) for p in debug_logs]
        self.lock = threading.Lock()
        self.sources = ["monitor channel of %s:%d" % (host, port)] + list(debug_logs)

    @property
    def frames(self):
        return self.relay.frames

    @property
    def teams(self):
        return self.relay.teams

    @property
    def errors(self):
        return self.relay.errors + self.beliefs.errors

    def poll_debug(self):
        with self.lock:
            for f in self.followers:
                f.poll()


def make_handler(match):
    class Handler(BaseHTTPRequestHandler):
        server_version = "soccer-viewer"

        def log_message(self, fmt, *args):
            pass

        def send_body(self, body, content_type, status=200):
            self.send_response(status)
            self.send_header("Content-Type", content_type)
            self.send_header("Content-Length", str(len(body)))
            self.send_header("Cache-Control", "no-store")
            self.end_headers()
            self.wfile.write(body)

        def send_json(self, value):
            self.send_body(json.dumps(value, separators=(",", ":")).encode(), "application/json")

        def do_GET(self):
            url = urlparse(self.path)
            query = parse_qs(url.query)
            if url.path in STATIC:
                name, content_type = STATIC[url.path]
                with open(os.path.join(HERE, "static", name), "rb") as f:
                    self.send_body(f.read(), content_type)
            elif url.path == "/api/match":
                if match.live:
                    match.poll_debug()
                self.send_json({
                    "live": match.live,
                    "teams": match.teams,
                    "frames": list(match.frames),
                    "errors": list(match.errors),
                    "sources": match.sources,
                    "viewers": [list(k) for k in match.beliefs.players()],
                })
            elif url.path == "/api/beliefs":
                side = query.get("side", [""])[0]
                try:
                    unum = int(query.get("unum", [""])[0])
                except ValueError:
                    unum = -1
                if side not in ("l", "r") or not 1 <= unum <= 11:
                    self.send_body(b"side l|r and unum 1..11 expected\n", "text/plain", 400)
                    return
                if match.live:
                    match.poll_debug()
                self.send_json(match.beliefs.of(side, unum))
            elif url.path == "/api/live" and match.live:
                self.stream_live(int(query.get("from", ["0"])[0] or 0))
            else:
                self.send_body(b"not found\n", "text/plain", 404)

        def stream_live(self, sent):
            """Server-sent events: each new frame as one "data:" line."""
            self.send_response(200)
            self.send_header("Content-Type", "text/event-stream")
            self.send_header("Cache-Control", "no-store")
            self.end_headers()
            relay = match.relay
            errors_sent = 0
            try:
                while True:
                    with relay.changed:
                        relay.changed.wait_for(lambda: len(relay.frames) > sent
                                               or len(match.errors) > errors_sent, timeout=5.0)
                        frames = relay.frames[sent:]
                        errors = match.errors[errors_sent:]
                        teams = relay.teams
                    out = []
                    for f in frames:
                        out.append("data: %s\n\n" % json.dumps({"frame": f, "teams": teams},
                                                              separators=(",", ":")))
                    for e in errors:
                        out.append("data: %s\n\n" % json.dumps({"error": e}))
                    if not out:
                        out.append(": idle\n\n")
                    self.wfile.write("".join(out).encode())
                    self.wfile.flush()
                    sent += len(frames)
                    errors_sent += len(errors)
            except (BrokenPipeError, ConnectionResetError):
                pass

    return Handler


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("game_log", nargs="?", help="a game log of the simulator (.rcg, may be gzip-compressed)")
    parser.add_argument("--debug-log", action="append", default=[], metavar="FILE",
                        help="the players' debug views, one record per line (repeatable); "
                        "followed as it grows with --live.  A view's (unofficial-self-region X1 Y1 ...) "
                        "is drawn as the region the selected player is sure to be in")
    parser.add_argument("--live", metavar="[HOST:]PORT",
                        help="follow a running match on the simulator's players' port")
    parser.add_argument("--port", type=int, default=0, help="the page's port (default: a free one)")
    parser.add_argument("--address", default="127.0.0.1", help="the page's address (default 127.0.0.1)")
    args = parser.parse_args(argv)
    if (args.game_log is None) == (args.live is None):
        parser.error("give a game log to replay, or --live [HOST:]PORT")

    if args.live:
        host, _, port = args.live.rpartition(":")
        try:
            match = Live(host or "127.0.0.1", int(port), args.debug_log)
        except (ValueError, OSError) as e:
            parser.error("bad --live %s: %s" % (args.live, e))
        match.relay.start()
    else:
        if not os.path.isfile(args.game_log):
            parser.error("no such file: %s" % args.game_log)
        match = Replay(args.game_log, args.debug_log)
        for e in match.errors:
            print("viewer: bad input, showing everything before it: %s" % e, file=sys.stderr)

    server = ThreadingHTTPServer((args.address, args.port), make_handler(match))
    server.daemon_threads = True
    host, port = server.server_address[:2]
    print("Open http://%s:%d/ in a browser (Ctrl-C stops the viewer)" % (host, port), flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()
        if args.live:
            match.relay.stop()
    return 0


if __name__ == "__main__":
    sys.exit(main())
