// SPDX-License-Identifier: GPL-3.0-or-later
#include "CliOptions.h"

#include "BuiltInMasks.h"

#include "CliStyle.h"
#include "MazeWeave.h"
#include "Printable.h"
#include "UMakeMaze.h"
#include "UMazeLimits.h"
#include "UShapeDrawing.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <span>
#include <variant>

namespace {

// Which formats an option means something for, asked of each row of the
// format list, so a new format is covered by every option that fits it.
using TFormatTest = bool (*)(const TOutputFormat&);
// The tests are lambdas without captures, so they convert to plain function pointers and can stand
// in the constexpr table of options.
constexpr TFormatTest AnyFormat = [](const TOutputFormat&) { return true; };
constexpr TFormatTest SingleMazes = [](const TOutputFormat& Format) { return !Format.Book; };
constexpr TFormatTest Books = [](const TOutputFormat& Format) { return Format.Book; };
constexpr TFormatTest ScreenPictures = [](const TOutputFormat& Format) { return Format.ScreenPicture; };
constexpr TFormatTest DrawnFormats = [](const TOutputFormat& Format) { return Format.ScreenPicture || Format.Book; };
constexpr TFormatTest BinaryFormats = [](const TOutputFormat& Format) { return Format.Binary; };
constexpr TFormatTest WalkerPictures = [](const TOutputFormat& Format) { return Format.ShowsWalker; };
// Used both ways round: as it stands for the formats --help calls grid-only, and negated in
// CheckCombination to list the formats that would take the maze instead.
constexpr TFormatTest GridFormats = [](const TOutputFormat& Format) { return Format.GridOnly; };

// The formats Test holds for, in the list's order.
using TFormatSet = std::vector<const TOutputFormat*>;
// The pointers lead into the list itself and keep its order, so two sets compare equal exactly
// when they hold the same formats. MakeUsage relies on that when it decides whether a heading or
// an option needs a note.
TFormatSet FormatsWhere(TFormatTest Test)
{
    TFormatSet formats;
    for (const TOutputFormat& format : OutputFormats())
        if (Test(format))
            formats.push_back(&format);
    return formats;
}

// The kinds of value an option takes, each with what it sets.
struct TSwitch {
    // ApplyValue calls Set without a test for null, here and in the other kinds of value; only Get
    // may be null.
    void (*Set)(TCliOptions&);
};
struct TAction {
    TCliAction Action; // --help, --version: ends the parsing
};
struct TNumber {
    // Both ends are allowed values: ApplyValue refuses what is below Min or above Max.
    std::int32_t Min;
    std::int32_t Max;
    void (*Set)(TCliOptions&, std::int32_t);
    std::int32_t (*Get)(const TCliOptions&); // the default for --help; null: none
};
struct TNumberOf {
    // Borrowed, like the names of a choice: the array behind the span needs static storage, since
    // the table of options keeps the span for the whole run.
    std::span<const std::int32_t> Values;
    void (*Set)(TCliOptions&, std::int32_t);
    std::int32_t (*Get)(const TCliOptions&);
};
// A value taken by name: the engine's styles.
struct TNamedValue {
    std::string_view Name;
    // The engine's enum value as a number, so that one kind of choice serves several enums; the
    // option's Set casts it back to its own enum.
    std::int32_t Value;
};
struct TChoice {
    std::span<const TNamedValue> Names;
    void (*Set)(TCliOptions&, std::int32_t);
    std::int32_t (*Get)(const TCliOptions&); // null: no default
};
// The empty kinds carry no setter. ApplyValue itself knows the field each of them fills, so a
// second option of such a kind would write to the same place as the first.
struct TFormatChoice {}; // one of OutputFormats(), by name
struct TPaperChoice {};  // one of PaperSheets(), by name in any case
struct TSeedsValue {};   // seeds and ranges, or - for standard input
struct TTextValue {
    // Covers the whole value, fixed parts included: for --mask-name it is the length of the
    // letters prefix plus MaxMaskLetters.
    std::int32_t MaxLength; // in characters
    void (*Set)(TCliOptions&, const std::string&);
};
struct TCellValue {
    void (*Set)(TCliOptions&, TCell);
};
struct TColorsValue {
    // Gives a reference because it serves two ways: ApplyValue writes the parsed colours through
    // it, and DefaultText reads the default ones from fresh options.
    TMazeColors& (*Colors)(TCliOptions&);
};
struct TPathValue {
    void (*Set)(TCliOptions&, const std::string&);
    // Only wording, for --help and for the message about a missing value; the path itself is not
    // checked when it is stored. An option that reads a file replaces the text, as --mask does.
    std::string_view Allowed = "a file path, or - for standard output";
};
using TValue = std::variant<TSwitch, TAction, TNumber, TNumberOf, TChoice, TFormatChoice, TPaperChoice, TSeedsValue,
                            TTextValue, TCellValue, TColorsValue, TPathValue>;

enum class TSection { Maze, Style, Output, Pictures, Printing, Information };

struct TSectionTitle {
    TSection Section;
    std::string_view Title;
};
// The order of the headings in --help is the order here, not that of the enum. MakeUsage prints
// options by walking this list, so an option whose section has no row here would not appear in the
// help at all.
constexpr TSectionTitle Sections[] = {
    {TSection::Maze, "Maze"},         {TSection::Style, "Maze style"},  {TSection::Output, "Output"},
    {TSection::Pictures, "Pictures"}, {TSection::Printing, "Printing"}, {TSection::Information, "Information"},
};

// When an option must be given; null: never.
using TRequirement = bool (*)(const TCliOptions&);
// The size comes from --rows and --cols unless a mask gives it, or the lines
// of --seeds - each give their own (a line without one needs both); a polar
// maze has rings only, and its lines no size.
constexpr TRequirement UnlessSized = [](const TCliOptions& o) {
    // With --seeds - a square maze may leave --rows out, since its lines can carry a size, while a
    // polar maze still needs it. With a mask the answer is no in either case.
    return !o.Styles.Masked() && (!o.SeedsFromInput || !ShapeRulesOf(o.Styles.Shape).HasColumns());
};
constexpr TRequirement ForColumns = [](const TCliOptions& o) {
    return UnlessSized(o) && ShapeRulesOf(o.Styles.Shape).HasColumns();
};

struct TOption {
    std::string_view Name;
    // For display only. Whether the parser expects a value follows from the kind held in Value
    // (TakesValue), so the two have to be kept in step by hand.
    std::string_view Arg; // the value's name in --help; empty for a switch
    TSection Section;
    TRequirement Required;
    // Read in two places: CheckCombination refuses the option for a format the test rejects, and
    // MakeUsage derives the notes about formats from it.
    TFormatTest For;
    TValue Value;
    // For --help; "{values}" becomes what the value may be, "{default}" its
    // default, "{binary}" the formats a terminal is refused for,
    // "{square-only}" the algorithms only the square shape takes, "{masked}"
    // the shapes a mask is for, "{floors}" the shapes that stack in floors,
    // "{weaving}" the algorithms that weave.
    std::string_view Help;
};

// An engine's table of names as the values of a choice.
template <class TEntry, class TField, std::size_t N>
constexpr std::array<TNamedValue, N> NamedValuesOf(const TEntry (&Table)[N], TField TEntry::*Field)
{
    // Filled at compile time from the engine's own table, so a name added there becomes a value of
    // the option, of its error line and of its help without a change here.
    std::array<TNamedValue, N> values{};
    for (std::size_t i = 0; i < N; ++i)
        values[i] = {Table[i].Name, static_cast<std::int32_t>(Table[i].*Field)};
    return values;
}
constexpr auto ShapeValues = NamedValuesOf(ShapeNames, &TShapeName::Shape);
constexpr auto AlgorithmValues = NamedValuesOf(AlgorithmNames, &TAlgorithmName::Algorithm);
constexpr auto DifficultyValues = NamedValuesOf(DifficultyNames, &TDifficultyName::Level);

// A route is never longer than its maze: more cells than the largest maze of
// any shape has (a polar one of MaxShapeSide rings has about pi times
// MaxShapeSide squared).
constexpr std::int32_t MaxMinRoute = 4 * MaxShapeSide * MaxShapeSide;

// CheckCombination asks for the value 2 by number when it looks for an answer key, so a further
// value here needs a look there too.
constexpr std::int32_t PagesValues[] = {1, 2};

// The one table of options: the order of --help, and the order in which
// their values are checked.
constexpr TOption Options[] = {
    {"--seed", "N", TSection::Maze, nullptr, AnyFormat,
     TNumber{0, MaxSeed, [](TCliOptions& o, std::int32_t v) { o.Seed = v; }, nullptr},
     "seed {values}; without it the seed is drawn from the clock and told on standard error"},
    {"--rows", "R", TSection::Maze, UnlessSized, AnyFormat,
     TNumber{MinGridSide, MaxShapeSide, [](TCliOptions& o, std::int32_t v) { o.Rows = v; }, nullptr},
     "rows {values}; polar: rings, the centre cell the first"},
    {"--cols", "C", TSection::Maze, ForColumns, AnyFormat,
     TNumber{MinGridSide, MaxShapeSide, [](TCliOptions& o, std::int32_t v) { o.Cols = v; }, nullptr},
     "columns {values}; not for polar"},
    {"--start", "R,C", TSection::Maze, nullptr, AnyFormat, TCellValue{[](TCliOptions& o, TCell c) { o.Start = c; }},
     "move the start to row R, column C (polar: ring R, sector C), a cell of the maze"},
    {"--goal", "R,C", TSection::Maze, nullptr, AnyFormat, TCellValue{[](TCliOptions& o, TCell c) { o.Goal = c; }},
     "move the goal to row R, column C (polar: ring R, sector C), a cell of the maze"},
    {"--solve", "", TSection::Maze, nullptr, SingleMazes, TSwitch{[](TCliOptions& o) { o.Solve = true; }},
     "find and mark the path from start to goal"},
    {"--shape", "S", TSection::Style, nullptr, AnyFormat,
     TChoice{ShapeValues, [](TCliOptions& o, std::int32_t v) { o.Styles.Shape = static_cast<TShape>(v); },
             [](const TCliOptions& o) { return static_cast<std::int32_t>(o.Styles.Shape); }},
     "cell shape, {values} (default {default}): squares, hexagons, triangles, rings of cells round a centre "
     "cell, or octagons and squares"},
    {"--algorithm", "A", TSection::Style, nullptr, AnyFormat,
     TChoice{AlgorithmValues, [](TCliOptions& o, std::int32_t v) { o.Styles.Algorithm = static_cast<TAlgorithm>(v); },
             [](const TCliOptions& o) { return static_cast<std::int32_t>(o.Styles.Algorithm); }},
     "how the maze grows: {values} (default {default}, the window's); {square-only} only on squares without a "
     "mask"},
    {"--mix", "M", TSection::Style, nullptr, AnyFormat,
     TNumber{0, MaxMix, [](TCliOptions& o, std::int32_t v) { o.Styles.Mix = v; },
             [](const TCliOptions& o) { return o.Styles.Mix; }},
     "growing-tree: percent of steps from the newest cell, {values} (default {default}), the others from a "
     "random one"},
    {"--braid", "P", TSection::Style, nullptr, AnyFormat,
     TNumber{0, MaxBraid, [](TCliOptions& o, std::int32_t v) { o.Styles.Braid = v; },
             [](const TCliOptions& o) { return o.Styles.Braid; }},
     "open P percent of the dead ends that can be opened into loops, rounded down, {values} (default "
     "{default}: a perfect maze, one route); a cell with a single neighbour (a corner triangle) stays a dead end"},
    {"--levels", "L", TSection::Style, nullptr, AnyFormat,
     TNumber{1, MaxLevels, [](TCliOptions& o, std::int32_t v) { o.Styles.Levels = v; },
             [](const TCliOptions& o) { return o.Styles.Levels; }},
     "floors {values} (default {default}), each of R x C cells, joined by stairs between a cell and the same "
     "cell a floor up or down; the start on the first floor, the goal on the last; for {floors}; not with "
     "{square-only}"},
    {"--weave", "P", TSection::Style, nullptr, AnyFormat,
     TNumber{0, MaxWeave, [](TCliOptions& o, std::int32_t v) { o.Styles.Weave = v; },
             [](const TCliOptions& o) { return o.Styles.Weave; }},
     "let corridors pass under straight corridors that cross them, a crossing possible at P percent of the "
     "cells, {values} (default {default}: none); squares only, grown by {weaving}"},
    {"--mask", "FILE", TSection::Style, nullptr, AnyFormat,
     TPathValue{[](TCliOptions& o, const std::string& v) { o.Styles.MaskPath = v; },
                "a file path, or - for standard input"},
     "only the cells FILE (- standard input) marks, for {masked}: a UTF-8 text file (a line a row, # or X a "
     "cell) gives the size; a PNG is laid over --rows x --cols with its proportions and sampled at each cell's "
     "centre, dark pixels cells; the cells must be connected"},
    {"--mask-name", "NAME", TSection::Style, nullptr, AnyFormat,
     TTextValue{static_cast<std::int32_t>(LettersMaskPrefix.size()) + MaxMaskLetters,
                [](TCliOptions& o, const std::string& v) { o.Styles.MaskName = v; }},
     "a mask built in, as the web page offers them, which gives the size: heart, circle, or letters:WORD (A to "
     "Z, 0 to 9 and spaces, at most 10) standing on a bar"},
    {"--mask-stretch", "", TSection::Style, nullptr, AnyFormat,
     TSwitch{[](TCliOptions& o) { o.Styles.MaskStretch = true; }},
     "stretch a PNG --mask over the maze's box instead of keeping the picture's proportions"},
    {"--min-route", "N", TSection::Style, nullptr, AnyFormat,
     TNumber{1, MaxMinRoute, [](TCliOptions& o, std::int32_t v) { o.Styles.Condition.MinRoute = v; }, nullptr},
     "take the first seed from S on (wrapping after the largest) whose route from start to goal has at least N "
     "cells; standard error tells the seed taken (a search builds at most 2^22 cells, 64 to 65536 tries)"},
    {"--difficulty", "D", TSection::Style, nullptr, AnyFormat,
     TChoice{DifficultyValues,
             [](TCliOptions& o, std::int32_t v) { o.Styles.Condition.Level = static_cast<TDifficulty>(v); }, nullptr},
     "take the first seed from S on whose maze is {values}, by its route's length and decision points for its "
     "shape and size; standard error tells the seed taken"},
    {"--format", "F", TSection::Output, nullptr, AnyFormat, TFormatChoice{},
     "{values} (default {default}); {grid-only} only for the square shape"},
    {"-o", "FILE", TSection::Output, nullptr, AnyFormat,
     TPathValue{[](TCliOptions& o, const std::string& v) { o.OutputPath = v; }},
     "write to FILE, which appears whole or not at all; without -o, or with -o -, write to standard output, "
     "which must be a pipe or a file, not a terminal, for {binary}"},
    {"--tile", "T", TSection::Pictures, nullptr, ScreenPictures,
     TNumber{MinTile, MaxTile, [](TCliOptions& o, std::int32_t v) { o.Style.Tile = v; },
             [](const TCliOptions& o) { return o.Style.Tile; }},
     "cell size in pixels {values} (default {default}); a PNG is exactly C*T+1 x R*T+1 pixels, the window's "
     "picture of the maze (other shapes: T pixels a row or ring)"},
    {"--colors", "LIST", TSection::Pictures, nullptr, ScreenPictures,
     TColorsValue{[](TCliOptions& o) -> TMazeColors& { return o.Style.Colors; }}, "{values} (default {default})"},
    {"--walker", "", TSection::Pictures, nullptr, WalkerPictures,
     TSwitch{[](TCliOptions& o) { o.Style.ShowWalker = true; }}, "draw the walker on the start, as the window does"},
    {"--distances", "", TSection::Pictures, nullptr, DrawnFormats, TSwitch{[](TCliOptions& o) { o.Distances = true; }},
     "shade each cell by its distance from the start, light to dark in 8 bands, on every shape; a book keys the "
     "shades at each page's foot"},
    {"--pages", "N", TSection::Pictures, nullptr, ScreenPictures,
     TNumberOf{PagesValues, [](TCliOptions& o, std::int32_t v) { o.Pages = v; },
               [](const TCliOptions& o) { return o.Pages; }},
     "{values} (default {default}); 2 adds an answer key: FILE gets the puzzle without its path, and "
     "FILE-solution.EXT the same maze solved"},
    {"--count", "N", TSection::Printing, nullptr, Books,
     TNumber{1, MaxBookCount, [](TCliOptions& o, std::int32_t v) { o.Count = v; },
             [](const TCliOptions& o) { return o.Count; }},
     "{values} mazes (default {default}) from the seeds S, S+1, ..., where S is --seed or the clock's seed, "
     "wrapping around to 0 after the largest seed; with --min-route or --difficulty, the seeds that meet "
     "them"},
    {"--seeds", "LIST", TSection::Printing, nullptr, Books, TSeedsValue{},
     "the book's mazes, instead of --seed and --count: {values}; a line is SEED, or SEED ROWS COLS for a size "
     "other than --rows and --cols"},
    {"--per-page", "K", TSection::Printing, nullptr, Books,
     TNumberOf{PerPageValues, [](TCliOptions& o, std::int32_t v) { o.Book.PerPage = v; },
               [](const TCliOptions& o) { return o.Book.PerPage; }},
     "mazes on a page: {values} (default {default})"},
    {"--paper", "P", TSection::Printing, nullptr, Books, TPaperChoice{},
     "paper size, {values}, in any case (default: the paper set in PAPERSIZE or /etc/papersize, else a4)"},
    {"--title", "TEXT", TSection::Printing, nullptr, Books,
     TTextValue{MaxTitleLength, [](TCliOptions& o, const std::string& v) { o.Book.Title = v; }},
     "a title at the top of every puzzle page, {values}"},
    {"--solutions", "", TSection::Printing, nullptr, Books, TSwitch{[](TCliOptions& o) { o.Book.Solutions = true; }},
     "the answer keys after the puzzles, with the same numbers"},
    {"--solutions-per-page", "K", TSection::Printing, nullptr, Books,
     TNumberOf{PerPageValues, [](TCliOptions& o, std::int32_t v) { o.Book.SolutionsPerPage = v; }, nullptr},
     "answer keys on a page: {values} (default: as many as --per-page)"},
    {"--help", "", TSection::Information, nullptr, AnyFormat, TAction{TCliAction::Help}, "show this help and exit"},
    {"--version", "", TSection::Information, nullptr, AnyFormat, TAction{TCliAction::Version},
     "show the version and exit"},
};

// Short names GNU programs give their help and version.
struct TAlias {
    // Understood by FindOption and shown by HelpNames; the options table itself holds just the
    // Name, which has to match a row there exactly.
    std::string_view Short;
    std::string_view Name;
};
constexpr TAlias Aliases[] = {{"-h", "--help"}, {"-V", "--version"}};

// Ends the options; the program takes no operands, so nothing may follow.
constexpr std::string_view EndOfOptions = "--";

struct TExitMeaning {
    TExitStatus Status;
    std::string_view Meaning;
};
// The row for ExitDone has to stay first: MakeUsage puts a blank before it and a semicolon before
// the others.
constexpr TExitMeaning ExitMeanings[] = {
    {ExitDone, "done"},
    {ExitNotWritten,
     "the output could not be written (disk full, no permission, a file size limit, standard output "
     "closed or full), or --seeds - could not read standard input"},
    {ExitUsage, "bad usage, nothing written"},
};

// Joins several lambdas into one object whose call operators overload each other, so std::visit
// picks the one for the kind held. A new kind in TValue without its own lambda does not compile,
// which leads a maintainer to every visit that must handle it. The lambdas of one visit must agree
// on the return type, hence the spelled-out std::string() in those with nothing to say.
template <class... T>
struct TOverloaded : T... {
    using T::operator()...;
};
template <class... T>
TOverloaded(T...) -> TOverloaded<T...>;

std::vector<std::string> NamesOf(const TFormatSet& Formats)
{
    std::vector<std::string> names;
    for (const TOutputFormat* format : Formats)
        names.emplace_back(format->Name);
    return names;
}

constexpr std::string_view ColorsAllowed = "five colours BG,PATH,GOAL,START,WALLS as #rrggbb";
constexpr std::string_view SeedsAllowed =
    "seeds 0..65535 and ranges A-B such as 5,9,100-120, at most 1000 mazes, or - to read one maze a line "
    "from standard input";
// The text above spells the limits out as digits; this stops the build when a constant changes and
// the text does not.
static_assert(MaxBookCount == 1000 && MaxSeed == 65535, "SeedsAllowed names the limits");

// The colours in swatch order.
auto ColorSlots(TMazeColors& Colors)
{
    // The order has to match the list in ColorsAllowed, because ParseColors assigns by position
    // and DefaultText prints by position. The pointers lead into Colors and are good only as long
    // as it lives.
    return std::array<TColor*, 5>{&Colors.Background, &Colors.Path, &Colors.Goal, &Colors.Start, &Colors.Walls};
}

// What a value may be, as the error lines and --help say it.
std::string Allowed(const TOption& Option)
{
    return std::visit(TOverloaded{
                          [](const TSwitch&) { return std::string("a switch"); },
                          [](const TAction&) { return std::string("a switch"); },
                          [](const TNumber& n) {
                              return "a whole number in " + std::to_string(n.Min) + ".." + std::to_string(n.Max);
                          },
                          [](const TNumberOf& n) {
                              // The values become words first, so that ListWithOr can join them: 1
                              // and 2 read "1 or 2".
                              std::vector<std::string> values;
                              for (std::int32_t v : n.Values)
                                  values.push_back(std::to_string(v));
                              return ListWithOr(values);
                          },
                          [](const TChoice& c) {
                              std::vector<std::string> names;
                              for (const TNamedValue& named : c.Names)
                                  names.emplace_back(named.Name);
                              return ListWithOr(names);
                          },
                          [](const TFormatChoice&) { return ListWithOr(NamesOf(FormatsWhere(AnyFormat))); },
                          [](const TPaperChoice&) {
                              std::vector<std::string> names;
                              for (const TPaperSheet& sheet : PaperSheets())
                                  names.emplace_back(sheet.Name);
                              return ListWithOr(names);
                          },
                          [](const TSeedsValue&) { return std::string(SeedsAllowed); },
                          [](const TTextValue& t) {
                              return "1 to " + std::to_string(t.MaxLength) + " characters, no control characters";
                          },
                          [](const TCellValue&) { return std::string("ROW,COLUMN inside the maze"); },
                          [](const TColorsValue&) { return std::string(ColorsAllowed); },
                          [](const TPathValue& p) { return std::string(p.Allowed); },
                      },
                      Option.Value);
}

// The default as --help shows it; empty when there is none.
std::string DefaultText(const TOption& Option)
{
    // Freshly made options hold the defaults the parser starts from, so the help shows the real
    // ones and no default is written down twice.
    TCliOptions defaults;
    return std::visit(TOverloaded{
                          [](const TSwitch&) { return std::string(); },
                          [](const TAction&) { return std::string(); },
                          [&](const TNumber& n) { return n.Get ? std::to_string(n.Get(defaults)) : std::string(); },
                          [&](const TNumberOf& n) { return n.Get ? std::to_string(n.Get(defaults)) : std::string(); },
                          [&](const TChoice& c) {
                              // Turns the default's number back into its name. Without a Get no
                              // name matches and the text stays empty.
                              for (const TNamedValue& named : c.Names)
                                  if (c.Get && named.Value == c.Get(defaults))
                                      return std::string(named.Name);
                              return std::string();
                          },
                          [&](const TFormatChoice&) { return std::string(defaults.Format->Name); },
                          [](const TPaperChoice&) { return std::string(); },
                          [](const TSeedsValue&) { return std::string(); },
                          [](const TTextValue&) { return std::string(); },
                          [](const TCellValue&) { return std::string(); },
                          [&](const TColorsValue& c) {
                              // Written in the form --colors takes, colours in swatch order with
                              // commas between them, so the default can be copied from the help
                              // and edited.
                              std::string list;
                              for (TColor* color : ColorSlots(c.Colors(defaults))) {
                                  if (!list.empty())
                                      list += ',';
                                  list += ColorHex(*color);
                              }
                              return list;
                          },
                          [](const TPathValue&) { return std::string(); },
                      },
                      Option.Value);
}

// --help's short form of what a value may be: "1..1024", "text, json or png".
std::string ValuesText(const TOption& Option)
{
    // Just the number kind has a shorter form than the error line: "0..65535" where Allowed says
    // "a whole number in 0..65535".
    if (const auto* n = std::get_if<TNumber>(&Option.Value))
        return std::to_string(n->Min) + ".." + std::to_string(n->Max);
    return Allowed(Option);
}

// An alias is first exchanged for its full name, so "-h" finds the row of "--help". The result
// points into the options table, and callers compare these addresses to tell options apart; an
// unknown name gives null.
const TOption* FindOption(std::string_view Name)
{
    for (const TAlias& alias : Aliases)
        if (alias.Short == Name)
            Name = alias.Name;
    for (const TOption& option : Options)
        if (option.Name == Name)
            return &option;
    return nullptr;
}

// "-h, --help" for an option with a short name, else the name alone.
std::string HelpNames(const TOption& Option)
{
    for (const TAlias& alias : Aliases)
        if (alias.Name == Option.Name)
            return std::string(alias.Short) + ", " + std::string(Option.Name);
    return std::string(Option.Name);
}

std::string OptionList()
{
    std::string list;
    for (const TOption& option : Options) {
        if (!list.empty())
            list += ' ';
        list += option.Name;
    }
    return list;
}

// A negative coordinate is read, to be named outside the maze; "-0" is not
// a number.
bool ParseCoordinate(std::string_view Text, std::int32_t& Value)
{
    const bool negative = Text.starts_with('-');
    // The sign is taken off before ParseInt, which accepts digits only: "-3" is read as 3 and
    // negated below, while "--3" leaves "-3" and is refused. Value may already be overwritten when
    // this returns false, so a caller may use it only after true.
    if (!ParseInt(negative ? Text.substr(1) : Text, Value) || (negative && Value == 0))
        return false;
    if (negative)
        Value = -Value;
    return true;
}

bool ParseCell(std::string_view Text, TCell& Cell)
{
    const auto comma = Text.find(',');
    // Splits at the first comma. "3,4" gives row 3 and column 4; "1,2,3" leaves "2,3" for the
    // column, which is no number, and "3," leaves nothing, so both are refused.
    return comma != std::string_view::npos && ParseCoordinate(Text.substr(0, comma), Cell.Row) &&
           ParseCoordinate(Text.substr(comma + 1), Cell.Col);
}

// "5,9,100-120": seeds and ascending ranges, at most MaxBookCount mazes.
bool ParseSeedList(std::string_view Text, std::vector<std::int32_t>& Seeds)
{
    // Starts from nothing, so a second list replaces the first instead of adding to it.
    Seeds.clear();
    // The end itself still counts as a start: after "5," an empty item remains there, which
    // ParseInt refuses. With < the trailing comma would pass unnoticed, and an empty text would
    // count as a list of no mazes.
    for (std::size_t begin = 0; begin <= Text.size();) {
        // The last item has no comma after it, and min turns npos into the end of the text. Then
        // begin becomes one more than the size, which ends the loop without overflow.
        const std::size_t comma = std::min(Text.find(',', begin), Text.size());
        const std::string_view item = Text.substr(begin, comma - begin);
        const std::size_t dash = item.find('-');
        std::int32_t first = 0, last = 0;
        // A single seed is a range of one: without a dash both calls read the whole item. The room
        // left is compared before anything is added. A range holds last - first + 1 seeds, hence
        // >=: with 2 of 1000 mazes taken, 0-997 brings 998 more and fits, while 0-998 has a
        // difference of 998, not below the 998 left, and is refused.
        if (!ParseInt(item.substr(0, dash), first) ||
            !ParseInt(dash == std::string_view::npos ? item : item.substr(dash + 1), last) || first < 0 ||
            last > MaxSeed || first > last || last - first >= MaxBookCount - static_cast<std::int32_t>(Seeds.size()))
            return false;
        for (std::int32_t seed = first; seed <= last; ++seed)
            Seeds.push_back(seed);
        begin = comma + 1;
    }
    return true;
}

// Characters, not bytes: UTF-8 continuation bytes do not count.
std::int32_t CharacterCount(std::string_view Text)
{
    // A continuation byte has the top bits 10, so masking it with 0xC0 gives 0x80. The two bytes
    // of "ü", 0xC3 and 0xBC, therefore count as one: 0xC3 gives 0xC0 and counts, 0xBC gives 0x80
    // and does not.
    return static_cast<std::int32_t>(std::ranges::count_if(Text, [](char c) { return (c & 0xC0) != 0x80; }));
}

std::string NotAllowed(const TOption& Option, std::string_view Value)
{
    // The value is quoted as it was given and followed by the same wording --help uses, so the
    // message tells what would have been accepted.
    return std::string(Option.Name) + ": '" + std::string(Value) + "' is not " + Allowed(Option);
}

// The colours in swatch order; on failure the error names the bad one.
std::string ParseColors(const TOption& Option, std::string_view Value, TMazeColors& Colors)
{
    const auto slots = ColorSlots(Colors);
    std::size_t begin = 0;
    // Each colour is written as soon as it is read, so a failure at the third leaves the first two
    // changed. That does no harm because ParseArguments stops at the first error.
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const std::size_t comma = Value.find(',', begin);
        const bool last = i + 1 == slots.size();
        // A comma has to follow each colour but the last. With four colours the fourth has none,
        // with six the fifth still has one; both are refused as a whole, since no single colour is
        // to blame.
        if (last != (comma == std::string_view::npos))
            return NotAllowed(Option, Value);
        const std::string_view part = Value.substr(begin, last ? std::string_view::npos : comma - begin);
        if (!ParseColorHex(part, *slots[i]))
            return std::string(Option.Name) + ": '" + std::string(part) + "' is not #rrggbb (" +
                   std::string(ColorsAllowed) + ")";
        // After the last colour comma is npos and the sum wraps to 0, but the loop ends before
        // begin is used again.
        begin = comma + 1;
    }
    return {};
}

