#!/usr/bin/env bash
# Start-up time of the program against a minimal Qt window with a table, offscreen, in one
# hyperfine run. Usage: bench/startup.sh BUILD_DIR (a Release build with the benchmarks).
set -euo pipefail
build="$(cd "${1:?build folder}" && pwd)"
command -v hyperfine >/dev/null || { echo "hyperfine is needed: apt-get install hyperfine" >&2; exit 1; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"
export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$work"
hyperfine --warmup 3 --runs 30 -N \
    "$build/bench/bench_startup_reference" \
    "$build/bench/bench_startup_luneta"
