#!/usr/bin/env python3
"""Plays seeded matches of our team on the project's simulator and prints one
line of figures per match, then a summary: the way to judge a change of the
team over many games.  Our team (Wexa01) plays on the left, against itself
(Wexa02) or against a team that stands in a 4-4-2 shape and never acts
(--opponent stand, tools/stand_team.py).

Each match leaves its logs in OUT/seedS-NETWORK/: the game log (match.rcg),
the text log (match.rcl), the debug views (debug.log), the agents' CPU
seconds (cpu_times.txt), one log and exit status per process, and
players.txt with the per-player figures.

The figures of a line (key=value; "our" players are the left team's, both
teams' in self-play):
  seed, net       the simulator's seed; "clean" or "faults" (--faults)
  score, shots    left:right; a shot as in tools/match_report (a kick after
                  which the freely rolling ball would cross the other team's
                  goal line between the posts)
  setp            left taken/awarded : right taken/awarded.  A set piece is a
                  referee call kick_in_X, free_kick_X (the keeper's free kick
                  after a catch included), indirect_free_kick_X, corner_kick_X
                  or goal_kick_X; it is taken when a player of X kicks the
                  ball before the referee's next call other than play_on
  catches         goalkeepers' catches, left:right
  first_goal      the cycle of the left team's first goal after its kick-off
                  at cycle 0 ("-" for none)
  body_min, body_med
                  share of the steps with an executed body command (kick,
                  dash, turn, catch, move, tackle; from the game log's
                  command counts), lowest and median over our players
  decision_min, decision_mean
                  decision steps (debug views sent) per simulation step from
                  the kick-off on (the ground truth's lines; the steps of a
                  stoppage share their cycle), lowest and mean over our
                  players
  cpu_ms          CPU milliseconds per player per cycle, mean over our
                  players: user + system time of each agent process as the
                  kernel accounts it to its parent when it ends (wait4, in
                  tools/cpu_time), divided by the match's cycles
  loc_med_m, loc_mean_m, loc_p95_m
                  our players' localisation error: distance between the
                  position in the debug view (-d) and the true position in
                  the game log, the last view of each cycle
  ended           our players that printed "Game is Over" and exited with
                  status 0 / our players
  excused         of the others, those that ended with "No Server Response"
                  and status 0 because the faulty network lost their time_up
  coaches         our online coaches that printed "Game is Over" (or, when
                  the faulty network lost their time_up, "No Server
                  Response") and exited with status 0

--speed K runs the simulator's clock K times faster than real time.  The
agents keep their wall-clock timing: their view steering and their wait for
visual messages see K times shorter cycles, so above about 3 they step in
fewer cycles and the figures move away from a real-time match.

--check (the short seeded check of CI) fails unless, in every match, every
player and coach of ours ended as it should, the decision share (mean)
reached --min-share, and, with --clean-too, the
mean localisation error with faults stayed within twice the clean one plus
LOC_FAULT_ALLOWANCE_M (a cycle whose visual message is lost is predicted,
not seen: an allowance that does not shrink with a small clean error).
Exit status: 0; 1 when a check failed or a match could not be played.
"""

import argparse
import concurrent.futures
import math
import os
import re
import signal
import statistics
import subprocess
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tools"))
sys.path.insert(0, os.path.join(ROOT, "tools", "match_report"))

from soccer_logs.debug_log import read_debug_log  # noqa: E402
from soccer_logs.game_log import read_game_log  # noqa: E402
from soccer_logs.text_log import Referee_Call, read_text_log  # noqa: E402
import match_stats  # noqa: E402

sys.path.insert(0, os.path.join(ROOT, "scripts"))
import team_figures  # noqa: E402

