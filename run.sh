#!/usr/bin/env bash
# Installs what is missing, builds the program (Release) and starts it in the current folder,
# where it keeps its data files.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
"$here/tools/install-deps.sh"
cmake -S "$here" -B "$here/build/release" -DCMAKE_BUILD_TYPE=Release -DLUNETA_TESTS=OFF -DLUNETA_BENCH=OFF >/dev/null
cmake --build "$here/build/release" -j2
exec "$here/build/release/luneta" "$@"
