#!/usr/bin/env python3
"""A scripted player for recording localisation transcripts.

It registers with the simulator, moves to a start point and then, cycle by
cycle, runs, turns and looks around in a fixed pseudo-random pattern, so that
the recorded messages cover every kind of own motion the world model must
follow.  It leaves after the given number of cycles.

A taker stands at the centre spot before the kick-off and kicks off when
its team has the kick-off; a runner starts in its own half, away from the
centre circle.

usage: scripted_player.py TEAM CYCLES PORT SEED taker|runner
"""
import random
import re
import socket
import sys


def main():
    team = sys.argv[1]
    cycles = int(sys.argv[2])
    port = int(sys.argv[3]) if len(sys.argv) > 3 else 6000
    rng = random.Random(int(sys.argv[4]) if len(sys.argv) > 4 else 1)
    taker = len(sys.argv) > 5 and sys.argv[5] == "taker"
    side = None

    sock = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    sock.settimeout(5.0)
    server = ("127.0.0.1", port)
    sock.sendto(("(init %s (version 7.08))\0" % team).encode(), server)

    neck = 0.0
    kick_off = False
    last_cycle = -1
    moved = False
    commands_done = 0
    while commands_done < cycles:
        try:
            data, server = sock.recvfrom(8192)
        except socket.timeout:
            break
        text = data.split(b"\0", 1)[0].decode(errors="replace")
        init = re.match(r"\(init ([lr]) ", text)
        if init:
            side = init.group(1)
            continue
        if taker and side and text.find("referee kick_off_" + side) >= 0:
            kick_off = True
            continue
        m = re.match(r"\(sense_body (\d+)", text)
        if not m:
            continue
        cycle = int(m.group(1))
        if cycle == last_cycle and moved and not kick_off:
            continue
        last_cycle = cycle
        if not moved:
            if taker:
                command = "(move -0.3 0)"
            else:
                command = "(move %.2f %.2f)" % (-rng.uniform(12.0, 40.0), rng.uniform(-25.0, 25.0))
            moved = True
        elif kick_off:
            command = "(kick 100 %.0f)" % rng.uniform(-60.0, 60.0)
            kick_off = False
        else:
            r = rng.random()
            if r < 0.55:
                command = "(dash %.0f)" % rng.uniform(30.0, 100.0)
            elif r < 0.85:
                command = "(turn %.0f)" % rng.uniform(-120.0, 120.0)
            elif r < 0.92:
                command = "(dash %.0f)" % -rng.uniform(20.0, 60.0)
            else:
                command = "(turn %.0f)" % rng.choice([-180.0, 180.0, 90.0, -90.0])
        sock.sendto((command + "\0").encode(), server)
        if rng.random() < 0.4:
            target = rng.uniform(-90.0, 90.0)
            moment = round(target - neck)
            neck = max(-90.0, min(90.0, neck + moment))
            sock.sendto(("(turn_neck %d)\0" % moment).encode(), server)
        if rng.random() < 0.05:
            width = rng.choice(["narrow", "normal", "wide"])
            sock.sendto(("(change_view %s high)\0" % width).encode(), server)
        commands_done += 1
    sock.sendto(b"(bye)\0", server)


if __name__ == "__main__":
    main()
