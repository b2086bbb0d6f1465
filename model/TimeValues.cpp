// SPDX-FileCopyrightText: Korvix contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "model/TimeValues.h"

#include <cmath>

DateTimeValue DateTimeValue::TimeOn1990(std::int32_t hour, std::int32_t minute, std::int32_t second)
{
    DateTimeValue value;
    // Any field out of range gives status Invalid, and the time is left at the defaults 1990-01-01
    // 00:00:00. Two invalid results from this function therefore compare equal.
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) {
        value.status = Status::Invalid;
        return value;
    }
    value.hour = hour;
    value.minute = minute;
    value.second = second;
    return value;
}

TimeSpanValue TimeSpanValue::HoursAndHalf(std::int32_t hours)
{
    // The largest span the consoles' date type can hold.
    constexpr double kMaxDays = 3615897.0;
    TimeSpanValue span;
    // The half hour is 30/1440 of a day. For hours 5 this gives 5/24 + 30/1440 days, which is 330
    // minutes.
    span.days = hours / 24.0 + 30.0 / 1440.0;
    span.valid = std::fabs(span.days) <= kMaxDays;
    return span;
}

std::int64_t TimeSpanValue::TotalHours() const
{
    // Rounds to whole minutes first, then divides: 330 minutes gives 5 hours, and MinutesPart
    // gives 30. Integer division truncates toward zero, so hours -1 (-30 minutes) gives 0 hours
    // and -30 minutes.
    return static_cast<std::int64_t>(std::llround(days * 1440.0) / 60);
}

std::int32_t TimeSpanValue::MinutesPart() const
{
    return static_cast<std::int32_t>(std::llround(days * 1440.0) % 60);
}
