#!/usr/bin/env bash
# SPDX-FileCopyrightText: Korvix contributors
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Builds the whole tree (tests and benchmarks too, warnings as errors) and
# runs every test on Debian 13 "trixie" (Qt 6.8, gcc 14, GoogleTest 1.16),
# inside a minimal Debian 13 system that debootstrap makes from the Debian
# archive apt already uses here. Needs root (debootstrap, chroot, mount).
#
# The system, its build folder and its compiler cache are kept in
# $KORVIX_DEBIAN13_ROOT (default /var/cache/korvix/debian13), so a second
# run only copies the sources in and builds what changed. Remove that folder
# to start from nothing. KORVIX_DEBIAN_MIRROR names another archive; with
# KORVIX_BUILD_LOCK set, the build and the tests run holding that file's lock.
# Exits non-zero when anything fails to install, compile or pass.
set -euo pipefail
cd "$(dirname "$0")/.."

suite=trixie
root=${KORVIX_DEBIAN13_ROOT:-/var/cache/korvix/debian13}
started=$SECONDS
say() { printf 'debian13: [%4ss] %s\n' "$((SECONDS - started))" "$*"; }

if [ "$(id -u)" -ne 0 ]; then
    echo "debian13: needs root (debootstrap, chroot and mount do)" >&2
    exit 1
fi

# The Debian archive this machine's apt reads: its first source that is not
# the security archive, in deb822 (.sources) or one-line (.list) form.
find_mirror() {
    local f
    for f in /etc/apt/sources.list.d/*.sources; do
        [ -f "$f" ] || continue
        awk 'tolower($1) == "uris:" { for (i = 2; i <= NF; i++) print $i }' "$f"
    done
    for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [ -f "$f" ] || continue
        awk '$1 == "deb" { for (i = 2; i <= NF; i++) if ($i !~ /^\[/ && $i !~ /\]$/ && $i ~ /:\/\//) { print $i; break } }' "$f"
    done
}
mirror=${KORVIX_DEBIAN_MIRROR:-$(find_mirror | grep -v -- '-security' | grep -m 1 '/debian/\?$' || true)}
mirror=${mirror:-http://deb.debian.org/debian}

mounts=("$root/dev/shm" "$root/dev/pts" "$root/proc")
unmount_all() {
    local m
    for m in "${mounts[@]}"; do
        if mountpoint -q "$m" 2>/dev/null; then umount "$m" || umount -l "$m"; fi
    done
}
trap unmount_all EXIT

# --- The system: made once, then reused -------------------------------------
if [ ! -e "$root/.korvix-debootstrap-done" ]; then
    if ! command -v debootstrap >/dev/null 2>&1; then
        say "installing debootstrap"
        DEBIAN_FRONTEND=noninteractive apt-get -q -o DPkg::Lock::Timeout=600 update
        DEBIAN_FRONTEND=noninteractive apt-get -q -o DPkg::Lock::Timeout=600 install -y --no-install-recommends debootstrap
    fi
    # A half-made system from an interrupted run is made again from nothing.
    unmount_all
    rm -rf --one-file-system "$root"
    mkdir -p "$root"
    say "debootstrap --variant=minbase $suite from $mirror"
    debootstrap --variant=minbase "$suite" "$root" "$mirror"
    # No service starts inside while packages install.
    printf '#!/bin/sh\nexit 101\n' > "$root/usr/sbin/policy-rc.d"
    chmod 755 "$root/usr/sbin/policy-rc.d"
    touch "$root/.korvix-debootstrap-done"
else
    say "reusing the Debian 13 system in $root"
fi

cp /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null || true
mount -t proc proc "$root/proc"
mkdir -p "$root/dev/shm" "$root/dev/pts"
mount -t tmpfs -o mode=1777 shm "$root/dev/shm"
mount -t devpts -o newinstance,ptmxmode=0666 devpts "$root/dev/pts" 2>/dev/null || true

in_root() {
    chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root \
        LANG=C.UTF-8 LC_ALL=C.UTF-8 DEBIAN_FRONTEND=noninteractive "$@"
}

# --- The sources: this tree's files as git sees them (tracked and new) --------
# src/build stays: files keep their times, so only what changed is compiled.
say "copying the sources to $root/src"
mkdir -p "$root/src"
find "$root/src" -mindepth 1 -maxdepth 1 ! -name build -exec rm -rf --one-file-system {} +
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files -z --cached --others --exclude-standard \
        | while IFS= read -r -d '' f; do [ -e "$f" ] && printf '%s\0' "$f"; done \
        | tar --null -T - -cf - | tar -xf - --no-same-owner -C "$root/src"
else
    tar --exclude='./build*' -cf - . | tar -xf - --no-same-owner -C "$root/src"
fi

# --- The README's two commands, as a user of Debian 13 runs them --------------
# Each command's packages are installed first, outside the build lock; on a new
# system run.sh then builds with nothing but what it asked for. Warnings are
# errors in both (one set of flags: the program is compiled once).
say "installing what scripts/run.sh needs"
in_root bash /src/scripts/install-deps.sh run
if ! in_root dpkg-query -W -f='${Status}' ccache 2>/dev/null | grep -q 'install ok installed'; then
    in_root apt-get -q -o DPkg::Lock::Timeout=600 install -y --no-install-recommends ccache
fi
# The build and the tests take both cores: with KORVIX_BUILD_LOCK they wait
# for that lock (the commands inside do not inherit it).
lock_build() {
    if [ -n "${KORVIX_BUILD_LOCK:-}" ]; then
        exec 9>"$KORVIX_BUILD_LOCK"
        flock 9
        say "took the build lock"
    fi
}
unlock_build() {
    if [ -n "${KORVIX_BUILD_LOCK:-}" ]; then flock -u 9; exec 9>&-; fi
}
in_root_build() {
    in_root CCACHE_DIR=/var/cache/ccache CMAKE_CXX_COMPILER_LAUNCHER=ccache bash -c "cd /src && $1" 9>&-
}
say "scripts/run.sh (no display: it draws the example into PNG files)"
rm -rf "$root/src/build/example-pictures"
lock_build
in_root_build 'bash scripts/run.sh -DCMAKE_COMPILE_WARNING_AS_ERROR=ON'
unlock_build
ls "$root/src/build/example-pictures/"*.png >/dev/null

say "installing what scripts/test.sh and the benchmarks need"
in_root bash /src/scripts/install-deps.sh test bench
in_root dpkg-query -W -f='  ${Package} ${Version}\n' gcc-14 cmake qt6-base-dev libxml2-dev googletest 2>/dev/null || true

say "scripts/test.sh, the benchmarks built too"
lock_build
in_root_build 'bash scripts/test.sh -DCMAKE_COMPILE_WARNING_AS_ERROR=ON -DKORVIX_BUILD_BENCH=ON'
unlock_build
in_root env CCACHE_DIR=/var/cache/ccache ccache --show-stats 2>/dev/null | grep -iE 'hits|misses' | head -n 3 || true
say "Debian 13: built and every test passed"
