// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "views/HomeLabelFitting.h"

#include "layout/CHome.h"
#include "model/WideSpace.h"
#include "views/DrawingSurface.h"
#include "views/LineElision.h"

namespace {

enum class CharClass { Digit, Letter, Other };

// A position outside the text counts as Other, so the checks below may safely look before the
// start of the label.
CharClass ClassAt(const QString &text, qsizetype i)
{
    if (i < 0 || i >= text.size())
        return CharClass::Other;
    const char16_t c = text[i].unicode();
    if (IsWideDigit(c))
        return CharClass::Digit;
    if (IsWideAlpha(c))
        return CharClass::Letter;
    return CharClass::Other;
}

} // namespace

void FitHomeLabel(CHome &home, DrawingSurface &surface)
{
    const int cellWidth = home.m_Rect.right - home.m_Rect.left;
    const QString &label = home.m_Label;
    const qsizetype n = label.size();
    // When the whole label fits, it becomes line one, and any second line left from an earlier fit
    // is cleared.
    if (surface.TextWidth(label) <= cellWidth) {
        home.m_Line1 = label;
        home.m_Line2.clear();
        home.m_Line2Over = false;
        return;
    }
    // t grows from 3 while the trimmed first t characters fit, and stops at the first length that
    // does not fit, or at n. If 5 characters fit and 6 do not, t ends at 6 and u starts at 5.
    qsizetype t = 3;
    while (t < n && surface.TextWidth(TrimmedView(QStringView(label).first(t))) <= cellWidth)
        ++t;

    qsizetype u = t - 1;
    // A kept last character that begins a run is moved to line two so the run stays whole. With u
    // = 5, if position 4 is a digit and position 3 is not, u becomes 4.
    const CharClass last = ClassAt(label, u - 1);
    const CharClass beforeLast = ClassAt(label, u - 2);
    if (last == CharClass::Digit && beforeLast != CharClass::Digit)
        --u;
    else if (last == CharClass::Letter && beforeLast != CharClass::Letter)
        --u;
    // Never half a character: an emoji or a letter with its accent stays whole.
    u = GraphemeBoundaryAtOrBefore(label, std::min(u, n));

    home.m_Line1 = TrimWide(QStringView(label).first(std::min(u, n)));
    // When u reaches n, the second line is empty.
    home.m_Line2 = u < n ? TrimWide(QStringView(label).sliced(u)) : QString();
    // The second line is not shortened here; m_Line2Over only records that it is still wider than
    // the cell.
    home.m_Line2Over = surface.TextWidth(home.m_Line2) > cellWidth;
}
