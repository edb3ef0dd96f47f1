#include "CliOptions.h"

#include "UMakeMaze.h"
#include "UMazeLimits.h"

#include <charconv>
#include <map>

const char* const UsageText =
    "Usage: labyrinth-cli --rows R --cols C [--seed N] [--start R,C] [--goal R,C]\n"
    "                     [--solve] [--format text|json|png|svg] [-o FILE]\n"
    "                     [--tile T] [--colors BG,PATH,GOAL,START,WALLS] [--walker]\n"
    "                     [--pages 1|2]\n"
    "\n"
    "Makes the maze the window makes for a seed: the seed, then the maze, then the\n"
    "start row in column 0 and the goal row in the last column, drawn in that order.\n"
    "\n"
    "  --seed N        seed 0..65535 (default: from the clock, and reported)\n"
    "  --rows R        rows 1..1024\n"
    "  --cols C        columns 1..1024\n"
    "  --start R,C     move the start to row R, column C (inside the maze)\n"
    "  --goal R,C      move the goal to row R, column C (inside the maze)\n"
    "  --solve         find and mark the path from start to goal\n"
    "  --format F      text (default), json, png or svg\n"
    "  -o FILE         write to FILE instead of standard output (needed for png\n"
    "                  and svg); the file appears whole or not at all\n"
    "\n"
    "Pictures (png, svg):\n"
    "  --tile T        cell size in pixels 6..36 (default 16); a PNG is exactly\n"
    "                  C*T+1 x R*T+1 pixels, the window's picture of the maze\n"
    "  --colors LIST   five colours #rrggbb for background, path, goal, start and\n"
    "                  walls (default #ffffff,#ffff80,#0000ff,#ff0000,#000000)\n"
    "  --walker        draw the walker on the start, as the window does (png only)\n"
    "  --pages 2       answer key: FILE gets the puzzle without its path and\n"
    "                  FILE-solution.EXT the same maze solved (e.g. -o maze.svg\n"
    "                  writes maze.svg and maze-solution.svg)\n"
    "\n"
    "  --help          show this help\n"
    "\n"
    "Exit status: 0 done, 2 bad arguments or output file (nothing is written),\n"
    "1 standard output failed.\n";

