#!/usr/bin/env bash
# Plays a full match of two teams on the project's simulator (normal build)
# and reports the resident memory of the simulator and of every agent at
# cycle 500 and at the end of the match (scripts/match_memory.py); exits
# with status 1 when a process grew by more than 10 %.
#
# usage: scripts/match_memory.sh [--half-length N] [--speed K] [--port N]
#                                [--build DIR] [--out DIR]
#
#   --half-length N   cycles per half (default 3000: a full match)
#   --speed K         the simulator's clock K times faster (default 5)
#   --port N          the simulator's players' port (default 26200)
#   --build DIR       build directory with soccer_sim and soccer_agent
#                     (default build)
#   --out DIR         where the processes' logs go (default out/memory)
set -euo pipefail
cd "$(dirname "$0")/.."

half_length=3000
speed=5
port=26200
build=build
out=out/memory
while [ $# -gt 0 ]; do
    case "$1" in
        --half-length) half_length="$2"; shift 2 ;;
        --speed) speed="$2"; shift 2 ;;
        --port) port="$2"; shift 2 ;;
        --build) build="$2"; shift 2 ;;
        --out) out="$2"; shift 2 ;;
        --help) sed -n '2,16p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
        *) echo "match_memory.sh: unknown option $1" >&2; exit 1 ;;
    esac
done
for program in simulator/soccer_sim soccer_agent; do
    if [ ! -x "$build/$program" ]; then
        echo "match_memory.sh: $build/$program is missing (build it first)" >&2
        exit 1
    fi
done
build="$(cd "$build" && pwd)"
rm -rf "$out"
mkdir -p "$out"

pids=()
stop_all() {
    for pid in "${pids[@]}"; do
        kill -INT "$pid" 2>/dev/null || true
    done
}
trap stop_all INT TERM

"$build/simulator/soccer_sim" --port "$port" --coach-port $((port + 2)) --speed "$speed" \
    --half-length "$half_length" --kick-off-wait 300 --progress \
    >"$out/simulator.out" 2>"$out/simulator.err" &
sim=$!
pids+=("$sim")
sleep 0.3
for team in Wexa01 Wexa02; do
    scripts/start_team.sh -h 127.0.0.1 -p "$port" -P $((port + 2)) -t "$team" \
        -b "$build/soccer_agent" -l "$out" &
    pids+=($!)
    sleep 1
done
status=0
python3 scripts/match_memory.py "$sim" "$port" "$out/simulator.err" 500 || status=$?
for pid in "${pids[@]}"; do
    wait "$pid" || true
done
exit "$status"