DEFAULT_FAULTS = "--loss 0.1 --duplicate 0.05 --delay 20:20 --reorder 0.05"
OUR_TEAM = "Wexa01"
SELF_TEAM = "Wexa02"
STAND_TEAM = "Stand"
# Ports of one match: players' N, trainer N + 1, coaches N + 2.
PORTS_PER_MATCH = 10
# Cycles the simulator waits for two full teams before kicking off anyway.
KICK_OFF_WAIT = 300
# Seconds a match may take beyond its cycles at the chosen speed.
MATCH_SLACK_S = 120
# Metres the mean localisation error with faults may exceed twice the clean
# one: with a playing team on a loaded machine the clean error is 0.1-0.2 m
# and the faulty one 0.3-0.4 m.
LOC_FAULT_ALLOWANCE_M = 0.2
SET_PIECE = match_stats.SET_PIECE
PROGRAMS = ("simulator/soccer_sim", "soccer_agent", "tools/debug_receiver", "tools/cpu_time")


def seed_list(text):
    """"1-10", "3,5,8" or "1 2 3"."""
    seeds = []
    for word in re.split(r"[,\s]+", text.strip()):
        if not word:
            continue
        if "-" in word:
            a, b = word.split("-", 1)
            seeds.extend(range(int(a), int(b) + 1))
        else:
            seeds.append(int(word))
    return seeds


class Match:
    """One match to play: seed, network, port, directory."""

    def __init__(self, seed, faults, port, out):
        self.seed = seed
        self.faults = faults  # simulator options, or "" for a clean network
        self.net = "faults" if faults else "clean"
        self.port = port
        self.dir = os.path.join(out, "seed%d-%s" % (seed, self.net))


def wait_for_port(path, process, limit_s=5.0):
    """The port the debug receiver reports on its standard error."""
    end = time.monotonic() + limit_s
    while time.monotonic() < end and process.poll() is None:
        try:
            with open(path) as f:
                m = re.search(r"listening on (\d+)", f.read())
            if m:
                return int(m.group(1))
        except OSError:
            pass
        time.sleep(0.05)
    return None


def play(match, args):
    """Plays one match into match.dir; returns an error text or None."""
    build = args.build
    os.makedirs(match.dir, exist_ok=True)
    for name in os.listdir(match.dir):
        os.remove(os.path.join(match.dir, name))
    d = match.dir
    files = []

    def output(name):
        files.append(open(os.path.join(d, name), "w"))
        return files[-1]

    receiver = subprocess.Popen(
        [os.path.join(build, "tools/debug_receiver"), "0", os.path.join(d, "debug.log")],
        stdout=subprocess.DEVNULL, stderr=output("debug_receiver.err"))
    processes = []
    try:
        debug_port = wait_for_port(os.path.join(d, "debug_receiver.err"), receiver)
        if debug_port is None:
            return "the debug receiver did not start"
        sim = subprocess.Popen(
            [os.path.join(build, "simulator/soccer_sim"), "--port", str(match.port),
             "--coach-port", str(match.port + 2), "--trainer-port", str(match.port + 1),
             "--seed", str(match.seed), "--half-length", str(args.half_length),
             "--speed", str(args.speed), "--kick-off-wait", str(KICK_OFF_WAIT),
             "--game-log", os.path.join(d, "match.rcg"),
             "--ground-truth", os.path.join(d, "ground_truth.txt"),
             "--text-log", os.path.join(d, "match.rcl")] + match.faults.split(),
            stdout=output("simulator.out"), stderr=output("simulator.err"))
        processes.append(sim)
        time.sleep(0.3)
        teams = [OUR_TEAM] if args.opponent == "stand" else [OUR_TEAM, SELF_TEAM]
        for team in teams:
            processes.append(subprocess.Popen(
                [os.path.join(ROOT, "scripts/start_team.sh"), "-p", str(match.port),
                 "-P", str(match.port + 2), "-t", team,
                 "-b", os.path.join(build, "soccer_agent"), "-l", d,
                 "-u", os.path.join(d, "cpu_times.txt"), "--", "-d", "-P", str(debug_port)],
                stdout=subprocess.DEVNULL, stderr=subprocess.STDOUT))
            time.sleep(1.0)
        if args.opponent == "stand":
            processes.append(subprocess.Popen(
                [sys.executable, os.path.join(ROOT, "tools/stand_team.py"),
                 "--port", str(match.port), "--team", STAND_TEAM],
                stdout=output("%s.log" % STAND_TEAM), stderr=subprocess.STDOUT))
        limit = 2 * args.half_length * 0.1 / args.speed + KICK_OFF_WAIT * 0.1 + MATCH_SLACK_S
        end = time.monotonic() + limit
        for p in processes:
            try:
                p.wait(timeout=max(1.0, end - time.monotonic()))
            except subprocess.TimeoutExpired:
                return "the match did not end within %.0f s" % limit
        return None
    finally:
        for p in processes:
            if p.poll() is None:
                p.send_signal(signal.SIGINT)
        for p in processes:
            try:
                p.wait(timeout=10)
            except subprocess.TimeoutExpired:
                p.kill()
                p.wait()
        receiver.terminate()
        receiver.wait()
        for f in files:
            f.close()