// Checks one value and stores it; returns the error line, empty when fine.
std::string ApplyValue(const TOption& Option, const std::string& Value, TCliOptions& o)
{
    // Captures by reference and builds the message only when called, so values that pass cost no
    // text.
    auto bad = [&] { return NotAllowed(Option, Value); };
    return std::visit(TOverloaded{
                          [&](const TSwitch& s) {
                              s.Set(o);
                              return std::string();
                          },
                          [&](const TAction& a) {
                              o.Action = a.Action;
                              return std::string();
                          },
                          [&](const TNumber& n) {
                              std::int32_t number = 0;
                              if (!ParseInt(Value, number) || number < n.Min || number > n.Max)
                                  return bad();
                              n.Set(o, number);
                              return std::string();
                          },
                          [&](const TNumberOf& n) {
                              std::int32_t number = 0;
                              // Unlike a number with a range, the value must be one of those
                              // listed: --pages 3 fails here although it is a number.
                              if (!ParseInt(Value, number) ||
                                  std::find(n.Values.begin(), n.Values.end(), number) == n.Values.end())
                                  return bad();
                              n.Set(o, number);
                              return std::string();
                          },
                          [&](const TChoice& c) {
                              // Names are compared exactly, upper and lower case included. The
                              // paper sizes below go through their own lookup instead.
                              for (const TNamedValue& named : c.Names) {
                                  if (named.Name == Value) {
                                      c.Set(o, named.Value);
                                      return std::string();
                                  }
                              }
                              return bad();
                          },
                          [&](const TPaperChoice&) {
                              const TPaperSheet* sheet = FindPaper(Value);
                              if (!sheet)
                                  return bad();
                              o.Paper = sheet->Paper;
                              return std::string();
                          },
                          [&](const TSeedsValue&) {
                              if (Value == "-")
                                  o.SeedsFromInput = true;
                              else if (!ParseSeedList(Value, o.SeedList))
                                  return bad();
                              return std::string();
                          },
                          [&](const TTextValue& t) {
                              // The length is counted in characters, as the message promises, so a
                              // title with umlauts may be longer in bytes than MaxLength.
                              if (!IsPlainText(Value) || CharacterCount(Value) > t.MaxLength)
                                  return bad();
                              t.Set(o, Value);
                              return std::string();
                          },
                          [&](const TFormatChoice&) {
                              const TOutputFormat* format = FindFormat(Value);
                              if (!format)
                                  return bad();
                              o.Format = format;
                              return std::string();
                          },
                          [&](const TCellValue& c) {
                              TCell cell;
                              if (!ParseCell(Value, cell))
                                  return bad();
                              c.Set(o, cell);
                              return std::string();
                          },
                          [&](const TColorsValue& c) {
                              // Records that the colours were chosen, which their values alone
                              // could not tell when someone asks for exactly the default ones.
                              o.ColorsGiven = true;
                              return ParseColors(Option, Value, c.Colors(o));
                          },
                          [&](const TPathValue& p) {
                              // Anything goes here but an empty path, which ParseArguments has
                              // already turned down as a missing value.
                              p.Set(o, Value);
                              return std::string();
                          },
                      },
                      Option.Value);
}

