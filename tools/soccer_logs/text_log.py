"""The simulator's text log: the messages the clients sent, the referee's
calls and the ball events (kicks, catches, touches)."""

import re

from . import sexp
from .sexp import Parse_Error

_LINE = re.compile(r"^(\d+),(\d+)\t(.*)$")
# A player (TEAM_UNUM), an online coach (TEAM_Coach) or the trainer.
_RECV = re.compile(r"^Recv ((.+)_(\d+|Coach)|Trainer): (.*)$")


class Ball_Event:
    """A kick, catch or touch of the ball (absolute frame, metres, degrees)."""

    __slots__ = ("time", "stoppage", "kind", "side", "unum", "result", "power", "direction",
                 "ball", "line_number")

    def is_touch(self):
        """Whether the player played the ball: a kick that kicked it, a catch
        that caught it, or the ball bouncing off the player."""
        if self.kind == "kick":
            return self.result == "kicked"
        if self.kind == "catch":
            return self.result == "caught"
        return self.kind == "touch"


class Referee_Call:
    """A call of the referee as the players heard it."""

    __slots__ = ("time", "stoppage", "word", "line_number")


class Text_Log:
    """Everything read from a text log, up to its first bad line."""

    def __init__(self, path):
        self.path = path
        # Ball events and referee calls in the order of the log.
        self.events = []
        self.messages = 0
        self.error = None

    def ball_events(self):
        return [e for e in self.events if isinstance(e, Ball_Event)]

    def referee_calls(self):
        return [e for e in self.events if isinstance(e, Referee_Call)]


def _values(item, name, count):
    if not (isinstance(item, list) and item and item[0] == name and len(item) == count + 1):
        raise Parse_Error("(%s ...) with %d value%s expected" % (name, count, "" if count == 1 else "s"))
    return [sexp.number(a, name) for a in item[1:]]


def _ball_event(expr):
    kind = expr[0]
    if len(expr) < 4 or expr[1] not in ("l", "r"):
        raise Parse_Error("%s event without SIDE UNUM" % kind)
    e = Ball_Event()
    e.kind = kind
    e.side = expr[1]
    e.unum = sexp.integer(expr[2], "uniform number")
    e.result = None
    e.power = None
    e.direction = None
    items = {item[0]: item for item in expr[3:] if isinstance(item, list) and item}
    if len(items) != len(expr) - 3:
        raise Parse_Error("%s event item is not (NAME VALUE...)" % kind)
    expected = {"kick": ("power", "dir", "result", "ball"), "catch": ("dir", "result", "ball"),
                "touch": ("ball",)}[kind]
    if tuple(items) != expected:
        raise Parse_Error("%s event needs %s" % (kind, " ".join("(%s ...)" % n for n in expected)))
    if "power" in items:
        e.power = _values(items["power"], "power", 1)[0]
    if "dir" in items:
        e.direction = _values(items["dir"], "dir", 1)[0]
    if "result" in items:
        if len(items["result"]) != 2 or isinstance(items["result"][1], list):
            raise Parse_Error("(result WORD) expected")
        e.result = items["result"][1]
    e.ball = tuple(_values(items["ball"], "ball", 4))
    return e


def read_text_log(path):
    """Reads a text log up to its end or its first bad line (then `error`
    names that line and everything before it is kept)."""
    log = Text_Log(path)
    stream = sexp.open_log(log)
    if stream is None:
        return log
    with stream:
        for number, raw in enumerate(stream, 1):
            line = raw.rstrip("\r\n")
            if not line.strip():
                continue  # the public server writes a message's own line end
            try:
                m = _LINE.match(line)
                if not m:
                    raise Parse_Error("line does not begin with TIME,STOPPAGE and a tab")
                time, stoppage, rest = int(m.group(1)), int(m.group(2)), m.group(3)
                if rest.startswith("Recv "):
                    if not _RECV.match(rest):
                        raise Parse_Error("Recv line without TEAM_UNUM:, TEAM_Coach: or Trainer:")
                    log.messages += 1
                    continue
                expr = sexp.parse_line(rest, raw)
                head = expr[0] if expr else None
                if head == "referee":
                    if len(expr) != 2 or isinstance(expr[1], list):
                        raise Parse_Error("referee line is not (referee WORD)")
                    e = Referee_Call()
                    e.word = expr[1]
                elif head in ("kick", "catch", "touch"):
                    e = _ball_event(expr)
                else:
                    raise Parse_Error("unknown event %r" % (head,))
                e.time, e.stoppage, e.line_number = time, stoppage, number
                log.events.append(e)
            except Parse_Error as err:
                log.error = sexp.Log_Error(path, number, str(err), line)
                break
    return log
