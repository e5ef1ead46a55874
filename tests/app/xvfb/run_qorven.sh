#!/usr/bin/env bash
# Starts the real program under a virtual X server with a fresh data folder,
# closes it through its window's close request and checks what it leaves:
# exit status 0, nothing on stderr, its autosave entry gone, PZ.DAT of 28
# bytes. A second start names a project file, whose name the window's title
# must show.
#   run_qorven.sh <bin folder> <Xvfb>
set -euo pipefail
bin=$1
xvfb=$2
work=$(mktemp -d)
server=
cleanup() {
    [ -z "$server" ] || kill "$server" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# A server of our own on a free display number, which it reports when ready
# (a minute is only a guard: a busy machine may take long).
"$xvfb" -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
server=$!
guard=$((SECONDS + 60))
while [ ! -s "$work/display" ] && kill -0 "$server" 2>/dev/null && ((SECONDS < guard)); do
    sleep 0.1
done
[ -s "$work/display" ] || { echo "FAIL: Xvfb did not start" >&2; exit 1; }
export DISPLAY=:$(head -n1 "$work/display")
export QORVEN_DATA_DIR=$work/data QORVEN_CONFIG_DIR=$work/config QORVEN_TRASH_DIR=$work/trash
export XDG_RUNTIME_DIR=$work/runtime HOME=$work/home
mkdir -p "$XDG_RUNTIME_DIR" "$HOME"
chmod 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM
# In the sanitized build what the libraries keep until exit is no finding of
# ours, and a report would fill stderr.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Runs the program with the arguments, closes the window whose title holds
# $title and waits for the program to end.
run_and_close() {
    local title=$1
    shift
    "$bin/qorven" "$@" 2>"$work/stderr" &
    local pid=$!
    "$bin/x11_close_window" "$title" 60 || { kill "$pid"; fail "no window titled '$title'"; }
    local status=0
    wait "$pid" || status=$?
    [ "$status" -eq 0 ] || fail "exit status $status: $(cat "$work/stderr")"
    [ ! -s "$work/stderr" ] || fail "stderr: $(cat "$work/stderr")"
}

entries() {
    # The first four bytes of the list: its entry count, little-endian.
    od -An -t d4 -N4 "$QORVEN_DATA_DIR/save/save.sav" | tr -d ' '
}

run_and_close KVX-QORVEN
[ "$(stat -c %s "$QORVEN_DATA_DIR/PZ.DAT")" -eq 28 ] || fail "PZ.DAT is not 28 bytes"
[ "$(entries)" = 0 ] || fail "save.sav still holds $(entries) entries"

"$bin/qorven_make_project" "$work/plant.zrc"
run_and_close plant.zrc "$work/plant.zrc"
[ "$(entries)" = 0 ] || fail "save.sav still holds $(entries) entries after the project"
echo "qorven started, opened plant.zrc and closed cleanly"
