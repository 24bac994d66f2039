"""Parenthesised expressions as the simulator and the agents write them."""

import re

_TOKEN = re.compile(r'\(|\)|"(?:[^"\\]|\\.)*"|[^\s()"]+|"|\S')


class Quoted(str):
    """A double-quoted text, without its quotes."""


class Parse_Error(ValueError):
    """A text that is not one balanced parenthesised expression."""


def parse(text):
    """Parses one expression: lists for parentheses, str for atoms, Quoted
    for quoted texts.  Raises Parse_Error for anything unbalanced, for text
    after the expression, or for an unterminated quote."""
    stack = [[]]
    for token in _TOKEN.findall(text):
        if token == "(":
            stack.append([])
        elif token == ")":
            if len(stack) == 1:
                raise Parse_Error("unbalanced ')'")
            done = stack.pop()
            stack[-1].append(done)
        elif token[0] == '"':
            if len(token) < 2 or token[-1] != '"':
                raise Parse_Error("unterminated quoted text")
            stack[-1].append(Quoted(token[1:-1]))
        else:
            stack[-1].append(token)
    if len(stack) != 1:
        raise Parse_Error("cut short: %d parenthes%s left open" % (len(stack) - 1, "is" if len(stack) == 2 else "es"))
    top = stack[0]
    if len(top) != 1 or not isinstance(top[0], list):
        raise Parse_Error("not one parenthesised expression")
    return top[0]


def parse_line(line, raw):
    """Parses one line of a log (`line`: `raw` without its line end).  A last
    line without its line end that does not parse was cut short, and says
    so."""
    try:
        return parse(line)
    except Parse_Error:
        if not raw.endswith("\n"):
            raise Parse_Error("line cut short") from None
        raise


def number(atom, what):
    """An atom as a float; Parse_Error naming `what` otherwise."""
    try:
        value = float(atom)
    except (TypeError, ValueError):
        raise Parse_Error("%s is not a number: %r" % (what, atom)) from None
    if value != value or value in (float("inf"), float("-inf")):
        raise Parse_Error("%s is not a finite number: %r" % (what, atom))
    return value


def integer(atom, what):
    """An atom as an int (decimal or 0x hexadecimal); Parse_Error otherwise."""
    try:
        return int(atom, 0) if isinstance(atom, str) and atom.lower().startswith("0x") else int(atom)
    except (TypeError, ValueError):
        raise Parse_Error("%s is not an integer: %r" % (what, atom)) from None


def excerpt(line, width=80):
    """The start of a line for an error message."""
    line = line.rstrip("\r\n")
    return line if len(line) <= width else line[:width] + "..."


class Log_Error:
    """The first bad line of a log: where it is and what is wrong with it."""

    def __init__(self, path, line_number, reason, line):
        self.path = path
        self.line_number = line_number
        self.reason = reason
        self.line = excerpt(line)

    def __str__(self):
        return "%s line %d: %s: %s" % (self.path, self.line_number, self.reason, self.line)


def open_text(path):
    """Opens a log for reading as text, gzip-compressed or not; undecodable
    bytes become U+FFFD so that they show in an error rather than stop."""
    import gzip

    with open(path, "rb") as probe:
        magic = probe.read(2)
    if magic == b"\x1f\x8b":
        return gzip.open(path, "rt", encoding="utf-8", errors="replace", newline="\n")
    return open(path, "r", encoding="utf-8", errors="replace", newline="\n")


def open_log(log):
    """Opens `log.path` with open_text; None, with `log.error` set, when it
    cannot be read."""
    try:
        return open_text(log.path)
    except OSError as e:
        log.error = Log_Error(log.path, 0, "cannot read: %s" % e.strerror, "")
        return None
