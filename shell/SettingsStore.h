// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QSettings>
#include <QString>
#include <QTemporaryDir>

#include <memory>

// The settings of a run: the user's file, unless what stands under its name
// is not a regular file. A FIFO would hang the read, and the save (a new file
// renamed over the old) would put a plain file in place of a device a link
// points to. The run then keeps its settings in a place of its own that goes
// with it.
class SettingsStore
{
public:
    // `file`: an INI file; empty for the user's own settings.
    explicit SettingsStore(const QString &file);

    QSettings &Settings() { return *m_Settings; }
    // The file passed over, empty when the settings are read and saved there.
    QString RefusedFile() const { return m_Refused; }

    // Where the user's own settings are kept (empty where they are not a file).
    static QString UserSettingsFile();

private:
    std::unique_ptr<QTemporaryDir> m_Private;
    std::unique_ptr<QSettings> m_Settings;
    QString m_Refused;
};
