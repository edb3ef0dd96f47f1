// SPDX-License-Identifier: GPL-3.0-or-later
#include "GraphJson.h"
#include "MarkedGridCases.h"
#include "MazeAscii.h"
#include "UMazeView.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string GraphJsonOf(const TBoardScene& Scene)
{
    std::FILE* file = std::tmpfile();
    EXPECT_NE(file, nullptr);
    EXPECT_TRUE(WriteGraphJson(file, Scene));
    std::rewind(file);
    std::string text;
    for (int c; (c = std::fgetc(file)) != EOF;)
        text += static_cast<char>(c);
    std::fclose(file);
    return text;
}

// The cells of "route": [...], none when there is no such field.
std::vector<int> RouteOf(const std::string& Json, bool& Present)
{
    const std::string key = "\"route\": [";
    const std::size_t at = Json.find(key);
    Present = at != std::string::npos;
    std::vector<int> cells;
    if (!Present)
        return cells;
    std::istringstream list(Json.substr(at + key.size(), Json.find(']', at) - at - key.size()));
    for (int cell; list >> cell;) {
        cells.push_back(cell);
        list.ignore(1); // the comma
    }
    return cells;
}

// The window's maze shows a route in its graph exactly when its grid shows
// marks, from start to goal through open passages, whatever the marks are.
TEST(GraphJson, WindowsMazeListsItsRouteExactlyWhenItsGridShowsMarks)
{
    for (const TMarkedGridCase& k : MarkedGridCases()) {
        SCOPED_TRACE(k.name);
        const TAsciiMaze m = MazeFromAscii(k.maze);
        TBoardScene board;
        board.Grid = m.Grid.get();
        board.Rows = m.Rows;
        board.Cols = m.Cols;
        board.Start = k.start;
        board.Goal = k.goal;
        bool present = false;
        const std::vector<int> route = RouteOf(GraphJsonOf(board), present);
        ASSERT_EQ(present, k.route);
        if (!k.route)
            continue;
        // Cells are numbered by row, then column.
        auto cellOf = [&](TCell Place) { return Place.Row * m.Cols + Place.Col; };
        ASSERT_FALSE(route.empty());
        EXPECT_EQ(route.front(), cellOf(k.start));
        EXPECT_EQ(route.back(), cellOf(k.goal));
        const TBoardScene scene = WithGridGraph(board);
        const TMazeGraph& graph = *scene.Graph;
        for (std::size_t i = 1; i < route.size(); ++i)
            EXPECT_TRUE(graph.HasPassageBetween(route[i - 1], route[i]));
    }
}

} // namespace
