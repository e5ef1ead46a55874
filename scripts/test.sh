#!/usr/bin/env bash
# Installs what is missing (Debian packages), builds and runs every test under
# AddressSanitizer and UBSan, then the tests of threaded code once more under
# ThreadSanitizer. At its end it prints what each phase cost, in wall time and
# in CPU time (user + system of every process it ran), so that every CI log
# shows the build's cost.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/phase_cost.sh

phase "install" install_missing_packages

jobs=$(nproc)
# Compiles scale to about four at a time on the machines this runs on: with
# eight, a build ends barely sooner (63 s against 75 s for three test
# programs) and costs 60 % more CPU time (456 against 279 CPU-seconds).
build_jobs=$((jobs < 4 ? jobs : 4))
# The tests are built and run once, in the sanitizer build, which checks far
# more than an optimised run of the same tests would. The optimised program
# is built by scripts/run.sh and the benchmarks where they are measured
# (bench/README.md): a third build here would cost a third of the run.
phase "configure and build (sanitizers)" \
  eval 'cmake --preset asan -DQORVEN_WERROR=ON && cmake --build --preset asan -j "$build_jobs"'
# The sanitizer tests too run four at a time: with eight, they end a minute
# sooner (92 s against 152 s) and cost a third more CPU time (444 against 326
# CPU-seconds), the processes contending for memory rather than working.
test_jobs=$build_jobs
phase "tests (sanitizers)" ctest --preset asan -j "$test_jobs"

phase "configure and build (thread sanitizer)" \
  eval 'cmake --preset tsan -DQORVEN_WERROR=ON && cmake --build --preset tsan -j "$build_jobs"'
phase "tests (thread sanitizer)" ctest --preset tsan -j "$test_jobs"
