// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "model/TextFormat.h"

// Walks the format once, copying plain characters and expanding each directive from the next
// argument. A lone '%' at the very end is copied as it stands, and so is an unknown pair such as
// "%q".
QString FormatText(QStringView format, std::initializer_list<FormatArg> args)
{
    QString out;
    out.reserve(format.size() + 32);
    auto next = args.begin();
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        if (c != u'%' || i + 1 >= format.size()) {
            out.append(c);
            continue;
        }
        const QChar directive = format[++i];
        if (directive == u'%') {
            out.append(u'%');
            continue;
        }
        if (directive != u's' && directive != u'd' && directive != u'x') {
            out.append(c);
            out.append(directive);
            continue;
        }
        // Only %s, %d and %x take an argument, and "%%" takes none. Once the arguments run out,
        // each further directive is dropped, so "%d-%d" with one argument 7 gives "7-".
        if (next == args.end())
            continue;
        const FormatArg &arg = *next++;
        // A text argument is appended as it is, whichever of the three directives asked for it.
        if (const auto *text = std::get_if<QStringView>(&arg)) {
            out.append(*text);
        } else {
            const auto number = std::get<std::int64_t>(arg);
            // For %x the number is first narrowed to 32 unsigned bits, so -1 prints "ffffffff" and
            // 255 prints "ff", in lower case and without a prefix.
            if (directive == u'x')
                out.append(QString::number(static_cast<std::uint32_t>(number), 16));
            else
                out.append(QString::number(number));
        }
    }
    return out;
}
