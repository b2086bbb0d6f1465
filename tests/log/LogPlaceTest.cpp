// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "log/LogPlace.h"

#include <QString>

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct PlaceCase
{
    const char *executableDirectory;
    const char *xdgStateHome;
    const char *home;
    const char *logDirectory;
};

void PrintTo(const PlaceCase &c, std::ostream *os)
{
    *os << c.executableDirectory << " XDG_STATE_HOME=" << c.xdgStateHome << " HOME=" << c.home;
}

class LogPlace : public ::testing::TestWithParam<PlaceCase>
{
};

// An installed copy never writes into its own folder; a built or unpacked
// copy keeps its log beside it.
TEST_P(LogPlace, LogDirectoryForTheExecutable)
{
    const PlaceCase &c = GetParam();
    EXPECT_EQ(LogDirectoryFor(QString::fromUtf8(c.executableDirectory), QString::fromUtf8(c.xdgStateHome),
                              QString::fromUtf8(c.home)),
              QString::fromUtf8(c.logDirectory));
}

INSTANTIATE_TEST_SUITE_P(
    Places, LogPlace,
    ::testing::Values(
        // Installed: the user's state directory, XDG_STATE_HOME first.
        PlaceCase{"/usr/bin", "/home/ivan/.state", "/home/ivan", "/home/ivan/.state/korvix"},
        PlaceCase{"/usr/bin", "", "/home/ivan", "/home/ivan/.local/state/korvix"},
        PlaceCase{"/usr/local/bin", "", "/root", "/root/.local/state/korvix"},
        PlaceCase{"/opt/korvix/bin", "", "/home/ivan", "/home/ivan/.local/state/korvix"},
        PlaceCase{"/bin", "", "/home/ivan", "/home/ivan/.local/state/korvix"},
        PlaceCase{"/usr", "", "/home/ivan", "/home/ivan/.local/state/korvix"},
        PlaceCase{"/usr/bin/", "/home/ivan/.state/", "/home/ivan", "/home/ivan/.state/korvix"},
        // A relative XDG_STATE_HOME is not a base directory at all.
        PlaceCase{"/usr/bin", "state", "/home/ivan", "/home/ivan/.local/state/korvix"},
        // Neither known: nothing here, and the log goes to its fallback.
        PlaceCase{"/usr/bin", "", "", ""},
        PlaceCase{"/usr/bin", "state", "home", ""},
        // Not installed: beside the executable, whatever the environment.
        PlaceCase{"/home/ivan/korvix/build/app", "/home/ivan/.state", "/home/ivan", "/home/ivan/korvix/build/app"},
        PlaceCase{"/work/korvix/build/app", "", "", "/work/korvix/build/app"},
        // Names that only begin like a system folder are not one; a path
        // that leaves one through ".." is judged by where it ends.
        PlaceCase{"/usrlocal/bin", "", "/home/ivan", "/usrlocal/bin"},
        PlaceCase{"/optional/korvix", "", "/home/ivan", "/optional/korvix"},
        PlaceCase{"/usr/../home/ivan/bin", "", "/home/ivan", "/usr/../home/ivan/bin"}),
    [](const ::testing::TestParamInfo<PlaceCase> &p) { return std::to_string(p.index); });

} // namespace
