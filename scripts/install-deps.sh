#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages that building and running the programs need.
# Does nothing when everything is already there; uses sudo when not root.
#   --test  also the tools only the tests use (make test, make web-test)
#   --web   also the WebAssembly toolchain of the web page (make web)
set -euo pipefail

# Building and running the two programs.
packages=(
  cmake g++ make pkg-config
  libacl1-dev
  qt6-base-dev libgl-dev libxcb1-dev libqt6svg6 qt6-translations-l10n
  libpng-dev libcairo2-dev libpango1.0-dev libpaper-dev fonts-dejavu-core
)

# The web page: clang's wasm32-wasi target with its C and C++ libraries.
web_packages=(clang lld wasi-libc libc++-14-dev-wasm32 libc++abi-14-dev-wasm32 libclang-rt-14-dev-wasm32)
# Test-only tools: the test and benchmark libraries, the code checks, X
# servers, a window manager and a desktop's session bus launcher (so the
# desktop tests run as on a desktop) for the desktop tests, the readers of
# PDF, SVG and the data files, the package checks, a real browser for the web
# page, a compiler cache so that the many builds of a test run share objects,
# and a small font with emoji, for the titles that fall back on another font.
test_packages=(
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev clang-tidy clang-format
  xvfb xauth openbox x11-utils dbus-x11
  poppler-utils librsvg2-bin python3
  libxml2-utils w3c-sgml-lib desktop-file-utils groff-base appstream bash-completion
  dpkg-dev file lintian
  chromium
  ccache
  fonts-symbola fontconfig
)

for option in "$@"; do
  case "$option" in
    --test)
      packages+=("${test_packages[@]}")
      # The web tests run under node with npm's puppeteer-core; a node that
      # is already there (from any source) serves.
      if ! command -v node >/dev/null || ! command -v npm >/dev/null; then
        packages+=(nodejs npm)
      fi
      ;;
    --web) packages+=("${web_packages[@]}") ;;
    *)
      echo "install-deps.sh: unknown option '$option' (known: --test, --web)" >&2
      exit 2
      ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing missing packages: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  run=()
else
  run=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${run[@]}" apt-get update -qq
"${run[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
