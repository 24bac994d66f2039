"""The match runner's own figures (scripts/matches.py): set pieces taken and
awarded, catches and our first goal from small text logs, and its seed
lists."""

import os
import sys
import tempfile
import unittest

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "scripts"))

import matches  # noqa: E402
from soccer_logs.text_log import read_text_log  # noqa: E402


def text_log(lines):
    f = tempfile.NamedTemporaryFile("w", suffix=".rcl", delete=False)
    with f:
        f.write("\n".join(lines) + "\n")
    try:
        return read_text_log(f.name)
    finally:
        os.remove(f.name)


CALL = "%d,0\t(referee %s)"
KICK = "%d,0\t(kick %s %d (power 100) (dir 0) (result %s) (ball 0 0 1 0))"
CATCH = "%d,0\t(catch %s %d (dir 0) (result %s) (ball -50 0 0 0))"
TOUCH = "%d,0\t(touch %s %d (ball -50 0 0 0))"


class Set_Pieces_Test(unittest.TestCase):
    def test_taken_and_awarded(self):
        cases = [
            ("taken by a kick of the side", [CALL % (3, "kick_in_l"), KICK % (5, "l", 7, "kicked"),
                                             CALL % (5, "play_on")], [1, 1], [0, 0]),
            ("a kick that missed takes nothing",
             [CALL % (3, "corner_kick_r"), KICK % (4, "r", 9, "out_of_reach"),
              CALL % (103, "drop_ball")], [0, 0], [0, 1]),
            ("the next call ends it untaken",
             [CALL % (3, "goal_kick_l"), CALL % (20, "free_kick_fault_l"),
              CALL % (20, "free_kick_r"), KICK % (22, "r", 4, "kicked")], [0, 1], [1, 1]),
            ("the keeper's catch and its holding touches do not end its free kick",
             [CALL % (8, "goalie_catch_ball_l"), CALL % (8, "free_kick_l"),
              CATCH % (8, "l", 1, "caught"), TOUCH % (9, "l", 1), CALL % (16, "play_on"),
              KICK % (17, "l", 1, "kicked")], [1, 1], [0, 0]),
            ("a kick-off is no set piece",
             [CALL % (0, "kick_off_l"), KICK % (1, "l", 10, "kicked")], [0, 0], [0, 0]),
            ("an indirect free kick counts",
             [CALL % (40, "back_pass_l"), CALL % (40, "indirect_free_kick_r"),
              KICK % (45, "r", 2, "kicked")], [0, 0], [1, 1]),
        ]
        for name, lines, left, right in cases:
            with self.subTest(name):
                counts = matches.set_pieces(text_log(lines))
                self.assertEqual(counts["l"], left)
                self.assertEqual(counts["r"], right)

    def test_catches_and_first_goal(self):
        log = text_log([CATCH % (8, "l", 1, "caught"), CATCH % (9, "r", 1, "missed"),
                        CALL % (30, "goal_r_1"), CALL % (210, "goal_l_1"),
                        CALL % (300, "goal_l_2"), CATCH % (310, "r", 1, "caught")])
        self.assertEqual(matches.catches(log), {"l": 1, "r": 1})
        self.assertEqual(matches.first_goal(log, "l"), 210)
        self.assertEqual(matches.first_goal(log, "r"), 30)
        self.assertIsNone(matches.first_goal(text_log([CALL % (0, "kick_off_l")]), "l"))


class Process_Endings_Test(unittest.TestCase):
    # A player or coach ends well with "Game is Over" and status 0; one that
    # ended with "No Server Response" is excused only when the simulator
    # reports the network lost its last message ("l3" a player of the left,
    # "l_coach" the left coach; a coach's loss excuses no player).
    def test_players_and_coaches(self):
        files = {"Wexa01_1": "Game is Over", "Wexa01_2": "No Server Response",
                 "Wexa01_3": "No Server Response", "Wexa01_coach": "No Server Response",
                 "Wexa02_1": "Game is Over", "Wexa02_coach": "No Server Response"}
        with tempfile.TemporaryDirectory() as d:
            for name, text in files.items():
                with open(os.path.join(d, name + ".log"), "w") as f:
                    f.write("Type 0\n" + text + "\n")
                with open(os.path.join(d, name + ".status"), "w") as f:
                    f.write("0\n")
            with open(os.path.join(d, "simulator.err"), "w") as f:
                f.write("network faults: 9 datagrams, 3 lost, 0 duplicated, 0 held back\n"
                        "last message lost to: l3 l_coach\n")

            class Match:
                dir = d
            # (players ended well, players, excused, coaches ended well)
            self.assertEqual(matches.how_processes_ended(Match, ["Wexa01", "Wexa02"]),
                             (2, 4, 1, 1))
            with open(os.path.join(d, "Wexa02_coach.log"), "a") as f:
                f.write("Game is Over\n")
            self.assertEqual(matches.how_processes_ended(Match, ["Wexa01", "Wexa02"]),
                             (2, 4, 1, 2))


class Seed_List_Test(unittest.TestCase):
    def test_forms(self):
        for text, seeds in [("1", [1]), ("1-4", [1, 2, 3, 4]), ("3,5,8", [3, 5, 8]),
                            ("1 2  3", [1, 2, 3]), ("2-3,7", [2, 3, 7])]:
            with self.subTest(text):
                self.assertEqual(matches.seed_list(text), seeds)


class Team_Figures_Layout_Test(unittest.TestCase):
    # The runner leaves every agent's log in the match directory beside the
    # debug receiver's debug.log; start_team.sh -l one level below.  Only
    # agents' logs count as processes, and a coach ends well only with
    # "Game is Over", as a player does.
    def test_agent_logs_in_either_layout(self):
        import team_figures
        for sub in ("", "left"):
            with self.subTest(layout=sub or "flat"), tempfile.TemporaryDirectory() as d:
                where = os.path.join(d, sub)
                os.makedirs(where, exist_ok=True)
                files = {"Wexa01_1": ("Game is Over\n", "0"), "Wexa01_2": ("", "1"),
                         "Wexa01_coach": ("Game is Over\n", "0"),
                         "Wexa02_coach": ("No Server Response\n", "0")}
                for name, (text, status) in files.items():
                    with open(os.path.join(where, name + ".log"), "w") as f:
                        f.write(text)
                    with open(os.path.join(where, name + ".status"), "w") as f:
                        f.write(status + "\n")
                with open(os.path.join(d, "debug.log"), "w") as f:
                    f.write("Game is Over\n")
                self.assertEqual(team_figures.processes(d), (1, 2, 1, 2))
                open(os.path.join(d, "truth.txt"), "w").close()
                self.assertTrue(team_figures.truth_path(d).endswith("truth.txt"))


if __name__ == "__main__":
    unittest.main()
