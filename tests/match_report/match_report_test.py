"""The match report's readers and statistics on a small hand-made match
(tests/match_report/data/hand_match.*) whose figures were worked out by
hand, on the public server's recordings, and on bad input."""

import contextlib
import io
import os
import sys
import tempfile
import unittest

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tools"))
sys.path.insert(0, os.path.join(ROOT, "tools", "match_report"))

from soccer_logs.debug_log import read_debug_log, region_holds  # noqa: E402
from soccer_logs.game_log import read_game_log  # noqa: E402
from soccer_logs.text_log import read_text_log  # noqa: E402
import match_report  # noqa: E402
import match_stats  # noqa: E402

DATA = os.path.join(os.path.dirname(__file__), "data")
GAME = os.path.join(DATA, "hand_match.rcg")
TEXT = os.path.join(DATA, "hand_match.rcl")
DEBUG = os.path.join(DATA, "hand_match_debug.log")
CPU = os.path.join(DATA, "hand_match_cpu.txt")
FIXTURES = os.path.join(ROOT, "..", "shared", "fixtures", "real_server")


def hand_stats():
    return match_stats.compute(read_game_log(GAME), read_text_log(TEXT), [read_debug_log(DEBUG)],
                               match_stats.read_cpu_times(CPU))


def run_report(*args):
    out, err = io.StringIO(), io.StringIO()
    with contextlib.redirect_stdout(out), contextlib.redirect_stderr(err):
        status = match_report.main(list(args))
    return status, out.getvalue(), err.getvalue()


