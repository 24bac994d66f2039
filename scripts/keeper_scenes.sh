#!/usr/bin/env bash
# Runs the goalkeeper's scenes on the simulator over many seeds and sums
# them up: for every kind of scene, how many passed and the median of its
# figure, and the details of the failed rows; then the share of shots on
# target that the keeper stopped (caught or cleared), which must reach
# MIN_SHARE.
#
# Usage: scripts/keeper_scenes.sh [SEEDS] [MIN_SHARE]
#   SEEDS: "1-20" by default, or "3,5,8"; MIN_SHARE: 0.7 by default.
# Builds test_scenario in build/ (or $BUILD_DIR) first.  Exits 1 when a
# scene other than a goal from a shot failed, or the share is below
# MIN_SHARE.
set -euo pipefail
cd "$(dirname "$0")/.."
seeds="${1:-1-20}"
min_share="${2:-0.7}"
build="${BUILD_DIR:-build}"

nice cmake --build "$build" --target test_scenario >/dev/null
# A failed scene fails the test program: the verdicts are judged below.
output=$(KEEPER_SCENE_SEEDS="$seeds" nice "$build/tests/scenario/test_scenario" \
    --gtest_filter='Rows/Keeper_Scenario.*' 2>&1 || true)
echo "$output" |
    grep -E '^(FIGURE|DETAIL)' |
    awk -v min_share="$min_share" '
    /^DETAIL/ { detail[$2, $3] = $0; next }
    {
        kind = $2; seed = $3; verdict = $4; figure = $5
        unit = ""; for (i = 6; i <= NF; ++i) unit = unit (i > 6 ? " " : "") $i
        units[kind] = unit
        if (!(kind in total)) order[++kinds] = kind
        total[kind]++
        if (verdict == "pass") passed[kind]++
        # A goal from a shot counts in the share below, not as a failure.
        else if (!(kind == "ShotAtOurGoal" && figure == 0)) failures++
        if (verdict != "pass") failed_rows[++failed_count] = kind SUBSEP seed
        values[kind, total[kind]] = figure
        failed_seeds[kind] = failed_seeds[kind] (verdict == "pass" ? "" : " " seed)
        if (kind == "ShotAtOurGoal" && figure >= 0) { on_target++; stopped += figure }
    }
    END {
        for (k = 1; k <= kinds; ++k) {
            kind = order[k]; n = total[kind]
            for (i = 1; i <= n; ++i) v[i] = values[kind, i]
            for (i = 2; i <= n; ++i) for (j = i; j > 1 && v[j - 1] > v[j]; --j) { t = v[j]; v[j] = v[j - 1]; v[j - 1] = t }
            median = n % 2 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2
            printf "%-22s %2d of %2d passed; median %.3g %s; range %.3g .. %.3g%s\n", kind, passed[kind] + 0, n, median, units[kind], v[1], v[n], failed_seeds[kind] == "" ? "" : "; failed seeds:" failed_seeds[kind]
        }
        for (i = 1; i <= failed_count; ++i) print detail[failed_rows[i]]
        share = on_target ? stopped / on_target : 0
        printf "shots on target stopped: %d of %d (%.2f; must reach %.2f)\n", stopped, on_target, share, min_share
        if (kinds == 0 || failures > 0 || share < min_share) exit 1
    }'
