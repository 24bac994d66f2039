#!/usr/bin/env bash
# Builds the agent and shows how to run it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install_deps.sh
cmake -S . -B build-play -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSOCCER_TESTS=OFF -DSOCCER_BENCH=OFF
cmake --build build-play -j"$(nproc)" --target soccer_agent
./build-play/soccer_agent --help
