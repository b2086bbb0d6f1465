// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/ConsolePresenter.h"

#include <QByteArray>

#include <cerrno>

#ifdef Q_OS_WIN
#include <io.h>
#include <windows.h>
#endif

namespace {

// The first error recorded for standard output, or 0. Only the first failure is kept; later ones
// never overwrite it.
int g_StandardOutputError = 0;

} // namespace

void WriteConsoleBytes(std::FILE *stream, const QByteArray &bytes)
{
    // Cleared so that a failure which leaves errno untouched can be told apart from one that sets
    // it. In that case EIO is recorded instead.
    errno = 0;
    const bool written = std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stream)
            == static_cast<size_t>(bytes.size())
        && std::fflush(stream) == 0;
    // Only failures on stdout are remembered. A failed write to stderr goes unrecorded.
    if (!written && stream == stdout && g_StandardOutputError == 0)
        g_StandardOutputError = errno != 0 ? errno : EIO;
}

int StandardOutputError()
{
    errno = 0;
    // This also catches buffered output that did not go through WriteConsoleBytes, such as the raw
    // std::fwrite of the schema in main.
    if (std::fflush(stdout) != 0 && g_StandardOutputError == 0)
        g_StandardOutputError = errno != 0 ? errno : EIO;
    return g_StandardOutputError;
}

void WriteConsoleLine(std::FILE *stream, const QString &text)
{
#ifdef Q_OS_WIN
    // The console's code page is not the ANSI one: only wide output reads right.
    const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
    DWORD mode = 0;
    // GetConsoleMode succeeds only for a real console. Redirected output to a file or pipe falls
    // through to the UTF-8 byte path.
    if (handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode)) {
        // Flushed first so that bytes already buffered on the stream appear before this wide text.
        std::fflush(stream);
        const QString line = text + u'\n';
        DWORD written = 0;
        // The length is counted in UTF-16 code units. Failures of WriteConsoleW are not recorded
        // in g_StandardOutputError.
        WriteConsoleW(handle, reinterpret_cast<const wchar_t *>(line.utf16()), static_cast<DWORD>(line.size()),
                      &written, nullptr);
        return;
    }
    const QByteArray line = text.toUtf8() + '\n';
#else
    const QByteArray line = text.toLocal8Bit() + '\n';
#endif
    WriteConsoleBytes(stream, line);
}

void ConsolePresenter::ShowMessageBox(const QString &text, Icon icon)
{
    if (m_Quiet)
        return;
    // Information goes to the stream given at construction. Warnings and errors always go to
    // stderr, carrying the prefix.
    if (icon == Icon::Information)
        WriteConsoleLine(m_Information, text);
    else
        WriteConsoleLine(stderr, m_ErrorPrefix + text);
}
