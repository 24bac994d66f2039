"""The viewer's data: show lines and debug records as the page reads them
(JSON), from log files or from a running match."""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tools"))

from soccer_logs.debug_log import parse_record, read_debug_log  # noqa: E402,F401
from soccer_logs.game_log import parse_show, read_game_log  # noqa: E402,F401
from soccer_logs import sexp  # noqa: E402,F401

# The log readers are handed on to the viewer's other modules from here,
# where the path to them is set.
__all__ = ["Beliefs", "belief", "frame", "parse_record", "parse_show", "read_debug_log", "read_game_log",
           "sexp"]


def _r(v):
    return round(v, 3)


def frame(show):
    """One show as the page draws it: time, mode, score, ball and players
    (side, number, x, y, body, neck, view width, state, stamina, type)."""
    return {
        "t": show.time,
        "m": show.mode or "",
        "s": [show.score_l, show.score_r],
        "b": [_r(v) for v in show.ball],
        "p": [[p.side, p.unum, _r(p.x), _r(p.y), _r(p.body), _r(p.neck), p.view_width, p.state,
               None if p.stamina is None else round(p.stamina), p.type] for p in show.players],
    }


def _known(p):
    return [p.unum, _r(p.x), _r(p.y), p.accuracy, None if p.body is None else _r(p.body)]


def belief(record):
    """One debug record as the page draws it (absolute frame); "region" is
    the corners of its guaranteed position region, or None."""
    return {
        "t": record.time,
        "self": [_r(record.x), _r(record.y), _r(record.body), _r(record.neck)],
        "ball": None if record.ball is None else [_r(v) for v in record.ball],
        "ballAccuracy": record.ball_accuracy,
        "teammates": [_known(p) for p in record.teammates],
        "opponents": [_known(p) for p in record.opponents],
        "unknown": [[_r(p.x), _r(p.y)] for p in record.unknown],
        "targetTeammate": record.target_teammate,
        "targetPoint": None if record.target_point is None else [_r(v) for v in record.target_point],
        "message": record.message,
        "region": None if record.self_region is None else [[x, y] for x, y in record.self_region],
        "line": record.line_number,
    }


class Beliefs:
    """Debug records by player, in the order they came."""

    def __init__(self):
        self.by_player = {}
        self.errors = []

    def add(self, record):
        self.by_player.setdefault((record.side, record.unum), []).append(record)

    def players(self):
        return sorted(self.by_player, key=lambda k: (k[0], k[1]))

    def of(self, side, unum):
        return [belief(r) for r in self.by_player.get((side, unum), [])]
