#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the newest labyrinth .deb in a build folder the way a fresh machine
# would meet it: lintian on the package itself, then unpacked into an empty
# folder (dpkg -x), its programs run from there, its desktop entry, AppStream
# metainfo, icon, man pages, completion and documents checked, and its
# dependencies resolved by apt on this Debian (simulated, nothing installed).
set -euo pipefail
build=${1:-build}
deb=$(ls -t "$build"/labyrinth_*.deb | head -n 1)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
root="$work/root"

echo "== $deb"
dpkg-deb --field "$deb" Package Version Architecture Section Maintainer Depends Recommends

# Every error and every warning fails; infos and pedantic hints are shown.
# The binaries are built as the distribution builds them: a hardening tag
# (no PIE, relro, bind now or fortified functions) or an unneeded section
# (.comment) fails too, even as an info.
echo "== lintian"
lintian_rc=0
lintian --pedantic --display-info --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1 || lintian_rc=$?
grep -v '^running with root privileges' "$work/lintian.log" || true
if [ "$lintian_rc" -ne 0 ]; then
    echo "lintian: errors or warnings (exit $lintian_rc)" >&2
    exit 1
fi
if grep -E '^[EWIPX]: [^ ]+: (hardening-|binary-has-unneeded-section)' "$work/lintian.log" >&2; then
    echo "lintian: the binaries are not built with the distribution's flags" >&2
    exit 1
fi

dpkg -x "$deb" "$root"
echo "== files"
(cd "$root" && find . -type f | sort)

games="$root/usr/games"
cli="$games/labyrinth-cli"
"$cli" --help >/dev/null
"$cli" --seed 9 --rows 2 --cols 3 --format json | grep -q '"cells": \[\[9, 12, 8\], \[2, 3, 6\]\]'
"$cli" --seed 9 --rows 12 --cols 16 --solve --format png -o "$work/check.png" >/dev/null
file "$work/check.png" | grep -q 'PNG image data, 257 x 193'
"$cli" --seed 9 --rows 12 --cols 16 --format svg --pages 2 -o "$work/check.svg" >/dev/null
test -s "$work/check-solution.svg"
# A book's default paper is the user's setting, read through libpaper: the
# package must pull the library in.
[[ $(dpkg-deb --field "$deb" Depends) == *libpaper1* ]]
# Captions are laid out by Pango, with fonts to fall back on.
[[ $(dpkg-deb --field "$deb" Depends) == *libpangocairo-1.0-0* ]]
PAPERSIZE=a5 "$cli" --seed 9 --rows 12 --cols 16 --format pdf -o "$work/check.pdf" >/dev/null
test -s "$work/check.pdf"

man6="$root/usr/share/man/man6"
for page in "$man6"/*.6.gz; do
    zcat "$page" | groff -ww -z -man
done
test -e "$man6/labyrinth-cli.6.gz"
doc="$root/usr/share/doc/labyrinth"
test -s "$doc/copyright"
zcat "$doc/changelog.gz" >"$work/changelog"
test "$(dpkg-parsechangelog -l "$work/changelog" --show-field Version)" = "$(dpkg-deb --field "$deb" Version)"
bash -n "$root/usr/share/bash-completion/completions/labyrinth-cli"
xmllint --noout "$root/usr/share/icons/hicolor/scalable/apps/labyrinth.svg"
if [ -e "$games/labyrinth" ]; then
    test -e "$man6/labyrinth.6.gz"
    desktop-file-validate "$root/usr/share/applications/labyrinth.desktop"
    # The metainfo alone, then with the desktop entry it launches.
    appstreamcli validate --no-net --strict "$root"/usr/share/metainfo/*.metainfo.xml
    appstreamcli validate-tree --no-net --strict "$root"
    if ldd "$games/labyrinth" | grep 'not found'; then
        echo "labyrinth: libraries missing" >&2
        exit 1
    fi
fi
if apt-get --simulate install "$(realpath "$deb")" >"$work/apt.log" 2>&1; then
    echo "== apt would install it: $(grep -c '^Inst' "$work/apt.log") package(s)"
else
    cat "$work/apt.log" >&2
    exit 1
fi
echo "== package checked"
