"""The report's pictures as SVG text, drawn from the match statistics and
the game log: the ball's path, a heat map per team, possession over time and
localisation error over time."""

from html import escape

TEAM_COLOURS = {"l": "#d9a400", "r": "#c8322c"}
PITCH_GREEN = "#3f8a4a"
HALF_LENGTH, HALF_WIDTH = 52.5, 34.0
MARGIN = 5.0


def _f(v):
    return ("%.2f" % v).rstrip("0").rstrip(".")


def pitch(width_px=630, content="", title=""):
    """A field in metres (absolute frame, +y downwards as on the server's
    screen) with `content` drawn over it."""
    w, h = HALF_LENGTH + MARGIN, HALF_WIDTH + MARGIN
    lines = [
        '<rect x="%s" y="%s" width="%s" height="%s" fill="%s"/>' % (_f(-w), _f(-h), _f(2 * w), _f(2 * h), PITCH_GREEN),
        '<g fill="none" stroke="#ffffff" stroke-width="0.25" opacity="0.8">',
        '<rect x="-52.5" y="-34" width="105" height="68"/>',
        '<line x1="0" y1="-34" x2="0" y2="34"/>',
        '<circle cx="0" cy="0" r="9.15"/>',
        '<rect x="-52.5" y="-20.16" width="16.5" height="40.32"/>',
        '<rect x="36" y="-20.16" width="16.5" height="40.32"/>',
        '<rect x="-52.5" y="-9.16" width="5.5" height="18.32"/>',
        '<rect x="47" y="-9.16" width="5.5" height="18.32"/>',
        '<rect x="-55" y="-7.01" width="2.5" height="14.02"/>',
        '<rect x="52.5" y="-7.01" width="2.5" height="14.02"/>',
        "</g>",
    ]
    height_px = int(width_px * h / w)
    return ('<svg xmlns="http://www.w3.org/2000/svg" viewBox="%s %s %s %s" width="%d" height="%d" role="img">'
            "<title>%s</title>%s%s</svg>" % (_f(-w), _f(-h), _f(2 * w), _f(2 * h), width_px, height_px,
                                             escape(title), "".join(lines), content))


def ball_path(game, stats):
    """The ball's path over the whole match, a line per stretch of play, with
    every kick as a dot of the kicker's colour (ringed white for shots)."""
    parts = []
    segment = []

    def flush():
        if len(segment) > 1:
            parts.append('<polyline fill="none" stroke="#ffffff" stroke-width="0.3" opacity="0.55" points="%s"/>'
                         % " ".join("%s,%s" % (_f(x), _f(y)) for x, y in segment))
        segment.clear()

    for show in game.shows:
        if show.mode != "play_on":
            flush()
            continue
        segment.append(show.ball[:2])
    flush()
    for (_, side, _, x, y, shot) in stats.kicks:
        parts.append('<circle cx="%s" cy="%s" r="%s" fill="%s"%s/>'
                     % (_f(x), _f(y), "0.9" if shot else "0.6", TEAM_COLOURS[side],
                        ' stroke="#ffffff" stroke-width="0.3"' if shot else ""))
    return pitch(content="".join(parts), title="The ball's path")


def heat_map(game, side, name, columns=21, rows=14):
    """Where the team's players were, counted over every show line, in cells
    of the pitch (the players' limits beyond the lines fold into the border cells)."""
    counts = [[0] * columns for _ in range(rows)]
    cell_w, cell_h = 2 * HALF_LENGTH / columns, 2 * HALF_WIDTH / rows
    for show in game.shows:
        for p in show.players:
            if p.side != side or not p.on_field():
                continue
            c = min(columns - 1, max(0, int((p.x + HALF_LENGTH) / cell_w)))
            r = min(rows - 1, max(0, int((p.y + HALF_WIDTH) / cell_h)))
            counts[r][c] += 1
    peak = max(max(row) for row in counts) or 1
    cells = []
    for r in range(rows):
        for c in range(columns):
            if counts[r][c]:
                cells.append('<rect x="%s" y="%s" width="%s" height="%s" fill="%s" opacity="%s"/>'
                             % (_f(-HALF_LENGTH + c * cell_w), _f(-HALF_WIDTH + r * cell_h), _f(cell_w),
                                _f(cell_h), TEAM_COLOURS[side], _f(0.15 + 0.8 * counts[r][c] / peak)))
    return pitch(width_px=420, content="".join(cells), title="Where %s played" % (name or side))


