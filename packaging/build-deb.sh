#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package as the distribution builds its packages: in a
# build folder of its own, without the tests, with the compiler and linker
# flags of dpkg-buildflags and every hardening feature (stack protector,
# _FORTIFY_SOURCE, format-security, relro and bind now, PIE), then checks it.
# A developer's build keeps its own flags.
#   packaging/build-deb.sh [BUILD_DIR] [extra CMake arguments...]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-package}
shift $(($# < 1 ? $# : 1))

export DEB_BUILD_MAINT_OPTIONS=hardening=+all
# CMake has no preprocessor flags of its own: they go with the compiler's.
cxxflags="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
ldflags=$(dpkg-buildflags --get LDFLAGS)

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
    -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" "$@" >/dev/null
cmake --build "$build" -j "$(nproc)"
(cd "$build" && cpack -G DEB)
bash packaging/check-deb.sh "$build"
