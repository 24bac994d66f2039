#!/usr/bin/env bash
# The main job: builds the simulator and the agent, then plays a match in real
# time between two full teams (eleven players and an online coach each) on the
# project's own simulator, shows the progress and prints the final score.
#
# usage: scripts/play.sh [--full] [--half-length N] [--port N] [--seed N]
#
#   --full            a full match (two halves of 3000 cycles, about 10 minutes)
#   --half-length N   cycles per half (default 600: a match of about 2 minutes)
#   --port N          players' port of the simulator (default 6000; the online
#                     coaches use N + 2)
#   --seed N          seed of the simulator's randomness (default 1)
#
# The agents' output goes to out/match/ (one log per process); the simulator
# writes the game log (out/match/match.rcg, for the standard log player), the
# text log (out/match/match.rcl) and the ground truth
# (out/match/ground_truth.txt).  The players run with -d: one debug receiver
# takes every player's debug view into out/match/debug.log (each record names
# its side and number).  Each agent's CPU seconds, from the kernel's account
# of the finished process (wait4 in tools/cpu_time), go to
# out/match/cpu_times.txt.  At the end the match report prints its table and
# writes out/match/report.html.  A standard monitor connected to the players'
# port, or viewer/viewer.py --live, watches the match live.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$(pwd)"

half_length=600
port=6000
seed=1
while [ $# -gt 0 ]; do
    case "$1" in
        --full) half_length=3000; shift ;;
        --half-length) half_length="$2"; shift 2 ;;
        --port) port="$2"; shift 2 ;;
        --seed) seed="$2"; shift 2 ;;
        --help) sed -n '2,23p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
        *) echo "play.sh: unknown option $1" >&2; exit 1 ;;
    esac
done
coach_port=$((port + 2))

scripts/install_deps.sh
cmake -S . -B build-play -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSOCCER_TESTS=OFF -DSOCCER_BENCH=OFF >/dev/null
cmake --build build-play -j"$(nproc)" --target soccer_sim soccer_agent debug_receiver cpu_time

out="$root/out/match"
mkdir -p "$out"
rm -f "$out"/*.log "$out/cpu_times.txt" "$out/report.html"

pids=()
stop_all() {
    for pid in "${pids[@]}"; do
        kill -INT "$pid" 2>/dev/null || true
    done
}
trap stop_all INT TERM

# One debug receiver for both teams, on a free port it reports.
build-play/tools/debug_receiver 0 "$out/debug.log" 2>"$out/debug_receiver.err" &
receiver=$!
trap 'kill -TERM "$receiver" 2>/dev/null || true' EXIT
debug_port=""
for _ in $(seq 100); do
    debug_port=$(sed -n 's/^listening on \([0-9]*\)$/\1/p' "$out/debug_receiver.err")
    [ -n "$debug_port" ] && break
    sleep 0.05
done
if [ -z "$debug_port" ]; then
    echo "play.sh: the debug receiver did not start" >&2
    cat "$out/debug_receiver.err" >&2
    exit 1
fi

# Kick-off comes when both teams are complete, or at the latest after 30 s.
build-play/simulator/soccer_sim --port "$port" --coach-port "$coach_port" --seed "$seed" \
    --half-length "$half_length" --kick-off-wait 300 --progress \
    --ground-truth "$out/ground_truth.txt" --game-log "$out/match.rcg" \
    --text-log "$out/match.rcl" >"$out/simulator.out" &
sim=$!
sleep 0.5

for team in Wexa01 Wexa02; do
    scripts/start_team.sh -p "$port" -P "$coach_port" -t "$team" \
        -b "$root/build-play/soccer_agent" -l "$out" -u "$out/cpu_times.txt" -- -d -P "$debug_port" &
    pids+=($!)
    sleep 1
done

echo "Match running: two halves of $half_length cycles in real time; logs in $out" >&2
wait "$sim" || true
# The players end on the referee's time-up; the coaches, to whom the server
# sends no body sense, end after five seconds of silence.
for pid in "${pids[@]}"; do
    wait "$pid" || true
done
kill -TERM "$receiver" 2>/dev/null || true
wait "$receiver" || true
cat "$out/simulator.out"
echo
status=0
python3 tools/match_report/match_report.py "$out/match.rcg" "$out/match.rcl" \
    --debug-log "$out/debug.log" --cpu-times "$out/cpu_times.txt" --html "$out/report.html" || status=$?
echo "Game log $out/match.rcg, text log $out/match.rcl, debug views $out/debug.log" >&2
echo "Replay: viewer/viewer.py $out/match.rcg --debug-log $out/debug.log" >&2
exit "$status"