bool TakesValue(const TOption& Option)
{
    // Decides for ParseArguments whether the next argument belongs to this option. A new kind
    // counts as taking a value unless it is named here.
    return !std::holds_alternative<TSwitch>(Option.Value) && !std::holds_alternative<TAction>(Option.Value);
}

// "only for png or svg", or "not for pdf" when that is shorter; Lead goes
// before the formats.
std::string FormatsNote(TFormatTest For, const TFormatSet& Among, std::string_view Lead = "")
{
    // Splits the formats of Among by the test. One left out of five gives "not for" and that one;
    // one of two gives "only for" the other, because naming the single format that works is just
    // as short and says more.
    std::vector<std::string> in, out;
    for (const TOutputFormat* format : Among)
        (For(*format) ? in : out).emplace_back(format->Name);
    if (out.size() == 1 && in.size() > 1)
        return "not for " + std::string(Lead) + out.front();
    return "only for " + std::string(Lead) + ListWithOr(in);
}

// The checks that need more than one option; a mask is read from its file.
std::string CheckCombination(TCliOptions& o, const std::vector<const TOption*>& Given)
{
    // Looks the option up by its name and compares table addresses, so it does not matter whether
    // a short name was typed. A misspelt name in a check would raise no error: FindOption gives
    // null, which is never in Given, and the option would seem not given.
    auto given = [&Given](std::string_view Name) {
        return std::find(Given.begin(), Given.end(), FindOption(Name)) != Given.end();
    };
    // Goes through the table, not the command line, so with both sizes absent --rows is the one
    // reported. The requirements look at shape, mask and seeds, which is why they wait until all
    // values are stored.
    for (const TOption& option : Options)
        if (option.Required && option.Required(o) && !given(option.Name))
            return std::string(option.Name) + ": missing (" + Allowed(option) + ")";
    if (std::string error = CheckStyles(o, given); !error.empty())
        return error;
    // Cells of other shapes and masks are checked on the maze (BuildMaze);
    // without a size, on each line's maze (ReadBookEntries).
    const bool sizeGiven = o.Rows > 0 && o.Cols > 0;
    for (const auto& [flag, cell] : {std::pair{"--start", o.Start}, std::pair{"--goal", o.Goal}}) {
        // For plain square mazes only, where rows and columns alone decide. With --rows 10 the
        // message offers rows 0..9, so a start in row 10 or row -1 is told what would fit.
        if (cell && !o.Styles.Geometric() && sizeGiven && !InGrid(cell->Row, cell->Col, o.Rows, o.Cols))
            return std::string(flag) + ": '" + std::to_string(cell->Row) + "," + std::to_string(cell->Col) +
                   "' is outside the maze (rows 0.." + std::to_string(o.Rows - 1) + ", columns 0.." +
                   std::to_string(o.Cols - 1) + ")";
    }
    // Checked after all values, so --format may come after the options that depend on it. The
    // options are taken in the order of the table of arguments as given, and the first unsuitable
    // one is named.
    for (const TOption* option : Given) {
        if (!option->For(*o.Format))
            return std::string(option->Name) + ": " + FormatsNote(option->For, FormatsWhere(AnyFormat), "--format ");
    }
    // The checks for grid-only formats go from floors to shape to weave, and the first that
    // applies is reported. Each message lists the formats that can hold such a maze.
    if (o.Format->GridOnly && o.Styles.Levels > 1)
        return "--format " + std::string(o.Format->Name) + ": one floor only (floors: " +
               ListWithOr(NamesOf(FormatsWhere([](const TOutputFormat& f) { return !GridFormats(f); }))) + ")";
    if (o.Format->GridOnly && !ShapeRulesOf(o.Styles.Shape).IsWindowGrid()) {
        std::string error = "--format ";
        error += o.Format->Name;
        error += ": only for the square shape (every shape: ";
        error += ListWithOr(NamesOf(FormatsWhere([](const TOutputFormat& f) { return !GridFormats(f); })));
        return error + ")";
    }
    if (o.Format->GridOnly && o.Styles.Weave > 0)
        return "--format " + std::string(o.Format->Name) + ": not for a weave maze, whose under-passages the grid " +
               "cannot hold (" +
               ListWithOr(NamesOf(FormatsWhere([](const TOutputFormat& f) { return !GridFormats(f); }))) + ")";
    // The answer key's name is made from that of the puzzle's file, and standard output has none.
    if (o.Pages == 2 && o.ToStandardOutput())
        return std::string(AnswerKeyNeedsFile);
    // Reports the first of the two that clashes with --seeds; both say which seeds the book takes,
    // and so does the list.
    for (const char* single : {"--seed", "--count"})
        if (given("--seeds") && given(single))
            return std::string("--seeds: names every maze of the book, so not with ") + single;
    if (given("--solutions-per-page") && !o.Book.Solutions)
        return "--solutions-per-page: only with --solutions";
    // A limit of 0 means the format has none, and the size is then not worked out.
    if (const std::int64_t most = o.Format->MaxPixels; most > 0) {
        const TBounds box = ShapeBounds(o.Styles.Shape, o.Rows, o.Cols, o.Styles.Levels);
        // Multiplied in 64 bits, because width times height of a large maze with large tiles can
        // pass the range of 32.
        auto pixels = [&box](std::int32_t Tile) {
            const TPictureSize size = ShapePictureSize(box, Tile);
            return std::int64_t{size.Width} * size.Height;
        };
        if (pixels(o.Style.Tile) > most) {
            // Walks down from the largest tile to the first that fits, to offer a range that
            // works. If none fits, fits ends at MinTile - 1, which the message below recognises by
            // fits < MinTile.
            std::int32_t fits = MaxTile;
            while (fits >= MinTile && pixels(fits) > most)
                --fits;
            const TPictureSize size = ShapePictureSize(box, o.Style.Tile);
            const std::string allows =
                fits < MinTile ? "this maze is too large for " + std::string(o.Format->Name) + " at any tile size"
                               : "this maze allows " + std::to_string(MinTile) + ".." + std::to_string(fits);
            return "--tile: " + std::to_string(o.Style.Tile) + " makes a " + std::to_string(size.Width) + " x " +
                   std::to_string(size.Height) + " picture, more than " + std::to_string(most) + " pixels (" + allows +
                   ")";
        }
    }
    return {};
}