def last_line(path):
    try:
        with open(path, errors="replace") as f:
            lines = [line.strip() for line in f if line.strip()]
        return lines[-1] if lines else ""
    except OSError:
        return ""


def exit_status(path):
    try:
        with open(path) as f:
            return int(f.read().strip())
    except (OSError, ValueError):
        return -1


def set_pieces(text):
    """{side: [taken, awarded]} from the text log's events."""
    counts = {"l": [0, 0], "r": [0, 0]}
    open_side = None
    for e in text.events:
        if isinstance(e, Referee_Call):
            if e.word == "play_on":
                continue
            m = SET_PIECE.match(e.word)
            open_side = m.group(2) if m else None
            if open_side:
                counts[open_side][1] += 1
        elif e.kind == "kick" and e.result == "kicked" and open_side is not None:
            # The catch that gave the keeper's free kick, and the ball
            # touching the keeper who holds it, neither take nor end it.
            if e.side == open_side:
                counts[open_side][0] += 1
            open_side = None
    return counts


def catches(text):
    counts = {"l": 0, "r": 0}
    for e in text.ball_events():
        if e.kind == "catch" and e.result == "caught":
            counts[e.side] += 1
    return counts


def first_goal(text, side):
    for e in text.referee_calls():
        if e.word.startswith("goal_%s_" % side):
            return e.time
    return None


def how_processes_ended(match, our_teams):
    """(players ok, players, excused, coaches ok) of our teams' processes."""
    lost_last = set()
    try:
        with open(os.path.join(match.dir, "simulator.err"), errors="replace") as f:
            for line in f:
                if line.startswith("last message lost to:"):
                    lost_last.update(line.split(":", 1)[1].split())
    except OSError:
        pass
    players = players_ok = excused = coaches_ok = 0
    for team, side in zip(our_teams, "lr"):
        silent = 0
        for n in range(1, 12):
            base = os.path.join(match.dir, "%s_%d" % (team, n))
            if not os.path.exists(base + ".log"):
                continue
            players += 1
            end, rc = last_line(base + ".log"), exit_status(base + ".status")
            if end == "Game is Over" and rc == 0:
                players_ok += 1
            elif end == "No Server Response" and rc == 0:
                silent += 1
        # A player's log does not tell its uniform number, so the players
        # that missed time_up are matched per side against the simulator's
        # list of those whose last message the network lost.
        excused += min(silent, sum(1 for name in lost_last
                                   if name[0] == side and name[1:].isdigit()))
        # A coach ends well with "Game is Over", or without it when the
        # network lost his time_up.
        base = os.path.join(match.dir, "%s_coach" % team)
        coach_end = last_line(base + ".log")
        if exit_status(base + ".status") == 0 and (
                coach_end == "Game is Over" or
                (coach_end == "No Server Response" and "%s_coach" % side in lost_last)):
            coaches_ok += 1
    return players_ok, players, excused, coaches_ok


