// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowFixture.h"

#include "CliMaze.h"
#include "CliOptions.h"
#include "TBitmapCanvas.h"
#include "TColorSwatch.h"
#include "TRxSpinEdit.h"
#include "UGlobals.h"

#include <QColorDialog>
#include <QPushButton>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

// The exporter's picture must be the window's picture, pixel for pixel: the
// user drives the window, the same maze is exported from its seed, and the
// export is compared with the grid's rectangle of what the paint box shows.
using ExportIdentity = WindowTest;

// Row first, then column, without blanks: {3, 5} becomes "3,5", the form passed to --start and
// --goal.
std::string CellArg(TCell Cell)
{
    return std::to_string(Cell.Row) + "," + std::to_string(Cell.Col);
}

// Each case drives the window, turns the outcome into command line flags and sends them through
// the real parser, so a flag that is misread shows up as a wrong pixel as well.
TEST_F(ExportIdentity, PngPictureIsTheWindowsPicture)
{
    struct Case {
        const char* name;
        std::function<std::vector<std::string>()> drive; // acts in the window, returns the export's extra flags
    };
    const Case cases[] = {
        {"fresh maze", [] { return std::vector<std::string>{}; }},
        {"solved with a larger tile",
         [&] {
             // Solved before the tile grows, so the path must survive the change of size to match
             // an export made with --solve.
             Click(Control<QPushButton>("D2"));
             PressSpinButton(Control<TRxSpinEdit>("rx3"), true); // tile 16 -> 17
             return std::vector<std::string>{"--solve", "--tile", "17"};
         }},
        {"start and goal moved, solved, other colours",
         [&] {
             const TCell start{3, 5}, goal{30, 12};
             // Two pixels in from the tile's corner, so the click falls inside the cell and not on
             // its edge.
             const QPoint s = TileCorner(start) + QPoint(2, 2);
             ReleaseOnBoard(Qt::LeftButton, s.x(), s.y());
             const QPoint g = TileCorner(goal) + QPoint(2, 2);
             ReleaseOnBoard(Qt::RightButton, g.x(), g.y());
             // Solving comes after both clicks, because with cb1 off placing the start or goal
             // wipes the path marks.
             Click(Control<QPushButton>("D2"));
             // Has to be in place before the click on P8, which opens the dialog.
             Window->SetColorDialogRunner([](QColorDialog& Dialog) {
                 Dialog.setCurrentColor(QColor(0x20, 0x40, 0x60));
                 return true;
             });
             Click(Control<TColorSwatch>("P8"));
             // The first of the five colours is the one just chosen for P8; the other four are the
             // starting colours of P10, P5, P11 and P7.
             return std::vector<std::string>{"--start",
                                             CellArg(start),
                                             "--goal",
                                             CellArg(goal),
                                             "--solve",
                                             "--colors",
                                             "#204060,#ffff80,#0000ff,#ff0000,#000000"};
         }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Open(ClockSeed);
        std::vector<std::string> args = k.drive();
        // Seed and size are read after the drive, so the export follows the state the window ended
        // in. The output name only completes the command line: the picture is painted in memory
        // and no file is written.
        const std::vector<std::string> common = {"--seed",    std::to_string(Window->Seed()),
                                                 "--rows",    std::to_string(Window->Rows()),
                                                 "--cols",    std::to_string(Window->Cols()),
                                                 "--walker",  "--format",
                                                 "png",       "-o",
                                                 "unused.png"};
        args.insert(args.end(), common.begin(), common.end());
        // A case that names its own tile size keeps it, which also holds the window to that
        // number; the others take the window's current one.
        if (std::find(args.begin(), args.end(), "--tile") == args.end())
            args.insert(args.end(), {"--tile", std::to_string(Tile())});
        const TParseResult parsed = ParseArguments(args);
        ASSERT_TRUE(parsed.Ok()) << parsed.Error;
        const std::unique_ptr<TCliMaze> maze = std::move(*BuildMaze(parsed.Options, parsed.Options.Seed).Value);
        const TBoardScene scene = maze->Scene(parsed.Options.Style);
        TBitmapCanvas exported;
        // A single band from row 0 over the full height paints the whole picture in one go.
        PaintPictureBand(exported, scene, 0, PictureSize(scene).Height);

        const QImage shown = Shown();
        const TGridOrigin origin = GridOrigin(shown.width(), shown.height(), Tile(), Window->Rows(), Window->Cols());
        // The export must fit inside the shown image before pixels are read, as QImage::pixel has
        // no defined result for a position outside it.
        ASSERT_GE(origin.Left, 0);
        ASSERT_GE(origin.Top, 0);
        ASSERT_LE(origin.Left + exported.Width(), shown.width());
        ASSERT_LE(origin.Top + exported.Height(), shown.height());
        // ASSERT ends the test at the first differing pixel, instead of reporting every one of
        // them.
        for (std::int32_t y = 0; y < exported.Height(); ++y)
            for (std::int32_t x = 0; x < exported.Width(); ++x)
                ASSERT_EQ(exported.Pixel(x, y), shown.pixel(origin.Left + x, origin.Top + y))
                    << "at (" << x << ", " << y << ")";
    }
}

} // namespace
