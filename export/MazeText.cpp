// SPDX-License-Identifier: GPL-3.0-or-later
#include "MazeText.h"

#include "UBoardWalls.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string_view>

std::string FormatJson(const TBoardScene& Scene, std::uint32_t RandomSeedAfter)
{
    // The cells, a million for the largest maze, are written in place: at
    // most ", " and three digits each, ", [" and "]" for each row.
    const std::size_t cellsRoom = static_cast<std::size_t>(Scene.Rows) * (static_cast<std::size_t>(Scene.Cols) * 5 + 4);
    std::string out;
    out.reserve(cellsRoom + 256);
    auto field = [&out](const char* name, std::int64_t value) {
        out += name;
        out += std::to_string(value);
    };
    field("{\"seed\": ", Scene.Seed);
    field(", \"rows\": ", Scene.Rows);
    field(", \"cols\": ", Scene.Cols);
    field(", \"start\": [", Scene.Start.Row);
    field(", ", Scene.Start.Col);
    field("], \"goal\": [", Scene.Goal.Row);
    field(", ", Scene.Goal.Col);
    field("], \"random_seed\": ", RandomSeedAfter);
    out += ", \"cells\": [";
    const std::size_t head = out.size();
    out.resize(head + cellsRoom);
    char* at = out.data() + head;
    char* const end = out.data() + out.size();
    auto put = [&at](std::string_view text) { at = std::copy(text.begin(), text.end(), at); };
    for (std::int32_t r = 0; r < Scene.Rows; ++r) {
        put(r == 0 ? "[" : ", [");
        for (std::int32_t c = 0; c < Scene.Cols; ++c) {
            if (c > 0)
                put(", ");
            at = std::to_chars(at, end, (*Scene.Grid)[CellIndex(r, c)]).ptr;
        }
        put("]");
    }
    out.resize(static_cast<std::size_t>(at - out.data()));
    out += "]}\n";
    return out;
}

namespace {

// Box-drawing junctions indexed by the arms that meet: up 1, down 2, left 4, right 8.
constexpr std::array<const char*, 16> Junction = {
    " ", "╵", "╷", "│", "╴", "┘", "┐", "┤", "╶", "└", "┌", "├", "─", "┴", "┬", "┼",
};

} // namespace

std::string FormatText(const TBoardScene& Scene)
{
    const TMazeGrid& g = *Scene.Grid;
    // The walls on the top and left edge of (r, c); a junction also asks
    // about the edges just outside the maze, where there are none.
    auto wallAbove = [&](std::int32_t r, std::int32_t c) {
        return c >= 0 && c < Scene.Cols && WallAbove(g, Scene.Rows, r, c);
    };
    auto wallLeft = [&](std::int32_t r, std::int32_t c) {
        return r >= 0 && r < Scene.Rows && WallLeft(g, Scene.Cols, r, c);
    };

    std::string out;
    for (std::int32_t r = 0; r <= Scene.Rows; ++r) {
        // The line of corners and horizontal walls above row r.
        for (std::int32_t c = 0; c <= Scene.Cols; ++c) {
            const int arms = (wallLeft(r - 1, c) ? 1 : 0) | (wallLeft(r, c) ? 2 : 0) | (wallAbove(r, c - 1) ? 4 : 0) |
                             (wallAbove(r, c) ? 8 : 0);
            out += Junction[static_cast<std::size_t>(arms)];
            if (c < Scene.Cols)
                out += wallAbove(r, c) ? "───" : "   ";
        }
        out += '\n';
        if (r == Scene.Rows)
            break;
        for (std::int32_t c = 0; c <= Scene.Cols; ++c) {
            out += wallLeft(r, c) ? "│" : " ";
            if (c == Scene.Cols)
                break;
            if (r == Scene.Goal.Row && c == Scene.Goal.Col)
                out += " G ";
            else if (r == Scene.Start.Row && c == Scene.Start.Col)
                out += " S ";
            else if (g[CellIndex(r, c)] & cfPath)
                out += " · ";
            else
                out += "   ";
        }
        out += '\n';
    }
    return out;
}
