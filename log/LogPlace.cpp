// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "log/LogPlace.h"

#include <QDir>

// Matches the folder or anything below it. A relative path is first made absolute against the
// current directory, and cleanPath folds "." and "..", so /home/u/../../usr/bin is compared as
// /usr/bin.
bool IsSystemDirectory(const QString &directory)
{
    if (directory.isEmpty())
        return false;
    const QString path = QDir::cleanPath(QDir(directory).absolutePath());
    for (const char *root : {"/usr", "/bin", "/sbin", "/lib", "/opt", "/snap"}) {
        const QString top = QString::fromLatin1(root);
        // Requiring the root itself or the root plus "/" keeps /usrx or /optional out, while
        // /usr/local/bin still matches /usr.
        if (path == top || path.startsWith(top + u'/'))
            return true;
    }
    return false;
}

QString StateDirectory(const QString &xdgStateHome, const QString &home)
{
    // A relative XDG_STATE_HOME is invalid and ignored, as for every XDG
    // base directory.
    if (!xdgStateHome.isEmpty() && QDir::isAbsolutePath(xdgStateHome))
        return QDir::cleanPath(xdgStateHome + QStringLiteral("/korvix"));
    if (!home.isEmpty() && QDir::isAbsolutePath(home))
        return QDir::cleanPath(home + QStringLiteral("/.local/state/korvix"));
    return {};
}

QString LogDirectoryFor(const QString &executableDirectory, const QString &xdgStateHome, const QString &home)
{
    if (IsSystemDirectory(executableDirectory))
        return StateDirectory(xdgStateHome, home);
    // An empty executableDirectory is not a system folder, so it is returned as it is, empty.
    return executableDirectory;
}
