// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowFixture.h"

#include "TRxSpinEdit.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTest>

#include <set>
#include <utility>
#include <vector>

namespace {

using KeyboardWalking = WindowTest;

using TCellSet = std::set<std::pair<std::int32_t, std::int32_t>>;

// Collects each cell whose path flag is set, scanning the whole grid, so a stray mark far from the
// walker also makes a comparison fail. The set makes the result independent of the order of
// walking.
TCellSet Marked(const Tflabyr& Window)
{
    TCellSet cells;
    for (std::int32_t r = 0; r < Window.Rows(); ++r)
        for (std::int32_t c = 0; c < Window.Cols(); ++c)
            if (Window.Grid()[CellIndex(r, c)] & cfPath)
                cells.insert({r, c});
    return cells;
}

// Pure arithmetic on the direction tables: neither walls nor the grid's edge are checked, so a
// caller has to test the passage flag before relying on the cell.
TCell Step(TCell From, TDirection Dir)
{
    return {From.Row + DirRow[Dir], From.Col + DirCol[Dir]};
}

// Directions of a walk of Length steps through open passages that never
// comes back to a cell: the corridor S, A, B, C of the walking rule.
bool FindCorridor(const TMazeGrid& Grid, TCell From, TDirection Came, int Length, std::vector<TDirection>& Path)
{
    if (static_cast<int>(Path.size()) == Length)
        return true;
    // Depth-first search with backtracking. Only the direct way back is excluded, which is enough
    // for the three steps asked for here: on a square grid, returning to a cell without reversing
    // takes at least four.
    for (TDirection d = drEast; d <= drSouth; ++d) {
        if ((Came != drNone && d == Opposite(Came)) || (Grid[CellIndex(From.Row, From.Col)] & PassageFlag(d)) == 0)
            continue;
        Path.push_back(d);
        if (FindCorridor(Grid, Step(From, d), d, Length, Path))
            return true;
        // Undoes the failed branch, so Path again holds just the steps leading to From and a false
        // result leaves it as the caller passed it.
        Path.pop_back();
    }
    return false;
}

TEST_F(KeyboardWalking, CorridorOutAndBackGivesTheTableOfMarks)
{
    std::vector<TDirection> out;
    // Without three open steps from the start there is no S, A, B, C to build, and out[0] to
    // out[2] below would not exist.
    ASSERT_TRUE(FindCorridor(Window->Grid(), Window->Start(), drNone, 3, out));
    const TCell S = Window->Start();
    const TCell A = Step(S, out[0]), B = Step(A, out[1]), C = Step(B, out[2]);
    auto key = [](TCell p) { return std::pair{p.Row, p.Col}; };
    struct Row {
        const char* name;
        TDirection dir;
        TCell walker;
        TCellSet marked;
    };
    // The rows run in order on one window, each starting where the last ended. Entering an
    // unmarked cell marks it; entering a marked one clears the cell just left. Going back from C
    // to B thus drops C, while the first return to S finds S unmarked and so leaves both S and A
    // marked.
    const Row table[] = {
        {"out to A", out[0], A, {key(A)}},
        {"out to B", out[1], B, {key(A), key(B)}},
        {"out to C", out[2], C, {key(A), key(B), key(C)}},
        {"back to B", Opposite(out[2]), B, {key(A), key(B)}},
        {"back to A", Opposite(out[1]), A, {key(A)}},
        {"back to S", Opposite(out[0]), S, {key(S), key(A)}},
        {"out to A again", out[0], A, {key(A)}},
        {"back to S again", Opposite(out[0]), S, {key(S), key(A)}},
    };
    // The start carries no mark before the first step, which is why S is absent from the rows
    // leading outwards.
    EXPECT_TRUE(Marked(*Window).empty());
    for (const Row& row : table) {
        SCOPED_TRACE(row.name);
        const std::int64_t before = Presented();
        Walk(row.dir);
        EXPECT_EQ(Window->Walker(), row.walker);
        EXPECT_EQ(Marked(*Window), row.marked);
        EXPECT_EQ(Presented(), before + 1);
    }
}

TEST_F(KeyboardWalking, StepIntoAWallChangesNothingAndDoesNotRepaint)
{
    const TCell start = Window->Start();
    const std::uint8_t cell = Window->Grid()[CellIndex(start.Row, start.Col)];
    int walls = 0;
    for (TDirection d = drEast; d <= drSouth; ++d) {
        // Open directions are skipped, so the walker stays at the start and the cell value read
        // once holds for the whole loop.
        if (cell & PassageFlag(d))
            continue;
        SCOPED_TRACE(d);
        ++walls;
        const auto grid = std::make_unique<TMazeGrid>(Window->Grid());
        const std::int64_t before = Presented();
        Walk(d);
        EXPECT_EQ(Window->Walker(), start);
        EXPECT_TRUE(Window->Grid() == *grid);
        EXPECT_EQ(Presented(), before);
    }
    EXPECT_GE(walls, 1) << "the west edge is always a wall";
}

TEST_F(KeyboardWalking, WalkingAlongTheSolvedRouteClearsItBehind)
{
    Click(Control<QPushButton>("D2"));
    const TCellSet route = Marked(*Window);
    // The loop below ends only on reaching the goal, so the goal must belong to the marked route.
    ASSERT_TRUE(route.count({Window->Goal().Row, Window->Goal().Col}));
    TCell at = Window->Start();
    TDirection came = drNone;
    std::size_t steps = 0;
    while (!(at == Window->Goal())) {
        const std::uint8_t cell = Window->Grid()[CellIndex(at.Row, at.Col)];
        TDirection next = drNone;
        for (TDirection d = drEast; d <= drSouth; ++d) {
            const TCell to = Step(at, d);
            // A neighbour counts only if it is on the route, joined by an open passage and not the
            // cell just left; two route cells can lie side by side with a wall between them.
            if ((came == drNone || d != Opposite(came)) && (cell & PassageFlag(d)) && route.count({to.Row, to.Col}))
                next = d;
        }
        ASSERT_NE(next, drNone) << "the route leads on from " << at.Row << "," << at.Col;
        Walk(next);
        at = Step(at, next);
        came = next;
        ++steps;
        ASSERT_EQ(Window->Walker(), at);
        // The walker enters cells already marked, so each step clears the one behind: a route of
        // five cells shows four marks after one step and a single one, the goal, after four.
        EXPECT_EQ(Marked(*Window).size(), route.size() - steps) << "one mark gone per step";
    }
    EXPECT_EQ(Marked(*Window), (TCellSet{{at.Row, at.Col}}));
}

TEST_F(KeyboardWalking, ArrowsWalkWhateverControlHasTheFocus)
{
    const char* controls[] = {"cb1", "rx1", "Rx2", "rx3", "D1", "D2", "D3"};
    const TDirection tour[] = {drEast, drSouth, drNorth, drWest, drNorth, drEast, drSouth, drWest};
    for (const char* name : controls) {
        SCOPED_TRACE(name);
        // A new window for each control gives every tour the same maze and starting values.
        // References into the previous window end here, so controls are looked up afterwards.
        Open(ClockSeed);
        QWidget& control = Control<QWidget>(name);
        control.setFocus();
        ASSERT_EQ(QApplication::focusWidget(), &control);
        const int values[] = {Control<TRxSpinEdit>("rx1").Value(), Control<TRxSpinEdit>("Rx2").Value(),
                              Control<TRxSpinEdit>("rx3").Value()};
        // The engine's step rule, run alongside, says where each key should lead.
        auto expected = std::make_unique<TMazeGrid>(Window->Grid());
        std::int32_t row = Window->Walker().Row, col = Window->Walker().Col;
        int moves = 0;
        for (TDirection d : tour) {
            // Updates row, col and the marks in the copied grid, and returns whether the step was
            // possible. A blocked key must therefore leave the window's walker in place too.
            moves += StepWalker(*expected, row, col, d) ? 1 : 0;
            Walk(d);
            EXPECT_EQ(Window->Walker(), (TCell{row, col}));
        }
        EXPECT_GT(moves, 0) << "the tour must move the walker to prove anything";
        EXPECT_TRUE(Window->Grid() == *expected);
        EXPECT_EQ(QApplication::focusWidget(), &control);
        EXPECT_FALSE(Control<QCheckBox>("cb1").isChecked());
        EXPECT_EQ(Control<TRxSpinEdit>("rx1").Value(), values[0]);
        EXPECT_EQ(Control<TRxSpinEdit>("Rx2").Value(), values[1]);
        EXPECT_EQ(Control<TRxSpinEdit>("rx3").Value(), values[2]);
        EXPECT_TRUE(Window->isVisible()) << "no key pressed a button";
    }
}

TEST_F(KeyboardWalking, ModifiersKeepTheArrowsFromWalking)
{
    TDirection open = drNone;
    // The start lies in column 0. Any open direction will do; the last one found is kept.
    for (TDirection d = drEast; d <= drSouth; ++d)
        if (Window->Grid()[CellIndex(Window->Start().Row, 0)] & PassageFlag(d))
            open = d;
    ASSERT_NE(open, drNone);
    struct Case {
        const char* name;
        Qt::KeyboardModifiers modifiers;
        bool walks;
    };
    const Case cases[] = {
        {"shift", Qt::ShiftModifier, false},
        {"ctrl", Qt::ControlModifier, false},
        {"alt", Qt::AltModifier, false},
        {"keypad", Qt::KeypadModifier, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Reopening with the same seed brings back the same maze, so the direction found above is
        // still open and the walker is at the start again.
        Open(ClockSeed);
        const TCell start = Window->Walker();
        Key(ArrowKey(open), c.modifiers);
        // Compares two truths: the walker is still at the start exactly when the case says it does
        // not walk.
        EXPECT_EQ(Window->Walker() == start, !c.walks);
    }
}

TEST_F(KeyboardWalking, EscapeClosesFromEveryControl)
{
    const char* controls[] = {"cb1", "rx1", "Rx2", "rx3", "D1", "D2", "D3"};
    for (const char* name : controls) {
        SCOPED_TRACE(name);
        Open(ClockSeed);
        Control<QWidget>(name).setFocus();
        // Comes before the plain Escape, since that one hides the window and would leave nothing
        // to check.
        Key(Qt::Key_Escape, Qt::ShiftModifier);
        EXPECT_TRUE(Window->isVisible()) << "shift escape is no shortcut";
        Key(Qt::Key_Escape);
        EXPECT_FALSE(Window->isVisible());
    }
}

} // namespace
