// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/LockKeyState.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include <array>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace LockKeyState {

// On Windows the answer comes from the key's toggle state; on Linux from the brightness of the
// kernel's LED files for that key; on any other platform it is always nullopt.
std::optional<bool> Query(Key key)
{
#ifdef Q_OS_WIN
    const int virtualKey = key == Key::CapsLock ? VK_CAPITAL : key == Key::NumLock ? VK_NUMLOCK : VK_SCROLL;
    // The low bit of GetKeyState is the key's toggle state, so a lit Caps Lock gives true whether
    // or not the key is held.
    return (GetKeyState(virtualKey) & 1) != 0;
#elif defined(Q_OS_LINUX)
    // The keyboards' LEDs are looked up once; each query then reads a few
    // one-byte files.
    static const std::array<QStringList, 3> brightnessFiles = [] {
        std::array<QStringList, 3> files;
        const QDir leds(QStringLiteral("/sys/class/leds"));
        const QString suffixes[3] = {QStringLiteral("::capslock"), QStringLiteral("::numlock"),
                                     QStringLiteral("::scrolllock")};
        for (const QString &name : leds.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::System)) {
            for (int i = 0; i < 3; ++i)
                if (name.endsWith(suffixes[i]))
                    files[i].append(leds.filePath(name + QStringLiteral("/brightness")));
        }
        return files;
    }();
    std::optional<bool> state;
    // The enum's order (CapsLock 0, NumLock 1, ScrollLock 2) must match the order of the suffixes
    // above, since it indexes the lists built there.
    for (const QString &path : brightnessFiles[static_cast<int>(key)]) {
        QFile brightness(path);
        if (!brightness.open(QIODevice::ReadOnly))
            continue;
        const bool lit = brightness.readAll().trimmed().toInt() > 0;
        // Any lit LED makes the key on, so with two keyboards whose files read "0" and "1" the
        // result is true; unreadable files are skipped, and if none could be read the result stays
        // nullopt.
        state = state.value_or(false) || lit;
    }
    return state;
#else
    Q_UNUSED(key);
    return std::nullopt;
#endif
}

} // namespace LockKeyState
