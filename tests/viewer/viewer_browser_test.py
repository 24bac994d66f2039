"""The viewer in a real headless Chromium: a short recorded match (a team of
agents run with -d against scripted clients on the simulator, recorded by
record_short_match.sh) is loaded, the timeline stepped with the mouse, and
the 22 players and the ball must be drawn where the game log puts them, a
selected player's beliefs (its guaranteed region among them) where its
debug view puts them, with no console error.  The screenshots (the page,
and a close-up of the selected player) are kept in $SOCCER_ARTIFACTS_DIR
(default: the system's temporary directory)."""

import json
import os
import re
import tempfile
import unittest

from cdp_browser import Browser, find_chromium
from viewer_support import SHORT_DEBUG, SHORT_MATCH, Viewer_Process, read_lines, shows

CHROMIUM = find_chromium()
IN_CI = os.environ.get("CI") == "true"

DRAWN = """(() => {
  const players = [...document.querySelectorAll('#players g.player')]
    .filter((g) => g.style.display !== 'none')
    .map((g) => { const m = g.transform.baseVal.consolidate().matrix;
                  return [g.dataset.side, Number(g.dataset.unum), m.e, m.f]; });
  const ball = document.getElementById('ball');
  return { players, ball: [Number(ball.getAttribute('cx')), Number(ball.getAttribute('cy'))],
           cycle: document.getElementById('cycle').textContent,
           frame: Number(document.body.dataset.frame) };
})()"""

BELIEVED_SELF = """(() => { const c = document.querySelector('#beliefs circle.self');
  return c ? [Number(c.getAttribute('cx')), Number(c.getAttribute('cy'))] : null; })()"""

# The region polygon's corners in field coordinates, and the page box around
# the selected player's true position (for a close-up).
DRAWN_REGION = """(() => { const r = document.querySelector('#beliefs polygon.region');
  if (!r) return null;
  const g = document.querySelector('#players g.player.selected circle.body').getBoundingClientRect();
  return { corners: [...r.points].map((p) => [p.x, p.y]), missed: r.classList.contains('missed'),
           around: [g.x + g.width / 2, g.y + g.height / 2, g.width] }; })()"""


def last_view(side, unum, cycle):
    """The last debug view of that player and cycle."""
    found = None
    head = "(time %d) (self (side %s) (uniform-number %d) " % (cycle, "left" if side == "l" else "right", unum)
    for line in read_lines(SHORT_DEBUG):
        if head in line:
            found = line
    return found


def believed_position(side, unum, cycle):
    """The own position in the last debug view of that player and cycle,
    read with a regular expression, in the absolute frame."""
    m = re.search(r"\(self \(side \w+\) \(uniform-number \d+\) \(coordinate (\S+) (\S+)\)",
                  last_view(side, unum, cycle))
    turn = -1.0 if side == "r" else 1.0
    return (turn * float(m.group(1)), turn * float(m.group(2)))


def believed_region(side, unum, cycle):
    """The corners of the guaranteed region in that view, absolute frame."""
    m = re.search(r"\(unofficial-self-region ([^)]*)\)", last_view(side, unum, cycle))
    turn = -1.0 if side == "r" else 1.0
    values = [turn * float(v) for v in m.group(1).split()]
    return list(zip(values[0::2], values[1::2]))


