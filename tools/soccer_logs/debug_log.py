"""The players' debug views: one "((debug (format-version 1)) ...)" record
per line, as the debug receiver writes the datagrams of agents run with -d.

Each record describes the player's beliefs in its own team's frame (its own
goal at negative x); a right-side player's frame is the absolute frame
turned by half a circle.  The reader turns every position and direction
into the absolute frame (left goal at x = -52.5) to compare with the game
log.

An agent whose guaranteed position region is a bounded polygon adds
"(unofficial-self-region X1 Y1 X2 Y2 ...)", the polygon's corners in order
around it."""

from . import sexp
from .sexp import Parse_Error


class Known_Player:
    """A player the agent believes in: number (None when unknown), absolute
    position, accuracy level (0 seen now, lower the older), body direction."""

    __slots__ = ("unum", "x", "y", "accuracy", "body")


class Debug_Record:
    """One debug view of one player, turned into the absolute frame."""

    __slots__ = ("side", "unum", "time", "x", "y", "body", "neck", "ball", "ball_velocity",
                 "ball_accuracy", "teammates", "opponents", "unknown", "target_teammate",
                 "target_point", "message", "self_region", "line_number")


# How far outside its guaranteed region a true position may lie and still
# count as inside: the logs write positions to about 0.1 mm, and the corners
# and the truth are rounded apart.
REGION_MARGIN = 0.001


def region_holds(corners, x, y, margin=REGION_MARGIN):
    """Whether (x, y) lies inside the convex polygon of `corners` (in order
    around it, either way round), or at most `margin` outside it."""
    n = len(corners)
    area = sum(corners[i][0] * corners[(i + 1) % n][1] - corners[(i + 1) % n][0] * corners[i][1]
               for i in range(n))
    turn = 1.0 if area >= 0 else -1.0
    for i in range(n):
        ax, ay = corners[i]
        bx, by = corners[(i + 1) % n]
        length = ((bx - ax) ** 2 + (by - ay) ** 2) ** 0.5
        if length == 0:
            continue
        # Distance of the point to the left of the side a -> b; the inside
        # is to the left of a counter-clockwise polygon.
        left = ((bx - ax) * (y - ay) - (by - ay) * (x - ax)) / length
        if turn * left < -margin:
            return False
    return True


def _to_absolute(side, x, y):
    return (x, y) if side == "l" else (-x, -y)


def _direction(side, degrees):
    if side == "l":
        return degrees
    d = (degrees + 180.0) % 360.0
    return d - 360.0 if d > 180.0 else d


def _fields(items, what):
    """The (NAME VALUE...) items of an element as a dict of value lists."""
    fields = {}
    for item in items:
        if not isinstance(item, list) or not item or isinstance(item[0], list):
            raise Parse_Error("%s item is not (NAME VALUE...)" % what)
        fields[item[0]] = item[1:]
    return fields


def _xy(fields, name, what):
    values = fields.get(name)
    if values is None or len(values) != 2:
        raise Parse_Error("%s without (%s X Y)" % (what, name))
    return sexp.number(values[0], what), sexp.number(values[1], what)


def _one(fields, name, what, convert=sexp.number):
    values = fields.get(name)
    if values is None or len(values) != 1:
        raise Parse_Error("%s without (%s VALUE)" % (what, name))
    return convert(values[0], what)


def parse_record(expr):
    """A Debug_Record from one parsed debug text."""
    if not expr or expr[0] != ["debug", ["format-version", "1"]]:
        raise Parse_Error("not a debug view of format version 1")
    r = Debug_Record()
    r.time = None
    r.side = None
    r.ball = r.ball_velocity = r.ball_accuracy = None
    r.teammates, r.opponents, r.unknown = [], [], []
    r.target_teammate = r.target_point = r.message = r.self_region = None
    pending = []
    for item in expr[1:]:
        if not isinstance(item, list) or not item:
            raise Parse_Error("debug element is not a list")
        head = item[0]
        if head == "time":
            r.time = _one({"time": item[1:]}, "time", "time", sexp.integer)
        elif head == "self":
            f = _fields(item[1:], "self")
            side = f.get("side")
            if side not in (["left"], ["right"]):
                raise Parse_Error("self without (side left|right)")
            r.side = "l" if side == ["left"] else "r"
            r.unum = _one(f, "uniform-number", "self", sexp.integer)
            r.x, r.y = _xy(f, "coordinate", "self")
            r.body = _one(f, "body-direction", "self")
            r.neck = _one(f, "neck-direction", "self")
        elif head in ("ball", "teammate", "opponent", "unknown-player"):
            pending.append(item)
        elif head == "unofficial-target-teammate":
            r.target_teammate = _one({"t": item[1:]}, "t", "target teammate", sexp.integer)
        elif head == "unofficial-target-point":
            r.target_point = _xy({"p": item[1:]}, "p", "target point")
        elif head == "unofficial-self-region":
            values = [sexp.number(v, "self region") for v in item[1:]]
            if len(values) < 6 or len(values) % 2:
                raise Parse_Error("self region is not X1 Y1 X2 Y2 ... of three corners or more")
            r.self_region = list(zip(values[0::2], values[1::2]))
        elif head == "unofficial-message":
            if len(item) != 2 or not isinstance(item[1], sexp.Quoted):
                raise Parse_Error("message is not one quoted text")
            r.message = str(item[1])
        else:
            raise Parse_Error("unknown debug element %r" % (head,))
    if r.time is None or r.side is None:
        raise Parse_Error("debug view without (time ...) and (self ...)")
    side = r.side
    r.x, r.y = _to_absolute(side, r.x, r.y)
    r.body = _direction(side, r.body)
    for item in pending:
        f = _fields(item[1:], item[0])
        if item[0] == "ball":
            r.ball = _to_absolute(side, *_xy(f, "coordinate", "ball"))
            if "velocity" in f:
                r.ball_velocity = _to_absolute(side, *_xy(f, "velocity", "ball"))
            r.ball_accuracy = _one(f, "comment", "ball", sexp.integer)
            continue
        p = Known_Player()
        p.x, p.y = _to_absolute(side, *_xy(f, "coordinate", item[0]))
        p.unum = p.accuracy = p.body = None
        if item[0] == "unknown-player":
            r.unknown.append(p)
            continue
        p.unum = _one(f, "uniform-number", item[0], sexp.integer)
        p.accuracy = _one(f, "comment", item[0], sexp.integer)
        if "body-direction" in f:
            p.body = _direction(side, _one(f, "body-direction", item[0]))
        (r.teammates if item[0] == "teammate" else r.opponents).append(p)
    if r.target_point is not None:
        r.target_point = _to_absolute(side, *r.target_point)
    if r.self_region is not None:
        r.self_region = [_to_absolute(side, x, y) for x, y in r.self_region]
    return r


class Debug_Log:
    """The debug records read from one file, up to its first bad line."""

    def __init__(self, path):
        self.path = path
        self.records = []
        self.error = None


def read_debug_log(path):
    """Reads a debug log up to its end or its first bad line (then `error`
    names that line and everything before it is kept)."""
    log = Debug_Log(path)
    stream = sexp.open_log(log)
    if stream is None:
        return log
    with stream:
        for number, raw in enumerate(stream, 1):
            line = raw.rstrip("\r\n")
            if not line.strip():
                continue
            try:
                record = parse_record(sexp.parse_line(line, raw))
                record.line_number = number
                log.records.append(record)
            except Parse_Error as e:
                log.error = sexp.Log_Error(path, number, str(e), line)
                break
    return log
