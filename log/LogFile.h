// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <atomic>
#include <cstdint>

class MessagePresenter;

// The program's log "Korvix.Bad": one time-stamped line per event, appended
// and closed after every line so that other programs can read it meanwhile.
//
// The log is written only into a regular file (never waiting on a FIFO or a
// device), each line whole in one append; a line that follows a cut one
// starts on a line of its own. Past kRotationSize the log is renamed to
// "Korvix.Bad.1" (the one before that goes) and begins anew.
class LogFile
{
public:
    static constexpr char16_t kFileName[] = u"Korvix.Bad";
    static constexpr char16_t kRotatedSuffix[] = u".1";
    static constexpr qint64 kRotationSize = qint64(10) << 20;

    // `directory` is where the log belongs (the executable's directory, with
    // or without a trailing separator); `fallbackDirectory` takes the lines
    // when that one is not writable (empty: lines are then lost).
    LogFile(QString directory, QString fallbackDirectory, MessagePresenter *presenter);

    // Where a run's log belongs: the executable's directory, or for an
    // installed copy (the executable in a system folder) the user's state
    // directory, made when missing; and the user's data directory for when
    // that one is not writable.
    static QString DefaultDirectory();
    static QString DefaultFallbackDirectory();

    // Appends "dd.MM.yyyy hh:mm:ss text"; with showBox, also shows the text
    // in an error box (even when the line could not be written). Always true.
    bool Write(const QString &text, bool showBox = false);
    // Writes and shows the error line for a text and a code.
    bool WriteError(const QString &text, std::int32_t code, const QString &detail = {});

    // "text: code (0xhex) - description" (just the text for code 0); the
    // description is `detail` when given, else what is known for the code.
    // Code -1 stands for the thread's last system error.
    static QString ErrorLine(const QString &text, std::int32_t code, const QString &detail = {});

    // The text as a line of the log holds it: line breaks and other control
    // characters written as escapes (\n, \r, \xNN), so that a name or a path
    // from someone's file can neither split its line nor forge the next one.
    static QString OneLine(const QString &text);

    // Where the next line goes.
    QString FilePath() const;

    // Tests rotate small logs.
    void SetRotationSize(qint64 bytes) { m_RotationSize = bytes; }

private:
    // 0 when the line was appended whole, else why not: the system's error
    // number, or a value of its own for a log that is not a regular file.
    int AppendLine(const QString &path, const QByteArray &line) const;
    static QString WhyNotWritten(int error);
    QByteArray Stamped(const QString &text) const;

    QString m_Path;
    QString m_FallbackPath;
    // Also read by a signal's last lines, written from another thread.
    std::atomic<bool> m_UseFallback{false};
    qint64 m_RotationSize = kRotationSize;
    MessagePresenter *m_pPresenter;
};

// A write past the process's file-size limit is then an error like a full
// disk rather than the end of the process (Unix; nothing elsewhere).
void IgnoreFileSizeSignal();
