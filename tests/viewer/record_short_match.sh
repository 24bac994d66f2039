#!/usr/bin/env bash
# Records the viewer tests' short match anew: two halves of 25 cycles on the
# project's simulator, eleven agents ("Wexa", run with -d; the debug views of
# players 2 and 7 are kept) against eleven scripted clients ("Scripted").  Writes
# tests/viewer/data/short_match.rcg.gz and short_match_debug.log.gz; run it
# when the debug view or the game log gains something the tests should see.
#
# usage: tests/viewer/record_short_match.sh [--build DIR] [--port N]
set -euo pipefail

root="$(cd "$(dirname "$0")/../.." && pwd)"
build="$root/build"
port=33100
while [ $# -gt 0 ]; do
    case "$1" in
        --build) build="$2"; shift 2 ;;
        --port) port="$2"; shift 2 ;;
        *) sed -n '2,8p' "$0" | sed 's/^# \{0,1\}//' >&2; exit 1 ;;
    esac
done
for program in simulator/soccer_sim soccer_agent tools/debug_receiver tools/scripted_client; do
    if [ ! -x "$build/$program" ]; then
        echo "record_short_match.sh: $build/$program not built" >&2
        exit 1
    fi
done

work="$(mktemp -d)"
pids=()
cleanup() {
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT

debug_port=$((port + 32))
"$build/tools/debug_receiver" "$debug_port" "$work/debug.log" >/dev/null 2>&1 &
receiver=$!
pids+=("$receiver")
"$build/simulator/soccer_sim" --port "$port" --coach-port $((port + 2)) --half-length 25 \
    --seed 1 --game-log "$work/short_match.rcg" >"$work/sim.out" 2>&1 &
sim=$!
pids+=("$sim")
sleep 0.5

# The first team to register plays on the left; the server numbers players
# in the order they register, goalkeepers first.
for n in $(seq 1 11); do
    # Which agent gets which number is up to the race of registration, so
    # every agent sends its views and the two players' are picked after.
    options=(-h 127.0.0.1 -p "$port" -t Wexa -d -H 127.0.0.1 -P "$debug_port")
    [ "$n" = 1 ] && options+=(-g)
    "$build/soccer_agent" "${options[@]}" >/dev/null 2>&1 &
    pids+=($!)
    sleep 0.1
done
sleep 0.5
"$build/tools/scripted_client" --port "$port" --team Scripted --goalie --cycles 200 >/dev/null 2>&1 &
pids+=($!)
for n in $(seq 2 11); do
    "$build/tools/scripted_client" --port "$port" --team Scripted --cycles 200 >/dev/null 2>&1 &
    pids+=($!)
    sleep 0.05
done

wait "$sim"
sleep 0.5
kill "$receiver"
wait "$receiver" 2>/dev/null || true

gzip -9n <"$work/short_match.rcg" >"$root/tests/viewer/data/short_match.rcg.gz"
grep -E '\(self \(side left\) \(uniform-number (2|7)\)' "$work/debug.log" >"$work/kept.log"
gzip -9n <"$work/kept.log" >"$root/tests/viewer/data/short_match_debug.log.gz"
echo "shows: $(grep -c '^(show' "$work/short_match.rcg"), debug views kept: $(wc -l <"$work/kept.log")," \
    "with a region: $(grep -c 'unofficial-self-region' "$work/kept.log")"
