"""The statistics of one match from its game log, text log and the players'
debug views.  The definitions (DEFINITIONS) are the report's own help."""

import math
import re

from soccer_logs.debug_log import region_holds

DEFINITIONS = """\
Definitions (from the text log's ball events):
  touch           a kick with result "kicked", a catch with result "caught",
                  or a "touch" event (the ball bounced off the player).
  possession      each cycle in play_on counts for the team of the last player
                  to touch the ball at or before it; cycles before the first
                  touch count for nobody; the share is of the counted cycles.
  shot            a kick ("kicked") after which the ball, moving freely and
                  slowing by ball_decay each cycle, would cross the opponents'
                  goal line between the posts (|y| <= goal_width / 2).
  pass tried      a kick ("kicked") that is not a shot and is not followed by
                  another touch of the kicker himself: the next touch is by
                  another player, or a referee call other than play_on comes
                  first (the ball went out, offside, a goal, the end).
                  A player's kicks in a row count as his last one only.
  pass completed  a pass tried whose next touch is by a teammate of the kicker
                  before any referee call other than play_on.
  set piece       a referee call kick_in_X, free_kick_X, indirect_free_kick_X,
                  corner_kick_X or goal_kick_X, counted for team X (the
                  goalkeeper's free kick after a catch included).
  goal            a referee call goal_X_N; the scorer is the last player to
                  touch the ball before it (an own goal when of the other team).
Per player (from the game log; the online coach is left out):
  distance        sum of the distances between the player's positions in
                  consecutive show lines, leaving out jumps longer than twice
                  its type's player_speed_max (a move, or the referee setting
                  it aside at a set piece).
  body cmd        share of the steps (consecutive show lines with the player
                  on the field) in which its count of kick, dash, turn, catch,
                  move and tackle commands rose.
  min stamina     the lowest stamina in any show line.
  CPU s           user + system CPU seconds of the player's process.
  self err        distance between the position in the player's debug view
                  and its true position in the game log, per cycle (the last
                  view and the last show line of each cycle); mean and 95th
                  percentile (nearest rank).
  ball err        the same for the ball, over the views that place the ball.
  in region       of the cycles compared for self err, those whose view carries
                  the player's guaranteed position region (the element
                  unofficial-self-region, a polygon): the share with the true
                  position inside the region (or less than 1 mm outside it, the
                  logs' rounding); "-" when no view carries a region.
"""

SET_PIECE = re.compile(r"^(kick_in|free_kick|indirect_free_kick|corner_kick|goal_kick)_([lr])$")
GOAL = re.compile(r"^goal_([lr])_(\d+)$")
SIDES = ("l", "r")


def other(side):
    return "r" if side == "l" else "l"


def percentile(values, share):
    """Nearest-rank percentile of a non-empty list."""
    ordered = sorted(values)
    rank = max(1, math.ceil(share * len(ordered)))
    return ordered[rank - 1]


class Goal:
    __slots__ = ("time", "side", "scorer_side", "scorer_unum", "own_goal")


class Team_Stats:
    def __init__(self):
        self.goals = 0
        self.possession_cycles = 0
        self.shots = 0
        self.passes_tried = 0
        self.passes_completed = 0
        self.set_pieces = 0
        self.set_piece_kinds = {}


class Player_Stats:
    def __init__(self, side, unum):
        self.side = side
        self.unum = unum
        self.goalie = False
        self.distance = 0.0
        self.steps = 0
        self.body_steps = 0
        self.min_stamina = None
        self.cpu_seconds = None
        self.self_errors = []
        self.ball_errors = []
        # Compared views with a region, and of them those holding the truth.
        self.region_views = 0
        self.region_holds = 0
        # (cycle, self error, ball error or None) in the order of the cycles.
        self.error_series = []

    def body_share(self):
        return self.body_steps / self.steps if self.steps else None

    def region_share(self):
        return self.region_holds / self.region_views if self.region_views else None


class Match_Stats:
    """Everything the report shows."""

    def __init__(self):
        self.team_names = [None, None]
        self.score = [0, 0]
        self.cycles = 0
        self.goals = []
        self.teams = {s: Team_Stats() for s in SIDES}
        self.players = {}
        # (cycle, side or None) for every play_on cycle: possession over time.
        self.possession_timeline = []
        # (cycle, side, unum, x, y, shot) for every kick that kicked the ball.
        self.kicks = []
        self.errors = []

    def possession_share(self, side):
        total = sum(t.possession_cycles for t in self.teams.values())
        return self.teams[side].possession_cycles / total if total else None


def _last_shows_by_cycle(shows):
    last = {}
    for s in shows:
        last[s.time] = s
    return last


def _shot(event, goal_x, half_goal_width, decay):
    x, y, vx, vy = event.ball
    dx = goal_x - x
    if vx == 0 or (dx > 0) != (vx > 0):
        return False
    reach = abs(vx) / (1.0 - decay) if decay < 1 else float("inf")
    if reach < abs(dx):
        return False
    return abs(y + vy * dx / vx) <= half_goal_width


