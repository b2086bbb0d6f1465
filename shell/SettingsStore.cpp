// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/SettingsStore.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

const QString kOrganization = QStringLiteral("Tarvel");
const QString kApplication = QStringLiteral("Korvix");

// Something is there and it is not a regular file (links followed).
bool NotARegularFile(const QString &path)
{
    const QFileInfo info(path);
    // An empty path or one where nothing exists is not refused, so a settings file not yet created
    // can still be made.
    return !path.isEmpty() && info.exists() && !info.isFile();
}

} // namespace

QString SettingsStore::UserSettingsFile()
{
#ifdef Q_OS_UNIX
    // On Unix the file is the organization's folder under the user's configuration location, named
    // after the application with a .conf suffix.
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(kOrganization + u'/' + kApplication + QStringLiteral(".conf"));
#else
    // Outside Unix there is no file path, and an empty result never counts as refused.
    return {}; // the registry
#endif
}

SettingsStore::SettingsStore(const QString &file)
{
    const QString path = file.isEmpty() ? UserSettingsFile() : file;
    // A directory or other non-file in place of the settings file is left alone: its path is
    // recorded and settings go to an INI file in a private temporary folder, which lasts only
    // while m_Private does.
    if (NotARegularFile(path)) {
        m_Refused = path;
        m_Private = std::make_unique<QTemporaryDir>();
        m_Settings = std::make_unique<QSettings>(m_Private->filePath(QStringLiteral("korvix.ini")),
                                                 QSettings::IniFormat);
    } else if (file.isEmpty()) {
        // Without a given file, the platform's native store for this organization and application
        // is used.
        m_Settings = std::make_unique<QSettings>(kOrganization, kApplication);
    } else {
        // A given file is read and written in INI format, whatever the platform.
        m_Settings = std::make_unique<QSettings>(file, QSettings::IniFormat);
    }
}
