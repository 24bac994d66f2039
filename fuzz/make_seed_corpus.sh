#!/usr/bin/env bash
# Writes one seed file per message of the recorded server transcripts.
#   make_seed_corpus.sh FIXTURE_DIR OUT_DIR
set -euo pipefail
fixtures=$1
out=$2
mkdir -p "$out"
n=0
for f in "$fixtures"/real_server/*.recv.txt; do
    while IFS=$'\t' read -r _ms message; do
        n=$((n + 1))
        printf '%s' "${message//\\n/$'\n'}" > "$out/seed_$n"
    done < "$f"
done
echo "$n seeds in $out"
