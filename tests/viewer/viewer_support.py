"""Shared by the viewer's tests: the viewer as a child process, and the
show lines of a game log read with plain regular expressions (apart from
the viewer's own reader)."""

import gzip
import os
import re
import subprocess
import sys
import urllib.request

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
VIEWER = os.path.join(ROOT, "viewer", "viewer.py")
DATA = os.path.join(os.path.dirname(__file__), "data")
SHORT_MATCH = os.path.join(DATA, "short_match.rcg.gz")
SHORT_DEBUG = os.path.join(DATA, "short_match_debug.log.gz")

_SHOW = re.compile(r"^\(show (\d+) \(\(b\) (\S+) (\S+) ")
_PLAYER = re.compile(r"\(\(([lr]) (\d+)\) \S+ (\S+) (\S+) (\S+) ")


def read_lines(path):
    opener = gzip.open if path.endswith(".gz") else open
    with opener(path, "rt", encoding="utf-8") as f:
        return f.read().split("\n")


def shows(path):
    """(time, (ball x, y), {(side, unum): (x, y, state)}) per show line."""
    out = []
    for line in read_lines(path):
        m = _SHOW.match(line)
        if m:
            players = {(s, int(n)): (float(x), float(y), int(st, 0)) for s, n, st, x, y in _PLAYER.findall(line)}
            out.append((int(m.group(1)), (float(m.group(2)), float(m.group(3))), players))
    return out


class Viewer_Process:
    """viewer/viewer.py started with `args`; `url` is the address it prints."""

    def __init__(self, *args):
        self.process = subprocess.Popen([sys.executable, "-B", VIEWER, "--port", "0"] + list(args),
                                        stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        first = self.process.stdout.readline()
        m = re.search(r"(http://\S+/)", first)
        if not m:
            self.stop()
            raise RuntimeError("viewer did not start: %r %r" % (first, self.process.stderr.read()))
        self.url = m.group(1)

    def get(self, path):
        with urllib.request.urlopen(self.url + path.lstrip("/"), timeout=10) as r:
            return r.read()

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self.process.stdout.close()
        self.process.stderr.close()
