// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "MazeTopology.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// What graph_dump.py reads out of --format graph with Python's JSON parser.
struct TGraphDump {
    struct TCellEntry {
        TCell Place;
        TPoint Centre;
        std::optional<std::int32_t> Level; // a maze of floors'
    };
    std::vector<std::string> Keys;
    std::map<std::string, std::string> Fields; // shape, algorithm, seed, rows, cols, braid, start, goal, levels
    std::vector<TCellEntry> Cells;
    std::vector<std::pair<std::int32_t, std::int32_t>> Passages;
    std::vector<std::pair<std::int32_t, std::int32_t>> UnderPassages; // weave mazes only
    std::optional<std::vector<std::int32_t>> Route;
    std::vector<std::pair<std::string, std::string>> Stats;

    std::int32_t Number(const std::string& Key) const { return std::stoi(Fields.at(Key)); }
    std::optional<std::int32_t> Stat(const std::string& Name) const
    {
        const std::string text = StatText(Name);
        return text.empty() ? std::nullopt : std::optional(std::stoi(text));
    }
    std::string StatText(const std::string& Name) const
    {
        for (const auto& [name, value] : Stats)
            if (name == Name)
                return value;
        return {};
    }
};

// The files in order, read by one run of graph_dump.py.
std::vector<TGraphDump> DumpGraphs(const std::vector<std::string>& Paths);
