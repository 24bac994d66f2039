"""The match report as text for the terminal and as one HTML page with its
pictures inline (nothing loaded from elsewhere when it is viewed)."""

from html import escape

from match_stats import DEFINITIONS, SIDES, percentile
import svg_pictures

SET_PIECE_NAMES = (("kick_in", "kick-ins"), ("corner_kick", "corners"), ("goal_kick", "goal kicks"),
                   ("free_kick", "free kicks"), ("indirect_free_kick", "indirect free kicks"))


def _name(stats, side):
    return stats.team_names[SIDES.index(side)] or ("left" if side == "l" else "right")


def _pct(value):
    return "-" if value is None else "%.0f%%" % (100 * value)


def _num(value, fmt):
    return "-" if value is None else fmt % value


def _error_pair(values):
    if not values:
        return "-"
    return "%.2f/%.2f" % (sum(values) / len(values), percentile(values, 0.95))


def _goal_text(stats, goal):
    if goal.scorer_side is None:
        who = "scorer unknown"
    else:
        who = "%s %d" % (_name(stats, goal.scorer_side), goal.scorer_unum)
        if goal.own_goal:
            who += " (own goal)"
    return "cycle %d: %s scores, %s" % (goal.time, _name(stats, goal.side), who)


def team_rows(stats):
    """(label, left value, right value) rows of the team table."""
    t = stats.teams
    rows = [
        ("goals", str(stats.score[0]), str(stats.score[1])),
        ("possession", _pct(stats.possession_share("l")), _pct(stats.possession_share("r"))),
        ("shots", str(t["l"].shots), str(t["r"].shots)),
        ("passes completed/tried", "%d/%d" % (t["l"].passes_completed, t["l"].passes_tried),
         "%d/%d" % (t["r"].passes_completed, t["r"].passes_tried)),
        ("set pieces", str(t["l"].set_pieces), str(t["r"].set_pieces)),
    ]
    for kind, label in SET_PIECE_NAMES:
        if t["l"].set_piece_kinds.get(kind) or t["r"].set_piece_kinds.get(kind):
            rows.append(("  " + label, str(t["l"].set_piece_kinds.get(kind, 0)),
                         str(t["r"].set_piece_kinds.get(kind, 0))))
    return rows


PLAYER_COLUMNS = ("player", "distance m", "body cmd", "min stamina", "CPU s", "self err mean/p95",
                  "ball err mean/p95", "in region")


def player_rows(stats):
    rows = []
    for key in sorted(stats.players, key=lambda k: (SIDES.index(k[0]), k[1])):
        p = stats.players[key]
        rows.append(("%s %d%s" % (_name(stats, p.side), p.unum, " (goalie)" if p.goalie else ""),
                     "%.1f" % p.distance, _pct(p.body_share()), _num(p.min_stamina, "%.0f"),
                     _num(p.cpu_seconds, "%.2f"), _error_pair(p.self_errors), _error_pair(p.ball_errors),
                     _pct(p.region_share())))
    return rows


def _table(header, rows):
    widths = [max(len(str(r[i])) for r in [header] + rows) for i in range(len(header))]
    fmt = "  ".join("%%-%ds" % w if i == 0 else "%%%ds" % w for i, w in enumerate(widths))
    return "\n".join([fmt % tuple(header)] + [fmt % tuple(r) for r in rows])


def terminal_text(stats):
    lines = ["%s %d - %d %s   (%d cycles)" % (_name(stats, "l"), stats.score[0], stats.score[1],
                                             _name(stats, "r"), stats.cycles)]
    for goal in stats.goals:
        lines.append("  goal " + _goal_text(stats, goal))
    lines.append("")
    lines.append(_table(("", _name(stats, "l"), _name(stats, "r")), team_rows(stats)))
    lines.append("")
    lines.append(_table(PLAYER_COLUMNS, player_rows(stats)))
    for error in stats.errors:
        lines.append("")
        lines.append("bad input, read up to the line before: %s" % error)
    return "\n".join(lines)


