/*
 * Turns a maze run into a string, as JSON or as a box-drawing picture, reading the run without
 * changing it. The JSON form prints the raw cell bytes. The picture works on edges: two lambdas
 * tell whether a wall stands above or left of a cell, and the corners, wall lines and cell lines
 * are all built from their answers.
 */
#include "CliText.h"

#include "CliMaze.h"

#include <array>

std::string FormatJson(const TMazeRun& Run)
{
    std::string out;
    // Four characters a cell fit a two-digit value with its comma and space. This is only a first
    // guess: the string grows if cells need more.
    out.reserve(static_cast<std::size_t>(Run.Rows) * static_cast<std::size_t>(Run.Cols) * 4 + 256);
    auto field = [&out](const char* name, std::int64_t value) {
        out += name;
        out += std::to_string(value);
    };
    field("{\"seed\": ", Run.Seed);
    field(", \"rows\": ", Run.Rows);
    field(", \"cols\": ", Run.Cols);
    field(", \"start\": [", Run.StartRow);
    field(", ", Run.StartCol);
    field("], \"goal\": [", Run.GoalRow);
    field(", ", Run.GoalCol);
    field("], \"random_seed\": ", Run.FinalRandomSeed);
    out += ", \"cells\": [";
    for (std::int32_t r = 0; r < Run.Rows; ++r) {
        out += r == 0 ? "[" : ", [";
        for (std::int32_t c = 0; c < Run.Cols; ++c) {
            if (c > 0)
                out += ", ";
            out += std::to_string((*Run.Grid)[CellIndex(r, c)]);
        }
        out += ']';
    }
    out += "]}\n";
    return out;
}

namespace {

// Box-drawing junctions indexed by the arms that meet: up 1, down 2, left 4, right 8.
constexpr std::array<const char*, 16> Junction = {
    " ", "╵", "╷", "│", "╴", "┘", "┐", "┤", "╶", "└", "┌", "├", "─", "┴", "┬", "┼",
};

} // namespace

std::string FormatText(const TMazeRun& Run)
{
    const TMazeGrid& g = *Run.Grid;
    auto cell = [&](std::int32_t r, std::int32_t c) -> std::uint8_t {
        // Off the grid reads as no flags, so callers need no bounds check of their own.
        return InGrid(r, c, Run.Rows, Run.Cols) ? g[CellIndex(r, c)] : 0;
    };
    // The wall on the top edge of (r, c) and on its left edge; outer edges are walls.
    auto wallAbove = [&](std::int32_t r, std::int32_t c) {
        // Corners on the left and right border ask for columns -1 and Cols, where no horizontal
        // wall exists.
        if (c < 0 || c >= Run.Cols)
            return false;
        if (r == 0 || r == Run.Rows)
            return true;
        return (cell(r, c) & cfNorth) == 0;
    };
    auto wallLeft = [&](std::int32_t r, std::int32_t c) {
        if (r < 0 || r >= Run.Rows)
            return false;
        if (c == 0 || c == Run.Cols)
            return true;
        return (cell(r, c) & cfWest) == 0;
    };

    std::string out;
    for (std::int32_t r = 0; r <= Run.Rows; ++r) {
        // The line of corners and horizontal walls above row r.
        for (std::int32_t c = 0; c <= Run.Cols; ++c) {
            // At the top left corner only the walls below (2) and to the right (8) exist, so arms
            // is 10 and picks "┌".
            const int arms = (wallLeft(r - 1, c) ? 1 : 0) | (wallLeft(r, c) ? 2 : 0) | (wallAbove(r, c - 1) ? 4 : 0) |
                             (wallAbove(r, c) ? 8 : 0);
            out += Junction[static_cast<std::size_t>(arms)];
            if (c < Run.Cols)
                out += wallAbove(r, c) ? "───" : "   ";
        }
        out += '\n';
        // The loop runs one row past the grid for the bottom border, which has no cells under it.
        if (r == Run.Rows)
            break;
        for (std::int32_t c = 0; c <= Run.Cols; ++c) {
            out += wallLeft(r, c) ? "│" : " ";
            if (c == Run.Cols)
                break;
            // The goal is tested first, so it hides the start when both share a cell, and either
            // one hides the path dot.
            if (r == Run.GoalRow && c == Run.GoalCol)
                out += " G ";
            else if (r == Run.StartRow && c == Run.StartCol)
                out += " S ";
            else if (cell(r, c) & cfPath)
                out += " · ";
            else
                out += "   ";
        }
        out += '\n';
    }
    return out;
}
