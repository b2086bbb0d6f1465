#!/usr/bin/env bash
# SPDX-FileCopyrightText: Korvix contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages Korvix needs for one purpose or more:
#   run    build the program and run it (g++, CMake, Ninja, Qt, libxml2, the fonts)
#   test   the above and GoogleTest, for the test suites
#   bench  pugixml, the load benchmark's point of comparison
#   ci     everything CI uses: test, bench, clang, the packaging and licence tools, debootstrap, emacs
#   bash scripts/install-deps.sh run            (no argument means run)
#   bash scripts/install-deps.sh --list test    (prints the packages, installs nothing)
# Packages already present are left alone; with nothing missing it changes nothing.
# As root it calls apt-get itself, otherwise through sudo; with neither it names
# the packages to install and fails.
set -euo pipefail

run_packages=(
  g++ cmake ninja-build
  qt6-base-dev qt6-svg-dev qt6-translations-l10n
  libxml2-dev
  fonts-liberation2
)
# Debian 13 moved Qt's SVG icon and image plugins (every icon Korvix draws) out
# of libqt6svg6 into a package of their own.
if [ -r /etc/os-release ] && (. /etc/os-release && [ "${ID:-}" = debian ] \
     && { [ -z "${VERSION_ID:-}" ] || [ "${VERSION_ID%%.*}" -ge 13 ]; }); then
  run_packages+=(qt6-svg-plugins)
fi
# xmllint and vim: the schema and the editor recipes are run against korvix;
# pdftotext and pdfinfo (poppler-utils) read back the PDFs --render writes.
test_packages=(googletest libgtest-dev libgmock-dev libxml2-utils vim poppler-utils)
bench_packages=(libpugixml-dev)
# emacs-nox: the Emacs recipe is run in CI only (the test skips without it).
ci_packages=(clang libclang-rt-14-dev dpkg-dev file debootstrap emacs-nox
             reuse debhelper lintian appstream desktop-file-utils shared-mime-info)

list_only=0
if [ "${1:-}" = "--list" ]; then
  list_only=1
  shift
fi
[ $# -gt 0 ] || set -- run

packages=()
for purpose in "$@"; do
  case "$purpose" in
    run) packages+=("${run_packages[@]}") ;;
    test) packages+=("${run_packages[@]}" "${test_packages[@]}") ;;
    bench) packages+=("${run_packages[@]}" "${bench_packages[@]}") ;;
    ci) packages+=("${run_packages[@]}" "${test_packages[@]}" "${bench_packages[@]}" "${ci_packages[@]}") ;;
    *)
      echo "install-deps: unknown purpose '$purpose' (run, test, bench or ci)" >&2
      exit 2
      ;;
  esac
done
# Each package once, in the order first named.
mapfile -t packages < <(printf '%s\n' "${packages[@]}" | awk '!seen[$0]++')

if [ "$list_only" -eq 1 ]; then
  printf '%s\n' "${packages[@]}"
  exit 0
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: every package for $* is already installed"
  exit 0
fi

as_root=()
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null 2>&1; then
    echo "install-deps: these Debian packages are missing: ${missing[*]}" >&2
    echo "install-deps: install them as root, then run this again:" >&2
    echo "    apt-get install ${missing[*]}" >&2
    exit 1
  fi
  as_root=(sudo)
fi

echo "install-deps: installing ${missing[*]}"
# Waits for another apt or dpkg run to end rather than failing at once.
apt_options=(-q -o DPkg::Lock::Timeout=600)
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get "${apt_options[@]}" update
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get "${apt_options[@]}" install -y --no-install-recommends "${missing[@]}"
