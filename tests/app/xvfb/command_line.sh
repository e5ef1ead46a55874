#!/usr/bin/env bash
# The program's command-line options without any display: --help prints the
# usage and --version the version on standard output, both with status 0 and
# nothing on standard error; an unknown option is refused with status 2.
#   command_line.sh <bin folder>
set -euo pipefail
bin=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
run() {
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM QORVEN_CONFIG_DIR="$work/config" \
        QORVEN_DATA_DIR="$work/data" HOME="$work" "$bin/qorven" "$@" >"$work/out" 2>"$work/err"
}
fail() { echo "FAIL: $*" >&2; cat "$work/out" "$work/err" >&2; exit 1; }

run --help || fail "--help ended with status $?"
grep -q -- "--version" "$work/out" || fail "--help printed no usage"
[ ! -s "$work/err" ] || fail "--help wrote to standard error"

run --version || fail "--version ended with status $?"
grep -q "KVX-QORVEN [0-9]" "$work/out" || fail "--version printed no version"
[ ! -s "$work/err" ] || fail "--version wrote to standard error"

status=0
run --no-such-option || status=$?
[ "$status" = 2 ] || fail "an unknown option ended with status $status"
[ ! -s "$work/out" ] || fail "an unknown option wrote to standard output"
echo "PASS"
