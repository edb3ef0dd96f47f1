#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

enum class TOutputFormat { Text, Json };

struct TCellArg {
    std::int32_t Row = 0;
    std::int32_t Col = 0;
};

struct TCliOptions {
    std::optional<std::int32_t> Seed; // none: seed from the clock
    std::int32_t Rows = 0;
    std::int32_t Cols = 0;
    std::optional<TCellArg> Start;
    std::optional<TCellArg> Goal;
    bool Solve = false;
    TOutputFormat Format = TOutputFormat::Text;
    bool Help = false;
};

// Either the options or one line saying which argument is wrong and what it allows.
struct TParseResult {
    TCliOptions Options;
    std::string Error;
    bool Ok() const { return Error.empty(); }
};

TParseResult ParseArguments(const std::vector<std::string>& Args);

extern const char* const UsageText;
