// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "views/ColourChooser.h"

#include <QColorDialog>

std::optional<Colour> DialogColourChooser::Choose(QWidget *parent, Colour initial)
{
    // The dialog opens on the current colour. A cancelled dialog returns an invalid QColor, which
    // becomes nullopt. Only red, green and blue are carried over; alpha is dropped.
    const QColor chosen = QColorDialog::getColor(QColor(RedOf(initial), GreenOf(initial), BlueOf(initial)), parent);
    if (!chosen.isValid())
        return std::nullopt;
    return MakeColour(static_cast<std::uint8_t>(chosen.red()), static_cast<std::uint8_t>(chosen.green()),
                      static_cast<std::uint8_t>(chosen.blue()));
}
