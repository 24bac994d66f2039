#!/usr/bin/env bash
# Our team against itself on the project's simulator, one real-time match per
# seed, with the figures of scripts/team_figures.py for each match and over
# all of them: how the processes ended, the kick-off times, the set pieces
# taken, goals and shots, the body-command share, stamina and effort, the
# rest rung's firings and the long shots the defenders stopped.
#
# usage: scripts/team_match.sh [--seeds "1 2 3"] [--half-length N] [--speed K]
#                              [--port N] [--build DIR] [--out DIR]
#
#   --seeds LIST      seeds of the simulator, one match each (default 1)
#   --half-length N   cycles per half (default 600)
#   --speed K         the simulator's clock K times faster than real time
#                     (default 1; the agents keep their wall-clock timing)
#   --port N          the simulator's players' port (default 27000; the
#                     trainer N + 1, the coaches N + 2)
#   --build DIR       build directory with soccer_sim and soccer_agent
#                     (default build)
#   --out DIR         where each match leaves its logs, one directory per
#                     seed (default out/team)
set -euo pipefail
cd "$(dirname "$0")/.."

seeds="1"
half_length=600
speed=1
port=27000
build="build"
out="out/team"
while [ $# -gt 0 ]; do
    case "$1" in
        --seeds) seeds="$2"; shift 2 ;;
        --half-length) half_length="$2"; shift 2 ;;
        --speed) speed="$2"; shift 2 ;;
        --port) port="$2"; shift 2 ;;
        --build) build="$2"; shift 2 ;;
        --out) out="$2"; shift 2 ;;
        --help) sed -n '2,20p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
        *) echo "team_match.sh: unknown option $1" >&2; exit 1 ;;
    esac
done
for program in "$build/simulator/soccer_sim" "$build/soccer_agent"; do
    if [ ! -x "$program" ]; then
        echo "team_match.sh: $program not found (build it or give --build)" >&2
        exit 1
    fi
done

pids=()
stop_all() {
    for pid in "${pids[@]}"; do
        kill -INT "$pid" 2>/dev/null || true
    done
}
trap stop_all INT TERM

dirs=()
for seed in $seeds; do
    dir="$out/seed_$seed"
    rm -rf "$dir"
    mkdir -p "$dir"
    echo "seed $seed: $half_length cycles a half" >&2
    "$build/simulator/soccer_sim" --port "$port" --trainer-port $((port + 1)) \
        --coach-port $((port + 2)) --seed "$seed" --half-length "$half_length" \
        --speed "$speed" --kick-off-wait 300 --ground-truth "$dir/truth.txt" \
        --game-log "$dir/match.rcg" --text-log "$dir/match.rcl" \
        --command-counts "$dir/counts.txt" >"$dir/simulator.out" 2>"$dir/simulator.err" &
    sim=$!
    pids=("$sim")
    sleep 0.5
    scripts/start_team.sh -p "$port" -P $((port + 2)) -t Left -b "$build/soccer_agent" \
        -l "$dir/left" &
    pids+=($!)
    sleep 0.3
    scripts/start_team.sh -p "$port" -P $((port + 2)) -t Right -b "$build/soccer_agent" \
        -l "$dir/right" &
    pids+=($!)
    status=0
    for pid in "${pids[@]}"; do
        wait "$pid" || status=1
    done
    tail -n 1 "$dir/simulator.out" >&2
    if [ "$status" -ne 0 ]; then
        echo "team_match.sh: seed $seed: a process ended badly (see $dir)" >&2
    fi
    dirs+=("$dir")
done
python3 scripts/team_figures.py "${dirs[@]}"
