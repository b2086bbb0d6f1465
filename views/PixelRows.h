// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QRgb>

#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#endif

// Rows of 32-bit pixels written in bulk, for the table's own painting.

// An image region larger than this (in bytes) is larger than most
// processors' last cache: written through the cache, each of its lines would
// be read from memory before it is overwritten. Smaller, it stays in the
// cache from one paint to the next, and going around the cache would cost
// more.
inline bool StreamedPast(std::size_t bytes)
{
    return bytes > (std::size_t(16) << 20);
}

// Copies a row of pixels, streamed past the cache when asked (half the
// memory traffic for pixels written once and not read back soon). The
// streamed stores are ordered for other readers only by FinishStreamedRows.
inline void WriteRow(QRgb *to, const QRgb *from, std::size_t count, bool streamed)
{
#if defined(__SSE2__) || defined(_M_X64)
    constexpr std::size_t kStreamed = 64;
    if (streamed && count >= kStreamed) {
        for (; reinterpret_cast<std::uintptr_t>(to) % 16 != 0; --count)
            *to++ = *from++;
        for (; count >= 4; count -= 4, to += 4, from += 4)
            _mm_stream_si128(reinterpret_cast<__m128i *>(to), _mm_loadu_si128(reinterpret_cast<const __m128i *>(from)));
    }
#else
    static_cast<void>(streamed);
#endif
    std::memcpy(to, from, count * sizeof(QRgb));
}

// Makes the streamed rows seen by whoever reads the image next.
inline void FinishStreamedRows()
{
#if defined(__SSE2__) || defined(_M_X64)
    _mm_sfence();
#endif
}
