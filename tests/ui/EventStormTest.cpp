// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowFixture.h"

#include "MazeAscii.h"
#include "MazeChecks.h"
#include "TColorSwatch.h"
#include "TMazeSession.h"
#include "TPaintBox.h"
#include "TRxSpinEdit.h"
#include "UGlobals.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QTest>

#include <array>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <string>

namespace {

// LABYRINTH_STORM_SEED replays a storm; LABYRINTH_STORM_EVENTS sets its length.
constexpr std::uint32_t DefaultStormSeed = 20240613;
constexpr long DefaultStormEvents = 3000;

// An unset or empty variable gives Default silently. A malformed one gives Default too but also
// records a failure, and since the storm loop leaves on HasFailure(), the run then ends after its
// first event.
long FromEnvironment(const char* Name, long Default)
{
    const char* text = std::getenv(Name);
    if (text == nullptr || *text == '\0')
        return Default;
    long value = 0;
    const char* end = text + std::strlen(text);
    // from_chars skips no blanks and takes no plus sign, and it stops at the first character that
    // does not fit. "12x" yields 12 with rest on the x, so the test rest != end is what rejects
    // it. A number too large for long arrives as an error.
    const auto [rest, error] = std::from_chars(text, end, value);
    if (error != std::errc() || rest != end || value < 0) {
        ADD_FAILURE() << Name << "=" << text << " is not a whole number >= 0; using " << Default;
        return Default;
    }
    return value;
}

// Thousands of random user actions on the real window. After every one the
// window state must keep its invariants, the walker may only have stepped
// through an open passage (or been put on the start), and a repaint works.
class EventStorm : public WindowTest {
public:
    // One event of each kind; each returns what it did, for the failure trace,
    // and checks what only that kind promises.
    std::string ReleaseMouse();
    std::string PressArrow();
    std::string PressOtherKey();
    std::string RunCommand();
    std::string PressSpinButton();
    std::string SetTileSize();
    std::string ResizeWindow();
    std::string ToggleMaximised();
    std::string PickColour();

protected:
    // The base SetUp runs first because Window is used right after it. The runner draws the answer
    // and the colour when a dialog runs, from the same generator as the events, so they belong to
    // the replayable sequence.
    void SetUp() override
    {
        WindowTest::SetUp();
        // The colour dialog answers at once, confirming or cancelling at random.
        Window->SetColorDialogRunner([this](QColorDialog& Dialog) {
            FDialogConfirmed = Chance(2);
            // Below(1 << 24) covers every 24-bit RGB value, and fromRgb ignores the alpha byte, so
            // the colour is opaque and can be compared exactly in PickColour.
            FDialogColor = QColor::fromRgb(static_cast<QRgb>(Below(1 << 24)));
            Dialog.setCurrentColor(FDialogColor);
            return FDialogConfirmed;
        });
    }

    void CheckInvariants();

    // N must be at least 1, as the range is 0 to N - 1 inclusive. How the distribution turns
    // generator output into numbers is left to the standard library, so a seed replays the same
    // storm only with the same library.
    int Below(int N) { return std::uniform_int_distribution<int>(0, N - 1)(FRandom); }
    bool Chance(int OneIn) { return Below(OneIn) == 0; }
    Qt::KeyboardModifiers AnyModifiers();