namespace {

enum class TValueKind { Switch, Seed, Side, Cell, Format, Path, Tile, Colors, Pages };

struct TFlag {
    const char* Name;
    TValueKind Kind;
    const char* Allowed; // what a value may be, for the error lines
};

// The options in the order their values are checked.
constexpr TFlag Flags[] = {
    {"--seed", TValueKind::Seed, "a whole number in 0..65535"},
    {"--rows", TValueKind::Side, "a whole number in 1..1024"},
    {"--cols", TValueKind::Side, "a whole number in 1..1024"},
    {"--start", TValueKind::Cell, "ROW,COLUMN inside the maze"},
    {"--goal", TValueKind::Cell, "ROW,COLUMN inside the maze"},
    {"--solve", TValueKind::Switch, ""},
    {"--format", TValueKind::Format, "one of text, json, png, svg"},
    {"-o", TValueKind::Path, "a file path"},
    {"--tile", TValueKind::Tile, "a whole number in 6..36"},
    {"--colors", TValueKind::Colors, "five colours BG,PATH,GOAL,START,WALLS as #rrggbb"},
    {"--walker", TValueKind::Switch, ""},
    {"--pages", TValueKind::Pages, "1 or 2"},
};

const TFlag* FindFlag(const std::string& Name)
{
    for (const TFlag& flag : Flags)
        if (Name == flag.Name)
            return &flag;
    return nullptr;
}

std::string FlagList()
{
    std::string list;
    for (const TFlag& flag : Flags)
        list += std::string(list.empty() ? "" : " ") + flag.Name;
    return list + " --help";
}

bool ParseInt(const std::string& Text, std::int32_t& Value)
{
    const char* last = Text.data() + Text.size();
    const auto [end, error] = std::from_chars(Text.data(), last, Value);
    return !Text.empty() && error == std::errc() && end == last;
}

bool ParseIntIn(const std::string& Text, std::int32_t Lo, std::int32_t Hi, std::int32_t& Value)
{
    return ParseInt(Text, Value) && Value >= Lo && Value <= Hi;
}

bool ParseCell(const std::string& Text, TCell& Cell)
{
    const auto comma = Text.find(',');
    return comma != std::string::npos && ParseInt(Text.substr(0, comma), Cell.Row) &&
           ParseInt(Text.substr(comma + 1), Cell.Col);
}

bool ParseColor(const std::string& Text, TColor& Color)
{
    if (Text.size() != 7 || Text[0] != '#')
        return false;
    std::uint32_t rgb = 0;
    const char* last = Text.data() + Text.size();
    const auto [end, error] = std::from_chars(Text.data() + 1, last, rgb, 16);
    if (error != std::errc() || end != last)
        return false;
    Color = 0xFF000000u | rgb;
    return true;
}

std::string NotAllowed(const TFlag& Flag, const std::string& Value)
{
    return std::string(Flag.Name) + ": '" + Value + "' is not " + Flag.Allowed;
}

// The colours in swatch order; on failure the error names the bad one.
std::string ParseColors(const TFlag& Flag, const std::string& Value, TMazeColors& Colors)
{
    TColor* const slots[] = {&Colors.Background, &Colors.Path, &Colors.Goal, &Colors.Start, &Colors.Walls};
    std::size_t begin = 0;
    for (std::size_t i = 0; i < std::size(slots); ++i) {
        const std::size_t comma = Value.find(',', begin);
        const bool last = i + 1 == std::size(slots);
        if (last != (comma == std::string::npos))
            return NotAllowed(Flag, Value);
        const std::string part = Value.substr(begin, last ? std::string::npos : comma - begin);
        if (!ParseColor(part, *slots[i]))
            return std::string(Flag.Name) + ": '" + part + "' is not #rrggbb (" + Flag.Allowed + ")";
        begin = comma + 1;
    }
    return {};
}

// Checks one value and stores it; returns the error line, empty when fine.
std::string ApplyValue(const TFlag& Flag, const std::string& Value, TCliOptions& o)
{
    const std::string name = Flag.Name;
    std::int32_t number = 0;
    switch (Flag.Kind) {
    case TValueKind::Switch:
        (name == "--solve" ? o.Solve : o.Style.ShowWalker) = true;
        return {};
    case TValueKind::Seed:
        if (!ParseIntIn(Value, 0, MaxSeed, number))
            return NotAllowed(Flag, Value);
        o.Seed = number;
        return {};
    case TValueKind::Side:
        if (!ParseIntIn(Value, 1, MaxGridSide, number))
            return NotAllowed(Flag, Value);
        (name == "--rows" ? o.Rows : o.Cols) = number;
        return {};
    case TValueKind::Cell: {
        TCell cell;
        if (!ParseCell(Value, cell))
            return NotAllowed(Flag, Value);
        (name == "--start" ? o.Start : o.Goal) = cell;
        return {};
    }
    case TValueKind::Format: {
        static const std::map<std::string, TOutputFormat> formats = {
            {"text", TOutputFormat::Text}, {"json", TOutputFormat::Json},
            {"png", TOutputFormat::Png},   {"svg", TOutputFormat::Svg}};
        const auto it = formats.find(Value);
        if (it == formats.end())
            return NotAllowed(Flag, Value);
        o.Format = it->second;
        return {};
    }
    case TValueKind::Path:
        o.OutputPath = Value;
        return {};
    case TValueKind::Tile:
        if (!ParseIntIn(Value, MinTile, MaxTile, number))
            return NotAllowed(Flag, Value);
        o.Style.Tile = number;
        return {};
    case TValueKind::Colors:
        return ParseColors(Flag, Value, o.Style.Colors);
    case TValueKind::Pages:
        if (!ParseIntIn(Value, 1, 2, number))
            return NotAllowed(Flag, Value);
        o.Pages = number;
        return {};
    }
    return {};
}

bool IsPicture(TOutputFormat Format) { return Format == TOutputFormat::Png || Format == TOutputFormat::Svg; }

// The checks that need more than one option.
std::string CheckCombination(const TCliOptions& o, const std::map<std::string, std::string>& Given)
{
    for (const char* side : {"--rows", "--cols"})
        if (!Given.contains(side))
            return std::string(side) + ": missing (" + FindFlag(side)->Allowed + ")";
    for (const auto& [flag, cell] : {std::pair{"--start", o.Start}, std::pair{"--goal", o.Goal}}) {
        if (cell && !InGrid(cell->Row, cell->Col, o.Rows, o.Cols))
            return std::string(flag) + ": '" + std::to_string(cell->Row) + "," + std::to_string(cell->Col) +
                   "' is outside the maze (rows 0.." + std::to_string(o.Rows - 1) + ", columns 0.." +
                   std::to_string(o.Cols - 1) + ")";
    }
    if (!IsPicture(o.Format)) {
        for (const char* flag : {"--tile", "--colors", "--walker", "--pages"})
            if (Given.contains(flag))
                return std::string(flag) + ": only for --format png or svg";
        return {};
    }
    if (o.Style.ShowWalker && o.Format != TOutputFormat::Png)
        return "--walker: only for --format png";
    if (o.OutputPath.empty())
        return "-o: missing; --format png and svg write a file (-o FILE)";
    if (o.Format == TOutputFormat::Png) {
        auto pixels = [&o](std::int64_t Tile) {
            return (std::int64_t{o.Cols} * Tile + 1) * (std::int64_t{o.Rows} * Tile + 1);
        };
        if (pixels(o.Style.Tile) > MaxPngPixels) {
            std::int32_t fits = MaxTile;
            while (fits > MinTile && pixels(fits) > MaxPngPixels)
                --fits;
            return "--tile: " + std::to_string(o.Style.Tile) + " makes a " + std::to_string(o.Cols * o.Style.Tile + 1) + " x " +
                   std::to_string(o.Rows * o.Style.Tile + 1) + " PNG, more than " + std::to_string(MaxPngPixels) +
                   " pixels (this maze allows " + std::to_string(MinTile) + ".." + std::to_string(fits) + ")";
        }
    }
    return {};
}

} // namespace

