"""The simulator's game log (the public server's version 6 text game log)
and the show messages of its monitor channel."""

from . import sexp
from .sexp import Parse_Error

# The play-mode words in the public server's order: the monitor channel's
# "(pm N)" is the 1-based position of the mode in this list.
PLAY_MODE_WORDS = (
    "before_kick_off", "time_over", "play_on", "kick_off_l", "kick_off_r", "kick_in_l",
    "kick_in_r", "free_kick_l", "free_kick_r", "corner_kick_l", "corner_kick_r", "goal_kick_l",
    "goal_kick_r", "goal_l", "goal_r", "drop_ball", "offside_l", "offside_r", "penalty_kick_l",
    "penalty_kick_r", "first_half_over", "pause", "human_judge", "foul_charge_l",
    "foul_charge_r", "foul_push_l", "foul_push_r", "foul_multiple_attack_l",
    "foul_multiple_attack_r", "foul_ballout_l", "foul_ballout_r", "back_pass_l", "back_pass_r",
    "free_kick_fault_l", "free_kick_fault_r", "catch_fault_l", "catch_fault_r",
    "indirect_free_kick_l", "indirect_free_kick_r", "penalty_setup_l", "penalty_setup_r",
    "penalty_ready_l", "penalty_ready_r", "penalty_taken_l", "penalty_taken_r",
    "penalty_miss_l", "penalty_miss_r", "penalty_score_l", "penalty_score_r",
    "illegal_defense_l", "illegal_defense_r",
)

# Positions of the body commands in a player's "(c ...)" counts: kick, dash,
# turn, catch, move and (ninth) tackle.
BODY_COUNT_INDEXES = (0, 1, 2, 3, 4, 8)

GOALIE_FLAG = 0x8


class Player_State:
    """One player slot of a show: true state in the absolute frame."""

    __slots__ = ("side", "unum", "type", "state", "x", "y", "vx", "vy", "body", "neck",
                 "view_quality", "view_width", "stamina", "effort", "recovery", "capacity",
                 "counts")

    def on_field(self):
        return self.state != 0

    def goalie(self):
        return bool(self.state & GOALIE_FLAG)

    def body_commands(self):
        """Executed body commands so far (kick, dash, turn, catch, move, tackle)."""
        return sum(self.counts[i] for i in BODY_COUNT_INDEXES if i < len(self.counts))


class Show:
    """The true state after one simulation step."""

    __slots__ = ("time", "mode", "score_l", "score_r", "ball", "players", "line_number")

    def player(self, side, unum):
        for p in self.players:
            if p.side == side and p.unum == unum:
                return p
        return None


class Game_Log:
    """Everything read from a game log, up to its first bad line."""

    def __init__(self, path):
        self.path = path
        self.version = None
        self.server_param = {}
        self.player_param = {}
        self.player_types = {}
        self.shows = []
        self.team_names = [None, None]
        self.score = [0, 0]
        # (time, word) at each change of the play mode, in order.
        self.mode_changes = []
        self.messages = []
        self.error = None

    def param(self, name, default):
        """A server parameter as a number, or `default` when the log lacks it."""
        try:
            return float(self.server_param[name])
        except (KeyError, ValueError):
            return default

    def type_param(self, type_id, name, default):
        try:
            return float(self.player_types[type_id][name])
        except (KeyError, ValueError):
            return default


def _named_values(expr, what):
    values = {}
    for item in expr[1:]:
        if not isinstance(item, list) or len(item) != 2 or isinstance(item[0], list):
            raise Parse_Error("%s entry is not (NAME VALUE)" % what)
        values[item[0]] = item[1]
    return values


def _player(entry):
    head = entry[0]
    if len(head) != 2 or head[0] not in ("l", "r"):
        raise Parse_Error("player entry without (SIDE UNUM)")
    p = Player_State()
    p.side = head[0]
    p.unum = sexp.integer(head[1], "uniform number")
    atoms = [a for a in entry[1:] if not isinstance(a, list)]
    if len(atoms) < 8:
        raise Parse_Error("player %s %d has %d values, not 8" % (p.side, p.unum, len(atoms)))
    p.type = sexp.integer(atoms[0], "player type")
    p.state = sexp.integer(atoms[1], "player state")
    p.x, p.y, p.vx, p.vy, p.body, p.neck = (sexp.number(a, "player value") for a in atoms[2:8])
    p.view_quality, p.view_width = "h", 90.0
    p.stamina = p.effort = p.recovery = p.capacity = None
    p.counts = ()
    for item in entry[1:]:
        if not isinstance(item, list) or not item:
            continue
        if item[0] == "v" and len(item) >= 3:
            p.view_quality = item[1]
            p.view_width = sexp.number(item[2], "view width")
        elif item[0] == "s" and len(item) >= 4:
            values = [sexp.number(a, "stamina value") for a in item[1:5]]
            p.stamina, p.effort, p.recovery = values[0:3]
            p.capacity = values[3] if len(values) > 3 else None
        elif item[0] == "c":
            p.counts = tuple(sexp.integer(a, "command count") for a in item[1:])
    return p