// Text filled into lines of at most Width columns, every line but the first
// indented by Indent; the first continues at column Column.
std::string Fill(std::string_view Text, std::size_t Column, std::size_t Indent, std::size_t Width = 79)
{
    std::string out;
    // The column where the text already stands, which the caller has written itself. For an option
    // it is the help column, so that the first line wraps at the same edge as the others.
    std::size_t at = Column;
    bool lineStart = true;
    while (!Text.empty()) {
        const std::size_t space = Text.find(' ');
        const std::string_view word = Text.substr(0, space);
        Text = space == std::string_view::npos ? std::string_view() : Text.substr(space + 1);
        // The 1 is the blank before the word. At column 74 a word of four letters ends at 79 and
        // stays, one of five moves to the next line. At the start of a line the test is skipped,
        // so a word wider than the line is set there as it is instead of leaving an empty line
        // before it.
        if (!lineStart && at + 1 + word.size() > Width) {
            out += '\n';
            out.append(Indent, ' ');
            at = Indent;
            lineStart = true;
        }
        if (!lineStart) {
            out += ' ';
            ++at;
        }
        out += word;
        at += word.size();
        lineStart = false;
    }
    // The closing newline is added even to an empty text, so callers do not add their own.
    return out + "\n";
}

// Taken from the engine's table, so the help follows when an algorithm gains or loses the
// restriction.
std::vector<std::string> SquareOnlyAlgorithms()
{
    std::vector<std::string> names;
    for (const TAlgorithmName& algorithm : AlgorithmNames)
        if (algorithm.WindowGridOnly)
            names.emplace_back(algorithm.Name);
    return names;
}

