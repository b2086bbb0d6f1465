// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <vector>

class CPunct;

// A horizontal strip of the laid-out table: top inclusive, bottom exclusive.
struct TableStrip
{
    std::int32_t top = 0;
    std::int32_t bottom = 0;
    std::int32_t Height() const { return bottom - top; }
    friend bool operator==(const TableStrip &, const TableStrip &) = default;
};

// The bands of the point's last layout, top to bottom: frames (streets, or
// controller groups) whose heights overlap make one band, which a page break
// never cuts.
std::vector<TableStrip> BandsOf(const CPunct &point);

// Consecutive bands put on pages of at most `pageHeight`, each page as the
// strip from its first band's top to its last band's bottom. Empty when a
// band alone is taller than a page, or there are no bands.
std::vector<TableStrip> SplitIntoPages(const std::vector<TableStrip> &bands, std::int32_t pageHeight);

// The point laid out for paper: pages `width` wide and `pageHeight` tall.
struct PagedLayout
{
    bool valid = false;
    // The tiles are at least as large as asked; false when the point had to
    // take smaller ones so that its largest band fits a page.
    bool readable = false;
    // The table's whole height (one page's when it fits one).
    std::int32_t height = 0;
    std::vector<TableStrip> pages;
};

// Lays the point out, in its mode, for one page when it fits there with
// tiles of at least `smallestTile` on each side; otherwise as one long table
// `width` wide with tiles of about that size, cut into pages between bands.
// When a band would not fit a page at that size, its tiles shrink until it
// does. Two columns are laid out as one when the point takes several pages
// (the second column would fill the pages' heights). Leaves the point laid
// out for paper: the window lays it out for itself again afterwards.
PagedLayout LayOutForPages(CPunct &point, std::int32_t width, std::int32_t pageHeight, std::int32_t smallestTile);
