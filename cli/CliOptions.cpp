#include "CliOptions.h"

#include "UMakeMaze.h"

#include <charconv>
#include <set>

const char* const UsageText =
    "Usage: labyrinth-cli --rows R --cols C [--seed N] [--start R,C] [--goal R,C]\n"
    "                     [--solve] [--format text|json]\n"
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
    "  --format F      text (default) or json\n"
    "  --help          show this help\n";

namespace {

bool ParseInt(const std::string& text, std::int32_t& value)
{
    const char* first = text.data();
    const char* last = text.data() + text.size();
    const auto [end, error] = std::from_chars(first, last, value);
    return error == std::errc() && end == last && !text.empty();
}

std::string RangeError(const std::string& flag, const std::string& value, const std::string& range)
{
    return flag + ": '" + value + "' is not a whole number in " + range;
}

} // namespace

TParseResult ParseArguments(const std::vector<std::string>& Args)
{
    TParseResult result;
    TCliOptions& o = result.Options;
    std::set<std::string> seen;
    bool haveRows = false, haveCols = false;
    const std::string sideRange = "1.." + std::to_string(MaxGridSide);

    for (std::size_t i = 0; i < Args.size(); ++i) {
        const std::string& flag = Args[i];
        if (flag == "--help" || flag == "-h") {
            o.Help = true;
            return result;
        }
        const bool takesValue = flag == "--seed" || flag == "--rows" || flag == "--cols" || flag == "--start" ||
                                flag == "--goal" || flag == "--format";
        if (!takesValue && flag != "--solve") {
            result.Error = flag + ": unknown argument (see --help)";
            return result;
        }
        if (!seen.insert(flag).second) {
            result.Error = flag + ": given more than once";
            return result;
        }
        if (flag == "--solve") {
            o.Solve = true;
            continue;
        }
        if (i + 1 >= Args.size()) {
            result.Error = flag + ": missing value";
            return result;
        }
        const std::string& value = Args[++i];
        std::int32_t number = 0;
        if (flag == "--seed") {
            if (!ParseInt(value, number) || number < 0 || number > 65535) {
                result.Error = RangeError(flag, value, "0..65535");
                return result;
            }
            o.Seed = number;
        } else if (flag == "--rows" || flag == "--cols") {
            if (!ParseInt(value, number) || number < 1 || number > MaxGridSide) {
                result.Error = RangeError(flag, value, sideRange);
                return result;
            }
            (flag == "--rows" ? o.Rows : o.Cols) = number;
            (flag == "--rows" ? haveRows : haveCols) = true;
        } else if (flag == "--start" || flag == "--goal") {
            const auto comma = value.find(',');
            TCellArg cell;
            if (comma == std::string::npos || !ParseInt(value.substr(0, comma), cell.Row) ||
                !ParseInt(value.substr(comma + 1), cell.Col)) {
                result.Error = flag + ": '" + value + "' is not ROW,COLUMN";
                return result;
            }
            (flag == "--start" ? o.Start : o.Goal) = cell;
        } else if (flag == "--format") {
            if (value == "text")
                o.Format = TOutputFormat::Text;
            else if (value == "json")
                o.Format = TOutputFormat::Json;
            else {
                result.Error = flag + ": '" + value + "' is not one of text, json";
                return result;
            }
        }
    }
    if (!haveRows || !haveCols) {
        result.Error = std::string(haveRows ? "--cols" : "--rows") + ": missing (" + sideRange + ")";
        return result;
    }
    for (const auto& [flag, cell] : {std::pair{"--start", o.Start}, std::pair{"--goal", o.Goal}}) {
        if (cell && !InGrid(cell->Row, cell->Col, o.Rows, o.Cols)) {
            result.Error = std::string(flag) + ": " + std::to_string(cell->Row) + "," + std::to_string(cell->Col) +
                           " is outside the maze (rows 0.." + std::to_string(o.Rows - 1) + ", columns 0.." +
                           std::to_string(o.Cols - 1) + ")";
            return result;
        }
    }
    return result;
}
