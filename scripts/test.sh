#!/usr/bin/env bash
# Installs what is missing (Debian packages), builds everything and runs every
# test: once optimised, once under AddressSanitizer and UBSan.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
install_missing_packages

jobs=$(nproc)
cmake --preset default -DQORVEN_WERROR=ON
cmake --build --preset default -j "$jobs"
ctest --preset default -j "$jobs"

cmake --preset asan -DQORVEN_WERROR=ON
cmake --build --preset asan -j "$jobs"
ctest --preset asan -j "$jobs"
