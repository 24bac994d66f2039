#!/usr/bin/env bash
# Sweeps of the basic skills' scenes over many seeds on the project's
# simulator, with their figures (the share of seeds that showed what the
# scene must, each measured figure's median and range, and for the
# interception how the predicted cycle converges as the ball comes nearer).
# The scenario test runs a few seeds of each; this runs many.
#
# usage: scripts/scene_sweep.sh [FAMILY FIRST_SEED LAST_SEED] ...
#
# Without arguments: the crossing-ball interception over 30 seeds, then 10
# seeds of each noisy scene (the run, the tired run, relocalising after a
# teleport, the field scan, stopping and keeping the ball).  The families:
# build/tests/scenario/scene_sweep --list.  Runs niced; the figures go to
# standard output and out/scene_sweep.txt.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ ! -f build/build.ninja ]; then
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
nice cmake --build build --target scene_sweep scenario_player soccer_sim

if [ $# -eq 0 ]; then
    set -- interception 1 30 \
        run 1 10 run_tired 1 10 teleport 1 10 scan_field 1 10 \
        stop_ball_noisy 1 10 keep_ball_noisy 1 10
fi
if [ $(($# % 3)) -ne 0 ]; then
    echo "usage: $0 [FAMILY FIRST_SEED LAST_SEED] ..." >&2
    exit 2
fi

mkdir -p out
: > out/scene_sweep.txt
while [ $# -gt 0 ]; do
    nice build/tests/scenario/scene_sweep "$1" "$2" "$3" | tee -a out/scene_sweep.txt
    echo | tee -a out/scene_sweep.txt
    shift 3
done
