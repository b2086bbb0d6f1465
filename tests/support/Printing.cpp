// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/support/Printing.h"

// Prints as (left, top, right, bottom), for example (0, 0, 10, 5).
void PrintTo(const Rect &r, std::ostream *os)
{
    *os << '(' << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ')';
}

// Prints as (cx, cy).
void PrintTo(const Size &s, std::ostream *os)
{
    *os << '(' << s.cx << ", " << s.cy << ')';
}
