#!/usr/bin/env bash
# Kills a saving program at random moments and checks what the next start finds: the old pair
# or the new pair of data files, never anything else, and no backup lost.
# Usage: tools/kill-loop.sh BUILD_DIR [RUNS [SCENARIO...]]
#   BUILD_DIR: a build with the tests, e.g. build/test; RUNS: the runs of each scenario, for
#   "daily" the kills; SCENARIOS: delete refused orphan sync daily (all of them by default).
set -euo pipefail
driver="$(cd "${1:?build folder}" && pwd)/tools/save-driver"
runs="${2:-300}"
scenarios=("${@:3}")
((${#scenarios[@]})) || scenarios=(delete refused orphan sync daily)
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

fresh() {
    rm -rf "$work/f" && mkdir "$work/f" && "$driver" prepare "$1" "$work/f"
}

copyPrepared() {
    rm -rf "$work/f" && cp -a "$work/before" "$work/f"
}

random() { # BELOW
    echo $(((RANDOM * 32768 + RANDOM) % $1))
}

# The main window's save of 100 full profiles with notes on the day's first save: the folder
# check, the save, the day's copy and the removal of old copies. The folder, built once, is
# copied for every run. A third of the kills falls anywhere in the step, a third within the
# day's copy, and a third is aimed at the copy's last moments (its rename, then the removal of
# old copies) by a staircase: later after a kill that found the copy unfinished, earlier after
# one that found it made. The copy reads the notes through a scratch folder in TMPDIR: one left
# there by a kill is counted.
daily() { # KILLS
    local before="$work/before" after="$work/after" scratch="$work/tmp"
    mkdir "$before" "$scratch"
    "$driver" prepare daily "$before"
    cp -a "$before" "$after"
    TMPDIR="$scratch" "$driver" act daily "$after" -1 >/dev/null
    copyPrepared
    TMPDIR="$scratch" "$driver" act daily "$work/f" -1 >/dev/null
    local verdict
    verdict="$("$driver" check daily "$work/f" "$before" "$after")"
    if [[ "$verdict" != "done new/new -" ]]; then
        echo "daily: an undisturbed save is judged \"$verdict\"" >&2
        exit 1
    fi
    local totals=() saves=() total saved
    for _ in 1 2 3 4 5 6 7; do
        copyPrepared
        read -r total saved < <(TMPDIR="$scratch" "$driver" act daily "$work/f" -1)
        totals+=("$total") saves+=("$saved")
    done
    local median saveMedian span step=300
    median=$(printf '%s\n' "${totals[@]}" | sort -n | sed -n 4p)
    saveMedian=$(printf '%s\n' "${saves[@]}" | sort -n | sed -n 4p)
    span=$((median * 3 / 2 + 1))
    local aim=$median kills=0 finished=0 scratchLeft=0 attempt=0 part delay status
    local reached findings
    declare -A stages=() verdicts=() found=() partKills=() partFinished=()
    local parts=(anywhere copy staircase)
    while ((kills < $1)); do
        part=${parts[attempt++ % 3]}
        case $part in
            anywhere) delay=$(random "$span") ;;
            copy) delay=$((saveMedian + $(random $((median * 11 / 10 - saveMedian))))) ;;
            staircase) delay=$aim ;;
        esac
        copyPrepared
        TMPDIR="$scratch" "$driver" act daily "$work/f" "$delay" >/dev/null 2>"$work/err" &
        status=0
        wait $! 2>/dev/null || status=$?
        if ((status == 0)); then
            finished=$((finished + 1))
            partFinished[$part]=$((${partFinished[$part]:-0} + 1))
            [[ $part != staircase ]] || aim=$((aim - step))
            continue
        fi
        if ((status != 128 + 9)); then
            echo "daily: the step failed without a kill: $(cat "$work/err")" >&2
            exit 1
        fi
        kills=$((kills + 1))
        partKills[$part]=$((${partKills[$part]:-0} + 1))
        if [[ -n "$(ls -A "$scratch")" ]]; then
            scratchLeft=$((scratchLeft + 1))
            rm -rf "${scratch:?}"/*
        fi
        read -r reached verdict findings < <("$driver" check daily "$work/f" "$before" "$after")
        if [[ $part == staircase ]]; then
            case $reached in
                pruning | done) aim=$((aim - step)) ;;
                *) aim=$((aim + step)) ;;
            esac
        fi
        stages[$reached]=$((${stages[$reached]:-0} + 1))
        verdicts[$verdict]=$((${verdicts[$verdict]:-0} + 1))
        if [[ $verdict == other ]]; then
            echo "daily, kill after $delay µs at $reached: $findings" >&2
            continue
        fi
        [[ $findings == - ]] && continue
        local token
        for token in ${findings//,/ }; do
            # The copy a finding names goes; what is found counts.
            token=$(sed -E 's/:[0-9]{4}-[0-9]{2}-[0-9]{2}.*$//' <<<"$token")
            found[$token]=$((${found[$token]:-0} + 1))
        done
        [[ $reached != pruning ]] || echo "daily, kill at pruning: $verdict $findings" >&2
    done
    local line key
    line=""
    for key in "${parts[@]}"; do
        line+=" $key ${partKills[$key]:-0} (${partFinished[$key]:-0} finished),"
    done
    echo "daily: $kills kills (the save takes $median µs, $saveMedian µs of it before the copy;" \
        "kills within $span µs; the staircase ended at $aim µs); $finished saves finished before" \
        "the kill; kills by aim:${line%,}"
    line=""
    for key in "${!verdicts[@]}"; do line+=" $key ${verdicts[$key]},"; done
    echo "daily: data files/notes after the next start:${line%,}"
    line=""
    for key in "${!stages[@]}"; do line+=" $key ${stages[$key]},"; done
    echo "daily: killed at:${line%,}"
    line=""
    for key in "${!found[@]}"; do line+=" $key ${found[$key]},"; done
    [[ -n $line ]] || line=" nothing,"
    echo "daily: left over (next: after the next save of the day):${line%,};" \
        "scratch folders left in TMPDIR: $scratchLeft"
}

for scenario in "${scenarios[@]}"; do
    if [[ $scenario == daily ]]; then
        daily "$runs"
        continue
    fi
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
