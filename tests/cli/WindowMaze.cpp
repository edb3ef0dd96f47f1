#include "WindowMaze.h"

#include "URandom.h"

TBoardScene TWindowMaze::Scene(std::int32_t Tile, const TMazeColors& Colors, bool Walker) const
{
    TBoardScene scene;
    scene.Grid = Grid.get();
    scene.Rows = Rows;
    scene.Cols = Cols;
    scene.StartRow = StartRow;
    scene.StartCol = StartCol;
    scene.GoalRow = GoalRow;
    scene.GoalCol = GoalCol;
    scene.ShowWalker = Walker;
    scene.WalkerRow = WalkerRow;
    scene.WalkerCol = WalkerCol;
    scene.Tile = Tile;
    scene.Colors = Colors;
    return scene;
}

TWindowMaze MakeWindowMaze(std::int32_t Seed, std::int32_t Rows, std::int32_t Cols, std::optional<TCellPos> Start,
                           std::optional<TCellPos> Goal, bool Solve)
{
    TWindowMaze m;
    m.Grid = std::make_unique<TMazeGrid>();
    m.Rows = Rows;
    m.Cols = Cols;
    RandomSeed = static_cast<std::uint32_t>(Seed);
    MakeMaze(*m.Grid, Rows, Cols);
    m.StartRow = RandomBelow(Rows);
    m.WalkerRow = m.StartRow;
    m.GoalRow = RandomBelow(Rows);
    m.GoalCol = Cols - 1;
    if (Start) {
        std::tie(m.StartRow, m.StartCol) = *Start;
        std::tie(m.WalkerRow, m.WalkerCol) = *Start;
        ClearMarks(*m.Grid, Rows, Cols);
    }
    if (Goal) {
        std::tie(m.GoalRow, m.GoalCol) = *Goal;
        ClearMarks(*m.Grid, Rows, Cols);
    }
    if (Solve)
        SolveMaze(*m.Grid, m.StartRow, m.StartCol, m.GoalRow, m.GoalCol);
    m.FinalRandomSeed = RandomSeed;
    return m;
}

std::vector<std::string> MazeArgs(std::int32_t Seed, std::int32_t Rows, std::int32_t Cols,
                                  std::optional<TCellPos> Start, std::optional<TCellPos> Goal, bool Solve)
{
    std::vector<std::string> args = {"--seed", std::to_string(Seed), "--rows", std::to_string(Rows),
                                     "--cols", std::to_string(Cols)};
    auto cell = [](TCellPos p) { return std::to_string(p.first) + "," + std::to_string(p.second); };
    if (Start)
        args.insert(args.end(), {"--start", cell(*Start)});
    if (Goal)
        args.insert(args.end(), {"--goal", cell(*Goal)});
    if (Solve)
        args.push_back("--solve");
    return args;
}
