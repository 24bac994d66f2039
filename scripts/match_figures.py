#!/usr/bin/env python3
"""Figures of one match played by scripts/network_match.sh, read from its
directory: how each process ended, the share of simulation steps with a
decision step and with an executed body command, and the localisation error
of the players' beliefs (their -d debug view) against the simulator's ground
truth.

usage: match_figures.py MATCH_DIR LEFT_TEAM RIGHT_TEAM

Prints one line of key=value figures for the whole match:
  players_ok      players that printed "Game is Over" and exited with status 0
  players         player processes
  coaches_ok      online coaches that exited with status 0 after "Game is Over"
                  or "No Server Response" (the server sends them no body
                  sense, so they may miss the referee's time_up)
  excused         players that ended with "No Server Response" and status 0
                  because the faulty network lost their last message (time_up)
  steps           simulation steps from the kick-off to the end
  decision_share  decision steps per simulation step, mean over the players
  decision_min    the same for the player with the fewest
  body_share      executed body commands per simulation step, mean
  loc_median_m    median localisation error over every decision step, metres
  loc_mean_m      mean of the same
  loc_p95_m       95th percentile of the same
"""
import glob
import math
import os
import re
import statistics
import sys

SELF = re.compile(
    r"\(time (-?\d+)\) \(self \(side (left|right)\) \(uniform-number (\d+)\) "
    r"\(coordinate (\S+) (\S+)\)")


def read_truth(path):
    """Cycle -> {"l3": (x, y)} from the last ground-truth line of each cycle
    after the kick-off, and the number of such lines (simulation steps)."""
    truth = {}
    steps = 0
    with open(path) as f:
        for line in f:
            fields = line.split()
            if len(fields) < 10:
                continue
            cycle = int(fields[0])
            if cycle < 1:
                continue
            steps += 1
            players = {}
            rest = fields[10:]
            for i in range(0, len(rest) - 7, 8):
                players[rest[i]] = (float(rest[i + 1]), float(rest[i + 2]))
            truth[cycle] = players
    return truth, steps


def read_beliefs(paths):
    """(name, cycle, x, y) of every decision step after the kick-off, in the
    absolute frame (a right-side player's frame is turned by half a circle)."""
    beliefs = []
    for path in paths:
        with open(path, errors="replace") as f:
            for line in f:
                m = SELF.search(line)
                if not m:
                    continue
                cycle = int(m.group(1))
                if cycle < 1:
                    continue
                side = "l" if m.group(2) == "left" else "r"
                x, y = float(m.group(4)), float(m.group(5))
                if side == "r":
                    x, y = -x, -y
                beliefs.append((side + m.group(3), cycle, x, y))
    return beliefs


def last_line(path):
    try:
        with open(path, errors="replace") as f:
            lines = [l.strip() for l in f if l.strip()]
        return lines[-1] if lines else ""
    except OSError:
        return ""


def status(path):
    try:
        with open(path) as f:
            return int(f.read().strip())
    except (OSError, ValueError):
        return -1


def main():
    match_dir, teams = sys.argv[1], sys.argv[2:4]
    truth, steps = read_truth(os.path.join(match_dir, "ground_truth.txt"))

    lost_last = set()
    for line in open(os.path.join(match_dir, "simulator.err"), errors="replace"):
        if line.startswith("last message lost to:"):
            lost_last.update(line.split(":", 1)[1].split())

    # A player's log does not tell its uniform number (the registration
    # order decides it), so the players that missed time_up are counted per
    # side against the simulator's list.
    players = players_ok = excused = coaches_ok = 0
    for team, side in zip(teams, "lr"):
        silent = 0
        for n in range(1, 12):
            base = os.path.join(match_dir, "%s_%d" % (team, n))
            if not os.path.exists(base + ".log"):
                continue
            players += 1
            end, rc = last_line(base + ".log"), status(base + ".status")
            if end == "Game is Over" and rc == 0:
                players_ok += 1
            elif end == "No Server Response" and rc == 0:
                silent += 1
        excused += min(silent, sum(1 for name in lost_last if name[0] == side))
        base = os.path.join(match_dir, "%s_coach" % team)
        if last_line(base + ".log") in ("Game is Over", "No Server Response") and \
                status(base + ".status") == 0:
            coaches_ok += 1

    beliefs = read_beliefs(glob.glob(os.path.join(match_dir, "debug_*.txt")))
    per_player = {}
    errors = []
    for name, cycle, x, y in beliefs:
        per_player[name] = per_player.get(name, 0) + 1
        where = truth.get(cycle, {}).get(name)
        if where is not None:
            errors.append(math.hypot(x - where[0], y - where[1]))

    commands = {}
    counts_path = os.path.join(match_dir, "command_counts.txt")
    if os.path.exists(counts_path):
        for line in open(counts_path):
            name, count = line.split()
            commands[name] = int(count)

    names = sorted(set(per_player) | set(commands))
    decision = [per_player.get(n, 0) / steps for n in names] if steps else [0.0]
    body = [commands.get(n, 0) / steps for n in names] if steps else [0.0]
    errors.sort()

    def pct(q):
        return errors[min(len(errors) - 1, int(q * len(errors)))] if errors else float("nan")

    figures = [
        ("players_ok", players_ok),
        ("players", players),
        ("coaches_ok", coaches_ok),
        ("excused", excused),
        ("steps", steps),
        ("decision_share", "%.3f" % statistics.mean(decision or [0.0])),
        ("decision_min", "%.3f" % min(decision or [0.0])),
        ("body_share", "%.3f" % statistics.mean(body or [0.0])),
        ("loc_median_m", "%.2f" % pct(0.5)),
        ("loc_mean_m", "%.2f" % (statistics.mean(errors) if errors else float("nan"))),
        ("loc_p95_m", "%.2f" % pct(0.95)),
    ]
    print(" ".join("%s=%s" % f for f in figures))


if __name__ == "__main__":
    main()
