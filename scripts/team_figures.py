#!/usr/bin/env python3
"""Figures of the team's own play in self-play matches (scripts/matches.py
--team-figures prints them), one line of key=value figures per match
directory and a summary over all of them.

usage: team_figures.py MATCH_DIR...

A match directory holds the simulator's game log (match.rcg), text log
(match.rcl) and ground truth (ground_truth.txt, or truth.txt), and the
agents' output as TEAM_N.log and TEAM_coach.log with a .status beside each
(scripts/start_team.sh -l), in the directory itself or one level below.

Per match:
  ended_ok        player processes that printed "Game is Over" and exited 0,
                  of all players; coaches that exited 0
  kick_off        cycles from each kick-off call to the kicking team's first
                  kick (left team first half, right team second half, and
                  after goals); "drop" when the referee dropped the ball first
  set_pieces      kick-ins, free kicks (indirect and after a catch
                  included), corner kicks and goal kicks called, and of them
                  taken: the team's kick came before the referee's next call
                  other than play_on (drop_ball is such a call)
  goals, shots    per team (a shot: as in the match report)
  goals_in_area   goals whose last kick came from inside the penalty area
  body_min        the lowest share of steps with a body command of any field
                  player, and the sweeper's (number 2), from the game log
  stamina_min     the lowest true stamina of any player, as a share of
                  stamina_max
  effort_drops    players whose effort ever fell below its value at the
                  kick-off
  rests           the field players' rest-rung firings ("Recover_Stamina"
                  lines in their output)
  long_shots      shots kicked 20 to 25 m from the goal they aim at, and of
                  them those the defending team stopped or cleared (its next
                  touch came before a goal)
"""
import glob
import math
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tools"))
sys.path.insert(0, os.path.join(HERE, "..", "tools", "match_report"))

from soccer_logs.game_log import read_game_log  # noqa: E402
from soccer_logs.text_log import read_text_log  # noqa: E402
import match_stats  # noqa: E402

SET_PIECE = re.compile(r"^(kick_in|free_kick|indirect_free_kick|corner_kick|goal_kick)_([lr])$")
KICK_OFF = re.compile(r"^kick_off_([lr])$")
PENALTY_AREA_X = 52.5 - 16.5
PENALTY_AREA_Y = 20.16


AGENT_LOG = re.compile(r"_(\d+|coach)\.log$")


def agent_logs(match_dir):
    """The agents' logs, in the match directory or one level below."""
    logs = glob.glob(os.path.join(match_dir, "*.log")) + \
        glob.glob(os.path.join(match_dir, "*", "*.log"))
    return sorted(log for log in logs if AGENT_LOG.search(log))


def truth_path(match_dir):
    for name in ("ground_truth.txt", "truth.txt"):
        path = os.path.join(match_dir, name)
        if os.path.exists(path):
            return path
    return os.path.join(match_dir, "ground_truth.txt")


def processes(match_dir):
    """(players ended well, players, coaches ended well, coaches)."""
    ok = total = coach_ok = coaches = 0
    for log in agent_logs(match_dir):
        status_path = log[:-4] + ".status"
        status = open(status_path).read().strip() if os.path.exists(status_path) else "?"
        text = open(log, errors="replace").read()
        ended = status == "0" and text.count("Game is Over") == 1
        if log.endswith("_coach.log"):
            coaches += 1
            coach_ok += ended
        else:
            total += 1
            ok += ended
    return ok, total, coach_ok, coaches


def rests(match_dir):
    n = 0
    for log in agent_logs(match_dir):
        n += open(log, errors="replace").read().count("Recover_Stamina(")
    return n


def restarts(text):
    """Kick-off delays and set pieces (called, taken) per side."""
    events = text.events
    kick_offs = []
    set_pieces = {"l": [0, 0], "r": [0, 0]}
    for i, e in enumerate(events):
        if not hasattr(e, "word"):
            continue
        k = KICK_OFF.match(e.word)
        s = SET_PIECE.match(e.word)
        if not (k or s):
            continue
        side = (k or s).group(k and 1 or 2)
        taken = None
        for f in events[i + 1:]:
            if hasattr(f, "word"):
                if f.word != "play_on":
                    break
                continue
            if f.kind == "kick" and f.result == "kicked" and f.side == side:
                taken = f.time - e.time
                break
            if f.kind == "catch" and f.result == "caught" and f.side == side:
                taken = f.time - e.time
                break
        if k:
            kick_offs.append("%s:%s" % (side, "drop" if taken is None else taken))
        else:
            set_pieces[side][0] += 1
            set_pieces[side][1] += taken is not None
    return kick_offs, set_pieces


