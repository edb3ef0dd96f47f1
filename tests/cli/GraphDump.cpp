// SPDX-License-Identifier: GPL-3.0-or-later
#include "GraphDump.h"

#include "ProcessRun.h"

#include <gtest/gtest.h>

#include <sstream>

// Runs one Python process over all the paths and turns its output, read line by line, into one
// TGraphDump per path, in the order given. The first word of a line names its kind: a "file" line
// opens a new dump, and the lines after it fill that one. Failures go through EXPECT, so a caller
// still gets its vector back.
std::vector<TGraphDump> DumpGraphs(const std::vector<std::string>& Paths)
{
    std::vector<std::string> argv = {PYTHON3, GRAPH_DUMP};
    argv.insert(argv.end(), Paths.begin(), Paths.end());
    const TProcessResult run = RunProcess(argv);
    EXPECT_EQ(run.ExitCode, 0) << run.Out << run.Err;
    std::vector<TGraphDump> dumps;
    std::istringstream lines(run.Out);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string kind;
        words >> kind;
        if (kind == "file") {
            dumps.emplace_back();
            continue;
        }
        // A line before the first "file" has no dump to go to, and back() needs one.
        if (dumps.empty())
            break;
        TGraphDump& dump = dumps.back();
        if (kind == "keys") {
            for (std::string key; words >> key;)
                dump.Keys.push_back(key);
        } else if (kind == "cell") {
            TGraphDump::TCellEntry cell;
            words >> cell.Place.Row >> cell.Place.Col >> cell.Centre.X >> cell.Centre.Y;
            // The level is an optional fifth word; without it the read fails and Level stays
            // empty.
            if (std::int32_t level = 0; words >> level)
                cell.Level = level;
            dump.Cells.push_back(cell);
        } else if (kind == "passage") {
            std::int32_t a = 0, b = 0;
            words >> a >> b;
            dump.Passages.emplace_back(a, b);
        } else if (kind == "under") {
            std::int32_t a = 0, b = 0;
            words >> a >> b;
            dump.UnderPassages.emplace_back(a, b);
        } else if (kind == "route") {
            dump.Route.emplace();
            for (std::int32_t cell = 0; words >> cell;)
                dump.Route->push_back(cell);
        } else if (kind == "stat") {
            std::string name, value;
            words >> name >> value;
            dump.Stats.emplace_back(name, value);
        } else {
            // Any other kind is a field's name, and the rest of the line its value.
            std::getline(words >> std::ws, dump.Fields[kind]);
        }
    }
    EXPECT_EQ(dumps.size(), Paths.size());
    // Callers index the dumps by path, so a short result is filled up with empty ones.
    dumps.resize(Paths.size());
    return dumps;
}
