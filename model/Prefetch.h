// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Asks for the memory at `address` to be brought into the cache, ahead of
// its use: the structure's nodes are large and lie far apart, and walking
// thousands of them waits on memory at each. Only a hint; it never faults.
inline void Prefetch(const void *address)
{
#if defined(__GNUC__) || defined(__clang__)
    __builtin_prefetch(address);
#else
    static_cast<void>(address);
#endif
}
