#!/usr/bin/env bash
# SPDX-FileCopyrightText: Korvix contributors
# SPDX-License-Identifier: GPL-3.0-or-later

# Checks that every file of the repository names its copyright and licence
# (`reuse lint`). The files without a header of their own are listed in
# REUSE.toml, which reuse reads from version 3 on; Debian 12's reuse (1.1)
# knows only the older .reuse/dep5, so there the check runs on a copy of the
# tracked files in which REUSE.toml is rewritten as .reuse/dep5.
set -euo pipefail
cd "$(dirname "$0")/.."

version=$(reuse --version | sed -n 's/^reuse \([0-9][0-9]*\)\..*/\1/p')
if [ -n "$version" ] && [ "$version" -ge 3 ]; then
    exec reuse lint
fi

copy=$(mktemp -d)
trap 'rm -rf "$copy"' EXIT
# Tracked files and new ones not ignored: what a commit would hold.
git ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' f; do [ -e "$f" ] && printf '%s\0' "$f"; done |
    xargs -0 cp --parents -t "$copy"
mkdir -p "$copy/.reuse"
python3 - "$copy/REUSE.toml" "$copy/.reuse/dep5" <<'PY'
import sys, tomllib

with open(sys.argv[1], "rb") as f:
    toml = tomllib.load(f)
out = ["Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/", ""]
for a in toml.get("annotations", []):
    paths = a["path"] if isinstance(a["path"], list) else [a["path"]]
    # In dep5 '*' also crosses '/', so '**' and '**/' become a plain '*'.
    globs = [p.replace("**/", "*").replace("**", "*") for p in paths]
    copyright = a["SPDX-FileCopyrightText"]
    if isinstance(copyright, list):
        copyright = "\n ".join(copyright)
    out += ["Files: " + " ".join(globs), "Copyright: " + copyright,
            "License: " + a["SPDX-License-Identifier"], ""]
with open(sys.argv[2], "w") as f:
    f.write("\n".join(out))
PY
rm "$copy/REUSE.toml"
cd "$copy"
reuse lint
