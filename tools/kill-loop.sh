#!/usr/bin/env bash
# Kills a saving program at random moments and checks what the next start finds: the old pair
# or the new pair of data files, never anything else, and no backup lost.
# Usage: tools/kill-loop.sh BUILD_DIR [RUNS]   (BUILD_DIR: a build with the tests, e.g. build/test)
set -euo pipefail
driver="$(cd "${1:?build folder}" && pwd)/tools/save-driver"
runs="${2:-300}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

fresh() {
    rm -rf "$work/f" && mkdir "$work/f" && "$driver" prepare "$1" "$work/f"
}

for scenario in delete refused orphan; do
    # Kills fall anywhere up to one and a half times the median of a few undisturbed runs.
    times=()
    for _ in 1 2 3 4 5 6 7; do
        fresh "$scenario"
        times+=("$("$driver" act "$scenario" "$work/f" -1)")
    done
    median=$(printf '%s\n' "${times[@]}" | sort -n | sed -n 4p)
    span=$((median * 3 / 2 + 1))
    kills=0 old=0 new=0 other=0 finished=0
    declare -A stages=()
    for ((i = 0; i < runs; i++)); do
        fresh "$scenario"
        delay=$(((RANDOM * 32768 + RANDOM) % span))
        # In the background, so that the shell does not announce every kill.
        "$driver" act "$scenario" "$work/f" "$delay" >/dev/null 2>"$work/err" &
        status=0
        wait $! 2>/dev/null || status=$?
        if ((status == 0)); then
            finished=$((finished + 1))
            continue
        fi
        if ((status != 128 + 9)); then
            echo "$scenario: the step failed without a kill: $(cat "$work/err")" >&2
            exit 1
        fi
        kills=$((kills + 1))
        read -r reached outcome < <("$driver" check "$scenario" "$work/f")
        stages[$reached]=$((${stages[$reached]:-0} + 1))
        case "$outcome" in
            old) old=$((old + 1)) ;;
            new) new=$((new + 1)) ;;
            *) other=$((other + 1)); echo "$scenario, kill after $delay µs: $outcome" >&2 ;;
        esac
    done
    where=""
    for s in "${!stages[@]}"; do where+=" $s ${stages[$s]},"; done
    echo "$scenario: $kills kills within $span µs: $old old, $new new, $other other;" \
        "$finished saves finished before the kill; killed at:${where%,}"
    unset stages
done
