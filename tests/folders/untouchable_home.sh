#!/bin/sh
# The home folder CTest hands every test, which no test may read or write:
# each test runs in folders of its own (run_in_own_folders.sh), and a test
# that reached this one would reach the user's home in a run from a shell.
#   untouchable_home.sh prepare <folder>: makes it afresh, with the files a
#     program looks for in a home folder, every time set far in the past
#   untouchable_home.sh check <folder>: fails, naming each, when a file or
#     folder of it was read (its access time moved), written (its
#     modification time moved), added or removed
# A folder listed or a file read moves its access time even where the file
# system records access times lazily (relatime), since each access time
# stands before its modification time.
set -eu
mode=$1
home=$2
# Paths a program reads or writes in a home folder.
paths=". .bashrc .profile .gitconfig .config .config/user-dirs.dirs .local .local/share .local/state .cache .runtime"
accessed=978307200 # 2001-01-01
modified=1009843200 # 2002-01-01

case $mode in
prepare)
    [ ! -e "$home" ] || chmod -R u+rwx "$home"
    rm -rf "$home"
    mkdir -p "$home/.config" "$home/.local/share" "$home/.local/state" "$home/.cache"
    mkdir -m 700 "$home/.runtime"
    for f in .bashrc .profile .gitconfig .config/user-dirs.dirs; do
        echo "# left as it is by every test" >"$home/$f"
    done
    echo "# read once by the check, to see that reads move access times" >"$home.probe"
    for p in $paths; do
        touch -h -m -d "@$modified" "$home/$p"
        touch -h -a -d "@$accessed" "$home/$p"
    done
    touch -m -d "@$modified" "$home.probe"
    touch -a -d "@$accessed" "$home.probe"
    ;;
check)
    status=0
    # Times first, by name: listing the folder below reads it.
    for p in $paths; do
        if ! times=$(stat -c '%X %Y' "$home/$p" 2>/dev/null); then
            echo "removed: $home/$p"
            status=1
            continue
        fi
        [ "${times#* }" = "$modified" ] || { echo "written: $home/$p"; status=1; }
        [ "${times% *}" = "$accessed" ] || { echo "read: $home/$p"; status=1; }
    done
    for p in $paths; do echo "$p"; done | sed '/^\.$/d' | sort >"$home.expected"
    (cd "$home" && find . -mindepth 1 | sed 's|^\./||' | sort) >"$home.found"
    for p in $(comm -13 "$home.expected" "$home.found"); do
        echo "added: $home/$p"
        status=1
    done
    cat "$home.probe" >/dev/null
    if [ "$(stat -c %X "$home.probe")" = "$accessed" ]; then
        echo "note: this file system records no access times (noatime): only writes were checked"
    fi
    # The listing and the probe above read: a second check sees only what
    # came after this one.
    for p in $paths; do
        [ ! -e "$home/$p" ] || touch -h -a -d "@$accessed" "$home/$p"
    done
    touch -a -d "@$accessed" "$home.probe"
    [ "$status" -ne 0 ] || echo "untouched: $home"
    exit $status
    ;;
*)
    echo "usage: untouchable_home.sh prepare|check <folder>" >&2
    exit 2
    ;;
esac
