// SPDX-License-Identifier: GPL-3.0-or-later
#include "CliBook.h"

#include "CaptionFont.h"
#include "CliMaze.h"
#include "CliOptions.h"
#include "CliStyle.h"
#include "DecimalText.h"
#include "UMazeLimits.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sstream>

TBookEntry OptionsEntry(const TCliOptions& Options, std::int32_t Seed)
{
    const bool columns = ShapeRulesOf(Options.Styles.Shape).HasColumns();
    return {Seed, Options.Rows, columns ? Options.Cols : 0, Options.Start, Options.Goal, Options.Styles.Entry};
}

TOutcome<std::vector<TBookEntry>> BookEntries(const TCliOptions& Options, std::int32_t FirstSeed)
{
    std::vector<TBookEntry> entries;
    if (!Options.SeedList.empty()) {
        for (const std::int32_t seed : Options.SeedList)
            entries.push_back(OptionsEntry(Options, seed));
        return {std::move(entries), {}};
    }
    // With a condition, each maze the next seed that meets it.
    if (Options.Styles.Searched()) {
        TOutcome<std::vector<std::int32_t>> seeds = SearchedBookSeeds(Options, FirstSeed);
        if (!seeds.Ok())
            return {std::nullopt, std::move(seeds.Error)};
        for (const std::int32_t seed : *seeds.Value)
            entries.push_back(OptionsEntry(Options, seed));
        return {std::move(entries), {}};
    }
    for (std::int32_t i = 0; i < Options.Count; ++i)
        entries.push_back(OptionsEntry(Options, BookSeed(FirstSeed, i)));
    return {std::move(entries), {}};
}

namespace {

// The longest line --seeds - reads: "SEED ROWS COLS" takes 16 characters,
// which leaves room for spaces and leading zeros; a longer line is refused
// as soon as it is read this far.
constexpr std::size_t MaxEntryLineLength = 80;

// How much of a line a message quotes.
constexpr std::size_t QuotedLength = 24;

enum class TLineRead { Line, End, TooLong, Failed };

// One line of In without its end, read no further than one character past
// MaxEntryLineLength; Errno the reason when reading failed.
TLineRead ReadLine(std::FILE* In, std::string& Line, int& Errno)
{
    Line.clear();
    for (int c; (c = std::fgetc(In)) != EOF;) {
        if (c == '\n')
            return TLineRead::Line;
        Line += static_cast<char>(c);
        if (Line.size() > MaxEntryLineLength)
            return TLineRead::TooLong;
    }
    if (std::ferror(In)) {
        Errno = errno;
        return TLineRead::Failed;
    }
    return Line.empty() ? TLineRead::End : TLineRead::Line;
}

// The start of Line, whole characters, and "..." where it goes on.
std::string Shortened(const std::string& Line)
{
    if (Line.size() <= QuotedLength)
        return Line;
    std::size_t end = QuotedLength;
    while (end > 0 && (static_cast<unsigned char>(Line[end]) & 0xC0) == 0x80)
        --end;
    return Line.substr(0, end) + "...";
}

std::string InRange(const char* What, std::int32_t Min, std::int32_t Max)
{
    return std::string(What) + " " + std::to_string(Min) + ".." + std::to_string(Max);
}

// The entry a line names; the error says what is wrong with it.
std::string ParseEntryLine(const std::string& Line, const TCliOptions& Options, TBookEntry& Entry)
{
    std::istringstream words(Line);
    std::vector<std::string> fields;
    for (std::string word; words >> word;)
        fields.push_back(word);
    Entry = OptionsEntry(Options, 0);
    auto number = [&](std::size_t Index, std::int32_t Min, std::int32_t Max, std::int32_t& Value) {
        return ParseInt(fields[Index], Value) && Value >= Min && Value <= Max;
    };
    const bool sized = fields.size() == 3;
    // A polar or masked maze has its one size, checked with the options.
    const bool ownSize = !ShapeRulesOf(Options.Styles.Shape).HasColumns() || Options.Styles.Masked();
    if (sized && ownSize)
        return "'" + Line +
               "' gives a size, which a polar or masked maze takes from --rows or its mask: a line is SEED";
    if ((fields.size() != 1 && !sized) || !number(0, 0, MaxSeed, Entry.Seed) ||
        (sized &&
         (!number(1, MinGridSide, MaxGridSide, Entry.Rows) || !number(2, MinGridSide, MaxGridSide, Entry.Cols))))
        return "'" + Line + "' is not SEED or SEED ROWS COLS (" + InRange("seed", 0, MaxSeed) + ", " +
               InRange("rows and columns", MinGridSide, MaxGridSide) + ")";
    // Without --rows and --cols every line gives its own size.
    if (!sized && !ownSize && (Options.Rows == 0 || Options.Cols == 0)) {
        std::vector<std::string> missing;
        for (const auto& [flag, side] : {std::pair{"--rows", Options.Rows}, std::pair{"--cols", Options.Cols}})
            if (side == 0)
                missing.emplace_back(flag);
        return "'" + Line + "' gives no size, and " +
               (missing.size() > 1 ? "--rows and --cols are" : missing[0] + " is") +
               " not given: a line is SEED ROWS COLS, or SEED with --rows and --cols";
    }
    // Other sizes: a shape may not lay one out.
    if (sized)
        if (const std::string refusal = ShapeRulesOf(Options.Styles.Shape).LayoutRefusal(Entry.Rows, Entry.Cols);
            !refusal.empty())
            return "'" + Line + "': " + refusal;
    for (const auto& [flag, cell] : {std::pair{"--start", Entry.Start}, std::pair{"--goal", Entry.Goal}})
        if (cell && !ownSize && !InGrid(cell->Row, cell->Col, Entry.Rows, Entry.Cols))
            return std::string(flag) + " " + std::to_string(cell->Row) + "," + std::to_string(cell->Col) +
                   " is outside its " + std::to_string(Entry.Rows) + " x " + std::to_string(Entry.Cols) + " maze";
    return {};
}

// "0.51 mm", "1.197 mm"; walls that overlap close a corridor, which is then 0 wide.
std::string Millimetres(double Points)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.*f mm", MillimetreDecimals(Points),
                  std::max(0.0, Points) / PointsPerMillimetre);
    return text;
}

