// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

// Lookups both ways in a table of values with names, each entry a struct
// with a Name and the value in the member Field.

template <class TEntry, class TValue, std::size_t N>
std::string_view NameIn(const TEntry (&Table)[N], TValue TEntry::*Field, TValue Value)
{
    for (const TEntry& entry : Table)
        if (entry.*Field == Value)
            return entry.Name;
    return {};
}

template <class TEntry, class TValue, std::size_t N>
std::optional<TValue> ValueIn(const TEntry (&Table)[N], TValue TEntry::*Field, std::string_view Name)
{
    for (const TEntry& entry : Table)
        if (entry.Name == Name)
            return entry.*Field;
    return std::nullopt;
}
