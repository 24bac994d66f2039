"""Follows a running match through the simulator's monitor channel: greets
the players' port with "(dispinit version 5)" as a monitor, then keeps every
show message it gets as a frame for the page (a browser cannot speak UDP)."""

import socket
import threading
import time

from match_data import frame, parse_show, sexp

GREETING = b"(dispinit version 5)"
FAREWELL = b"(dispbye)"
# Greet again when nothing has come for this long (the simulator was not
# running yet, or was started anew).
REGREET_SECONDS = 2.0


class Monitor_Relay:
    """A monitor of the simulator whose frames the web server hands on."""

    def __init__(self, host, port):
        # Only datagrams from the simulator's address are taken.
        self.server = (socket.gethostbyname(host), port)
        self.frames = []
        self.teams = [None, None]
        self.errors = []
        self.datagrams = 0
        self.changed = threading.Condition()
        self._stop = threading.Event()
        self._peer = None
        self._socket = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
        loopback = self.server[0].startswith("127.")
        self._socket.bind(("127.0.0.1" if loopback else "0.0.0.0", 0))
        self._socket.settimeout(0.2)
        self._thread = threading.Thread(target=self._run, name="monitor-relay", daemon=True)

    def start(self):
        self._thread.start()

    def stop(self):
        self._stop.set()
        self._thread.join(timeout=2)
        if self._peer is not None:
            try:
                self._socket.sendto(FAREWELL, self._peer)
            except OSError:
                pass
        self._socket.close()

    def _run(self):
        last_heard = 0.0
        last_greeting = 0.0
        while not self._stop.is_set():
            now = time.monotonic()
            if now - last_heard > REGREET_SECONDS and now - last_greeting > REGREET_SECONDS:
                try:
                    self._socket.sendto(GREETING, self.server)
                except OSError:
                    pass
                last_greeting = now
            try:
                data, peer = self._socket.recvfrom(65536)
            except socket.timeout:
                continue
            except OSError:
                if self._stop.is_set():
                    break
                continue
            if peer[0] != self.server[0]:
                continue
            last_heard = time.monotonic()
            self._peer = peer
            self.take(data)

    def take(self, data):
        """Takes one datagram of the monitor channel."""
        self.datagrams += 1
        text = data.split(b"\0", 1)[0].decode("utf-8", errors="replace").strip()
        if not text.startswith("(show "):
            return  # the parameter messages
        try:
            show, names = parse_show(sexp.parse(text))
        except sexp.Parse_Error as e:
            with self.changed:
                self.errors.append(str(sexp.Log_Error("monitor datagram", self.datagrams, str(e), text)))
                self.changed.notify_all()
            return
        with self.changed:
            if names is not None:
                self.teams = names
            self.frames.append(frame(show))
            self.changed.notify_all()