class Hand_Match_Test(unittest.TestCase):
    """Figures of the hand-made match: 19 show lines (cycle 9 three times,
    the pause after a goal), Home (left) against Away (right)."""

    @classmethod
    def setUpClass(cls):
        cls.stats = hand_stats()

    def test_score_and_goal_with_its_scorer(self):
        s = self.stats
        self.assertEqual(s.team_names, ["Home", "Away"])
        self.assertEqual(s.score, [1, 0])
        self.assertEqual(s.cycles, 16)
        self.assertEqual(len(s.goals), 1)
        g = s.goals[0]
        self.assertEqual((g.time, g.side, g.scorer_side, g.scorer_unum, g.own_goal), (9, "l", "l", 2, False))

    def test_team_figures(self):
        # Possession over the 12 play_on cycles: Home 1-4, 8, 13, 14; Away 5-7,
        # 10, 11 (the touch of Away 2 at 5 takes it over, the catch at 12 back).
        # Home's kicks: 1 (played on by himself), 2 (tried, Away 2 touches),
        # 8 (a shot that goes in), 13 (completed to Home 2), 14 (tried, kick-in).
        # Away's: 5 out of reach (no touch), 6 (completed to Away 1), 10
        # (completed), 11 (tried, caught by Home 1).
        table = [
            # side, possession cycles, shots, tried, completed, set pieces, kinds
            ("l", 7, 1, 3, 1, 1, {"free_kick": 1}),
            ("r", 5, 0, 3, 2, 1, {"kick_in": 1}),
        ]
        for side, possession, shots, tried, completed, set_pieces, kinds in table:
            with self.subTest(side=side):
                t = self.stats.teams[side]
                self.assertEqual(t.possession_cycles, possession)
                self.assertEqual(t.shots, shots)
                self.assertEqual((t.passes_tried, t.passes_completed), (tried, completed))
                self.assertEqual(t.set_pieces, set_pieces)
                self.assertEqual(t.set_piece_kinds, kinds)
        self.assertAlmostEqual(self.stats.possession_share("l"), 7 / 12)

    def test_player_figures(self):
        # Home 2 runs 10 steps of 0.6 m, is put from (5, 0) to (-10, 0) for the
        # kick-off (left out), then 7 steps of 1 m; its dash and move counts
        # rise in 13 of its 18 steps.  Debug views: own position 0.5, 0 and 1
        # off (the first view of cycle 3 is replaced by the last); the ball 5
        # and 0 off.  Away 2's views are in its own frame, turned by half a
        # circle: 0 and 0.5 off, the ball 0 and 3 off; its view of cycle 20
        # has no show line to compare with.  Regions: Home 2's of cycle 1
        # holds the truth, its view of cycle 2 has none, and of cycle 3 the
        # last view's misses it (the first view's, which holds it, is
        # replaced); Away 2's hold it, that of cycle 4 by less than the
        # rounding margin.
        table = [
            # side, unum, goalie, distance, body share, min stamina, cpu, self errors, ball errors,
            # cycles with a region, of them holding the truth
            ("l", 1, True, 0.0, 0.0, 8000, 0.30, [], [], 0, 0),
            ("l", 2, False, 13.0, 13 / 18, 6200, 0.75, [0.5, 0.0, 1.0], [5.0, 0.0], 2, 1),
            ("r", 1, True, 0.0, 0.0, 8000, None, [], [], 0, 0),
            ("r", 2, False, 0.0, 0.0, 7500, 2.0, [0.0, 0.5], [0.0, 3.0], 2, 2),
        ]
        for (side, unum, goalie, distance, share, stamina, cpu, self_errors, ball_errors,
             region_views, region_holds_truth) in table:
            with self.subTest(side=side, unum=unum):
                p = self.stats.players[(side, unum)]
                self.assertEqual(p.goalie, goalie)
                self.assertAlmostEqual(p.distance, distance, places=6)
                self.assertAlmostEqual(p.body_share(), share)
                self.assertEqual(p.min_stamina, stamina)
                if cpu is None:
                    self.assertIsNone(p.cpu_seconds)
                else:
                    self.assertAlmostEqual(p.cpu_seconds, cpu)
                self.assertEqual([round(e, 6) for e in p.self_errors], self_errors)
                self.assertEqual([round(e, 6) for e in p.ball_errors], ball_errors)
                self.assertEqual((p.region_views, p.region_holds), (region_views, region_holds_truth))

    def test_debug_view_in_the_absolute_frame(self):
        records = read_debug_log(DEBUG).records
        away = records[1]
        self.assertEqual((away.side, away.unum, away.time), ("r", 2, 1))
        self.assertEqual((away.x, away.y, away.body, away.neck), (5.0, 0.5, 0.0, 10.0))
        self.assertEqual((away.opponents[0].x, away.opponents[0].body), (-0.4, 0.0))
        self.assertEqual(away.self_region, [(6.0, 1.0), (4.0, 1.0), (5.0, 0.0)])
        self.assertIsNone(records[2].self_region)
        home = records[4]
        self.assertEqual(home.target_point, (10.0, 5.0))
        self.assertEqual((home.target_teammate, home.message), (1, "pass to 1"))
        self.assertEqual([(p.x, p.y) for p in home.unknown], [(50.0, 1.0)])

    def test_terminal_table_and_page(self):
        with tempfile.TemporaryDirectory() as tmp:
            page = os.path.join(tmp, "report.html")
            status, out, err = run_report(GAME, TEXT, "--debug-log", DEBUG, "--cpu-times", CPU,
                                          "--html", page)
            self.assertEqual((status, err), (0, ""))
            self.assertIn("Home 1 - 0 Away", out)
            self.assertIn("goal cycle 9: Home scores, Home 2", out)
            self.assertRegex(out, r"passes completed/tried\s+1/3\s+2/3")
            self.assertRegex(out, r"Home 2\s+13.0\s+72%\s+6200\s+0.75\s+0.50/1.00\s+2.50/5.00\s+50%\n")
            self.assertRegex(out, r"Home 1 \(goalie\)\s.*\s-\n")
            with open(page, encoding="utf-8") as f:
                html = f.read()
        # Four kinds of picture, all inline; nothing fetched from elsewhere.
        self.assertEqual(html.count("<svg"), 5)
        for title in ("The ball&#x27;s path", "Where Home played", "Where Away played",
                      "Possession over time", "Localisation error over time"):
            self.assertIn("<title>%s</title>" % title, html)
        self.assertNotRegex(html, r"(src|href)=\"?(https?:)?//")

    def test_region_holds_the_points_inside_and_at_its_edge(self):
        square = [(0.0, 0.0), (2.0, 0.0), (2.0, 2.0), (0.0, 2.0)]
        table = [
            # corners, point, held
            (square, (1.0, 1.0), True),
            (square[::-1], (1.0, 1.0), True),
            (square, (2.0, 1.0), True),
            (square, (2.0009, 1.0), True),
            (square, (2.0011, 1.0), False),
            (square[::-1], (-0.0011, 1.0), False),
            (square, (3.0, 3.0), False),
            ([(0.0, 0.0), (0.0, 0.0), (1.0, 0.0), (0.0, 1.0)], (0.2, 0.2), True),
        ]
        for corners, (x, y), held in table:
            with self.subTest(corners=corners, point=(x, y)):
                self.assertEqual(region_holds(corners, x, y), held)

    def test_help_defines_the_terms(self):
        out = io.StringIO()
        with contextlib.redirect_stdout(out), self.assertRaises(SystemExit):
            match_report.main(["--help"])
        for term in ("touch", "shot", "pass tried", "pass completed", "possession"):
            self.assertRegex(out.getvalue(), r"\n  %s\s" % term)


