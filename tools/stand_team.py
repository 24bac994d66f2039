#!/usr/bin/env python3
"""A team that takes a 4-4-2 shape and never acts: eleven players (number 1
registers as the goalkeeper) that move to their places in their own half
whenever the rules let them (before each kick-off and after a goal) and send
nothing else.  An opponent for judging our team's attack over many matches
(scripts/matches.py --opponent stand); not a team to play with.

usage: stand_team.py [--host HOST] [--port PORT] [--team NAME] [--players N]

Ends after the referee's time_up (each player says "(bye)"), on SIGINT or
SIGTERM (likewise), or after 5 s without a message from the server; prints
"Game is Over" or "No Server Response" as the agent does.  Exit status 0,
1 when a player could not register."""

import argparse
import select
import signal
import socket
import sys
import time

# Own-half places (own goal at negative x), by uniform number.
SHAPE_442 = [
    (-50.0, 0.0),
    (-36.0, -20.0), (-36.0, -7.0), (-36.0, 7.0), (-36.0, 20.0),
    (-22.0, -20.0), (-22.0, -7.0), (-22.0, 7.0), (-22.0, 20.0),
    (-11.0, -8.0), (-11.0, 8.0),
]
SILENCE_LIMIT_S = 5.0
REGISTER_LIMIT_S = 5.0
# Referee words after which a player may be moved to its place.
MOVE_WORDS = ("before_kick_off", "goal_", "half_time")


class Player:
    """One registered player of the team: its socket, the server's address
    for it, its uniform number."""

    def __init__(self, host, port, team, goalie):
        self.sock = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
        self.sock.bind(("", 0))
        self.server = (host, port)
        self.unum = None
        text = "(init %s (version 7)%s)" % (team, " (goalie)" if goalie else "")
        self.send(text)

    def send(self, text):
        self.sock.sendto(text.encode() + b"\0", self.server)

    def place(self):
        if self.unum is not None and 1 <= self.unum <= len(SHAPE_442):
            self.send("(move %g %g)" % SHAPE_442[self.unum - 1])


def message_text(data):
    return data.split(b"\0", 1)[0].decode(errors="replace")


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--host", default="localhost")
    parser.add_argument("--port", type=int, default=6000)
    parser.add_argument("--team", default="Stand")
    parser.add_argument("--players", type=int, default=11, choices=range(1, 12))
    args = parser.parse_args(argv)

    stopping = []
    for sig in (signal.SIGINT, signal.SIGTERM):
        signal.signal(sig, lambda *_: stopping.append(True))

    players = []
    for n in range(args.players):
        p = Player(args.host, args.port, args.team, goalie=(n == 0))
        players.append(p)
        # The server gives numbers in the order of registration: wait for
        # this player's answer before the next registers.
        end = time.monotonic() + REGISTER_LIMIT_S
        while p.unum is None and time.monotonic() < end and not stopping:
            ready, _, _ = select.select([p.sock], [], [], 0.1)
            if ready:
                data, p.server = p.sock.recvfrom(8192)
                words = message_text(data).strip("()").split()
                if len(words) >= 3 and words[0] == "init":
                    p.unum = int(words[2])
                    p.place()
        if p.unum is None:
            print("stand_team: player %d could not register" % (n + 1), file=sys.stderr)
            for q in players:
                q.send("(bye)")
            return 1

    by_socket = {p.sock: p for p in players}
    last_heard = time.monotonic()
    ending = "No Server Response"
    while not stopping:
        ready, _, _ = select.select(list(by_socket), [], [], 0.2)
        now = time.monotonic()
        if not ready:
            if now - last_heard > SILENCE_LIMIT_S:
                break
            continue
        last_heard = now
        over = False
        for sock in ready:
            p = by_socket[sock]
            text = message_text(sock.recvfrom(8192)[0])
            if not text.startswith("(hear ") or " referee " not in text:
                continue
            word = text.rstrip(")").split()[-1]
            if word == "time_up":
                over = True
            elif word.startswith(MOVE_WORDS):
                p.place()
        if over:
            ending = "Game is Over"
            break
    for p in players:
        p.send("(bye)")
    if not stopping:
        print(ending)
    return 0


if __name__ == "__main__":
    sys.exit(main())
