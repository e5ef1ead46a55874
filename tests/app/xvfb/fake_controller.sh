#!/usr/bin/env bash
# The fake controller as a program: it prints the address it listens on,
# answers a client's frames there, answers the next client after the first
# hangs up with the memory the first one wrote, sits with the line on the
# port it is told, and ends at SIGTERM with exit status 0.
#   fake_controller.sh <bin folder>
set -euo pipefail
bin=$1
work=$(mktemp -d)
pid=
cleanup() {
    [ -z "$pid" ] || kill -9 "$pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# The frame's bytes (hex words) followed by its CRC, low byte first, as
# printf escapes.
frame() {
    local crc=0xFFFF byte bit out=
    for byte in "$@"; do
        crc=$((crc ^ 16#$byte))
        for bit in 1 2 3 4 5 6 7 8; do
            if ((crc & 1)); then crc=$(((crc >> 1) ^ 0xA001)); else crc=$((crc >> 1)); fi
        done
        out+="\\x$byte"
    done
    printf '%s\\x%02x\\x%02x' "$out" $((crc & 0xFF)) $((crc >> 8))
}

hex() {
    od -An -tx1 | tr -s ' \n' ' ' | sed 's/^ //; s/ $//'
}

# Sends one frame on a new connection and prints the answer (count bytes) in
# hex; the connection is closed after it.
exchange() {
    local count=$1
    shift
    exec 3<>"/dev/tcp/127.0.0.1/$port"
    printf "$(frame "$@")" >&3
    timeout 120 head -c "$count" <&3 | hex
    exec 3<&-
}

# The frame with its CRC, in hex.
expect() {
    printf "$(frame "$@")" | hex
}

mkfifo "$work/out"
"$bin/qorven_fake_controller" --model 0x1101 --family 4 --line-port 2 --register 0x628C=3 >"$work/out" 2>"$work/stderr" &
pid=$!
exec 4<"$work/out"
read -r -t 300 line <&4 || fail "no address printed: $(cat "$work/stderr")"
[[ $line =~ ^listening\ 127\.0\.0\.1:([0-9]+)$ ]] || fail "printed \"$line\""
port=${BASH_REMATCH[1]}

# The station query: station 1.
answer=$(exchange 6 01 11)
[ "$answer" = "$(expect 01 11 01 01)" ] || fail "station query answered \"$answer\""
# The model given on the command line; a register one client writes, the next
# one reads.
answer=$(exchange 7 01 03 62 79 00 01)
[ "$answer" = "$(expect 01 03 02 11 01)" ] || fail "model read answered \"$answer\""
# A register set on the command line.
answer=$(exchange 7 01 03 62 8c 00 01)
[ "$answer" = "$(expect 01 03 02 00 03)" ] || fail "gateway state read answered \"$answer\""
answer=$(exchange 8 01 06 11 2c ff fb)
[ "$answer" = "$(expect 01 06 11 2c ff fb)" ] || fail "register write answered \"$answer\""
answer=$(exchange 7 01 03 11 2c 00 01)
[ "$answer" = "$(expect 01 03 02 ff fb)" ] || fail "the next client read \"$answer\""

# Every port answers as 1; the line is on port 2, so a new ID for port 1
# leaves the station as it is and one for port 2 moves it.
answer=$(exchange 10 01 12)
[ "$answer" = "$(expect 01 12 05 01 01 01 01 00)" ] || fail "port query answered \"$answer\""
answer=$(exchange 8 01 6c ff 01 00 05)
[ "$answer" = "$(expect 01 6c ff 01 00 05)" ] || fail "port 1's ID answered \"$answer\""
answer=$(exchange 8 01 6c ff 05 00 07)
[ "$answer" = "$(expect 01 6c ff 05 00 07)" ] || fail "port 2's ID answered \"$answer\""
answer=$(exchange 10 07 12)
[ "$answer" = "$(expect 07 12 05 05 07 01 01 00)" ] || fail "port query at 7 answered \"$answer\""

# A CANopen download to station 7 (a master frame and the end frame): at
# SIGUSR1 the gateway's configuration is printed and the fake serves on.
answer=$(exchange 5 07 30 03 30 07)
[ "$answer" = "$(expect 07 30 00)" ] || fail "gateway master frame answered \"$answer\""
answer=$(exchange 5 07 30 02 34)
[ "$answer" = "$(expect 07 30 00)" ] || fail "gateway end frame answered \"$answer\""
kill -s USR1 "$pid"
printed=
for _ in 1 2 3; do
    read -r -t 300 line <&4 || fail "printed no configuration: $(cat "$work/stderr")"
    printed+="$line;"
done
[ "$printed" = "gateway 2 frames;07 30 03 30 07;07 30 02 34;" ] || fail "configuration printed \"$printed\""
answer=$(exchange 10 07 12)
[ "$answer" = "$(expect 07 12 05 05 07 01 01 00)" ] || fail "port query after SIGUSR1 answered \"$answer\""

kill -s TERM "$pid"
status=0
wait "$pid" || status=$?
pid=
[ "$status" -eq 0 ] || fail "exit status $status at SIGTERM: $(cat "$work/stderr")"
[ ! -s "$work/stderr" ] || fail "stderr: $(cat "$work/stderr")"
# Options out of range or no numbers are refused with the usage.
for option in "--line-port 5" "--model 0x" "--model 12ab" "--family -1"; do
    status=0
    # shellcheck disable=SC2086
    timeout 60 "$bin/qorven_fake_controller" $option >/dev/null 2>&1 || status=$?
    [ "$status" -eq 2 ] || fail "$option: exit status $status"
done
echo "the fake controller answered two clients in turn and ended at SIGTERM"
