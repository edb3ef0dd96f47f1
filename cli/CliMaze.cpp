#include "CliMaze.h"

#include "CliOptions.h"
#include "URandom.h"

TMazeRun BuildMaze(const TCliOptions& Options)
{
    TMazeRun run;
    if (Options.Seed) {
        run.Seed = *Options.Seed;
    } else {
        SeedFromClock();
        run.Seed = RandomBelow(65536);
    }
    run.Rows = Options.Rows;
    run.Cols = Options.Cols;
    run.Grid = std::make_unique<TMazeGrid>();

    RandomSeed = static_cast<std::uint32_t>(run.Seed);
    MakeMaze(*run.Grid, run.Rows, run.Cols);
    run.StartRow = RandomBelow(run.Rows);
    run.StartCol = 0;
    run.GoalRow = RandomBelow(run.Rows);
    run.GoalCol = run.Cols - 1;

    // Moving start or goal wipes the marks, as a mouse placement does; the
    // walker follows the start.
    if (Options.Start) {
        run.StartRow = Options.Start->Row;
        run.StartCol = Options.Start->Col;
    }
    if (Options.Goal) {
        run.GoalRow = Options.Goal->Row;
        run.GoalCol = Options.Goal->Col;
    }
    if (Options.Start || Options.Goal)
        ClearMarks(*run.Grid, run.Rows, run.Cols);
    run.FinalRandomSeed = RandomSeed;
    if (Options.Solve)
        SolveRun(run);
    return run;
}

void SolveRun(TMazeRun& Run)
{
    SolveMaze(*Run.Grid, Run.StartRow, Run.StartCol, Run.GoalRow, Run.GoalCol);
    Run.FinalRandomSeed = RandomSeed;
}