// " --per-page 4" where the part would need fewer mazes a page than Layout.
std::string PerPageChanges(const TBookLayout& Layout, std::int32_t PerPage, std::int32_t SolutionsPerPage,
                           bool KeysOwnValue)
{
    std::string changes;
    if (PerPage != Layout.PerPage)
        changes += " --per-page " + std::to_string(PerPage);
    if (KeysOwnValue && SolutionsPerPage != Layout.PerPageOf(true))
        changes += " --solutions-per-page " + std::to_string(SolutionsPerPage);
    return changes;
}

// The largest maze like Entry, alone on a page of Layout's paper, that stays
// legible: the longer side shortened first (a polar maze's rings). None when
// even 1 x 1 (a single ring) is not.
std::optional<TBookEntry> LargestLegible(TBookEntry Entry, TBookLayout Layout, const TTextMeasure& Font)
{
    Layout.PerPage = 1;
    Layout.SolutionsPerPage.reset();
    const bool ringsOnly = Entry.Style && !ShapeRulesOf(Entry.Style->Request.Shape).HasColumns();
    while (!NarrowestCorridor(std::span(&Entry, 1), Layout, Font).Legible()) {
        if (Entry.Rows == 1 && (ringsOnly || Entry.Cols == 1))
            return {};
        (ringsOnly || Entry.Rows > Entry.Cols ? Entry.Rows : Entry.Cols) -= 1;
    }
    return Entry;
}

} // namespace