def parse_show(expr, mode=None, score=(0, 0)):
    """A Show from a parsed "(show TIME ...)" of the game log (mode and score
    given) or of the monitor channel (which carries "(pm N)" and "(tm ...)").
    Also returns the team names when the show carries them, else None."""
    if len(expr) < 3:
        raise Parse_Error("show without its time and ball")
    show = Show()
    show.time = sexp.integer(expr[1], "show time")
    show.mode = mode
    show.score_l, show.score_r = score
    show.ball = None
    show.players = []
    show.line_number = 0
    names = None
    for item in expr[2:]:
        if not isinstance(item, list) or not item:
            raise Parse_Error("show item is not an entry: %r" % (item,))
        head = item[0]
        if head == "pm" and len(item) == 2:
            number = sexp.integer(item[1], "play mode number")
            if not 1 <= number <= len(PLAY_MODE_WORDS):
                raise Parse_Error("unknown play mode number %d" % number)
            show.mode = PLAY_MODE_WORDS[number - 1]
        elif head == "tm" and len(item) == 5:
            names = [None if n == "null" else n for n in item[1:3]]
            show.score_l = sexp.integer(item[3], "score")
            show.score_r = sexp.integer(item[4], "score")
        elif head == ["b"]:
            if len(item) < 5:
                raise Parse_Error("ball entry has %d values, not 4" % (len(item) - 1))
            show.ball = tuple(sexp.number(a, "ball value") for a in item[1:5])
        elif isinstance(head, list):
            show.players.append(_player(item))
        else:
            raise Parse_Error("unknown show entry %r" % (head,))
    if show.ball is None:
        raise Parse_Error("show without the ball")
    return show, names


def read_game_log(path):
    """Reads a game log up to its end or its first bad line (then `error`
    names that line and everything before it is kept)."""
    log = Game_Log(path)
    mode = None
    stream = sexp.open_log(log)
    if stream is None:
        return log
    with stream:
        for number, raw in enumerate(stream, 1):
            line = raw.rstrip("\r\n")
            try:
                if number == 1:
                    if line.strip() not in ("ULG5", "ULG6"):
                        raise Parse_Error("not a text game log (ULG5 or ULG6 header expected)")
                    log.version = int(line.strip()[3:])
                    continue
                if not line.strip():
                    continue
                expr = sexp.parse_line(line, raw)
                head = expr[0] if expr else None
                if head == "show":
                    show, _ = parse_show(expr, mode, tuple(log.score))
                    show.line_number = number
                    log.shows.append(show)
                elif head == "playmode":
                    if len(expr) != 3:
                        raise Parse_Error("playmode line is not (playmode TIME MODE)")
                    time = sexp.integer(expr[1], "time")
                    if expr[2] not in PLAY_MODE_WORDS:
                        raise Parse_Error("unknown play mode %r" % (expr[2],))
                    mode = expr[2]
                    log.mode_changes.append((time, mode))
                elif head == "team":
                    if len(expr) != 6:
                        raise Parse_Error("team line is not (team TIME LEFT RIGHT SL SR)")
                    sexp.integer(expr[1], "time")
                    log.team_names = [None if n == "null" else n for n in expr[2:4]]
                    log.score = [sexp.integer(expr[4], "score"), sexp.integer(expr[5], "score")]
                elif head == "server_param":
                    log.server_param = _named_values(expr, "server_param")
                elif head == "player_param":
                    log.player_param = _named_values(expr, "player_param")
                elif head == "player_type":
                    values = _named_values(expr, "player_type")
                    log.player_types[sexp.integer(values.get("id"), "player type id")] = values
                elif head == "msg":
                    if len(expr) != 4:
                        raise Parse_Error("msg line is not (msg TIME BOARD TEXT)")
                    log.messages.append((sexp.integer(expr[1], "time"), str(expr[3])))
                elif head == "draw":
                    pass
                else:
                    raise Parse_Error("unknown line %r" % (head,))
            except Parse_Error as e:
                log.error = sexp.Log_Error(path, number, str(e), line)
                break
    if log.version is None and log.error is None:
        log.error = sexp.Log_Error(path, 1, "empty file (ULG6 header expected)", "")
    return log
