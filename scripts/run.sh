#!/usr/bin/env bash
# Installs what is missing (Debian packages), builds the program and starts
# it; arguments go to the program (a project file to open).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
install_missing_packages

cmake --preset default > /dev/null
cmake --build --preset default -j "$(nproc)" --target qorven
exec build/default/bin/qorven "$@"
