#!/bin/sh
# Records the replay's runs with the project's simulator: one on the left
# side (a player that kicks off and then runs, turns and looks around) and
# one on the right side (the same with a kick-off taker on the left).
#
# usage: record.sh SOCCER_SIM [CYCLES [PORT]]
#   PORT: the first of the twenty UDP ports the two runs use (default 6150)
set -e
sim=$1
cycles=${2:-300}
base=${3:-6150}
here=$(cd "$(dirname "$0")" && pwd)
data=$here/data
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$data"

record() { # side port seed players...
    side=$1 port=$2 seed=$3
    shift 3
    "$sim" --port "$port" --coach-port $((port + 2)) --speed 10 --seed "$seed" \
        --kick-off-wait 100 --half-length $((cycles + 100)) \
        --record "$side" 1 "$tmp/run.recv.txt" --ground-truth "$tmp/run.truth.txt" >/dev/null &
    pid=$!
    sleep 0.5
    for player in "$@"; do
        # shellcheck disable=SC2086
        python3 "$here/scripted_player.py" $player &
        sleep 0.3
    done
    wait "$pid"
}

record l "$base" 5 "LocLeft $cycles $base 5 taker"
mv "$tmp/run.log.txt" "$data/left.log.txt"
grep ' l1 ' "$tmp/run.truth.txt" >"$data/left.truth.txt"

record r $((base + 10)) 7 "LocA $cycles $((base + 10)) 11 taker" \
    "LocB $cycles $((base + 10)) 7 runner"
mv "$tmp/run.log.txt" "$data/right.log.txt"
grep ' r1 ' "$tmp/run.truth.txt" >"$data/right.truth.txt"
