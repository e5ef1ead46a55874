#!/usr/bin/env bash
# The program ended by SIGTERM (a logout, a shut-down) or SIGHUP leaves what a
# close leaves: exit status 0, nothing on stderr, its autosave entry gone, so
# that the next start offers no recovery of a project that held no unsaved
# work. Runs on Qt's offscreen platform, without a display.
#   signal_end.sh <bin folder>
set -euo pipefail
bin=$1
work=$(mktemp -d)
pid=
cleanup() {
    [ -z "$pid" ] || kill -9 "$pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
export QT_QPA_PLATFORM=offscreen
export QORVEN_DATA_DIR=$work/data QORVEN_CONFIG_DIR=$work/config QORVEN_TRASH_DIR=$work/trash
export XDG_RUNTIME_DIR=$work/runtime HOME=$work/home
mkdir -p "$XDG_RUNTIME_DIR" "$HOME"
chmod 700 "$XDG_RUNTIME_DIR"
unset DISPLAY WAYLAND_DISPLAY
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

entries() {
    # The first four bytes of the list: its entry count, little-endian.
    [ -f "$QORVEN_DATA_DIR/save/save.sav" ] || { echo none; return; }
    od -An -t d4 -N4 "$QORVEN_DATA_DIR/save/save.sav" | tr -d ' '
}

"$bin/qorven_make_project" "$work/plant.zrc"
for signal in TERM HUP; do
    "$bin/qorven" "$work/plant.zrc" 2>"$work/stderr" &
    pid=$!
    # Registered in the list once its event loop runs (the guard is wide for
    # a sanitizer build on a busy machine).
    guard=$((SECONDS + 300))
    while [ "$(entries)" != 1 ] && kill -0 "$pid" 2>/dev/null && ((SECONDS < guard)); do
        sleep 0.1
    done
    [ "$(entries)" = 1 ] || fail "SIG$signal: the program did not register ($(entries) entries)"
    kill -s "$signal" "$pid"
    status=0
    wait "$pid" || status=$?
    pid=
    [ "$status" -eq 0 ] || fail "SIG$signal: exit status $status: $(cat "$work/stderr")"
    # The offscreen platform's own notice is no finding of ours.
    grep -v "does not support propagateSizeHints" "$work/stderr" >"$work/findings" || true
    [ ! -s "$work/findings" ] || fail "SIG$signal: stderr: $(cat "$work/findings")"
    [ "$(entries)" = 0 ] || fail "SIG$signal: save.sav still holds $(entries) entries"
    ! ls "$QORVEN_DATA_DIR"/save/~* >/dev/null 2>&1 || fail "SIG$signal: autosave files left: $(ls "$QORVEN_DATA_DIR"/save)"
done
echo "qorven ended at SIGTERM and SIGHUP as a close ends it"
