#!/usr/bin/env python3
"""Samples the resident memory of a running match: the simulator and every
agent started against its port.  Follows the simulator's --progress lines
("cycle N score ...") in SIM_ERR and, at each, reads VmRSS of the processes
from /proc; at the end prints each process's memory at cycle FIRST and at the
last sample where every process still ran, and the change.

usage: match_memory.py SIM_PID PORT SIM_ERR [FIRST]

Exits with status 1 when some process grew by more than 10 % between the two.
"""
import os
import re
import sys
import time

PROGRESS = re.compile(r"^cycle (\d+) ")


def rss_kb(pid):
    try:
        with open("/proc/%d/status" % pid) as f:
            for line in f:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1])
    except OSError:
        pass
    return None


def processes(sim_pid, port):
    """{name: pid} of the simulator and the agents talking to its ports."""
    found = {"simulator": sim_pid}
    ports = {str(port), str(port + 2)}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open("/proc/%s/cmdline" % entry, "rb") as f:
                args = f.read().decode(errors="replace").split("\0")
        except OSError:
            continue
        if not args or not args[0].endswith("soccer_agent"):
            continue
        opts = dict(zip(args[1:], args[2:]))
        if opts.get("-p") not in ports:
            continue
        name = "%s %s" % (opts.get("-t", "?"), "coach" if "-c" in args else "player")
        found["%s pid %s" % (name, entry)] = int(entry)
    return found


def main():
    sim_pid, port, sim_err = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3]
    first = int(sys.argv[4]) if len(sys.argv) > 4 else 500
    samples = {}  # cycle -> {name: kb}
    position = 0
    while True:
        alive = os.path.exists("/proc/%d" % sim_pid)
        try:
            with open(sim_err) as f:
                f.seek(position)
                lines = f.readlines()
                position = f.tell()
        except OSError:
            lines = []
        for line in lines:
            m = PROGRESS.match(line)
            if not m:
                continue
            cycle = int(m.group(1))
            if cycle < first or cycle in samples:
                continue
            sample = {}
            for name, pid in processes(sim_pid, port).items():
                kb = rss_kb(pid)
                if kb is not None:
                    sample[name] = kb
            samples[cycle] = sample
        if not alive:
            break
        time.sleep(0.05)

    if first not in samples:
        print("no sample at cycle %d" % first)
        return 1
    start = samples[first]
    # The last sample in which every process of the first one still ran.
    last = max(c for c, s in samples.items() if set(start) <= set(s))
    end = samples[last]
    print("%-34s %12s %12s %8s" % ("process", "cycle %d" % first, "cycle %d" % last, "change"))
    worst = 0.0
    for name in sorted(start):
        change = 100.0 * (end[name] - start[name]) / start[name]
        worst = max(worst, change)
        print("%-34s %9.1f MB %9.1f MB %+7.1f%%" %
              (name, start[name] / 1024.0, end[name] / 1024.0, change))
    print("largest growth: %+.1f%% over %d processes" % (worst, len(start)))
    return 1 if worst > 10.0 else 0


if __name__ == "__main__":
    sys.exit(main())
