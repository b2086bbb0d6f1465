// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "layout/CHome.h"

#include "layout/CLift.h"

std::unique_ptr<CLiftB> CHome::CreateLift()
{
    return std::make_unique<CLift>(this);
}
