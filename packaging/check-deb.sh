#!/usr/bin/env bash
# Checks the newest labyrinth .deb in a build folder the way a fresh machine
# would meet it: unpacked into an empty folder (dpkg -x), its programs run
# from there, its desktop entry, icon and man page checked, and its
# dependencies resolved by apt on this Debian (simulated, nothing installed).
set -euo pipefail
build=${1:-build}
deb=$(ls -t "$build"/labyrinth_*.deb | head -n 1)
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT

echo "== $deb"
dpkg-deb --field "$deb" Package Version Architecture Depends Recommends
dpkg -x "$deb" "$root"
echo "== files"
(cd "$root" && find . -type f | sort)

cli="$root/usr/bin/labyrinth-cli"
"$cli" --help >/dev/null
"$cli" --seed 9 --rows 2 --cols 3 --format json | grep -q '"cells": \[\[9, 12, 8\], \[2, 3, 6\]\]'
"$cli" --seed 9 --rows 12 --cols 16 --solve --format png -o "$root/check.png" >/dev/null
file "$root/check.png" | grep -q 'PNG image data, 257 x 193'
"$cli" --seed 9 --rows 12 --cols 16 --format svg --pages 2 -o "$root/check.svg" >/dev/null
test -s "$root/check-solution.svg"

zcat "$root/usr/share/man/man1/labyrinth-cli.1.gz" | groff -ww -z -man
xmllint --noout "$root/usr/share/icons/hicolor/scalable/apps/labyrinth.svg"
if [ -e "$root/usr/bin/labyrinth" ]; then
    desktop-file-validate "$root/usr/share/applications/labyrinth.desktop"
    if ldd "$root/usr/bin/labyrinth" | grep 'not found'; then
        echo "labyrinth: libraries missing" >&2
        exit 1
    fi
fi
if apt-get --simulate install "$(realpath "$deb")" >"$root/apt.log" 2>&1; then
    echo "== apt would install it: $(grep -c '^Inst' "$root/apt.log") package(s)"
else
    cat "$root/apt.log" >&2
    exit 1
fi
echo "== package checked"
