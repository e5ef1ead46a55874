#!/usr/bin/env bash
# The options of scripts/traditional_texts.py, run on a copy of the script
# beside a table whose traditional text is out of date: --help prints the
# usage with status 0 and an unknown option is refused with status 2, and
# neither touches the table.
#   traditional_texts_options.sh <source folder>
set -euo pipefail
source=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/scripts" "$work/glossia/data"
cp "$source/scripts/traditional_texts.py" "$work/scripts/"
table="$work/glossia/data/Rows.inc"
printf 'QV_TEXT(1, "替换", "Replace", "舊")\n' >"$table"
cp "$table" "$work/table.before"
fail() { echo "FAIL: $*" >&2; cat "$work/out" "$work/err" >&2; exit 1; }
run() { python3 "$work/scripts/traditional_texts.py" "$@" >"$work/out" 2>"$work/err"; }

run --help || fail "--help ended with status $?"
grep -q -- "--check" "$work/out" || fail "--help printed no usage"
cmp -s "$table" "$work/table.before" || fail "--help rewrote the table"

status=0
run --no-such-option || status=$?
[ "$status" = 2 ] || fail "an unknown option ended with status $status"
cmp -s "$table" "$work/table.before" || fail "an unknown option rewrote the table"
echo "PASS"
