#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a test program with a home of its own: HOME and the XDG folders point
# into a fresh, empty folder that is removed afterwards, so that no test reads
# or writes the user's own files (Qt's settings, caches, the runtime folder)
# or talks to the user's session bus.
#   own-home.sh PROGRAM [ARGUMENT]...
set -eu
root=$(mktemp -d "${TMPDIR:-/tmp}/labyrinth-home.XXXXXX")
trap 'rm -rf "$root"' EXIT
for folder in home config data cache state runtime; do
    mkdir "$root/$folder"
done
chmod 700 "$root/runtime"
HOME=$root/home
XDG_CONFIG_HOME=$root/config
XDG_DATA_HOME=$root/data
XDG_CACHE_HOME=$root/cache
XDG_STATE_HOME=$root/state
XDG_RUNTIME_DIR=$root/runtime
export HOME XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME XDG_STATE_HOME XDG_RUNTIME_DIR
# No session bus, as on a machine without a desktop: with none named, libdbus
# on a desktop (dbus-x11) starts one for each window and writes its address
# into the home folder. Nothing listens at this address.
DBUS_SESSION_BUS_ADDRESS=unix:path=$root/runtime/no-session-bus
export DBUS_SESSION_BUS_ADDRESS
"$@"