TEntriesRead ReadBookEntries(std::FILE* In, const TCliOptions& Options)
{
    TEntriesRead read;
    std::string line;
    for (std::int32_t number = 1;; ++number) {
        int reason = 0;
        const TLineRead got = ReadLine(In, line, reason);
        if (got == TLineRead::End)
            break;
        if (got == TLineRead::Failed) {
            read.Error = std::string("--seeds: cannot read standard input: ") + std::strerror(reason);
            read.Status = ExitNotWritten;
            return read;
        }
        const std::string where = "--seeds: line " + std::to_string(number) + ": ";
        if (got == TLineRead::TooLong) {
            read.Error = where + "'" + Shortened(line) + "' is longer than " + std::to_string(MaxEntryLineLength) +
                         " characters (a line is SEED or SEED ROWS COLS)";
            return read;
        }
        if (line.find_first_not_of(" \t\r") == std::string::npos)
            continue;
        TBookEntry entry;
        if (const std::string error = ParseEntryLine(line, Options, entry); !error.empty()) {
            read.Error = where + error;
            return read;
        }
        if (read.Entries.size() == static_cast<std::size_t>(MaxBookCount)) {
            read.Error = where + "more than " + std::to_string(MaxBookCount) + " mazes";
            return read;
        }
        read.Entries.push_back(entry);
    }
    if (read.Entries.empty())
        read.Error = "--seeds: standard input names no maze (one a line: SEED or SEED ROWS COLS)";
    return read;
}

std::string IllegibleBook(std::span<const TBookEntry> Entries, const TCliOptions& Options, const TTextMeasure& Font)
{
    const TBookLayout& layout = Options.Book;
    const TNarrowest narrowest = NarrowestCorridor(Entries, layout, Font);
    if (narrowest.Legible())
        return {};
    const TBookEntry& entry = Entries[static_cast<std::size_t>(narrowest.Index)];
    const TPaperSheet* paper = PaperOfSize(layout.Sheet);
    const std::string paperName = paper ? std::string(paper->Name) : "this paper";
    std::string line = "the corridors of the " + MazeSize(entry, " x ") + " maze" +
                       (Entries.size() > 1 ? " of seed " + std::to_string(entry.Seed) : "") +
                       (narrowest.Solved ? " in its answer key" : "") + " would be " + Millimetres(narrowest.Corridor) +
                       " wide on " + paperName + ", too narrow to follow (" + DecimalText(MinCorridorMillimetres, 2) +
                       " mm at least); ";

    // Answer keys follow --per-page unless --solutions-per-page says otherwise.
    const bool keysOwnValue = layout.SolutionsPerPage.has_value();
    std::int32_t perPage = MostLegiblePerPage(Entries, layout, false, Font);
    std::int32_t keysPerPage = layout.Solutions ? MostLegiblePerPage(Entries, layout, true, Font) : perPage;
    if (!keysOwnValue)
        perPage = keysPerPage = std::min(perPage, keysPerPage);
    if (perPage > 0 && keysPerPage > 0)
        return line + "use" + PerPageChanges(layout, perPage, keysPerPage, keysOwnValue);

    TPaperAdvice larger = LargerPaper(Entries, layout, Font);
    if (larger.Paper) {
        if (!keysOwnValue)
            larger.PerPage = larger.SolutionsPerPage = std::min(larger.PerPage, larger.SolutionsPerPage);
        return line + "use --paper " + std::string(larger.Paper->Name) +
               PerPageChanges(layout, larger.PerPage, larger.SolutionsPerPage, keysOwnValue);
    }
    // A mask's maze has its one size.
    if (entry.Style && entry.Style->Request.Mask)
        return line + "the mask's maze is too large to print legibly on " + paperName;
    const std::optional<TBookEntry> largest = LargestLegible(entry, layout, Font);
    if (!largest)
        return line + "no maze is legible on " + paperName;
    return line + "the maze is too large to print legibly on " + paperName + ", which holds at most " +
           MazeSize(*largest, " x ") + ", one a page";
}

std::string UnprintableBook(std::span<const TBookEntry> Entries, const TCliOptions& Options, const TCaptionFont& Font)
{
    // The title as given; the captions' only text from outside is a mask's path.
    const std::pair<const char*, std::string> texts[] = {
        {"--title", Options.Book.Title},
        {"--mask", RebuildCommand(Entries.front())},
    };
    for (const auto& [option, text] : texts)
        if (const std::optional<char32_t> missing = Font.MissingCharacter(text))
            return std::string(option) + ": no installed font has the character " + CodePointName(*missing) + " of '" +
                   text + "'; install a font that has it, or leave it out";
    return {};
}
