#pragma once

#include "UMazeView.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

enum class TOutputFormat { Text, Json, Png, Svg };

struct TCliOptions {
    std::optional<std::int32_t> Seed; // none: seed from the clock
    std::int32_t Rows = 0;
    std::int32_t Cols = 0;
    std::optional<TCell> Start;
    std::optional<TCell> Goal;
    bool Solve = false;
    TOutputFormat Format = TOutputFormat::Text;
    std::string OutputPath; // empty: standard output (text and json only)
    TBoardStyle Style{DefaultTile, {}, false}; // pictures: no walker unless --walker
    std::int32_t Pages = 1; // 2: the puzzle and, in a second file, its answer key
    bool Help = false;
};

// Either the options or one line saying which argument is wrong and what it allows.
struct TParseResult {
    TCliOptions Options;
    std::string Error;
    bool Ok() const { return Error.empty(); }
};

TParseResult ParseArguments(const std::vector<std::string>& Args);

// Pictures larger than this many pixels are refused: the bitmap alone would
// take 4 bytes a pixel.
inline constexpr std::int64_t MaxPngPixels = std::int64_t{1} << 27;

extern const char* const UsageText;
