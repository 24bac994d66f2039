#!/usr/bin/env bash
# Matches of two full teams on the project's simulator over a bad network:
# for every seed, one match on a clean network and one with the faults, each
# with the figures of scripts/match_figures.py (how the processes ended, the
# share of simulation steps with a decision step and with a body command, the
# localisation error of the players' beliefs against the ground truth).
#
# usage: scripts/network_match.sh [--seeds "1 2 3"] [--speed K] [--half-length N]
#                                 [--faults "SIMULATOR FAULT OPTIONS"] [--no-clean]
#                                 [--port N] [--build DIR] [--out DIR] [--check]
#                                 [--min-share S]
#
#   --seeds LIST      seeds of the simulator, one pair of matches each (default 1)
#   --speed K         the simulator's clock runs K times faster than real time
#                     (default 5); the agents keep their wall-clock timing, so
#                     their view steering sees K times shorter cycles
#   --half-length N   cycles per half (default 300)
#   --faults OPTS     the faults (default "--loss 0.1 --duplicate 0.05
#                     --delay 20:20 --reorder 0.05")
#   --no-clean        only the matches with faults (no localisation check)
#   --port N          the simulator's players' port (default 26000; coaches
#                     N + 2, the two debug receivers N + 32 and N + 33)
#   --build DIR       build directory with soccer_sim, soccer_agent and
#                     debug_receiver (default build)
#   --out DIR         where each match leaves its logs (default out/network)
#   --check           fail unless, in every match, every player ended with
#                     "Game is Over" and status 0 (or, with faults, "No Server
#                     Response" when the network lost its time_up), both
#                     coaches ended with status 0, the decision-step share is
#                     at least S (--min-share, default 0.8), and the mean
#                     localisation error with faults is at most twice the
#                     clean one
set -euo pipefail
cd "$(dirname "$0")/.."

seeds="1"
speed=5
half_length=300
faults="--loss 0.1 --duplicate 0.05 --delay 20:20 --reorder 0.05"
clean=1
port=26000
build="build"
out="out/network"
check=0
min_share=0.8
while [ $# -gt 0 ]; do
    case "$1" in
        --seeds) seeds="$2"; shift 2 ;;
        --speed) speed="$2"; shift 2 ;;
        --half-length) half_length="$2"; shift 2 ;;
        --faults) faults="$2"; shift 2 ;;
        --no-clean) clean=0; shift ;;
        --port) port="$2"; shift 2 ;;
        --build) build="$2"; shift 2 ;;
        --out) out="$2"; shift 2 ;;
        --check) check=1; shift ;;
        --min-share) min_share="$2"; shift 2 ;;
        --help) sed -n '2,32p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
        *) echo "network_match.sh: unknown option $1" >&2; exit 1 ;;
    esac
done
for program in simulator/soccer_sim soccer_agent tools/debug_receiver; do
    if [ ! -x "$build/$program" ]; then
        echo "network_match.sh: $build/$program is missing (build it first)" >&2
        exit 1
    fi
done
build="$(cd "$build" && pwd)"
teams=(Wexa01 Wexa02)

pids=()
stop_all() {
    for pid in "${pids[@]}"; do
        kill -INT "$pid" 2>/dev/null || true
    done
}
trap stop_all INT TERM

# Plays one match into directory $1 with the simulator options that follow;
# prints the figures line.
play() {
    local dir="$1"
    shift
    rm -rf "$dir"
    mkdir -p "$dir"
    pids=()
    local receivers=()
    for i in 0 1; do
        "$build/tools/debug_receiver" $((port + 32 + i)) "$dir/debug_${teams[$i]}.txt" \
            2>/dev/null &
        receivers+=($!)
    done
    "$build/simulator/soccer_sim" --port "$port" --coach-port $((port + 2)) \
        --half-length "$half_length" --speed "$speed" --kick-off-wait 300 \
        --ground-truth "$dir/ground_truth.txt" --command-counts "$dir/command_counts.txt" \
        "$@" >"$dir/simulator.out" 2>"$dir/simulator.err" &
    local sim=$!
    pids+=("$sim")
    sleep 0.3
    for i in 0 1; do
        scripts/start_team.sh -p "$port" -P $((port + 2)) -t "${teams[$i]}" \
            -b "$build/soccer_agent" -l "$dir" -- -d -H localhost -P $((port + 32 + i)) &
        pids+=($!)
        sleep 1
    done
    for pid in "${pids[@]}"; do
        wait "$pid" || true
    done
    for pid in "${receivers[@]}"; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    python3 scripts/match_figures.py "$dir" "${teams[@]}"
}

# The value of figure $2 in figures line $1.
figure() {
    echo "$1" | tr ' ' '\n' | sed -n "s/^$2=//p"
}

failed=0
fail() {
    echo "CHECK FAILED: $*" >&2
    failed=1
}

for seed in $seeds; do
    clean_mean=""
    if [ "$clean" = 1 ]; then
        figures=$(play "$out/seed$seed-clean" --seed "$seed")
        echo "seed=$seed network=clean $figures"
        clean_mean=$(figure "$figures" loc_mean_m)
        if [ "$check" = 1 ]; then
            players=$(figure "$figures" players)
            [ "$(figure "$figures" players_ok)" = "$players" ] && [ "$players" -gt 0 ] ||
                fail "seed $seed clean: not every player ended with Game is Over and status 0"
            [ "$(figure "$figures" coaches_ok)" = 2 ] || fail "seed $seed clean: a coach failed"
        fi
    fi
    # shellcheck disable=SC2086 # the faults are several options
    figures=$(play "$out/seed$seed-faults" --seed "$seed" $faults)
    echo "seed=$seed network=faults $figures"
    if [ "$check" = 1 ]; then
        players=$(figure "$figures" players)
        ended=$(($(figure "$figures" players_ok) + $(figure "$figures" excused)))
        [ "$ended" = "$players" ] && [ "$players" -gt 0 ] ||
            fail "seed $seed faults: $ended of $players players ended as they should"
        [ "$(figure "$figures" coaches_ok)" = 2 ] || fail "seed $seed faults: a coach failed"
        share=$(figure "$figures" decision_share)
        awk -v s="$share" -v m="$min_share" 'BEGIN { exit !(s >= m) }' ||
            fail "seed $seed faults: decision-step share $share below $min_share"
        if [ -n "$clean_mean" ]; then
            mean=$(figure "$figures" loc_mean_m)
            awk -v f="$mean" -v c="$clean_mean" 'BEGIN { exit !(f <= 2 * c) }' ||
                fail "seed $seed faults: localisation error $mean m above twice the clean $clean_mean m"
        fi
    fi
done
exit "$failed"
