#!/usr/bin/env bash
# Builds the project and runs every test: a normal build with all suites,
# bounded fuzz runs of the message parsing, then the same suites built with
# AddressSanitizer and UndefinedBehaviorSanitizer.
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
cmake --build build-fuzz -j"$jobs" --target fuzz_message_translator fuzz_lisp_lex
rm -rf build-fuzz/seeds
fuzz/make_seed_corpus.sh ../shared/fixtures build-fuzz/seeds
mkdir -p build-fuzz/artifacts
for target in fuzz_message_translator fuzz_lisp_lex; do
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
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir build-asan --output-on-failure -j"$jobs"