std::string Replace(std::string Text, std::string_view From, const std::string& To)
{
    // Replaces the first occurrence only and leaves the text alone when there is none. A help text
    // may therefore use each marker once; a second one of the same kind would be printed as it
    // stands.
    if (const std::size_t at = Text.find(From); at != std::string::npos)
        Text.replace(at, From.size(), To);
    return Text;
}

std::string MakeUsage()
{
    constexpr std::size_t HelpColumn = 20;
    std::string text =
        "Usage: labyrinth-cli --rows R --cols C [OPTION]...\n"
        "       labyrinth-cli --help | --version\n\n";
    text += Fill(
        "Makes the maze the window makes for a seed: the seed, then the maze, then the start row in column 0 "
        "and the goal row in the last column, drawn in that order. The style options make other mazes from "
        "the seed: other shapes and algorithms, loops, masks, a difficulty. An option's value may also follow "
        "an equals sign, as in --rows=12. An option given again overrides its earlier value. -- ends the "
        "options; the program takes no other arguments.",
        0, 0);
    for (const TSectionTitle& section : Sections) {
        // Gathers the formats that at least one option of the section is for. The heading names
        // them unless they are all formats, and an option gets its own note only where its formats
        // differ from the heading's. In Printing the options are all for books, so the heading
        // says it once and none of them repeats it.
        TFormatSet formats;
        for (const TOutputFormat& format : OutputFormats())
            if (std::ranges::any_of(Options,
                                    [&](const TOption& o) { return o.Section == section.Section && o.For(format); }))
                formats.push_back(&format);
        text += "\n" + std::string(section.Title);
        if (formats != FormatsWhere(AnyFormat)) {
            std::string names;
            for (const std::string& name : NamesOf(formats))
                names += (names.empty() ? "" : ", ") + name;
            text += " (" + names + ")";
        }
        text += ":\n";
        for (const TOption& option : Options) {
            if (option.Section != section.Section)
                continue;
            std::string head = "  " + HelpNames(option) + (option.Arg.empty() ? "" : " ") + std::string(option.Arg);
            std::string help = std::string(option.Help);
            // Tries every marker on every option; those an option does not use change nothing. The
            // values go in first, and later markers are also looked for in what earlier ones put
            // in, so no inserted text may contain a marker.
            for (const auto& [from, to] : {std::pair{"{values}", ValuesText(option)},
                                           {"{default}", DefaultText(option)},
                                           {"{binary}", ListWithOr(NamesOf(FormatsWhere(BinaryFormats)))},
                                           {"{square-only}", ListWithOr(SquareOnlyAlgorithms())},
                                           {"{masked}", ListWithOr(MaskedShapes())},
                                           {"{floors}", ListWithOr(FloorShapes())},
                                           {"{weaving}", WeavingAlgorithms()},
                                           {"{grid-only}", ListWithOr(NamesOf(FormatsWhere(GridFormats)))}})
                help = Replace(help, from, to);
            // Added before the text is filled, so the note wraps together with the rest of the
            // help.
            if (FormatsWhere(option.For) != formats)
                help += " (" + FormatsNote(option.For, formats) + ")";
            // At least two blanks must separate name and help. "  --rows R" is 10 wide and is
            // padded with 10 more; "  --solutions-per-page K" is 24 wide and stands on a line of
            // its own, with the help starting below it at the same column.
            if (head.size() + 2 > HelpColumn)
                text += head + "\n" + std::string(HelpColumn, ' ');
            else
                text += head + std::string(HelpColumn - head.size(), ' ');
            text += Fill(help, HelpColumn, HelpColumn);
        }
    }
    std::string exits = "Exit status:";
    for (const TExitMeaning& exit : ExitMeanings)
        exits += std::string(exit.Status == ExitDone ? " " : "; ") + std::to_string(exit.Status) + " " +
                 std::string(exit.Meaning);
    return text + "\n" + Fill(exits + ".", 0, 0);
}

} // namespace

