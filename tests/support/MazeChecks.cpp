#include "MazeChecks.h"

#include <vector>

testing::AssertionResult PassagesIntact(const TMazeGrid& Grid, std::int32_t Rows, std::int32_t Cols)
{
    for (std::int32_t r = 0; r < Rows; ++r) {
        for (std::int32_t c = 0; c < Cols; ++c) {
            const std::uint8_t cell = Grid[CellIndex(r, c)];
            for (TDirection d = drEast; d <= drSouth; ++d) {
                if ((cell & PassageFlag(d)) == 0)
                    continue;
                const std::int32_t nr = r + DirRow[d], nc = c + DirCol[d];
                if (!InGrid(nr, nc, Rows, Cols))
                    return testing::AssertionFailure() << "passage out of the maze at (" << r << ", " << c << ") dir " << d;
                if ((Grid[CellIndex(nr, nc)] & PassageFlag(Opposite(d))) == 0)
                    return testing::AssertionFailure() << "unpaired passage at (" << r << ", " << c << ") dir " << d;
            }
        }
    }
    return testing::AssertionSuccess();
}

testing::AssertionResult IsPerfectMaze(const TMazeGrid& Grid, std::int32_t Rows, std::int32_t Cols)
{
    if (auto intact = PassagesIntact(Grid, Rows, Cols); !intact)
        return intact;
    std::int64_t flags = 0;
    for (std::int32_t r = 0; r < MaxGridSide; ++r) {
        for (std::int32_t c = 0; c < MaxGridSide; ++c) {
            const std::uint8_t cell = Grid[CellIndex(r, c)];
            if (!InGrid(r, c, Rows, Cols)) {
                if (cell != 0)
                    return testing::AssertionFailure() << "byte " << int(cell) << " outside at (" << r << ", " << c << ")";
                continue;
            }
            if (cell & ~cfPassages)
                return testing::AssertionFailure() << "mark " << int(cell) << " left at (" << r << ", " << c << ")";
            for (TDirection d = drEast; d <= drSouth; ++d)
                flags += (cell & PassageFlag(d)) ? 1 : 0;
        }
    }
    const std::int64_t cells = std::int64_t{Rows} * Cols;
    if (flags != 2 * (cells - 1))
        return testing::AssertionFailure() << flags << " passage flags, expected " << 2 * (cells - 1);
    // With R*C - 1 passages, connected means a spanning tree.
    std::vector<bool> seen(static_cast<std::size_t>(cells), false);
    std::vector<std::pair<std::int32_t, std::int32_t>> todo{{0, 0}};
    seen[0] = true;
    std::int64_t reached = 1;
    while (!todo.empty()) {
        const auto [r, c] = todo.back();
        todo.pop_back();
        for (TDirection d = drEast; d <= drSouth; ++d) {
            if ((Grid[CellIndex(r, c)] & PassageFlag(d)) == 0)
                continue;
            const std::int32_t nr = r + DirRow[d], nc = c + DirCol[d];
            const auto index = static_cast<std::size_t>(nr) * static_cast<std::size_t>(Cols) + static_cast<std::size_t>(nc);
            if (!seen[index]) {
                seen[index] = true;
                ++reached;
                todo.emplace_back(nr, nc);
            }
        }
    }
    if (reached != cells)
        return testing::AssertionFailure() << "only " << reached << " of " << cells << " cells connected";
    return testing::AssertionSuccess();
}