def goals_in_area(text):
    last_kick = None
    n = 0
    for e in text.events:
        if hasattr(e, "word"):
            g = match_stats.GOAL.match(e.word)
            if g and last_kick is not None and last_kick.side == g.group(1):
                x, y = last_kick.ball[0], last_kick.ball[1]
                if abs(y) <= PENALTY_AREA_Y and (x if g.group(1) == "l" else -x) >= PENALTY_AREA_X:
                    n += 1
            continue
        if e.is_touch():
            last_kick = e if e.kind == "kick" else last_kick
    return n


def long_shots(stats, text):
    """Shots from 20 to 25 m, and of them those the defenders stopped."""
    shots = stopped = 0
    touches = [e for e in text.events if hasattr(e, "word") or e.is_touch()]
    for i, e in enumerate(touches):
        if hasattr(e, "word") or e.kind != "kick":
            continue
        goal_x = 52.5 if e.side == "l" else -52.5
        if not match_stats._shot(e, goal_x, 7.01, 0.94):
            continue
        d = math.hypot(goal_x - e.ball[0], e.ball[1])
        if not 20.0 <= d <= 25.0:
            continue
        shots += 1
        for f in touches[i + 1:]:
            if hasattr(f, "word"):
                if f.word == "play_on":
                    continue
                break
            if f.side != e.side:
                stopped += 1
                break
    return shots, stopped


def ground_truth(path):
    lowest = None
    for line in open(path):
        w = line.split()
        for p in range(10, len(w) - 7, 8):
            s = float(w[p + 7])
            if lowest is None or s < lowest[0]:
                lowest = (s, w[p])
    return lowest


def figures(match_dir):
    game = read_game_log(os.path.join(match_dir, "match.rcg"))
    text = read_text_log(os.path.join(match_dir, "match.rcl"))
    stats = match_stats.compute(game, text)
    ok, total, coach_ok, coaches = processes(match_dir)
    kick_offs, set_pieces = restarts(text)
    stamina_max = game.param("stamina_max", 8000.0)
    lowest = ground_truth(truth_path(match_dir))
    effort_start = {}
    drops = set()
    for show in game.shows:
        if show.mode == "before_kick_off":
            continue
        for p in show.players:
            if p.effort is None:
                continue
            key = (p.side, p.unum)
            effort_start.setdefault(key, p.effort)
            if p.effort < effort_start[key] - 1e-9:
                drops.add(key)
    field = [p for p in stats.players.values() if not p.goalie and p.unum != 2]
    sweepers = [p for p in stats.players.values() if p.unum == 2]
    body_min = min(p.body_share() for p in field if p.body_share() is not None)
    sweeper_min = min(p.body_share() for p in sweepers if p.body_share() is not None)
    shots_long, stopped = long_shots(stats, text)
    f = {
        "match": os.path.basename(match_dir.rstrip("/")),
        "score": "%d-%d" % tuple(stats.score),
        "ended_ok": "%d/%d,coaches:%d/%d" % (ok, total, coach_ok, coaches),
        "kick_off": ",".join(kick_offs),
        "set_pieces_taken": "l:%d/%d,r:%d/%d" % tuple(set_pieces["l"] + set_pieces["r"]),
        "shots": "%d-%d" % (stats.teams["l"].shots, stats.teams["r"].shots),
        "goals_in_area": goals_in_area(text),
        "body_min_field": "%.3f" % body_min,
        "body_min_sweeper": "%.3f" % sweeper_min,
        "stamina_min": "%.3f(%s)" % (lowest[0] / stamina_max, lowest[1]),
        "effort_drops": len(drops),
        "rests": rests(match_dir),
        "long_shots_stopped": "%d/%d" % (stopped, shots_long),
    }
    return f, set_pieces, [p.body_share() for p in field], kick_offs


def main(argv):
    if len(argv) < 2:
        print(__doc__)
        return 1
    report(argv[1:])
    return 0


def report(match_dirs):
    """Prints each match's line and the summary over all of them."""
    called = taken = 0
    shares = []
    for d in match_dirs:
        f, sp, field_shares, _ = figures(d)
        print(" ".join("%s=%s" % kv for kv in f.items()))
        for side in sp.values():
            called += side[0]
            taken += side[1]
        shares += field_shares
    if called:
        print("set pieces taken: %d of %d (%.1f %%)" % (taken, called, 100.0 * taken / called))
    if shares:
        shares.sort()
        print("field players' body-command share: min %.3f, median %.3f" %
              (shares[0], shares[len(shares) // 2]))


if __name__ == "__main__":
    sys.exit(main(sys.argv))
