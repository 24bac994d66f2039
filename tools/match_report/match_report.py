#!/usr/bin/env python3
"""Match report from the simulator's game log and text log, and optionally
the players' debug views and the CPU seconds of their processes: a table on
the terminal and an HTML page with SVG pictures."""

import argparse
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.dirname(HERE))

from soccer_logs.debug_log import read_debug_log  # noqa: E402
from soccer_logs.game_log import read_game_log  # noqa: E402
from soccer_logs.text_log import read_text_log  # noqa: E402
import match_stats  # noqa: E402
import report_page  # noqa: E402

EXIT_BAD_INPUT = 2


def main(argv=None):
    parser = argparse.ArgumentParser(
        description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter,
        epilog=match_stats.DEFINITIONS + "\nExit status: 0; 1 when the game log cannot be read; "
        "2 when a log has a bad line (the report then covers everything before it).")
    parser.add_argument("game_log", help="the simulator's game log (.rcg, may be gzip-compressed)")
    parser.add_argument("text_log", help="the simulator's text log (.rcl)")
    parser.add_argument("--debug-log", action="append", default=[], metavar="FILE",
                        help="the players' debug views, one record per line (repeatable)")
    parser.add_argument("--cpu-times", metavar="FILE",
                        help='CPU seconds per process, lines "TEAM UNUM|coach USER SYSTEM"')
    parser.add_argument("--html", metavar="FILE",
                        help="where to write the page (default: report.html beside the game log)")
    args = parser.parse_args(argv)

    game = read_game_log(args.game_log)
    if game.version is None:
        print("match_report: %s" % game.error, file=sys.stderr)
        return 1
    text = read_text_log(args.text_log)
    debug_logs = [read_debug_log(p) for p in args.debug_log]
    cpu = None
    if args.cpu_times:
        try:
            cpu = match_stats.read_cpu_times(args.cpu_times)
        except OSError as e:
            print("match_report: cannot read %s: %s" % (args.cpu_times, e.strerror), file=sys.stderr)
    stats = match_stats.compute(game, text, debug_logs, cpu)

    html_path = args.html or os.path.join(os.path.dirname(os.path.abspath(args.game_log)), "report.html")
    sources = [args.game_log, args.text_log] + args.debug_log
    with open(html_path, "w", encoding="utf-8") as f:
        f.write(report_page.html_page(stats, game, sources))
    print(report_page.terminal_text(stats))
    print("\nReport: %s" % html_path)
    for error in stats.errors:
        print("match_report: bad input: %s" % error, file=sys.stderr)
    return EXIT_BAD_INPUT if stats.errors else 0


if __name__ == "__main__":
    sys.exit(main())