def simulation_steps(path):
    """The simulation steps from the kick-off on: the ground truth's lines
    of cycle 1 and later (a stoppage's steps share their cycle)."""
    steps = 0
    with open(path) as f:
        for line in f:
            fields = line.split(None, 1)
            if fields and fields[0].isdigit() and int(fields[0]) >= 1:
                steps += 1
    return steps


def figures(match, args):
    """The match's figures as (key, value) pairs, and the per-player lines."""
    d = match.dir
    game = read_game_log(os.path.join(d, "match.rcg"))
    text = read_text_log(os.path.join(d, "match.rcl"))
    debug = read_debug_log(os.path.join(d, "debug.log"))
    cpu_path = os.path.join(d, "cpu_times.txt")
    cpu = match_stats.read_cpu_times(cpu_path) if os.path.exists(cpu_path) else {}
    stats = match_stats.compute(game, text, [debug], cpu)
    our_sides = ("l",) if args.opponent == "stand" else ("l", "r")
    our_teams = [OUR_TEAM] if args.opponent == "stand" else [OUR_TEAM, SELF_TEAM]
    cycles = max(1, stats.cycles)

    views = {}
    for r in debug.records:
        if r.time >= 1:
            views[(r.side, r.unum)] = views.get((r.side, r.unum), 0) + 1
    steps = max(1, simulation_steps(os.path.join(d, "ground_truth.txt")))
    ours = sorted((k, p) for k, p in stats.players.items() if k[0] in our_sides)
    body = [p.body_share() for _, p in ours if p.body_share() is not None]
    decision = [views.get(k, 0) / steps for k, _ in ours]
    cpu_ms = [1000.0 * p.cpu_seconds / cycles for _, p in ours if p.cpu_seconds is not None]
    errors = sorted(e for _, p in ours for e in p.self_errors)
    sp = set_pieces(text)
    caught = catches(text)
    goal = first_goal(text, "l")
    players_ok, players, excused, coaches_ok = how_processes_ended(match, our_teams)

    def pct(q):
        return match_stats.percentile(errors, q) if errors else float("nan")

    values = [
        ("seed", match.seed),
        ("net", match.net),
        ("score", "%d:%d" % tuple(stats.score)),
        ("shots", "%d:%d" % (stats.teams["l"].shots, stats.teams["r"].shots)),
        ("setp", "%d/%d:%d/%d" % tuple(sp["l"] + sp["r"])),
        ("catches", "%d:%d" % (caught["l"], caught["r"])),
        ("first_goal", "-" if goal is None else goal),
        ("body_min", "%.3f" % min(body) if body else "nan"),
        ("body_med", "%.3f" % statistics.median(body) if body else "nan"),
        ("decision_min", "%.3f" % min(decision) if decision else "nan"),
        ("decision_mean", "%.3f" % statistics.mean(decision) if decision else "nan"),
        ("cpu_ms", "%.3f" % statistics.mean(cpu_ms) if cpu_ms else "nan"),
        ("loc_med_m", "%.2f" % pct(0.5)),
        ("loc_mean_m", "%.2f" % (statistics.mean(errors) if errors else float("nan"))),
        ("loc_p95_m", "%.2f" % pct(0.95)),
        ("ended", "%d/%d" % (players_ok, players)),
        ("excused", excused),
        ("coaches", coaches_ok),
        ("cycles", stats.cycles),
    ]
    detail = ["side unum body_share decision_share cpu_ms_per_cycle loc_mean_m"]
    for (side, unum), p in ours:
        share = p.body_share()
        detail.append("%s %d %s %.3f %s %s" % (
            side, unum, "nan" if share is None else "%.3f" % share,
            views.get((side, unum), 0) / steps,
            "nan" if p.cpu_seconds is None else "%.3f" % (1000.0 * p.cpu_seconds / cycles),
            "%.2f" % statistics.mean(p.self_errors) if p.self_errors else "nan"))
    for error in stats.errors:
        detail.append("bad input: %s" % error)
    return values, detail