TParseResult ParseArguments(const std::vector<std::string>& Args)
{
    TParseResult result;
    std::map<std::string, std::string> given;
    for (std::size_t i = 0; i < Args.size(); ++i) {
        const std::string& arg = Args[i];
        if (arg == "--help" || arg == "-h") {
            result.Options.Help = true;
            return result;
        }
        const TFlag* flag = FindFlag(arg);
        if (!flag) {
            result.Error = arg + ": unknown argument (options: " + FlagList() + ")";
            return result;
        }
        const std::string allowed = flag->Kind == TValueKind::Switch ? "a switch" : flag->Allowed;
        if (given.contains(arg)) {
            result.Error = arg + ": given more than once (" + allowed + ", once)";
            return result;
        }
        std::string value;
        if (flag->Kind != TValueKind::Switch) {
            if (i + 1 >= Args.size() || Args[i + 1].empty()) {
                result.Error = arg + ": missing value (" + allowed + ")";
                return result;
            }
            value = Args[++i];
        }
        given[arg] = value;
    }
    for (const TFlag& flag : Flags) {
        const auto it = given.find(flag.Name);
        if (it == given.end())
            continue;
        result.Error = ApplyValue(flag, it->second, result.Options);
        if (!result.Ok())
            return result;
    }
    result.Error = CheckCombination(result.Options, given);
    return result;
}