class Public_Server_Recording_Test(unittest.TestCase):
    """The public server's game log and text log excerpts read whole."""

    def test_game_log_excerpt(self):
        log = read_game_log(os.path.join(FIXTURES, "game_log_excerpt.rcg"))
        self.assertIsNone(log.error)
        self.assertEqual((log.team_names, log.score, len(log.shows), len(log.player_types)),
                         (["Wexa01", "HELIOS"], [0, 2], 26, 18))
        paused = [s for s in log.shows if s.time == 158]
        self.assertEqual([s.mode for s in paused], ["goal_r"] * 3)
        self.assertEqual(paused[0].ball, (-53.3277, 2.9179, 0.0, 0.0))
        self.assertEqual(len(paused[0].players), 22)

    def test_text_log_excerpt(self):
        log = read_text_log(os.path.join(FIXTURES, "text_log_excerpt.rcl"))
        self.assertIsNone(log.error)
        self.assertIn((158, "goal_r_1"), [(c.time, c.word) for c in log.referee_calls()])


def write(path, text):
    with open(path, "w", encoding="utf-8", newline="") as f:
        f.write(text)


def lines_of(path):
    with open(path, encoding="utf-8") as f:
        return f.read().split("\n")


class Bad_Input_Test(unittest.TestCase):
    """A corrupt or cut log: the reader names the first bad line and keeps
    everything before it; the report is written from that and says so."""

    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.addCleanup(self.tmp.cleanup)

    def corrupt(self, source, line_index, replacement, cut=False):
        """A copy of `source` with line `line_index` (0-based) replaced; with
        `cut`, the file ends there without a line end."""
        lines = lines_of(source)
        lines[line_index] = replacement
        text = "\n".join(lines[: line_index + 1]) if cut else "\n".join(lines)
        path = os.path.join(self.tmp.name, os.path.basename(source))
        write(path, text)
        return path

    def test_each_log_names_its_bad_line(self):
        game_lines = lines_of(GAME)
        show5 = game_lines.index([l for l in game_lines if l.startswith("(show 5 ")][0])
        table = [
            # reader, source, line index, replacement, cut, reason, count kept
            (read_game_log, GAME, show5, game_lines[show5][:150], True, "line cut short", 5),
            (read_game_log, GAME, show5, game_lines[show5][:150], False, "cut short", 5),
            (read_game_log, GAME, show5, game_lines[show5].replace("0x1", "0xZ", 1), False,
             "not an integer", 5),
            (read_game_log, GAME, show5, "(show 5 ((l 1) 0 0x9 1 2 0 0 0 0))", False, "without the ball", 5),
            (read_game_log, GAME, show5, "garbage", False, "not one parenthesised expression", 5),
            (read_game_log, GAME, 0, "ULG3", False, "ULG6 header", 0),
            (read_text_log, TEXT, 9, "8,0\t(kick l 2 (power 10", True, "line cut short", 3),
            (read_text_log, TEXT, 9, "8;0\t(referee play_on)", False, "TIME,STOPPAGE", 3),
            (read_text_log, TEXT, 9, "8,0\t(kick l 2 (power 1) (ball 1 2 3 4))", False, "kick event needs", 3),
            (read_text_log, TEXT, 9, "8,0\t(fly l 2)", False, "unknown event", 3),
            (read_debug_log, DEBUG, 2, "((debug (format-version 1)) (time 2) (self (side left", True,
             "line cut short", 2),
            (read_debug_log, DEBUG, 2, "((debug (format-version 1)) (time 2))", False, "without (time", 2),
            (read_debug_log, DEBUG, 2, "((debug (format-version 1)) (time 2) (self (side up) (uniform-number 2)"
             " (coordinate 0 0) (body-direction 0) (neck-direction 0)))", False, "side left|right", 2),
            (read_debug_log, DEBUG, 2, "((debug (format-version 1)) (time 2) (self (side left) (uniform-number 2)"
             " (coordinate 0 x) (body-direction 0) (neck-direction 0)))", False, "not a number", 2),
            (read_debug_log, DEBUG, 2, "((debug (format-version 1)) (time 2) (self (side left) (uniform-number 2)"
             " (coordinate 0 0) (body-direction 0) (neck-direction 0)) (unofficial-self-region 0 0 1 0 1))",
             False, "three corners or more", 2),
            (read_debug_log, DEBUG, 2, "((debug (format-version 1)) (time 2) (self (side left) (uniform-number 2)"
             " (coordinate 0 0) (body-direction 0) (neck-direction 0)) (unofficial-self-region 0 0 1 0 1 nan))",
             False, "self region is not a finite number", 2),
        ]

        def kept(log):
            return len(getattr(log, "shows", None) or getattr(log, "events", None) or getattr(log, "records", []))

        for reader, source, index, replacement, cut, reason, count in table:
            with self.subTest(source=os.path.basename(source), line=replacement[:40], cut=cut):
                log = reader(self.corrupt(source, index, replacement, cut))
                self.assertIsNotNone(log.error)
                self.assertEqual(log.error.line_number, index + 1)
                self.assertIn(reason, log.error.reason)
                self.assertIn("line %d:" % (index + 1), str(log.error))
                self.assertEqual(kept(log), count)

    def test_no_cut_makes_a_reader_fail(self):
        # Every cut of every log, at many places, ends in a report of its last
        # line or in a whole log; never in an exception.
        for reader, source in ((read_game_log, GAME), (read_text_log, TEXT), (read_debug_log, DEBUG)):
            with open(source, "rb") as f:
                data = f.read()
            path = os.path.join(self.tmp.name, "cut")
            for end in range(0, len(data), max(1, len(data) // 150)):
                with self.subTest(source=os.path.basename(source), end=end):
                    with open(path, "wb") as f:
                        f.write(data[:end] + b"\xff")
                    log = reader(path)
                    if log.error is not None:
                        self.assertEqual(log.error.line_number, data[:end].count(b"\n") + 1)

    def test_report_from_a_cut_game_log(self):
        game = self.corrupt(GAME, 21, "(show 9 ((b) 0 0 0 0) ((l 1) 0 0x9", cut=True)
        page = os.path.join(self.tmp.name, "report.html")
        status, out, err = run_report(game, TEXT, "--debug-log", DEBUG, "--html", page)
        self.assertEqual(status, match_report.EXIT_BAD_INPUT)
        self.assertIn("hand_match.rcg line 22: line cut short", err)
        self.assertIn("hand_match.rcg line 22", out)
        self.assertIn("Home 1 - 0 Away", out)  # the score line before the cut
        with open(page, encoding="utf-8") as f:
            self.assertIn("Bad input: %s line 22" % game, f.read())

    def test_unreadable_game_log(self):
        status, out, err = run_report(os.path.join(self.tmp.name, "missing.rcg"), TEXT)
        self.assertEqual((status, out), (1, ""))
        self.assertIn("cannot read", err)


if __name__ == "__main__":
    unittest.main()
