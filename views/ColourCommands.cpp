// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "views/ColourCommands.h"

#include "layout/CPunct.h"
#include "layout/CStreet.h"
#include "log/MessagePresenter.h"
#include "model/ResString.h"
#include "views/ChosenColours.h"
#include "views/ColourChooser.h"
#include "views/CommandId.h"
#include "views/ViewServices.h"

QString BlackRefusedText()
{
    return LoadResString(TextId::BlackBackgroundRefused);
}

bool ChooseAndStoreColour(CommandId command, CPunct &point, CStreet *street, QWidget *parent, ViewServices &services)
{
    // StreetBackground needs a street, and the early return keeps the next line from dereferencing
    // a null street.
    if (command == CommandId::StreetBackground && !street)
        return false;
    const Colour initial = command == CommandId::StreetBackground ? street->m_Color : point.FonGrp;
    const std::optional<Colour> chosen = services.colours.Choose(parent, initial);
    if (!chosen)
        return false;
    // Masking the low 24 bits tests red, green and blue alone, so a colour whose three channels
    // are all zero is refused whatever lies above them.
    if ((*chosen & 0xFFFFFF) == 0) {
        services.presenter.ShowMessageBox(BlackRefusedText(), MessagePresenter::Icon::Warning);
        return false;
    }
    // With no record the colour is still applied to the layout, but it is not kept for the next
    // read of the file.
    ChosenColours *record = services.chosen;
    switch (command) {
    case CommandId::PointBackground:
        point.FonGrp = *chosen;
        if (record)
            record->PointChosen(point);
        break;
    case CommandId::AllStreetsBackground:
        // Every street child of the point gets the same colour; a point with no streets changes
        // nothing, yet true is still returned.
        for (CStreet *s : ChildrenAs<CStreet>(point)) {
            s->m_Color = *chosen;
            if (record)
                record->StreetChosen(*s);
        }
        break;
    case CommandId::StreetBackground:
        street->m_Color = *chosen;
        if (record)
            record->StreetChosen(*street);
        break;
    default:
        // Any other command returns false, but only after the dialog has been shown.
        return false;
    }
    return true;
}
