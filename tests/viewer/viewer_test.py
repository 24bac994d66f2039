"""The viewer's server: replay data and bad input over HTTP, and the live
relay of the simulator's monitor channel."""

import json
import os
import re
import socket
import subprocess
import sys
import tempfile
import time
import unittest
import urllib.error
import urllib.request

from viewer_support import ROOT, SHORT_DEBUG, SHORT_MATCH, Viewer_Process, read_lines, shows

sys.path.insert(0, os.path.join(ROOT, "viewer"))
from monitor_relay import Monitor_Relay  # noqa: E402

SHOW_TEXT = ("(show %d (pm 3) (tm Home null 1 0) ((b) 1.5 -2 0 0) ((l 1) 0 0x9 -40 0 0 0 0 0 (v h 90)"
             " (fp 0 0) (s 8000 1 1 130600) (c 0 0 0 0 0 0 0 0 0 0 0 0)))")


class Replay_Server_Test(unittest.TestCase):
    def test_match_and_beliefs(self):
        viewer = Viewer_Process(SHORT_MATCH, "--debug-log", SHORT_DEBUG)
        try:
            match = json.loads(viewer.get("/api/match"))
            beliefs = json.loads(viewer.get("/api/beliefs?side=l&unum=7"))
            page = viewer.get("/").decode()
            with self.assertRaises(urllib.error.HTTPError) as bad:
                viewer.get("/api/beliefs?side=x&unum=7")
            with self.assertRaises(urllib.error.HTTPError) as missing:
                viewer.get("/../viewer.py")
        finally:
            viewer.stop()
        truth = shows(SHORT_MATCH)
        self.assertEqual(len(match["frames"]), len(truth))
        self.assertEqual((match["teams"], match["errors"], match["live"]), (["Wexa", "Scripted"], [], False))
        self.assertEqual(sorted(map(tuple, match["viewers"])), [("l", 2), ("l", 7)])
        self.assertTrue(beliefs and all(len(b["self"]) == 4 for b in beliefs))
        # The guaranteed region comes as its corners, as the views write them.
        with_region = [b for b in beliefs if b["region"] is not None]
        self.assertTrue(with_region)
        written = read_lines(SHORT_DEBUG)
        for b in (with_region[0], with_region[-1]):
            line = written[b["line"] - 1]
            self.assertIn("(self (side left) (uniform-number 7)", line)
            corners = re.search(r"\(unofficial-self-region ([^)]*)\)", line).group(1).split()
            self.assertEqual(b["region"], [[float(corners[i]), float(corners[i + 1])]
                                           for i in range(0, len(corners), 2)])
        self.assertNotRegex(page, r"(src|href)=\"(https?:)?//")
        self.assertEqual((bad.exception.code, missing.exception.code), (400, 404))

    def test_bad_logs_name_their_line_and_keep_what_is_before(self):
        with tempfile.TemporaryDirectory() as tmp:
            lines = read_lines(SHORT_MATCH)
            cut_at = [i for i, l in enumerate(lines) if l.startswith("(show ")][10]
            game = os.path.join(tmp, "cut.rcg")
            with open(game, "w") as f:
                f.write("\n".join(lines[:cut_at]) + "\n" + lines[cut_at][:300])
            debug_lines = read_lines(SHORT_DEBUG)
            debug = os.path.join(tmp, "bad_debug.log")
            with open(debug, "w") as f:
                f.write("\n".join(debug_lines[:5] + ["((debug (format-version 1)) (time x))"] + debug_lines[5:]))
            viewer = Viewer_Process(game, "--debug-log", debug)
            try:
                match = json.loads(viewer.get("/api/match"))
                beliefs = json.loads(viewer.get("/api/beliefs?side=l&unum=2")) + \
                    json.loads(viewer.get("/api/beliefs?side=l&unum=7"))
                err = viewer.process.stderr.readline()
            finally:
                viewer.stop()
        self.assertEqual(len(match["frames"]), 10)
        self.assertEqual(len(match["errors"]), 2)
        self.assertIn("cut.rcg line %d: line cut short" % (cut_at + 1), match["errors"][0])
        self.assertIn("bad_debug.log line 6: time is not an integer", match["errors"][1])
        self.assertEqual(len(beliefs), 5)
        self.assertIn("line %d" % (cut_at + 1), err)


class Live_Relay_Test(unittest.TestCase):
    def test_takes_shows_only_from_the_simulator(self):
        server = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
        server.bind(("127.0.0.1", 0))
        server.settimeout(5)
        relay = Monitor_Relay("127.0.0.1", server.getsockname()[1])
        relay.start()
        own = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)  # the monitor's own port
        own.bind(("127.0.0.1", 0))
        stranger = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
        stranger.bind(("127.0.0.2", 0))
        try:
            greeting, monitor = server.recvfrom(100)
            self.assertEqual(greeting, b"(dispinit version 5)")
            stranger.sendto((SHOW_TEXT % 99).encode() + b"\0", monitor)
            own.sendto(b"(server_param (ball_decay 0.94))\0", monitor)
            own.sendto(b"(show 3 ((b) 1 2\0", monitor)
            own.sendto((SHOW_TEXT % 4).encode() + b"\0", monitor)
            deadline = time.monotonic() + 5
            while not relay.frames and time.monotonic() < deadline:
                time.sleep(0.02)
        finally:
            relay.stop()
            for s in (server, own, stranger):
                s.close()
        self.assertEqual([f["t"] for f in relay.frames], [4])
        f = relay.frames[0]
        self.assertEqual((f["m"], f["s"], f["b"][:2], f["p"][0][:4]), ("play_on", [1, 0], [1.5, -2.0], ["l", 1, -40.0, 0.0]))
        self.assertEqual(relay.teams, ["Home", None])
        self.assertEqual(len(relay.errors), 1)
        self.assertIn("monitor datagram", relay.errors[0])

    @unittest.skipUnless(os.environ.get("SOCCER_SIM"), "SOCCER_SIM (the simulator's path) not set")
    def test_follows_the_simulator(self):
        probe = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
        probe.bind(("127.0.0.1", 0))
        port = probe.getsockname()[1]
        probe.close()
        sim = subprocess.Popen([os.environ["SOCCER_SIM"], "--port", str(port), "--coach-port", "0",
                                "--half-length", "20", "--speed", "5"],
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        viewer = Viewer_Process("--live", "127.0.0.1:%d" % port)
        frames = []
        try:
            with urllib.request.urlopen(viewer.url + "api/live?from=0", timeout=15) as stream:
                while len(frames) < 3:
                    line = stream.readline().decode()
                    if line.startswith("data: "):
                        frames.append(json.loads(line[6:])["frame"])
        finally:
            viewer.stop()
            sim.terminate()
            sim.wait(timeout=10)
        self.assertEqual([len(f["p"]) for f in frames], [22] * 3)
        self.assertEqual(frames[0]["m"], "before_kick_off")


if __name__ == "__main__":
    unittest.main()
