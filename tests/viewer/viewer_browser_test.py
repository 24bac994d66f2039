"""The viewer in a real headless Chromium: a short recorded match (a team of
agents run with -d against scripted clients on the simulator) is loaded,
the timeline stepped with the mouse, and the 22 players and the ball must be
drawn where the game log puts them, a selected player's beliefs where its
debug view puts them, with no console error.  The screenshot is kept in
$SOCCER_ARTIFACTS_DIR (default: the system's temporary directory)."""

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


def believed_position(side, unum, cycle):
    """The last debug view of that player and cycle, read with a regular
    expression, in the absolute frame."""
    found = None
    pattern = re.compile(r"\(time %d\) \(self \(side %s\) \(uniform-number %d\) \(coordinate (\S+) (\S+)\)"
                         % (cycle, "left" if side == "l" else "right", unum))
    for line in read_lines(SHORT_DEBUG):
        m = pattern.search(line)
        if m:
            found = (float(m.group(1)), float(m.group(2)))
    if found and side == "r":
        found = (-found[0], -found[1])
    return found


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
            self.assertIn("own position error", b.evaluate("document.getElementById('belief-info').textContent"))

            artifacts = os.environ.get("SOCCER_ARTIFACTS_DIR") or tempfile.gettempdir()
            os.makedirs(artifacts, exist_ok=True)
            shot = os.path.join(artifacts, "viewer_replay.png")
            b.screenshot(shot)
            self.assertGreater(os.path.getsize(shot), 10000)
            print("\nscreenshot: %s" % shot)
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
