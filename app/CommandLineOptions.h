// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "layout/DrawCommand.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

// The paper --render --page lays the table out for.
struct PaperChoice
{
    enum class Size { A4, A3, Letter };
    Size size = Size::A4;
    bool landscape = false;
};

// What --render writes, by its file's suffix.
enum class RenderFormat { Png, Pdf, Svg };

// What the command line asks for.
struct CommandLineRequest
{
    enum class Mode { Window, Check, Diff, DumpLayout, Render, ListPoints, Schema, Help, Version };

    // How --check and --diff write what they found: as lines (the default),
    // as FILE:LINE:COLUMN: lines for editors, or as one JSON document.
    enum class CheckFormat { Text, Gnu, Json };

    Mode mode = Mode::Window;
    QString file;       // the first of `files`
    QStringList files;  // --check reads each in turn, --diff the old and the new; the other modes take one
    CheckFormat checkFormat = CheckFormat::Text;
    bool strict = false;  // --check: any message fails the run
    QStringList ignored;  // --diff: attributes not compared
    QString stdinName;    // what standard input ("-") is called in diagnostics
    QString output; // the file --render writes
    RenderFormat renderFormat = RenderFormat::Png;
    std::optional<PaperChoice> page; // --page: paper instead of --size
    QString point;
    LayoutMode layoutMode = LayoutMode::Streets;
    std::int32_t width = 0;
    std::int32_t height = 0;
    int dpi = 96; // the screen --dump-layout and --render fit and paint for
    // --zoom: the table at this zoom; without it, as the window chooses.
    std::optional<int> zoom;
    QString helpText;
    QString error; // a usage error, for standard error
};

CommandLineRequest ParseCommandLine(const QStringList &arguments);

// The name a file argument goes by in diagnostics: standard input ("-") by
// its --stdin-name, or by default a name that says what it is.
QString ShownInputName(const CommandLineRequest &request, const QString &argument);

inline bool IsStandardInput(const QString &argument)
{
    return argument == QLatin1String("-");
}

// "A4", "A3" or "Letter", optionally followed by ",landscape" (any case).
std::optional<PaperChoice> ParsePaper(const QString &text);
// The format named by the file's suffix (.png, .pdf, .svg, any case).
std::optional<RenderFormat> RenderFormatOf(const QString &file);

// "WxH" with both numbers in 0..100000.
bool ParseSize(const QString &text, std::int32_t &width, std::int32_t &height);

// Screen resolutions --dpi accepts.
inline constexpr int kMinDpi = 24;
inline constexpr int kMaxDpi = 2400;
