#!/usr/bin/env bash
# Installs what is missing, builds everything and runs all tests headless.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
"$here/tools/install-deps.sh"
cmake -S "$here" -B "$here/build/test" -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build "$here/build/test" -j2
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$here/build/test" --output-on-failure -j2
