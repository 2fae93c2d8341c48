#!/usr/bin/env bash
# The program against its yardsticks, offscreen, in one run, each pair timed back to back
# (A B A B ...) so that the machine's drift falls on both sides of a ratio alike:
# - start-up to the first painted main window against a minimal Qt window with a table, in a
#   folder as the first start leaves it (profile.dat and an empty luneta.db);
# - the same with the data files of 100 full profiles;
# - the main window's form alone (bench_startup_form: the .ui file, nothing behind it) against the
#   same minimal window, and the program against that form, in the first-start folder: what the
#   window costs by itself, and what the program adds to it;
# - the load of those 100 profiles against plain reads of the same bytes;
# - start-up over those profiles with a note on every row, with the notes database's quick
#   check against the same start-up with the check skipped (by the library
#   bench_skip_quick_check, loaded on both sides).
# Prints the median of the pair by pair ratios with their quartiles.
# Usage: bench/startup.sh BUILD_DIR [PAIRS] (a Release build with the benchmarks; PAIRS >= 30)
set -euo pipefail
build="$(cd "${1:?build folder}" && pwd)"
pairs="${2:-41}"
[ "$pairs" -ge 30 ] || { echo "at least 30 pairs" >&2; exit 1; }
bench="$build/bench"
reference="$bench/bench_startup_reference"
program="$bench/bench_startup_luneta"
form="$bench/bench_startup_form"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$work"

# The value at fraction Q of the sorted numbers in.
quantile() { # Q
    sort -g | awk -v q="$1" '{ v[NR] = $1 } END { print v[int(q * (NR - 1) + 0.5) + 1] }'
}

# Lines "A B" of microseconds in; the median ratio A/B with its quartiles, and the median times.
summary() { # TITLE
    local -x LC_ALL=C
    local pairs_file="$work/pairs"
    cat >"$pairs_file"
    local ratios="$work/ratios"
    awk '{ print $1 / $2 }' "$pairs_file" >"$ratios"
    printf '%-48s %.2fx  (quartiles %.2f-%.2f; medians %.1f ms against %.1f ms; %d pairs)\n' "$1" \
        "$(quantile 0.5 <"$ratios")" "$(quantile 0.25 <"$ratios")" "$(quantile 0.75 <"$ratios")" \
        "$(awk '{ print $1 / 1000 }' "$pairs_file" | quantile 0.5)" \
        "$(awk '{ print $2 / 1000 }' "$pairs_file" | quantile 0.5)" "$(wc -l <"$pairs_file")"
}

# Times a start-up (the program unless named) against a yardstick (the minimal window unless
# named) in a folder, pair by pair, after a warm-up.
startups() { # FOLDER [MEASURED [YARDSTICK]]
    cd "$1"
    local measured="${2:-$program}" yardstick="${3:-$reference}"
    for _ in 1 2 3; do "$yardstick" 2>/dev/null; "$measured" 2>/dev/null; done
    for ((i = 0; i < pairs; ++i)); do
        # Read without a subshell, which would add its fork to the times.
        local t0=${EPOCHREALTIME/[.,]/}
        "$yardstick" 2>/dev/null
        local t1=${EPOCHREALTIME/[.,]/}
        "$measured" 2>/dev/null
        local t2=${EPOCHREALTIME/[.,]/}
        echo "$((10#$t2 - 10#$t1)) $((10#$t1 - 10#$t0))"
    done
}

# The same with and without the notes database's quick check.
quickChecks() { # FOLDER
    cd "$1"
    local -x LD_PRELOAD="$bench/libbench_skip_quick_check.so"
    for _ in 1 2 3; do
        LUNETA_SKIP_QUICK_CHECK=1 "$program" 2>/dev/null
        "$program" 2>/dev/null
    done
    for ((i = 0; i < pairs; ++i)); do
        local t0=${EPOCHREALTIME/[.,]/}
        LUNETA_SKIP_QUICK_CHECK=1 "$program" 2>/dev/null
        local t1=${EPOCHREALTIME/[.,]/}
        "$program" 2>/dev/null
        local t2=${EPOCHREALTIME/[.,]/}
        echo "$((10#$t2 - 10#$t1)) $((10#$t1 - 10#$t0))"
    done
}

mkdir "$work/first" "$work/full" "$work/notes"
(cd "$work/first" && "$program" 2>/dev/null)
"$bench/bench_fill_store" "$work/full"
"$bench/bench_fill_store" "$work/notes" notes

startups "$work/first" | summary "start-up, first-start folder:"
startups "$work/full" | summary "start-up, 100 full profiles:"
startups "$work/first" "$form" | summary "start-up, the main window's form alone:"
startups "$work/first" "$program" "$form" | summary "start-up, the program against its form alone:"
"$bench/bench_load_pairs" "$((pairs * 3))" | summary "load of 100 full profiles against plain reads:"
quickChecks "$work/notes" | summary "start-up, notes, quick check against none:"
