#!/usr/bin/env bash
# SPDX-FileCopyrightText: Korvix contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# From nothing to green: installs what the tests need, builds Korvix and its
# test suites in build/ and runs every test. Extra arguments go to CMake, as
# CI's -DCMAKE_COMPILE_WARNING_AS_ERROR=ON.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh test
# The same build/ and compiler flags as scripts/run.sh, so after it only the
# suites are compiled. The benchmarks are left out: no test needs them.
bash scripts/build.sh -DKORVIX_BUILD_TESTS=ON -DKORVIX_BUILD_BENCH=OFF "$@"
cd build
ctest --output-on-failure --parallel "$(nproc)"