def _ball_events(stats, game, text):
    decay = game.param("ball_decay", 0.94)
    half_length = game.param("pitch_length", 105.0) / 2
    half_goal_width = game.param("goal_width", 14.02) / 2
    last_touch = None
    # The open kick: (event, shot) until its next touch or stoppage.
    open_kick = None

    def close_kick(next_touch):
        nonlocal open_kick
        if open_kick is None:
            return
        kick = open_kick
        open_kick = None
        if next_touch is not None and (next_touch.side, next_touch.unum) == (kick.side, kick.unum):
            return  # the kicker played it on himself: a dribble, not a pass
        team = stats.teams[kick.side]
        team.passes_tried += 1
        if next_touch is not None and next_touch.side == kick.side:
            team.passes_completed += 1

    touches = []
    for e in text.events:
        if hasattr(e, "word"):
            if e.word == "play_on":
                continue
            close_kick(None)
            g = GOAL.match(e.word)
            if g:
                goal = Goal()
                goal.time, goal.side = e.time, g.group(1)
                goal.scorer_side = last_touch.side if last_touch else None
                goal.scorer_unum = last_touch.unum if last_touch else None
                goal.own_goal = last_touch is not None and last_touch.side != goal.side
                stats.goals.append(goal)
                stats.teams[goal.side].goals += 1
            sp = SET_PIECE.match(e.word)
            if sp:
                team = stats.teams[sp.group(2)]
                team.set_pieces += 1
                team.set_piece_kinds[sp.group(1)] = team.set_piece_kinds.get(sp.group(1), 0) + 1
            continue
        if not e.is_touch():
            continue
        touches.append(e)
        close_kick(e)
        last_touch = e
        if e.kind == "kick":
            goal_x = half_length if e.side == "l" else -half_length
            shot = _shot(e, goal_x, half_goal_width, decay)
            stats.kicks.append((e.time, e.side, e.unum, e.ball[0], e.ball[1], shot))
            if shot:
                stats.teams[e.side].shots += 1
            else:
                open_kick = e
    close_kick(None)
    return touches


def _possession(stats, game, touches):
    cycles = sorted({s.time for s in game.shows if s.mode == "play_on"})
    i = 0
    holder = None
    for cycle in cycles:
        while i < len(touches) and touches[i].time <= cycle:
            holder = touches[i].side
            i += 1
        stats.possession_timeline.append((cycle, holder))
        if holder is not None:
            stats.teams[holder].possession_cycles += 1


def _player_motion(stats, game):
    previous = {}
    for show in game.shows:
        for p in show.players:
            if not p.on_field():
                previous.pop((p.side, p.unum), None)
                continue
            key = (p.side, p.unum)
            ps = stats.players.get(key)
            if ps is None:
                ps = stats.players[key] = Player_Stats(p.side, p.unum)
            ps.goalie = ps.goalie or p.goalie()
            if p.stamina is not None and (ps.min_stamina is None or p.stamina < ps.min_stamina):
                ps.min_stamina = p.stamina
            before = previous.get(key)
            if before is not None:
                ps.steps += 1
                if p.body_commands() > before.body_commands():
                    ps.body_steps += 1
                step = math.hypot(p.x - before.x, p.y - before.y)
                if step <= 2.0 * game.type_param(p.type, "player_speed_max", 1.05):
                    ps.distance += step
            previous[key] = p


def _localisation(stats, game, debug_logs):
    truth = _last_shows_by_cycle(game.shows)
    latest = {}
    for log in debug_logs:
        for r in log.records:
            latest[(r.side, r.unum, r.time)] = r
    for (side, unum, cycle) in sorted(latest, key=lambda k: (k[2], k[0], k[1])):
        show = truth.get(cycle)
        if show is None:
            continue
        p = show.player(side, unum)
        if p is None or not p.on_field():
            continue
        r = latest[(side, unum, cycle)]
        ps = stats.players.get((side, unum))
        if ps is None:
            continue
        self_error = math.hypot(r.x - p.x, r.y - p.y)
        ball_error = None
        if r.ball is not None:
            ball_error = math.hypot(r.ball[0] - show.ball[0], r.ball[1] - show.ball[1])
            ps.ball_errors.append(ball_error)
        ps.self_errors.append(self_error)
        if r.self_region is not None:
            ps.region_views += 1
            if region_holds(r.self_region, p.x, p.y):
                ps.region_holds += 1
        ps.error_series.append((cycle, self_error, ball_error))


def _cpu(stats, cpu_times):
    """cpu_times: {(team name, unum or "coach"): seconds}."""
    for (team, unum), seconds in cpu_times.items():
        for i, side in enumerate(SIDES):
            if stats.team_names[i] == team and unum != "coach":
                ps = stats.players.get((side, unum))
                if ps is not None:
                    ps.cpu_seconds = seconds


def compute(game, text, debug_logs=(), cpu_times=None):
    """Match_Stats from a Game_Log, a Text_Log (or None), Debug_Logs and the
    CPU seconds of the players' processes."""
    stats = Match_Stats()
    stats.team_names = list(game.team_names)
    stats.score = list(game.score)
    stats.cycles = game.shows[-1].time if game.shows else 0
    for log in [game, text] + list(debug_logs):
        if log is not None and log.error is not None:
            stats.errors.append(log.error)
    touches = _ball_events(stats, game, text) if text is not None else []
    _possession(stats, game, touches)
    _player_motion(stats, game)
    _localisation(stats, game, debug_logs)
    if cpu_times:
        _cpu(stats, cpu_times)
    return stats


def read_cpu_times(path):
    """CPU seconds per process from lines "TEAM UNUM|coach USER_S SYSTEM_S"
    (as scripts/play.sh writes them); malformed lines are skipped."""
    times = {}
    with open(path, "r", encoding="utf-8", errors="replace") as f:
        for line in f:
            parts = line.split()
            if len(parts) != 4:
                continue
            try:
                seconds = float(parts[2]) + float(parts[3])
                who = "coach" if parts[1] == "coach" else int(parts[1])
            except ValueError:
                continue
            times[(parts[0], who)] = seconds
    return times