def _html_table(header, rows, first_is_label=True):
    out = ["<table><thead><tr>"]
    out += ["<th>%s</th>" % escape(h) for h in header]
    out.append("</tr></thead><tbody>")
    for r in rows:
        out.append("<tr>" + "".join(("<th>%s</th>" if i == 0 and first_is_label else "<td>%s</td>")
                                    % escape(str(v)) for i, v in enumerate(r)) + "</tr>")
    out.append("</tbody></table>")
    return "".join(out)


STYLE = """
body { font-family: sans-serif; margin: 1.5em; color: #222; max-width: 1100px; }
h1 { font-size: 1.6em; } h2 { font-size: 1.2em; margin-top: 1.6em; }
table { border-collapse: collapse; margin: 0.5em 0; }
th, td { padding: 0.2em 0.7em; border-bottom: 1px solid #ddd; text-align: right; }
th:first-child { text-align: left; }
.bad { background: #fde8e8; border: 1px solid #d33; padding: 0.6em; }
.row { display: flex; gap: 1em; flex-wrap: wrap; }
pre { background: #f4f4f4; padding: 0.8em; font-size: 0.85em; }
.left { color: %s; } .right { color: %s; }
""" % (svg_pictures.TEAM_COLOURS["l"], svg_pictures.TEAM_COLOURS["r"])


def html_page(stats, game, sources):
    left, right = _name(stats, "l"), _name(stats, "r")
    parts = ["<!DOCTYPE html><html lang=\"en\"><head><meta charset=\"utf-8\">",
             "<title>%s %d - %d %s</title><style>%s</style></head><body>"
             % (escape(left), stats.score[0], stats.score[1], escape(right), STYLE),
             "<h1><span class=\"left\">%s</span> %d - %d <span class=\"right\">%s</span></h1>"
             % (escape(left), stats.score[0], stats.score[1], escape(right)),
             "<p>%d cycles. Logs: %s</p>" % (stats.cycles, escape(", ".join(sources)))]
    for error in stats.errors:
        parts.append("<p class=\"bad\">Bad input: %s. The report covers everything before that line.</p>"
                     % escape(str(error)))
    if stats.goals:
        parts.append("<h2>Goals</h2><ul>%s</ul>"
                     % "".join("<li>%s</li>" % escape(_goal_text(stats, g)) for g in stats.goals))
    parts.append("<h2>Teams</h2>")
    parts.append(_html_table(("", left, right), team_rows(stats)))
    parts.append("<h2>Players</h2>")
    parts.append(_html_table(PLAYER_COLUMNS, player_rows(stats)))
    parts.append("<h2>The ball's path</h2><p>White: the ball in play; dots: kicks in the kicker's colour, "
                 "ringed white for shots.</p>")
    parts.append(svg_pictures.ball_path(game, stats))
    parts.append("<h2>Where each team played</h2><div class=\"row\">")
    for i, side in enumerate(SIDES):
        parts.append("<div><p class=\"%s\">%s (attacking %s)</p>%s</div>"
                     % ("left" if side == "l" else "right", escape(_name(stats, side)),
                        "right" if side == "l" else "left", svg_pictures.heat_map(game, side, _name(stats, side))))
    parts.append("</div>")
    parts.append("<h2>Possession over time</h2><p>Bands: the team of the last touch in each play_on cycle "
                 "(%s above, %s below); line: %s's share so far.</p>" % (escape(left), escape(right), escape(left)))
    parts.append(svg_pictures.possession(stats))
    parts.append("<h2>Localisation error over time</h2><p>Mean over each team's players of the error of the "
                 "own position (solid) and of the ball (dashed) in their debug views.</p>")
    if any(p.error_series for p in stats.players.values()):
        parts.append(svg_pictures.localisation_error(stats))
    else:
        parts.append("<p>No debug views were given.</p>")
    parts.append("<h2>Definitions</h2><pre>%s</pre>" % escape(DEFINITIONS))
    parts.append("</body></html>\n")
    return "".join(parts)
