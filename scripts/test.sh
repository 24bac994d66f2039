#!/usr/bin/env bash
# Builds the project and runs every test: a normal build with all suites,
# bounded fuzz runs of the message parsing and the simulator's command
# parser, a short match of two teams on a bad network, then the same suites
# built with AddressSanitizer and UndefinedBehaviorSanitizer and the match on
# a bad network with that build.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install_deps.sh --test
jobs=$(nproc)

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"

# Bounded fuzz runs of the message dispatch and the tokenizer, seeded with
# the recorded server messages.  Any crash fails the script, leaves its
# input in build-fuzz/artifacts/ and prints it in base64, so that a failure
# in a clean clone can be replayed from the log alone.
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DSOCCER_FUZZ=ON -DSOCCER_TESTS=OFF -DSOCCER_BENCH=OFF
fuzz_targets="fuzz_message_translator fuzz_lisp_lex fuzz_visual_scanners fuzz_sim_command"
# shellcheck disable=SC2086 # a list of targets
cmake --build build-fuzz -j"$jobs" --target $fuzz_targets
rm -rf build-fuzz/seeds
fuzz/make_seed_corpus.sh ../shared/fixtures build-fuzz/seeds
mkdir -p build-fuzz/artifacts
touch build-fuzz/artifacts/.start
for target in $fuzz_targets; do
    mkdir -p "build-fuzz/corpus/$target"
    echo "fuzzing $target for 60 s"
    if ! build-fuzz/fuzz/$target -max_total_time=60 -max_len=4096 -print_final_stats=1 \
        -artifact_prefix=build-fuzz/artifacts/ "build-fuzz/corpus/$target" build-fuzz/seeds \
        > "build-fuzz/$target.log" 2>&1; then
        tail -n 60 "build-fuzz/$target.log"
        find build-fuzz/artifacts -type f -newer build-fuzz/artifacts/.start | while read -r input; do
            echo "$input in base64 (replay: base64 -d > FILE; build-fuzz/fuzz/$target FILE):"
            base64 -w 0 "$input"
            echo
        done
        exit 1
    fi
    grep '^stat::' "build-fuzz/$target.log"
done

# One seeded match of two full teams, 2 x 300 cycles in real time, on a
# clean network and with 10 % loss, 5 % duplication, 20 +- 20 ms delay and
# reordering, with the normal build: every player must end with "Game is
# Over" (or "No Server Response" when the network lost its time_up) and
# status 0, the decision-step share with faults must reach 0.8 (it is about
# 0.85: a visual message or body sense lost or held past the next cycle's
# body sense costs its cycle's step), and the localisation error with faults
# must stay within twice the clean one plus 0.2 m.  Real time: at a faster
# clock the agents' view steering, which keeps its own cycle length, would
# cost steps that have nothing to do with the network.
scripts/matches.py --seeds 1 --speed 1 --half-length 300 --faults --clean-too --check \
    --min-share 0.8 --build build --out build/network

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSOCCER_SANITIZE=ON -DSOCCER_BENCH=OFF
cmake --build build-asan -j"$jobs"

# The same match with faults under the sanitizers: every player must end as
# above with no sanitizer report or leak.  The sanitizer build of the playing
# team falls behind the clock in some cycles on a loaded machine even on a
# clean network (0.92), so its decision share need only reach 0.7.
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    scripts/matches.py --seeds 1 --speed 1 --half-length 300 --faults --check \
    --min-share 0.7 --build build-asan --out build-asan/network

# The sanitizer suites last, so that the last lines are the test summary.
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir build-asan --output-on-failure -j"$jobs"
