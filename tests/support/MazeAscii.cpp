// SPDX-License-Identifier: GPL-3.0-or-later
#include "MazeAscii.h"

#include <stdexcept>

// Converts between grids and text pictures, where a cell takes two lines and three columns plus a
// closing border. Reading starts from a zeroed grid and opens passages where walls are blank;
// writing looks only at south and east flags, so a passage flagged solely from the north or west
// side is not shown.
std::unique_ptr<TMazeGrid> NewZeroGrid()
{
    return std::make_unique<TMazeGrid>();
}

TAsciiMaze MazeFromAscii(const std::vector<std::string>& Lines)
{
    if (Lines.size() < 3 || Lines[0].size() < 4)
        throw std::invalid_argument("maze picture too small");
    // Five lines of ten characters give (5 - 1) / 2 = 2 rows and (10 - 1) / 3 = 3 columns.
    TAsciiMaze maze{NewZeroGrid(), static_cast<std::int32_t>((Lines.size() - 1) / 2),
                    static_cast<std::int32_t>((Lines[0].size() - 1) / 3)};
    // Lines may be shorter than the first; what is past their end reads as blank, which means an
    // open passage.
    auto at = [&](std::size_t line, std::size_t column) {
        return column < Lines[line].size() ? Lines[line][column] : ' ';
    };
    for (std::int32_t r = 0; r < maze.Rows; ++r) {
        for (std::int32_t c = 0; c < maze.Cols; ++c) {
            const std::size_t line = 2 * static_cast<std::size_t>(r) + 1, column = 3 * static_cast<std::size_t>(c);
            std::uint8_t& cell = (*maze.Grid)[CellIndex(r, c)];
            if (at(line, column + 1) == '*' || at(line, column + 2) == '*')
                cell |= cfPath;
            // The outer border is never read as an opening, so no flag leads out of the rectangle.
            // Cell 0 has its inside at columns 1 and 2 and its east wall at 3.
            if (c + 1 < maze.Cols && at(line, column + 3) == ' ') {
                cell |= cfEast;
                (*maze.Grid)[CellIndex(r, c + 1)] |= cfWest;
            }
            if (r + 1 < maze.Rows && at(line + 1, column + 1) == ' ') {
                cell |= cfSouth;
                (*maze.Grid)[CellIndex(r + 1, c)] |= cfNorth;
            }
        }
    }
    return maze;
}

std::string MazeToAscii(const TMazeGrid& Grid, std::int32_t Rows, std::int32_t Cols)
{
    std::string text;
    auto border = [&](std::int32_t r) {
        for (std::int32_t c = 0; c < Cols; ++c) {
            // Row -1 stands for the top border; testing r first keeps a negative row out of
            // CellIndex.
            const bool open = r >= 0 && (Grid[CellIndex(r, c)] & cfSouth);
            text += open ? "+  " : "+--";
        }
        text += "+\n";
    };
    border(-1);
    for (std::int32_t r = 0; r < Rows; ++r) {
        text += '|';
        for (std::int32_t c = 0; c < Cols; ++c) {
            const std::uint8_t cell = Grid[CellIndex(r, c)];
            text += (cell & cfPath) ? "**" : "  ";
            text += (cell & cfEast) ? ' ' : '|';
        }
        text += '\n';
        border(r);
    }
    return text;
}
