#!/usr/bin/env bash
# Runs the sanitizer tests ROUNDS full times while every core is kept busy by
# a busy loop, as on a loaded CI machine, and prints how many full runs
# passed: a test that depends on the machine's speed fails here first.
#
#   scripts/stress_tests.sh [ROUNDS [FILTER [PRESET]]]
#
# ROUNDS: full runs (20 unless given); FILTER: a ctest -R expression (every
# test unless given); PRESET: asan (the default) or tsan. Each run's output
# goes to build/<preset>/stress/run-<n>.log; the names of failed tests are
# printed. Exits non-zero when a run failed.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh

rounds=${1:-20}
filter=${2:-}
preset=${3:-asan}
if ! [[ $rounds =~ ^[1-9][0-9]*$ ]]; then
    echo "usage: $0 [ROUNDS [FILTER [PRESET]]]" >&2
    exit 2
fi

install_missing_packages
jobs=$(nproc)
build_jobs=$((jobs < 4 ? jobs : 4))
[ -f "build/$preset/CMakeCache.txt" ] || cmake --preset "$preset" -DQORVEN_WERROR=ON
cmake --build --preset "$preset" -j "$build_jobs"

# One busy loop a core, ended by their ids however the script ends.
load=()
stop_load() {
    ((${#load[@]})) || return 0
    kill "${load[@]}" 2>/dev/null || true
    wait "${load[@]}" 2>/dev/null || true
    load=()
}
trap stop_load EXIT
trap 'exit 130' INT TERM
for ((core = 0; core < jobs; ++core)); do
    (while :; do :; done) &
    load+=($!)
done

logs="build/$preset/stress"
mkdir -p "$logs"
selection=()
[ -z "$filter" ] || selection=(-R "$filter")
passed=0
for ((run = 1; run <= rounds; ++run)); do
    log="$logs/run-$run.log"
    if ctest --preset "$preset" -j "$jobs" "${selection[@]}" >"$log" 2>&1; then
        passed=$((passed + 1))
        echo "run $run of $rounds: passed"
    else
        echo "run $run of $rounds: FAILED ($log)"
        sed -n '/The following tests FAILED/,$p' "$log" | grep -E '^\s+[0-9]+ - ' || tail -n 5 "$log"
    fi
done
stop_load
echo "$passed of $rounds full runs passed under load ($jobs busy loops, preset $preset${filter:+, tests matching $filter})"
((passed == rounds))