// Built once while the program's static objects are set up, so everything MakeUsage calls, such as
// the lists of formats and paper sheets, has to work before main runs. The tables in this
// namespace are constexpr and thus ready by then.
const std::string UsageText = MakeUsage();

std::string ListWithOr(const std::vector<std::string>& Items)
{
    std::string list;
    // The joint is chosen by position: nothing before the first item, " or " before the last, a
    // comma before the others. Three items read "a, b or c", one stands alone, and an empty list
    // gives an empty text.
    for (std::size_t i = 0; i < Items.size(); ++i)
        list += (i == 0 ? "" : i + 1 == Items.size() ? " or " : ", ") + Items[i];
    return list;
}

bool ParseInt(std::string_view Text, std::int32_t& Value)
{
    // Digits only: from_chars would take "-0", and no value here has a sign.
    if (Text.empty() || Text.find_first_not_of("0123456789") != std::string_view::npos)
        return false;
    const char* last = Text.data() + Text.size();
    const auto [end, error] = std::from_chars(Text.data(), last, Value);
    // Digits alone do not make a value: 99999999999 passes the test above, but from_chars reports
    // it as out of range. Leading zeros are accepted, so "007" is 7.
    return error == std::errc() && end == last;
}

std::vector<std::string> OptionNames()
{
    // Full names first, in the order of the table, then the short ones.
    std::vector<std::string> names;
    for (const TOption& option : Options)
        names.emplace_back(option.Name);
    for (const TAlias& alias : Aliases)
        names.emplace_back(alias.Short);
    return names;
}