@unittest.skipIf(CHROMIUM is None and not IN_CI, "chromium is not installed (scripts/install_deps.sh --test)")
class Viewer_In_Chromium_Test(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        if CHROMIUM is None:
            raise AssertionError("chromium is not installed; CI installs it with scripts/install_deps.sh --test")
        cls.browser = Browser(CHROMIUM)

    @classmethod
    def tearDownClass(cls):
        cls.browser.close()

    def open(self, viewer):
        self.browser.console_errors.clear()
        self.browser.navigate(viewer.url)
        self.assertTrue(self.browser.wait_for("window.viewerReady === true"), "the page did not get ready")

    def test_replay_draws_the_log(self):
        truth = shows(SHORT_MATCH)
        viewer = Viewer_Process(SHORT_MATCH, "--debug-log", SHORT_DEBUG)
        try:
            self.open(viewer)
            b = self.browser
            for _ in range(26):
                b.click_element("#step")
            b.click_element("#back")
            drawn = b.evaluate(DRAWN)
            self.assertEqual(drawn["frame"], 25)
            cycle, ball, players = truth[25]
            self.assertEqual(drawn["cycle"], str(cycle))
            self.assertEqual(len(drawn["players"]), 22)
            for side, unum, x, y in drawn["players"]:
                with self.subTest(side=side, unum=unum):
                    tx, ty, _ = players[(side, unum)]
                    self.assertAlmostEqual(x, tx, delta=0.002)
                    self.assertAlmostEqual(y, ty, delta=0.002)
            self.assertAlmostEqual(drawn["ball"][0], ball[0], delta=0.002)
            self.assertAlmostEqual(drawn["ball"][1], ball[1], delta=0.002)

            # Selecting player 7 of the left team overlays its beliefs.
            b.click_element('#players g.player[data-side="l"][data-unum="7"] circle.body')
            self.assertTrue(b.wait_for("document.querySelector('#beliefs circle.self') !== null"))
            believed = believed_position("l", 7, cycle)
            shown = b.evaluate(BELIEVED_SELF)
            self.assertAlmostEqual(shown[0], believed[0], places=2)
            self.assertAlmostEqual(shown[1], believed[1], places=2)
            info = b.evaluate("document.getElementById('belief-info').textContent")
            self.assertIn("own position error", info)

            # Its guaranteed region is drawn where its view puts it, and it
            # holds the true position (the recorded players stand still).
            region = b.evaluate(DRAWN_REGION)
            self.assertIsNotNone(region, "no region drawn")
            corners = believed_region("l", 7, cycle)
            self.assertEqual(len(region["corners"]), len(corners))
            for (x, y), (bx, by) in zip(region["corners"], corners):
                self.assertAlmostEqual(x, bx, places=3)
                self.assertAlmostEqual(y, by, places=3)
            self.assertFalse(region["missed"])
            self.assertIn("region%d corners, truth inside" % len(corners), info)
            # The page's inside test, on a square either way round: inside, on
            # the edge, within its rounding margin of 1.5 mm and beyond it.
            square = [[0, 0], [2, 0], [2, 2], [0, 2]]
            cases = [(square, 1, 1, True), (square[::-1], 1, 1, True), (square, 2, 1, True),
                     (square, 2.0014, 1, True), (square, 2.0016, 1, False), (square[::-1], -0.0016, 1, False),
                     (square, 3, 3, False)]
            held = b.evaluate("%s.map(([c, x, y]) => regionHolds(c, x, y))"
                              % json.dumps([[c, x, y] for c, x, y, _ in cases]))
            self.assertEqual(held, [h for _, _, _, h in cases])

            artifacts = os.environ.get("SOCCER_ARTIFACTS_DIR") or tempfile.gettempdir()
            os.makedirs(artifacts, exist_ok=True)
            shot = os.path.join(artifacts, "viewer_replay.png")
            b.screenshot(shot)
            self.assertGreater(os.path.getsize(shot), 10000)
            # A close-up of the selected player, its believed position and region.
            x, y, width = region["around"]
            close = os.path.join(artifacts, "viewer_region.png")
            b.screenshot(close, clip=(x - 2 * width, y - 2 * width, 4 * width, 4 * width, 8))
            self.assertGreater(os.path.getsize(close), 1000)
            print("\nscreenshots: %s %s" % (shot, close))
            self.assertEqual(b.console_errors, [])
        finally:
            viewer.stop()

    def test_bad_game_log_shows_the_line_and_what_came_before(self):
        lines = read_lines(SHORT_MATCH)
        cut_at = [i for i, l in enumerate(lines) if l.startswith("(show ")][5]
        with tempfile.TemporaryDirectory() as tmp:
            game = os.path.join(tmp, "cut.rcg")
            with open(game, "w") as f:
                f.write("\n".join(lines[:cut_at] + ["(show 5 ((b) 0 zero 0 0))"] + lines[cut_at + 1:]))
            viewer = Viewer_Process(game)
            try:
                self.open(viewer)
                banner = self.browser.evaluate("document.getElementById('errors').textContent")
                position = self.browser.evaluate("document.getElementById('position').textContent")
                self.assertEqual(self.browser.console_errors, [])
            finally:
                viewer.stop()
        self.assertIn("cut.rcg line %d: ball value is not a number" % (cut_at + 1), banner)
        self.assertEqual(position, "1 / 5")


if __name__ == "__main__":
    unittest.main()
