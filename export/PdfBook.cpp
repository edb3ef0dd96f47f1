// SPDX-License-Identifier: GPL-3.0-or-later
#include "PdfBook.h"

#include "CairoPageCanvas.h"

#include <charconv>
#include <cstdlib>
#include <ctime>

// Refuses unusable requests before a canvas exists, then lets DrawBook paint every page onto a
// cairo canvas over File; the result is whatever the canvas's Finish reports. ReadSourceDate
// supplies the creation date from the environment. A value it rejects gives the canvas an empty
// date, just as an unset variable does, and its Error text goes no further here.
bool WritePdfBook(std::FILE* File, std::span<const TBookEntry> Entries, const TBookLayout& Layout,
                  const TBookSource& Source, const TBookProgress& Progress)
{
    for (const bool solved : {false, true})
        if (Layout.PerPageOf(solved) < 1 || Layout.PerPageOf(solved) > MaxPerPage)
            return false;
    if (Entries.empty())
        return false;
    const TSourceDate date = ReadSourceDate(std::getenv("SOURCE_DATE_EPOCH"));
    TCairoPageCanvas canvas(File, date.Error.empty() ? date.Iso : std::string());
    DrawBook(canvas, Entries, Layout, Source, Progress);
    return canvas.Finish();
}

TSourceDate ReadSourceDate(const char* Value)
{
    if (!Value)
        return {};
    // 9999-12-31T23:59:59Z: PDF dates have four digits for the year.
    constexpr std::int64_t Latest = 253402300799;
    const std::string_view text(Value);
    std::int64_t seconds = -1;
    // Parsing stops at the first character that is no digit, so "12x" leaves end short of the
    // text's end and is refused below.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    std::tm utc{};
    const auto time = static_cast<std::time_t>(seconds);
    // The range is tested before gmtime_r runs, so utc is filled only from an accepted value.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || seconds < 0 || seconds > Latest ||
        !gmtime_r(&time, &utc))
        return {{},
                "SOURCE_DATE_EPOCH: '" + std::string(text) + "' is not a number of seconds since 1970 (0.." +
                    std::to_string(Latest) + ")"};
    char iso[32];
    std::strftime(iso, sizeof iso, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return {iso, {}};
}
