#!/usr/bin/env bash
# Records the decision-step benchmark's transcripts anew: a match of the
# team against itself on the project's simulator, in real time, with every
# one of the 22 players' messages recorded; each player's transcript goes,
# gzip-compressed, to data/SIDE_NN.log.txt.gz beside this script.
#
# usage: record.sh [BUILD_DIR [CYCLES [PORT [SEED]]]]
#   BUILD_DIR  a build with soccer_sim and soccer_agent (default: build)
#   CYCLES     length of the match, both halves together (default 300)
#   PORT       players' UDP port; PORT+1 to PORT+3 are taken too (default 6400)
#   SEED       the simulator's seed (default 1)
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
cycles=${2:-300}
port=${3:-6400}
seed=${4:-1}
sim="$build/simulator/soccer_sim"
agent="$build/soccer_agent"
for program in "$sim" "$agent"; do
    if [ ! -x "$program" ]; then
        echo "record.sh: $program not found (build soccer_sim and soccer_agent)" >&2
        exit 1
    fi
done

tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

records=()
for side in l r; do
    for unum in $(seq 1 11); do
        records+=(--record "$side" "$unum" "$tmp/$(printf '%s_%02d' "$side" "$unum").recv.txt")
    done
done

"$sim" --port "$port" --coach-port $((port + 2)) --trainer-port $((port + 3)) --seed "$seed" \
    --half-length $((cycles / 2)) --kick-off-wait -1 "${records[@]}" >"$tmp/simulator.out" &
sim_pid=$!
sleep 0.5
team_pids=()
for team in WexaL WexaR; do
    "$root/scripts/start_team.sh" -p "$port" -P $((port + 2)) -t "$team" -b "$agent" \
        -l "$tmp/$team" &
    team_pids+=($!)
    sleep 1
done
wait "$sim_pid"
for pid in "${team_pids[@]}"; do
    wait "$pid" || true
done
cat "$tmp/simulator.out"

mkdir -p "$here/data"
rm -f "$here"/data/*.log.txt.gz
for log in "$tmp"/*.log.txt; do
    gzip -9n <"$log" >"$here/data/$(basename "$log").gz"
done
du -ch "$here"/data/*.log.txt.gz | tail -1