// Works in three steps: it pairs the arguments with options, then applies the values in the order
// of the table, then checks the options against each other. Nothing is stored during the first
// step, so a misspelt option is reported before any bad value. The first error ends the work, and
// the options in the result are complete only when there is none.
TParseResult ParseArguments(const std::vector<std::string>& Args)
{
    TParseResult result;
    // Every option as given, in order, with its value; an option given again
    // is applied again, so its last value counts.
    std::vector<const TOption*> given;
    // Runs in step with given: values[k] belongs to given[k]. A switch adds an empty string to
    // keep the two aligned.
    std::vector<std::string> values;
    for (std::size_t i = 0; i < Args.size(); ++i) {
        const std::string& arg = Args[i];
        // Recognised only where an option is expected. After an option that takes a value, as in
        // "-o --", it is that value.
        if (arg == EndOfOptions) {
            if (i + 1 < Args.size())
                result.Error = Args[i + 1] + ": unexpected argument after -- (labyrinth-cli takes no operands)";
            break;
        }
        // --name=value: the value after the first equals sign.
        const std::size_t equals = arg.starts_with("--") ? arg.find('=') : std::string::npos;
        // Without an equals sign the position is npos and the name is the whole argument. Only
        // long options are split, so "-o=x" is looked up as it stands and found unknown, while
        // "--title=a=b" gives the value "a=b".
        const std::string name = arg.substr(0, equals);
        const TOption* option = FindOption(name);
        if (!option) {
            result.Error = name + ": unknown argument (options: " + OptionList() + ")";
            return result;
        }
        // Takes effect at once. Earlier values have not been checked yet and later arguments are
        // not looked at, so "--rows x --help" shows the help, but an unknown option before --help
        // is still an error.
        if (const auto* action = std::get_if<TAction>(&option->Value); action && equals == std::string::npos) {
            result.Options.Action = action->Action;
            return result;
        }
        // The sign alone is enough: "--solve=" is refused just like "--solve=1", and so is
        // "--help=x", which the test above lets through to here.
        if (!TakesValue(*option) && equals != std::string::npos) {
            result.Error = name + ": takes no value (" + Allowed(*option) + ")";
            return result;
        }
        std::string value;
        // The next argument is taken even when it starts with a dash, which "-o -" and "--start
        // -1,3" need. The price is that "--rows --cols 5" reads "--cols" as the number of rows and
        // then stops at 5 as an unknown argument.
        if (TakesValue(*option)) {
            if (equals != std::string::npos)
                value = arg.substr(equals + 1);
            else if (i + 1 < Args.size())
                value = Args[++i];
            // Catches both a missing argument at the end of the line and an empty one, as in
            // "--rows=".
            if (value.empty()) {
                result.Error = name + ": missing value (" + Allowed(*option) + ")";
                return result;
            }
        }
        given.push_back(option);
        values.push_back(value);
    }
    // Reached with an error only after something followed the end of the options; the other errors
    // in the loop have returned already.
    if (!result.Ok())
        return result;
    // The outer loop sets which error comes first: with both --rows and --tile wrong, --rows is
    // reported wherever it stands. The inner loop keeps the order of the command line, so of
    // "--rows 5 --rows 9" the 9 is stored last and stays. Even so, each value has to be valid:
    // "--rows x --rows 9" fails at the x.
    for (const TOption& option : Options) {
        for (std::size_t k = 0; k < given.size(); ++k) {
            if (given[k] != &option)
                continue;
            result.Error = ApplyValue(option, values[k], result.Options);
            if (!result.Ok())
                return result;
        }
    }
    // Left for last because the checks read values from several options as well as defaults, and
    // rely on each value having passed its own test.
    result.Error = CheckCombination(result.Options, given);
    return result;
}