def run_one(match, args):
    error = play(match, args)
    if error is not None:
        return match, None, error
    try:
        values, detail = figures(match, args)
    except (OSError, ValueError) as e:
        return match, None, "no figures: %s" % e
    with open(os.path.join(match.dir, "players.txt"), "w") as f:
        f.write("\n".join(detail) + "\n")
    return match, dict(values), " ".join("%s=%s" % v for v in values)


def number(text):
    try:
        return float(text)
    except (TypeError, ValueError):
        return float("nan")


def check(results, args):
    """The failed checks, as texts."""
    failures = []
    clean_mean = {}
    for match, values, _ in results:
        if values is not None and match.net == "clean":
            clean_mean[match.seed] = number(values["loc_mean_m"])
    for match, values, line in results:
        what = "seed %d %s" % (match.seed, match.net)
        if values is None:
            failures.append("%s: %s" % (what, line))
            continue
        ok, players = (int(x) for x in values["ended"].split("/"))
        if players == 0 or ok + (values["excused"] if match.faults else 0) != players:
            failures.append("%s: %d of %d players ended as they should" % (what, ok, players))
        coaches = 1 if args.opponent == "stand" else 2
        if values["coaches"] != coaches:
            failures.append("%s: %d of %d coaches ended as they should" %
                            (what, values["coaches"], coaches))
        share = number(values["decision_mean"])
        if not share >= args.min_share:
            failures.append("%s: decision share %s below %g" % (what, share, args.min_share))
        if match.faults and match.seed in clean_mean:
            mean, clean = number(values["loc_mean_m"]), clean_mean[match.seed]
            if not mean <= 2 * clean + LOC_FAULT_ALLOWANCE_M:
                failures.append("%s: localisation error %.2f m above twice the clean %.2f m "
                                "plus %.2f m" % (what, mean, clean, LOC_FAULT_ALLOWANCE_M))
    return failures


def summary(results):
    """Totals and medians over the played matches."""
    rows = [v for _, v, _ in results if v is not None]
    if not rows:
        return "no match played"
    goals = [tuple(int(x) for x in v["score"].split(":")) for v in rows]
    shots = [tuple(int(x) for x in v["shots"].split(":")) for v in rows]
    firsts = [v["first_goal"] for v in rows]
    wins = sum(1 for a, b in goals if a > b)
    draws = sum(1 for a, b in goals if a == b)

    def med(key):
        values = [number(v[key]) for v in rows if not math.isnan(number(v[key]))]
        return "%.3g" % statistics.median(values) if values else "nan"

    taken = [sum(int(x) for x in v["setp"].replace(":", "/").split("/")[0::2]) for v in rows]
    awarded = [sum(int(x) for x in v["setp"].replace(":", "/").split("/")[1::2]) for v in rows]
    caught = [sum(int(x) for x in v["catches"].split(":")) for v in rows]
    return ("matches=%d left_won=%d drawn=%d goals=%d:%d shots=%d:%d setp_taken=%d/%d "
            "catches=%d first_goal_within_400=%d/%d body_min_med=%s body_med_med=%s "
            "cpu_ms_med=%s loc_mean_m_med=%s" % (
                len(rows), wins, draws, sum(a for a, _ in goals), sum(b for _, b in goals),
                sum(a for a, _ in shots), sum(b for _, b in shots), sum(taken), sum(awarded),
                sum(caught), sum(1 for f in firsts if f != "-" and f < 400), len(rows),
                med("body_min"), med("body_med"), med("cpu_ms"), med("loc_mean_m")))


