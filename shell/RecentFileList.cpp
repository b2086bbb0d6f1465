// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/RecentFileList.h"

#include "model/xml/FileReading.h"

#include <QDir>
#include <QSettings>

namespace {

const QString kGroup = QStringLiteral("Recent File List");

QString Key(int i)
{
    return QStringLiteral("File%1").arg(i + 1);
}

// A name whose bytes are not text (a windows-1251 name in a UTF-8 locale)
// is kept as its bytes: as text it would come back with U+FFFD in place of
// them, the name of no file.
QVariant Stored(const QString &path)
{
#ifndef Q_OS_WIN
    const QByteArray bytes = FileNameToBytes(path);
    if (bytes != path.toUtf8())
        return bytes;
#endif
    return path;
}

} // namespace

RecentFileList::RecentFileList(QSettings &settings)
    : m_Settings(settings)
{
    m_Settings.beginGroup(kGroup);
    for (int i = 0; i < kSize; ++i) {
        const QVariant value = m_Settings.value(Key(i));
        const QString path = value.typeId() == QMetaType::QByteArray ? FileNameFromBytes(value.toByteArray())
                                                                     : value.toString();
        if (!path.isEmpty() && !m_Files.contains(path))
            m_Files.append(path);
    }
    m_Settings.endGroup();
}

void RecentFileList::Add(const QString &path)
{
    const QString native = QDir::toNativeSeparators(path);
    m_Files.removeAll(native);
    m_Files.prepend(native);
    while (m_Files.size() > kSize)
        m_Files.removeLast();
    Save();
}

void RecentFileList::Remove(const QString &path)
{
    m_Files.removeAll(QDir::toNativeSeparators(path));
    Save();
}

void RecentFileList::Save() const
{
    m_Settings.beginGroup(kGroup);
    m_Settings.remove(QString());
    for (int i = 0; i < m_Files.size(); ++i)
        m_Settings.setValue(Key(i), Stored(m_Files[i]));
    m_Settings.endGroup();
}
