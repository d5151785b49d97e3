#!/usr/bin/env bash
# Runs every benchmark: start-up, loading backups into the window, knuexeln-cli.
# Usage: bench/run.sh [BUILD_DIR]   (default build/benchmarks, configured as a release build)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/benchmarks}
"$root/scripts/setup.sh"
"$root/scripts/build.sh" "$build" -DCMAKE_BUILD_TYPE=Release
xvfb-run -a "$root/bench/start.sh" "$build"
QT_QPA_PLATFORM=offscreen "$build/bench/bench_laden"
"$build/bench/bench_cli"
