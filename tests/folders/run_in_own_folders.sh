#!/bin/sh
# Runs a test in folders of its own, made afresh for each run:
#   run_in_own_folders.sh <folder> <command> [arguments...]
# <folder>/home is its HOME, config/, data/, cache/ and state/ its XDG
# folders, runtime/ (mode 0700, as the desktop's would be) its
# XDG_RUNTIME_DIR and work/ its working folder. Nothing a test reads or
# writes there is the user's, and what one test leaves is not what the
# next one finds; the folders stay after the run for a look at what the
# test left.
set -eu
folder=$1
shift
# A folder a test left read-only is emptied too.
[ ! -e "$folder" ] || chmod -R u+rwx "$folder"
rm -rf "$folder"
mkdir -p "$folder/home" "$folder/config" "$folder/data" "$folder/cache" "$folder/state" "$folder/work"
mkdir -m 700 "$folder/runtime"
HOME=$folder/home
XDG_CONFIG_HOME=$folder/config
XDG_DATA_HOME=$folder/data
XDG_CACHE_HOME=$folder/cache
XDG_STATE_HOME=$folder/state
XDG_RUNTIME_DIR=$folder/runtime
export HOME XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME XDG_STATE_HOME XDG_RUNTIME_DIR
cd "$folder/work"
exec "$@"
