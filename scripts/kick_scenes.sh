#!/usr/bin/env bash
# Runs the kick, shot, clearance and pass scenes on the simulator over many
# seeds and sums them up: for every kind of scene, how many passed and the
# median of its figure, beside the noise model's figures for the put.
#
# Usage: scripts/kick_scenes.sh [SEEDS]   (SEEDS: "1-10" by default, or "3,5,8")
# Builds test_scenario in build/ (or $BUILD_DIR) first.
set -euo pipefail
cd "$(dirname "$0")/.."
seeds="${1:-1-10}"
build="${BUILD_DIR:-build}"

nice cmake --build "$build" --target test_scenario >/dev/null
KICK_SCENE_SEEDS="$seeds" nice "$build/tests/scenario/test_scenario" \
    --gtest_filter='Rows/Kick_Scenario.*:Kick_Scenario_Noise_Model.*' 2>&1 |
    grep '^FIGURE' |
    awk '
    /^FIGURE put noise model/ { sub(/^FIGURE /, ""); model = $0; next }
    {
        kind = $2; seed = $3; verdict = $4; figure = $5
        unit = ""; for (i = 6; i <= NF; ++i) unit = unit (i > 6 ? " " : "") $i
        units[kind] = unit
        if (!(kind in total)) order[++kinds] = kind
        total[kind]++
        if (verdict == "pass") passed[kind]++
        values[kind, total[kind]] = figure
        failed_seeds[kind] = failed_seeds[kind] (verdict == "pass" ? "" : " " seed)
    }
    END {
        for (k = 1; k <= kinds; ++k) {
            kind = order[k]; n = total[kind]
            for (i = 1; i <= n; ++i) v[i] = values[kind, i]
            for (i = 2; i <= n; ++i) for (j = i; j > 1 && v[j - 1] > v[j]; --j) { t = v[j]; v[j] = v[j - 1]; v[j - 1] = t }
            median = n % 2 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2
            printf "%-28s %2d of %2d passed; median %.3g %s; range %.3g .. %.3g%s\n", kind, passed[kind] + 0, n, median, units[kind], v[1], v[n], failed_seeds[kind] == "" ? "" : "; failed seeds:" failed_seeds[kind]
        }
        if (model != "") print model
    }'
