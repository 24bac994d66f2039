#!/usr/bin/env bash
# Builds the project and runs every test: a normal build with all suites,
# bounded fuzz runs of the message parsing and the simulator's command
# parser, then the same suites built with AddressSanitizer and
# UndefinedBehaviorSanitizer, and a short match of two teams on a bad network
# with that build.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install_deps.sh --test
jobs=$(nproc)

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"

# Bounded fuzz runs of the message dispatch and the tokenizer, seeded with
# the recorded server messages.  Any crash fails the script and leaves its
# input in build-fuzz/artifacts/.
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DSOCCER_FUZZ=ON -DSOCCER_TESTS=OFF -DSOCCER_BENCH=OFF
fuzz_targets="fuzz_message_translator fuzz_lisp_lex fuzz_visual_scanners fuzz_sim_command"
# shellcheck disable=SC2086 # a list of targets
cmake --build build-fuzz -j"$jobs" --target $fuzz_targets
rm -rf build-fuzz/seeds
fuzz/make_seed_corpus.sh ../shared/fixtures build-fuzz/seeds
mkdir -p build-fuzz/artifacts
for target in $fuzz_targets; do
    mkdir -p "build-fuzz/corpus/$target"
    echo "fuzzing $target for 60 s"
    if ! build-fuzz/fuzz/$target -max_total_time=60 -max_len=4096 -print_final_stats=1 \
        -artifact_prefix=build-fuzz/artifacts/ "build-fuzz/corpus/$target" build-fuzz/seeds \
        > "build-fuzz/$target.log" 2>&1; then
        tail -n 60 "build-fuzz/$target.log"
        exit 1
    fi
    grep '^stat::' "build-fuzz/$target.log"
done

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSOCCER_SANITIZE=ON -DSOCCER_BENCH=OFF
cmake --build build-asan -j"$jobs"

# One seeded match of two full teams, 2 x 300 cycles in real time, on a
# clean network and with 10 % loss, 5 % duplication, 20 +- 20 ms delay and
# reordering, with the sanitizer build: every player must end with "Game is
# Over" and status 0 (a sanitizer report or a leak ends it otherwise), the
# localisation error with faults must stay within twice the clean one plus
# 0.2 m, and the decision-step share with faults at least 0.7.  The normal build reaches
# about 0.85 on this network (a visual message or body sense lost or held
# past the next cycle's body sense costs its cycle's step); the sanitizer
# build of the playing team on a loaded machine falls behind the clock in
# some cycles even on a clean network (0.92) and reached 0.78 with faults.
# Real time rather than a faster clock: at twice real time the sanitizer
# build falls behind further, which costs steps that have nothing to do
# with the network, and the agents' view steering keeps its own cycle length.
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    scripts/matches.py --seeds 1 --speed 1 --half-length 300 --faults --clean-too --check \
    --min-share 0.7 --build build-asan --out build-asan/network

# The sanitizer suites last, so that the last lines are the test summary.
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir build-asan --output-on-failure -j"$jobs"