    // The test body seeds this before the first event; a number drawn earlier would not depend on
    // the reported seed.
    std::mt19937 FRandom;
    // The grid as it was before the current event. ReleaseMouse also edits it in place into the
    // grid it expects, so it has to be copied afresh for each event.
    std::unique_ptr<TMazeGrid> FBefore = NewZeroGrid();
    TCell FWalkerBefore;
    // The window's session as an arrow key must leave it (1 MiB: on the heap).
    std::unique_ptr<TMazeSession> FExpected = std::make_unique<TMazeSession>();
    long FArrowSteps = 0; // arrows that moved the walker: the comparison was not idle
    // Written by the dialog runner during the click in PickColour and read there afterwards;
    // between events it holds the answer of the last dialog.
    bool FDialogConfirmed = false;
    QColor FDialogColor;
};

Qt::KeyboardModifiers EventStorm::AnyModifiers()
{
    // No entry is empty, so a key press that takes its modifiers from here always counts as
    // modified in PressArrow.
    static const std::array<Qt::KeyboardModifiers, 6> choices = {Qt::ShiftModifier,
                                                                 Qt::ControlModifier,
                                                                 Qt::AltModifier,
                                                                 Qt::MetaModifier,
                                                                 Qt::ShiftModifier | Qt::ControlModifier,
                                                                 Qt::ControlModifier | Qt::AltModifier};
    return choices[static_cast<std::size_t>(Below(static_cast<int>(choices.size())))];
}

// Works out which cell the point hits, and notes start, goal and the state of cb1, before
// clicking. Afterwards the click may have changed them and there would be nothing left to compare
// with.
std::string EventStorm::ReleaseMouse()
{
    static const std::array<Qt::MouseButton, 5> buttons = {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton,
                                                           Qt::BackButton, Qt::ForwardButton};
    const Qt::MouseButton button = buttons[static_cast<std::size_t>(Below(5))];
    const std::int32_t T = Tile(), W = Box().width(), H = Box().height();
    const TGridOrigin origin = GridOrigin(W, H, T, Window->Rows(), Window->Cols());
    QPoint at;
    switch (Below(4)) {
    case 0: // inside a tile
        at = TileCorner({Below(Window->Rows()), Below(Window->Cols())}) + QPoint(Below(T), Below(T));
        break;
    case 1: { // on or next to an outer edge of the grid
        // With Left = 100, T = 16 and 36 columns these are 84, 99, 100, 675 and 676: the third and
        // fourth are the first and last pixel inside, the others lie outside. Columns and rows are
        // picked independently, so corners and points outside on one axis only come up too.
        const int xs[] = {origin.Left - T, origin.Left - 1, origin.Left, origin.Left + Window->Cols() * T - 1,
                          origin.Left + Window->Cols() * T};
        const int ys[] = {origin.Top - T, origin.Top - 1, origin.Top, origin.Top + Window->Rows() * T - 1,
                          origin.Top + Window->Rows() * T};
        at = {xs[Below(5)], ys[Below(5)]};
        break;
    }
    case 2: // anywhere around the paint box, inside or beyond it
        // For a width of 780 this gives -100 to 879, a margin of 100 pixels on both sides.
        at = {Below(W + 200) - 100, Below(H + 200) - 100};
        break;
    default: // far away
        at = {Below(2000001) - 1000000, Below(2000001) - 1000000};
        break;
    }
    std::string what = "release of button " + std::to_string(button) + " at (" + std::to_string(at.x()) + ", " +
                       std::to_string(at.y()) + ")";
    const TCellHit hit = CellAtPoint(W, H, T, Window->Rows(), Window->Cols(), at.x(), at.y());
    const TCell start = Window->Start(), goal = Window->Goal();
    const bool solveAtOnce = Control<QCheckBox>("cb1").isChecked();
    // About a third of the clicks carry a modifier. The expectations below do not look at it, so a
    // modified click must act just like a plain one.
    QTest::mouseClick(&Box(), button, Chance(3) ? AnyModifiers() : Qt::NoModifier, at);

    const TCell cell{hit.Row, hit.Col};
    what +=
        hit.Inside ? ", on cell (" + std::to_string(hit.Row) + ", " + std::to_string(hit.Col) + ")" : ", off the maze";
    // Left places the start, right and middle the goal; back and forward nothing.
    const bool places = button == Qt::LeftButton || button == Qt::RightButton || button == Qt::MiddleButton;
    // A point off the maze and a button without a function are held to the same promise: grid,
    // marks included, start and goal stay as they were.
    if (!hit.Inside || !places) {
        EXPECT_TRUE(Window->Grid() == *FBefore) << what << ": the grid changed";
        EXPECT_EQ(Window->Start(), start) << what;
        EXPECT_EQ(Window->Goal(), goal) << what;
        return what;
    }
    if (button == Qt::LeftButton) {
        EXPECT_EQ(Window->Start(), cell) << what;
        EXPECT_EQ(Window->Walker(), cell) << what;
    } else {
        EXPECT_EQ(Window->Goal(), cell) << what;
    }
    // With cb1 off, Solved() must be false even if the maze was solved before the click; with it
    // on, the click must already have solved the maze again.
    EXPECT_EQ(Window->Solved(), solveAtOnce) << what;
    if (!solveAtOnce) {
        // Turns the snapshot into the expected grid by keeping only the passage bits of the maze's
        // cells. Cells beyond Rows() and Cols() are left alone, so the comparison also demands
        // that they did not change.
        for (std::int32_t r = 0; r < Window->Rows(); ++r)
            for (std::int32_t c = 0; c < Window->Cols(); ++c)
                (*FBefore)[CellIndex(r, c)] &= cfPassages;
        EXPECT_TRUE(Window->Grid() == *FBefore) << what << " must wipe the marks and nothing else";
    }
    return what;
}

std::string EventStorm::PressArrow()
{
    const TDirection dir = Below(4);
    const Qt::KeyboardModifiers modifiers = Chance(4) ? AnyModifiers() : Qt::NoModifier;
    const TCell from = Window->Walker();
    const std::string what = "arrow key of direction " + std::to_string(dir) + " with modifiers " +
                             std::to_string(modifiers.toInt()) + ", walker on (" + std::to_string(from.Row) + ", " +
                             std::to_string(from.Col) + ")";
    // The engine's step on a copy of the session is what a plain arrow must
    // do; the step rule itself is WalkerTest's. With a modifier, nothing.
    *FExpected = Window->Session();
    // The && matters: StepWalker runs only for a plain arrow, so with a modifier FExpected stays
    // an exact copy and the checks below demand that nothing changed. walks is also false when the
    // engine refuses the step.
    const bool walks = modifiers == Qt::NoModifier && FExpected->StepWalker(dir);
    FArrowSteps += walks ? 1 : 0;
    // The key goes to the window only after its session was copied; copied later, the session
    // would already contain the step.
    Key(ArrowKey(dir), modifiers);

    EXPECT_EQ(Window->Walker(), FExpected->Walker())
        << what
        << (walks ? ": the walker did not take the engine's step"
                  : ": the walker went through a wall or walked with a modifier");
    EXPECT_TRUE(Window->Grid() == FExpected->Grid()) << what << " left other marks than the engine's step";
    EXPECT_EQ(Window->Start(), FExpected->Start()) << what;
    EXPECT_EQ(Window->Goal(), FExpected->Goal()) << what;
    EXPECT_EQ(Window->Solved(), FExpected->Solved()) << what;
    return what;
}

// Expects nothing itself, because the effect depends on which control has the focus;
// CheckInvariants does all the checking for this kind.
std::string EventStorm::PressOtherKey()
{
    // Keys the window has no binding for: the focused control may act on them.
    static const std::array<Qt::Key, 8> keys = {Qt::Key_Tab,    Qt::Key_Backtab, Qt::Key_Space, Qt::Key_Return,
                                                Qt::Key_PageUp, Qt::Key_Home,    Qt::Key_7,     Qt::Key_A};
    const Qt::Key key = keys[static_cast<std::size_t>(Below(static_cast<int>(keys.size())))];
    Key(key, Chance(4) ? AnyModifiers() : Qt::NoModifier);
    return "key " + std::to_string(key);
}

// A third of the commands come from two menu items and the rest from four controls, so each of the
// six has a chance of 1 in 6. Clicking cb1 is why ReleaseMouse has to read that box anew each
// time.
std::string EventStorm::RunCommand()
{
    static const std::array<const char*, 4> buttons = {"D1", "D2", "D3", "cb1"};
    static const std::array<const char*, 2> items = {"M3", "M4"};
    if (Chance(3)) {
        const char* item = items[static_cast<std::size_t>(Below(2))];
        Control<QAction>(item).trigger();
        return std::string("menu ") + item;
    }
    const char* name = buttons[static_cast<std::size_t>(Below(4))];
    Click(Control<QWidget>(name));
    return std::string("click ") + name;
}

// This name hides the fixture's helper, so the call below must be qualified with WindowTest::.
std::string EventStorm::PressSpinButton()
{
    static const std::array<const char*, 3> spins = {"rx1", "Rx2", "rx3"};
    const char* name = spins[static_cast<std::size_t>(Below(3))];
    TRxSpinEdit& spin = Control<TRxSpinEdit>(name);
    const bool up = Chance(2);
    // Sometimes held down until the value stops: the sizes reach their limits.
    const bool held = Chance(4);
    const std::string what = std::string("spin button of ") + name + (up ? " up" : " down") + (held ? ", held" : "");
    // Starting one below the current value lets the loop run at least once. It ends when a press
    // changes nothing: if each press adds one, a value of 34 with a limit of 36 goes to 35, 36 and
    // 36 again, then stops. The 200 is a bound for a value that never settles.
    for (int before = spin.Value() - 1, presses = 0; before != spin.Value() && presses < 200; ++presses) {
        before = spin.Value();
        WindowTest::PressSpinButton(spin, up);
        if (!held)
            break;
    }
    // The limits are read after the presses, so the value is checked against the range in force
    // now.
    EXPECT_GE(spin.Value(), spin.MinValue()) << what;
    EXPECT_LE(spin.Value(), spin.MaxValue()) << what;
    return what;
}

std::string EventStorm::SetTileSize()
{
    // Gives -5 to 44, so 19 of the 50 values fall outside 6 to 36 and must be brought back to a
    // limit.
    const int value = Below(50) - 5;
    const std::string what = "tile size set to " + std::to_string(value);
    Control<TRxSpinEdit>("rx3").SetValue(value);
    EXPECT_GE(Tile(), 6) << what;
    EXPECT_LE(Tile(), 36) << what;
    return what;
}

std::string EventStorm::ResizeWindow()
{
    const QSize size(200 + Below(1400), 150 + Below(900));
    // ToggleMaximised may have left the window maximised; it is restored before it gets an
    // explicit size.
    Window->showNormal();
    Window->resize(size);
    // Lets the pending resize events be handled now, so that CheckInvariants sees the window after
    // the change.
    QApplication::processEvents();
    return "resize to " + std::to_string(size.width()) + " x " + std::to_string(size.height());
}

std::string EventStorm::ToggleMaximised()
{
    // Asked from the window and not tracked here, because ResizeWindow restores it as well.
    const bool maximise = !Window->isMaximized();
    if (maximise)
        Window->showMaximized();
    else
        Window->showNormal();
    QApplication::processEvents();
    return maximise ? "maximise" : "restore";
}

std::string EventStorm::PickColour()
{
    static const std::array<const char*, 5> swatches = {"P7", "P10", "P8", "P11", "P5"};
    const char* name = swatches[static_cast<std::size_t>(Below(5))];
    TColorSwatch& swatch = Control<TColorSwatch>(name);
    const QColor before = swatch.Color();
    QTest::mouseClick(&swatch, Qt::LeftButton);
    const std::string what = std::string("colour dialog of ") + name + (FDialogConfirmed ? " confirmed" : " cancelled");
    // The runner sets the dialog's colour even when it cancels, so a swatch that took the colour
    // without regard to the answer would fail here.
    EXPECT_EQ(swatch.Color(), FDialogConfirmed ? FDialogColor : before) << what;
    return what;
}

// An ASSERT leaves only this function, which is why the storm loop asks HasFailure() afterwards.
// The event methods return a string and so have to use EXPECT.
void EventStorm::CheckInvariants()
{
    ASSERT_TRUE(Window->MazeReady());
    const std::int32_t rows = Window->Rows(), cols = Window->Cols();
    // The sides are checked before they are used to walk the grid.
    ASSERT_GE(rows, 2);
    ASSERT_LE(rows, MaxMazeSide);
    ASSERT_GE(cols, 2);
    ASSERT_LE(cols, MaxMazeSide);
    const TMazeGrid& grid = Window->Grid();
    ASSERT_TRUE(PassagesIntact(grid, rows, cols));
    // Visits just the cells outside the maze: with 36 x 36, row 10 starts at column 36 and row 36
    // at column 0. Only passage bits are forbidden there.
    for (std::int32_t r = 0; r < MaxGridSide; ++r)
        for (std::int32_t c = r < rows ? cols : 0; c < MaxGridSide; ++c)
            ASSERT_EQ(grid[CellIndex(r, c)] & cfPassages, 0)
                << "passage outside the maze at (" << r << ", " << c << ")";

    // Any event may put the walker on the start; only an arrow moves it elsewhere.
    const TCell walker = Window->Walker();
    // Row and column distance together must be 1, so a diagonal move, with 2, fails. Whether a
    // wall was in the way is for PressArrow to find out.
    EXPECT_TRUE(walker == FWalkerBefore || walker == Window->Start() ||
                (std::abs(walker.Row - FWalkerBefore.Row) + std::abs(walker.Col - FWalkerBefore.Col) == 1))
        << "the walker jumped from (" << FWalkerBefore.Row << ", " << FWalkerBefore.Col << ") to (" << walker.Row
        << ", " << walker.Col << ")";

    // The count is taken right before the call, so exactly one picture must come from this pbPaint
    // and none from earlier painting is counted.
    const std::int64_t presented = Presented();
    Window->pbPaint();
    EXPECT_EQ(Presented(), presented + 1) << "the repaint presented no picture";
    EXPECT_EQ(Box().Picture().size(), Box().size()) << "the picture does not cover the paint box";
    // repaint() paints at once instead of queueing; nothing is compared after it, it only has to
    // get through.
    Box().repaint();
}

struct TStormEvent {
    const char* Kind;
    int Weight;
    std::string (EventStorm::*Fire)();
};

// The weights add up to 97, so an arrow key comes up in 30 of 97 events, and three quarters of
// those are plain. The test adds the weights itself, so a new kind needs only a row and a method.
const TStormEvent StormEvents[] = {
    {"arrow key", 30, &EventStorm::PressArrow},
    {"mouse release", 25, &EventStorm::ReleaseMouse},
    {"other key", 6, &EventStorm::PressOtherKey},
    {"command", 10, &EventStorm::RunCommand},
    {"spin button", 12, &EventStorm::PressSpinButton},
    {"tile size", 4, &EventStorm::SetTileSize},
    {"resize", 4, &EventStorm::ResizeWindow},
    {"maximise or restore", 2, &EventStorm::ToggleMaximised},
    {"colour", 4, &EventStorm::PickColour},
};

TEST_F(EventStorm, WindowKeepsItsInvariantsThroughRandomEvents)
{
    // The cast keeps the low 32 bits of a larger number. The trace prints the value after the
    // cast, which replays the same storm.
    const auto seed = static_cast<std::uint32_t>(FromEnvironment("LABYRINTH_STORM_SEED", DefaultStormSeed));
    const long events = FromEnvironment("LABYRINTH_STORM_EVENTS", DefaultStormEvents);
    FRandom.seed(seed);
    int totalWeight = 0;
    for (const TStormEvent& kind : StormEvents)
        totalWeight += kind.Weight;

    for (long i = 0; i < events; ++i) {
        // Walks the table by weight: a pick of 60 becomes 30 after the arrow keys and 5 after the
        // mouse releases, which is below 6, so another key is pressed. As pick is less than the
        // total, the walk ends inside the table.
        int pick = Below(totalWeight);
        const TStormEvent* kind = StormEvents;
        while (pick >= kind->Weight)
            pick -= (kind++)->Weight;
        *FBefore = Window->Grid();
        FWalkerBefore = Window->Walker();
        // Set before the event fires, so that failures inside it carry the seed and event number
        // too; the second trace can only follow once the event has described itself.
        SCOPED_TRACE("storm seed " + std::to_string(seed) + ", event " + std::to_string(i) + " (" + kind->Kind +
                     "); replay with LABYRINTH_STORM_SEED=" + std::to_string(seed));
        const std::string what = (this->*kind->Fire)();
        SCOPED_TRACE(what);
        CheckInvariants();
        // Stops at the first broken event, as later ones would start from a bad state and bury the
        // cause.
        if (HasFailure())
            return;
    }
    // Some 23 in 100 events are plain arrows, and every cell has a way out:
    // a long storm in which none walked compared nothing.
    if (events >= 100) {
        EXPECT_GT(FArrowSteps, 0) << "no arrow key moved the walker: the step comparison proved nothing";
    }
}

} // namespace
