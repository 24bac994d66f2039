#!/usr/bin/env bash
# Long fuzzing outside CI: builds the libFuzzer targets (clang, AddressSanitizer
# and UndefinedBehaviorSanitizer), seeds them with the recorded server
# messages and runs each for the given time, niced, a few at a time; then
# prints, per target, the inputs tried and the crashes found.
#
# usage: scripts/fuzz_long.sh [--time SECONDS] [--runs N] [--jobs N]
#                             [--chunk SECONDS] [--targets "T ..."] [--build DIR]
#
#   --time SECONDS   fuzzing time of each target (default 3600)
#   --runs N         stop a target after N inputs even before its time is up
#                    (default: no limit)
#   --jobs N         targets fuzzed at once (default 1)
#   --chunk SECONDS  the longest a single fuzzer process runs; a target's time
#                    is spent in consecutive processes on the same corpus
#                    (default 1800: a process slows down the longer it runs,
#                    to half its first rate after an hour or so, and a fresh
#                    one starts at full speed)
#   --targets LIST   which targets (default: every fuzz_* target)
#   --build DIR      the fuzz build directory (default build-fuzz)
#
# Each target keeps its corpus in DIR/corpus/TARGET, so later runs go on from
# what earlier ones found; a crashing input is left in DIR/artifacts/ and the
# logs of its processes in DIR/long-TARGET.log; the inputs reported are those
# of all its processes (each counts its start over the corpus), the rate
# those inputs per second of the target's time.  A fuzzer process stopped
# early with kill -INT ends its target, which is reported as interrupted,
# its inputs counted.  The sanitizers keep a small
# quarantine and no allocation stacks, for speed, and the targets' own messages on the
# standard error are dropped (the translator complains of every broken
# registration answer, hundreds of megabytes an hour; libFuzzer's and the
# sanitizers' reports are kept); rerun a crashing input with the target alone
# (TARGET FILE) for the full report.  The script exits with status 1 when any
# target crashed.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=3600
runs=-1
jobs=1
chunk=1800
targets="fuzz_message_translator fuzz_lisp_lex fuzz_visual_scanners fuzz_sim_command"
build=build-fuzz
while [ $# -gt 0 ]; do
    case "$1" in
        --time) seconds="$2"; shift 2 ;;
        --runs) runs="$2"; shift 2 ;;
        --jobs) jobs="$2"; shift 2 ;;
        --targets) targets="$2"; shift 2 ;;
        --build) build="$2"; shift 2 ;;
        --chunk) chunk="$2"; shift 2 ;;
        --help) sed -n '2,34p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
        *) echo "fuzz_long.sh: unknown option $1" >&2; exit 1 ;;
    esac
done

if ! [[ "$chunk" =~ ^[0-9]+$ ]] || [ "$chunk" -lt 1 ]; then
    echo "fuzz_long.sh: --chunk takes a number of seconds, at least 1" >&2
    exit 1
fi

scripts/install_deps.sh
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DSOCCER_FUZZ=ON -DSOCCER_TESTS=OFF -DSOCCER_BENCH=OFF >/dev/null
# shellcheck disable=SC2086 # a list of targets
nice cmake --build "$build" -j"$(nproc)" --target $targets
rm -rf "$build/seeds"
fuzz/make_seed_corpus.sh ../shared/fixtures "$build/seeds" >/dev/null
mkdir -p "$build/artifacts"
rm -f "$build"/long-*.status "$build"/long-*.inputs

# Inputs a finished fuzzer process reports in its log (0 when it reports none).
inputs_of() {
    local n
    n=$(sed -n 's/^stat::number_of_executed_units: *//p' "$1" | tail -n 1)
    echo "${n:-0}"
}

# Fuzzes one target in processes of at most $chunk seconds until its time or
# its runs are used up, or a process ends other than by its own limits.
# Writes the processes' logs one after the other to long-TARGET.log, the
# inputs and seconds in all to long-TARGET.inputs, and the last status.
run_target() {
    local target="$1"
    local log="$build/long-$target.log"
    local part="$build/long-$target.part.log"
    local start=$SECONDS total=0 status=0 left limit
    mkdir -p "$build/corpus/$target"
    : >"$log"
    while :; do
        left=$((seconds - (SECONDS - start)))
        [ "$left" -ge 1 ] || break
        limit=$((left < chunk ? left : chunk))
        local runs_left=-1
        if [ "$runs" -ge 0 ]; then
            runs_left=$((runs - total))
            [ "$runs_left" -ge 1 ] || break
        fi
        status=0
        ASAN_OPTIONS=quarantine_size_mb=16:malloc_context_size=0 \
            nice "$build/fuzz/$target" -max_total_time="$limit" -runs="$runs_left" \
            -max_len=4096 -close_fd_mask=2 -print_final_stats=1 \
            -artifact_prefix="$build/artifacts/$target-" \
            "$build/corpus/$target" "$build/seeds" >"$part" 2>&1 || status=$?
        cat "$part" >>"$log"
        total=$((total + $(inputs_of "$part")))
        # A crash or a stop from outside ends the target.
        [ "$status" -eq 0 ] || break
    done
    rm -f "$part"
    echo "$total $((SECONDS - start))" >"$build/long-$target.inputs"
    echo "$status" >"$build/long-$target.status"
}

running=0
for target in $targets; do
    run_target "$target" &
    running=$((running + 1))
    if [ "$running" -ge "$jobs" ]; then
        wait -n || true
        running=$((running - 1))
    fi
done
wait || true

status=0
printf '%-26s %14s %10s %8s\n' target inputs "per s" crashes
for target in $targets; do
    read -r inputs elapsed <"$build/long-$target.inputs" || inputs=""
    rate=""
    if [ -n "$inputs" ] && [ "${elapsed:-0}" -gt 0 ]; then
        rate=$((inputs / elapsed))
    fi
    # A target stops at its first crash; its input is the artifact.  A run
    # stopped from outside (kill -INT) ends with libFuzzer's status 72: no
    # crash, and the inputs tried so far count.
    crashes=0
    note=""
    case "$(cat "$build/long-$target.status")" in
        0) ;;
        72) note=" (interrupted)" ;;
        *) crashes=1 ;;
    esac
    printf '%-26s %14s %10s %8s%s\n' "$target" "${inputs:-?}" "${rate:-?}" "$crashes" "$note"
    if [ "$crashes" != 0 ] || [ -z "$inputs" ]; then
        status=1
    fi
done
exit "$status"