def _chart(width, height, x_max, y_max, series, x_label, y_label, title, bands=None):
    """A line chart: series is a list of (colour, dash, label, [(x, y)...]);
    bands(px, top, plot_height), when given, draws under the lines."""
    left, right, top, bottom = 48, 12, 10, 34
    pw, ph = width - left - right, height - top - bottom
    x_max = x_max or 1
    y_max = y_max or 1

    def px(x):
        return left + pw * x / x_max

    def py(y):
        return top + ph * (1 - min(y, y_max) / y_max)

    out = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d" role="img">'
           "<title>%s</title>" % (width, height, width, height, escape(title)),
           '<rect x="%d" y="%d" width="%d" height="%d" fill="#fafafa" stroke="#999"/>' % (left, top, pw, ph)]
    if bands is not None:
        out.append(bands(px, top, ph))
    for i in range(5):
        y = y_max * i / 4
        out.append('<text x="%d" y="%s" font-size="10" text-anchor="end">%s</text>' % (left - 4, _f(py(y) + 3), _f(y)))
    for i in range(6):
        x = x_max * i / 5
        out.append('<text x="%s" y="%d" font-size="10" text-anchor="middle">%d</text>' % (_f(px(x)), top + ph + 12, x))
    out.append('<text x="%d" y="%d" font-size="11" text-anchor="middle">%s</text>'
               % (left + pw // 2, height - 4, escape(x_label)))
    out.append('<text x="12" y="%d" font-size="11" transform="rotate(-90 12 %d)" text-anchor="middle">%s</text>'
               % (top + ph // 2, top + ph // 2, escape(y_label)))
    legend_x = left + 8
    for colour, dash, label, points in series:
        if points:
            out.append('<polyline fill="none" stroke="%s" stroke-width="1.3"%s points="%s"/>'
                       % (colour, ' stroke-dasharray="4 3"' if dash else "",
                          " ".join("%s,%s" % (_f(px(x)), _f(py(y))) for x, y in points)))
        out.append('<text x="%d" y="%d" font-size="11" fill="%s">%s</text>' % (legend_x, top + 14, colour, escape(label)))
        legend_x += 9 + 7 * len(label)
    out.append("</svg>")
    return "".join(out)


def possession(stats, width=760, height=130):
    """Who had the ball in each play_on cycle: a band per team, and each
    team's running share."""
    x_max = stats.cycles
    timeline = stats.possession_timeline

    def bands(px, top, ph):
        out = []
        for cycle, holder in timeline:
            if holder is None:
                continue
            y = top if holder == "l" else top + ph / 2
            out.append('<rect x="%s" y="%s" width="%s" height="%s" fill="%s" opacity="0.35"/>'
                       % (_f(px(cycle - 1)), _f(y), _f(max(px(cycle) - px(cycle - 1), 0.5)), _f(ph / 2),
                          TEAM_COLOURS[holder]))
        for goal in stats.goals:
            out.append('<line x1="%s" x2="%s" y1="%d" y2="%s" stroke="#000" stroke-width="1.5"/>'
                       % (_f(px(goal.time)), _f(px(goal.time)), top, _f(top + ph)))
        return "".join(out)

    counted = {"l": 0, "r": 0}
    running = []
    for cycle, holder in timeline:
        if holder is not None:
            counted[holder] += 1
            running.append((cycle, 100.0 * counted["l"] / (counted["l"] + counted["r"])))
    names = stats.team_names
    series = [(TEAM_COLOURS["l"], False, "%s share so far (%%)" % (names[0] or "left"), running)]
    return _chart(width, height, x_max, 100, series, "cycle (black lines: goals)",
                  "%", "Possession over time", bands)


def localisation_error(stats, width=760, height=200):
    """Each team's mean error of the own position and of the ball, per cycle."""
    sums = {}
    for ps in stats.players.values():
        for cycle, self_error, ball_error in ps.error_series:
            for kind, value in (("self", self_error), ("ball", ball_error)):
                if value is None:
                    continue
                entry = sums.setdefault((ps.side, kind), {}).setdefault(cycle, [0.0, 0])
                entry[0] += value
                entry[1] += 1
    series = []
    peak = 0.0
    names = stats.team_names
    for i, side in enumerate(("l", "r")):
        for kind, dash in (("self", False), ("ball", True)):
            per_cycle = sums.get((side, kind), {})
            points = [(c, per_cycle[c][0] / per_cycle[c][1]) for c in sorted(per_cycle)]
            if points:
                peak = max(peak, max(v for _, v in points))
            series.append((TEAM_COLOURS[side], dash, "%s %s" % (names[i] or side, kind), points))
    y_max = 1.0
    while y_max < peak:
        y_max *= 2
    return _chart(width, height, stats.cycles, y_max, series, "cycle",
                  "mean error (m)", "Localisation error over time")
