#!/usr/bin/env bash
# SPDX-FileCopyrightText: Korvix contributors
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the Debian package from debian/ the Debian way (dpkg-buildpackage:
# debhelper, the distribution's build and hardening flags, a -dbgsym package),
# checks it with lintian (errors and warnings fail) and inspects what it holds.
# With --install-check (as root) it also installs the package, runs the
# installed korvix as root, fails if anything of Korvix appears under /usr
# beyond the package's own files, purges the package and checks that nothing
# of it is left. The last line is "Package: PATH-OF-THE-DEB".
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh ci

fail() {
    echo "package.sh: $*" >&2
    exit 1
}

# The maintainer's address lives in debian/control; the changelog must sign
# with the same one, and the package's version is the project's.
maintainer=$(sed -n 's/^Maintainer: //p' debian/control)
[ "$(dpkg-parsechangelog -SMaintainer)" = "$maintainer" ] ||
    fail "debian/changelog is signed by $(dpkg-parsechangelog -SMaintainer), debian/control names $maintainer"
version=$(dpkg-parsechangelog -SVersion)
project_version=$(sed -n 's/^ *VERSION \([0-9.]*\)$/\1/p' CMakeLists.txt | head -n 1)
[ "$version" = "$project_version" ] ||
    fail "debian/changelog is at $version, CMakeLists.txt at $project_version"

# The build runs in a copy under build/deb/, so that neither the worktree nor
# the folder above it (where dpkg-buildpackage puts its results) gets any of
# the build's files.
out=build/deb
src=$out/korvix-$version
rm -rf "$out"
mkdir -p "$src"
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files -z --cached --others --exclude-standard |
        while IFS= read -r -d '' f; do [ -e "$f" ] && printf '%s\0' "$f"; done |
        xargs -0 cp --parents -t "$src"
else
    tar --exclude=./build --exclude=./.git -cf - . | tar -xf - -C "$src"
fi
start=$(date +%s)
(cd "$src" && dpkg-buildpackage -us -uc -b) 2>&1 | tee "$out/build.log"
echo "package.sh: dpkg-buildpackage took $(($(date +%s) - start)) s"

arch=$(dpkg --print-architecture)
deb=$out/korvix_${version}_${arch}.deb
dbgsym=$out/korvix-dbgsym_${version}_${arch}.deb
changes=$out/korvix_${version}_${arch}.changes
[ -f "$deb" ] || fail "$deb was not built"
[ -f "$dbgsym" ] || fail "no debug-symbol package $dbgsym"

echo "== lintian"
start=$(date +%s)
lintian --fail-on error,warning --display-info "$changes"
echo "lintian: no errors and no warnings ($(($(date +%s) - start)) s)"

dpkg-deb --info "$deb"
contents=$(dpkg-deb --contents "$deb")
for path in ./usr/bin/korvix ./usr/share/applications/korvix.desktop \
            ./usr/share/icons/hicolor/scalable/apps/korvix.svg ./usr/share/icons/hicolor/48x48/apps/korvix.png \
            ./usr/share/man/man1/korvix.1.gz ./usr/share/man/ru/man1/korvix.1.gz \
            ./usr/share/korvix/examples/moskva-sever.xml ./usr/share/korvix/schema/korvix.xsd \
            ./usr/share/mime/packages/korvix.xml \
            ./usr/share/doc/korvix/copyright ./usr/share/doc/korvix/changelog.gz; do
    grep -q " $path\$" <<<"$contents" || fail "$path is missing from the package"
done
grep -q ' ./usr/share/metainfo/.*\.metainfo\.xml$' <<<"$contents" || fail "no AppStream metainfo in the package"
# Qt's Russian texts come from the system (qt6-translations-l10n).
! grep -q '\.qm$' <<<"$contents" || fail "the package ships a Qt catalogue of its own"

depends=$(dpkg-deb --field "$deb" Depends)
for needed in libqt6widgets6 libqt6core6 libxml2 fonts-liberation2 libqt6svg6; do
    grep -q "$needed" <<<"$depends" || fail "Depends lacks $needed: $depends"
done
grep -q qt6-translations-l10n <<<"$(dpkg-deb --field "$deb" Recommends)" ||
    fail "Recommends lacks qt6-translations-l10n"
echo "Depends: $depends"

# What lintian reports only as information: the distribution's hardening
# flags reached every compile and the link (lintian's fortify check looks
# for fortified calls, which a program may simply not make), and the
# desktop files are valid.
grep -q -- '-D_FORTIFY_SOURCE=' "$out/build.log" || fail "the build did not use -D_FORTIFY_SOURCE"
! grep -- ' -c .*korvix-[0-9.]*/[a-z]*/.*\.cpp$' "$out/build.log" | grep -qv -- '-D_FORTIFY_SOURCE=' ||
    fail "a source file was compiled without -D_FORTIFY_SOURCE"
check=$(mktemp -d)
trap 'rm -rf "$check"' EXIT
dpkg-deb --extract "$deb" "$check"
readelf --dynamic "$check/usr/bin/korvix" | grep -Eq 'BIND_NOW|FLAGS.*NOW' || fail "korvix is not linked with -z now"
appstreamcli validate --pedantic --no-net "$check"/usr/share/metainfo/*.metainfo.xml
desktop-file-validate "$check/usr/share/applications/korvix.desktop"
# The MIME type tells a structure file from other XML by its PULT root.
mkdir -p "$check/mime/packages"
cp "$check/usr/share/mime/packages/korvix.xml" "$check/mime/packages/"
update-mime-database "$check/mime" 2>/dev/null
[ -f "$check/mime/application/x-korvix-structure+xml.xml" ] || fail "the MIME type was not registered"

if [ "${1:-}" = "--install-check" ]; then
    [ "$(id -u)" -eq 0 ] || fail "--install-check needs root"
    export DEBIAN_FRONTEND=noninteractive
    apt-get install -y -q "./$deb"
    owned=$(mktemp)
    dpkg -L korvix | sort -u >"$owned"
    state_log="${XDG_STATE_HOME:-$HOME/.local/state}/korvix/Korvix.Bad"
    starts_before=$(grep -c ' Start v' "$state_log" 2>/dev/null || true)
    /usr/bin/korvix --version
    /usr/bin/korvix --check /usr/share/korvix/examples/moskva-sever.xml
    # The installed schema is the installed korvix's, and passes the example.
    /usr/bin/korvix --schema | cmp - /usr/share/korvix/schema/korvix.xsd || fail "the installed schema is not korvix's"
    xmllint --noout --schema /usr/share/korvix/schema/korvix.xsd /usr/share/korvix/examples/moskva-sever.xml
    QT_QPA_PLATFORM=offscreen /usr/bin/korvix --render "$check/drawn.png" --point "ОДС-1 Бескудниково" \
        --mode streets --size 640x400 /usr/share/korvix/examples/moskva-sever.xml
    # Korvix never writes under /usr: its log went to the user's state directory.
    [ "$(grep -c ' Start v' "$state_log" 2>/dev/null || true)" -gt "${starts_before:-0}" ] ||
        fail "the installed korvix wrote no log to $state_log"
    # Whatever carries Korvix's name under /usr belongs to the package (the
    # system's MIME database derives files of its own from the package's).
    stray=$(find /usr \( -iname '*korvix*' -o -name 'Korvix.Bad' \) -not -path '/usr/share/mime/*' -print |
            sort | comm -23 - "$owned")
    rm -f "$owned"
    [ -z "$stray" ] || fail "files of Korvix under /usr that the package does not own: $stray"
    apt-get purge -y -q korvix
    left=$(find /usr \( -iname '*korvix*' -o -name 'Korvix.Bad' \) -print)
    if [ -n "$left" ] || dpkg -s korvix 2>/dev/null | grep -q '^Status: install'; then
        fail "the package did not go cleanly: $left"
    fi
    echo "Installed, ran as root (log in $state_log), purged, nothing left under /usr."
fi
echo "Package: $deb"
