#!/usr/bin/env bash
# Installs the build into a temporary prefix and starts the installed program
# offscreen: it must find its libraries in ../lib and seed a fresh data
# folder from ../share/qorven/data. The desktop entry and the project file
# type must be in place.
#   install_layout.sh <build folder>
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" > /dev/null
for f in bin/qorven lib/libglossia.so lib/libvorbix.so lib/libportwick.so share/qorven/data/kvx03.spe \
         share/qorven/data/en/kvx03.spe share/qorven/data/zh_TW/SpecialElemNote.dat \
         share/applications/qorven.desktop share/mime/packages/qorven-project.xml; do
    [ -e "$prefix/$f" ] || { echo "FAIL: $f not installed" >&2; exit 1; }
done
export QT_QPA_PLATFORM=offscreen QORVEN_EXIT_AFTER_FIRST_PAINT=1 XDG_RUNTIME_DIR=$prefix/run
export QORVEN_DATA_DIR=$prefix/data QORVEN_CONFIG_DIR=$prefix/config QORVEN_TRASH_DIR=$prefix/trash
mkdir -m 700 "$XDG_RUNTIME_DIR"
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
"$prefix/bin/qorven" || { echo "FAIL: the installed program did not start" >&2; exit 1; }
for f in kvx03.spe en/kvx03.spe zh_TW/kvx03.spe; do
    [ -e "$QORVEN_DATA_DIR/$f" ] || { echo "FAIL: the data folder was not seeded with $f" >&2; exit 1; }
done
echo "installed and started"
