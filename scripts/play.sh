#!/usr/bin/env bash
# Builds the agent and shows how to run it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install_deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSOCCER_TESTS=OFF -DSOCCER_BENCH=OFF
cmake --build build -j"$(nproc)" --target soccer_agent
./build/soccer_agent --help