def main(argv=None):
    parser = argparse.ArgumentParser(
        usage="%(prog)s [options]", description=__doc__,
        formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--seeds", default="1", type=seed_list,
                        help='seeds, one match each: "1-10", "3,5,8" or "1 2 3" (default 1)')
    parser.add_argument("--opponent", choices=("self", "stand"), default="self",
                        help="our team itself (default) or a team that stands in a 4-4-2 shape")
    parser.add_argument("--speed", type=float, default=5,
                        help="the simulator's clock runs K times faster than real time "
                        "(default 5; see above)")
    parser.add_argument("--half-length", type=int, default=300,
                        help="cycles per half (default 300)")
    parser.add_argument("--faults", nargs="?", const=DEFAULT_FAULTS, default="",
                        help="play through the simulator's network faults (its --loss, "
                        "--duplicate, --delay, --reorder options, given as --faults=\"OPTIONS\"; alone: "
                        "\"%s\")" % DEFAULT_FAULTS)
    parser.add_argument("--clean-too", action="store_true",
                        help="with --faults, play each seed on a clean network too")
    parser.add_argument("--parallel", type=int, default=1,
                        help="matches at the same time, each with its own simulator and ports "
                        "(default 1)")
    parser.add_argument("--port", type=int, default=31000,
                        help="the first match's players' port; match i uses PORT + %d i "
                        "(default 31000)" % PORTS_PER_MATCH)
    parser.add_argument("--build", default=os.path.join(ROOT, "build"),
                        help="build directory with soccer_sim, soccer_agent, debug_receiver "
                        "and cpu_time (default build)")
    parser.add_argument("--out", default=os.path.join(ROOT, "out", "matches"),
                        help="where the matches leave their logs (default out/matches)")
    parser.add_argument("--check", action="store_true", help="fail when a check fails (above)")
    parser.add_argument("--min-share", type=float, default=0.8,
                        help="the decision share --check asks for (default 0.8)")
    parser.add_argument("--team-figures", action="store_true",
                        help="after the matches, the team's own figures of each match "
                        "(scripts/team_figures.py: kick-off times, set pieces, stamina, "
                        "effort, rests, long shots stopped; meant for self-play)")
    args = parser.parse_args(argv)
    args.build = os.path.abspath(args.build)
    args.out = os.path.abspath(args.out)
    if args.parallel < 1 or args.half_length < 1 or args.speed <= 0:
        parser.error("--parallel, --half-length and --speed must be positive")
    for program in PROGRAMS:
        if not os.access(os.path.join(args.build, program), os.X_OK):
            parser.error("%s is missing (build it first)" % os.path.join(args.build, program))

    networks = ([""] if not args.faults else []) + ([""] if args.faults and args.clean_too else [])
    if args.faults:
        networks.append(args.faults)
    jobs = [(seed, faults) for seed in args.seeds for faults in networks]
    matches = [Match(seed, faults, args.port + PORTS_PER_MATCH * (i % args.parallel), args.out)
               for i, (seed, faults) in enumerate(jobs)]

    # Matches on the same ports never overlap: slot i plays matches i,
    # i + parallel, ... one after the other.
    results = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.parallel) as pool:
        slots = [matches[i::args.parallel] for i in range(args.parallel)]

        def run_slot(slot):
            out = []
            for m in slot:
                out.append(run_one(m, args))
                print(out[-1][2] if out[-1][1] is not None else
                      "seed=%d net=%s error: %s" % (m.seed, m.net, out[-1][2]), flush=True)
            return out

        for done in pool.map(run_slot, slots):
            results.extend(done)
    results.sort(key=lambda r: (r[0].seed, r[0].net))
    print("summary: " + summary(results), flush=True)
    if args.team_figures:
        team_figures.report([m.dir for m, values, _ in results if values is not None])
    status = 0
    if any(values is None for _, values, _ in results):
        status = 1
    if args.check:
        for failure in check(results, args):
            print("CHECK FAILED: " + failure, file=sys.stderr)
            status = 1
    return status


if __name__ == "__main__":
    sys.exit(main())
