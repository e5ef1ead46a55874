#!/usr/bin/env bash
# Installs what is missing (Debian packages), builds everything and runs every
# test: once optimised, once under AddressSanitizer and UBSan; then the tests
# of threaded code once more under ThreadSanitizer. At its end it
# prints what each phase cost, in wall time and in CPU time (user + system of
# every process it ran), so that every CI log shows the build's cost.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/phase_cost.sh

phase "install" install_missing_packages

jobs=$(nproc)
phase "configure and build (optimised)" \
  eval 'cmake --preset default -DQORVEN_WERROR=ON && cmake --build --preset default -j "$jobs"'
phase "tests (optimised)" ctest --preset default -j "$jobs"

phase "configure and build (sanitizers)" \
  eval 'cmake --preset asan -DQORVEN_WERROR=ON && cmake --build --preset asan -j "$jobs"'
phase "tests (sanitizers)" ctest --preset asan -j "$jobs"

phase "configure and build (thread sanitizer)" \
  eval 'cmake --preset tsan -DQORVEN_WERROR=ON && cmake --build --preset tsan -j "$jobs"'
phase "tests (thread sanitizer)" ctest --preset tsan -j "$jobs"
