// SPDX-License-Identifier: GPL-3.0-or-later
#include "StyleCases.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <numbers>

namespace {

// A heart of 9 x 11 cells, and a ring with a bridge: masks whose edges cut
// through every kind of side.
constexpr const char* Heart =
    ".##...##.\n"
    "####.####\n"
    "#########\n"
    "#########\n"
    ".#######.\n"
    "..#####..\n"
    "...###...\n"
    "....#....\n";
// The rows of a mask have equal length, here 7 rows of 10 characters. The size is taken from the
// text, so a masked case gives 0 for rows and columns.
constexpr const char* Frame =
    "XXXXXXXXXX\n"
    "X........X\n"
    "X..XXXX..X\n"
    "XXXX..XXXX\n"
    "X..XXXX..X\n"
    "X........X\n"
    "XXXXXXXXXX\n";

} // namespace

// Lets GoogleTest show a case by its name in messages instead of dumping its bytes.
void PrintTo(const TStyleCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

// The list is built on the first call and kept until the program ends, so references to its cases
// stay valid between calls.
const std::vector<TStyleCase>& StyleCases()
{
    using enum TAlgorithm;
    // After the algorithm come braid, rows, columns, mask and seed, then the levels where a case
    // sets them. Polar cases leave the columns at 0, since a ring's cell count follows from its
    // radius.
    static const std::vector<TStyleCase> cases = {
        {"ClassicSquare", TShape::Square, Classic, 0, 7, 9, nullptr, 9},
        {"BacktrackerSquareBraided", TShape::Square, Backtracker, 40, 8, 6, nullptr, 31},
        {"EllerSquare", TShape::Square, Eller, 0, 5, 12, nullptr, 4},
        {"SidewinderSquare", TShape::Square, Sidewinder, 0, 6, 6, nullptr, 77},
        {"BinaryTreeSquareBraided", TShape::Square, BinaryTree, 100, 5, 7, nullptr, 5},
        {"KruskalHex", TShape::Hex, Kruskal, 0, 6, 9, nullptr, 100},
        {"AldousBroderHexBraided", TShape::Hex, AldousBroder, 60, 5, 5, nullptr, 8},
        {"PrimTriangle", TShape::Triangle, Prim, 0, 5, 11, nullptr, 12},
        {"HuntAndKillTriangleBraided", TShape::Triangle, HuntAndKill, 50, 6, 8, nullptr, 13},
        {"WilsonPolar", TShape::Polar, Wilson, 0, 5, 0, nullptr, 14},
        {"GrowingTreePolarBraided", TShape::Polar, GrowingTree, 30, 6, 0, nullptr, 15},
        {"ClassicPolarOneRing", TShape::Polar, Classic, 0, 1, 0, nullptr, 16},
        {"KruskalSquareMasked", TShape::Square, Kruskal, 0, 0, 0, Frame, 17},
        {"BacktrackerHexMaskedBraided", TShape::Hex, Backtracker, 100, 0, 0, Heart, 18},
        {"ClassicTriangleMasked", TShape::Triangle, Classic, 20, 0, 0, Heart, 19},
        {"GrowingTreeUpsilon", TShape::Upsilon, GrowingTree, 0, 6, 7, nullptr, 20},
        {"WilsonUpsilonBraided", TShape::Upsilon, Wilson, 50, 5, 8, nullptr, 21},
        {"ClassicUpsilonMasked", TShape::Upsilon, Classic, 0, 0, 0, Heart, 22},
        {"WilsonSquareFloors", TShape::Square, Wilson, 0, 4, 5, nullptr, 23, 3},
        {"KruskalHexFloorsBraided", TShape::Hex, Kruskal, 30, 4, 4, nullptr, 24, 2},
    };
    return cases;
}

// Gives the command line for a case. It also writes the case's mask into Dir, so the folder must
// still exist when the program runs.
std::vector<std::string> StyleArgs(const TStyleCase& Case, const TTempDir& Dir)
{
    std::vector<std::string> args = {"--seed",      std::to_string(Case.Seed),
                                     "--shape",     std::string(ShapeName(Case.Shape)),
                                     "--algorithm", std::string(AlgorithmName(Case.Algorithm))};
    if (Case.Braid > 0)
        args.insert(args.end(), {"--braid", std::to_string(Case.Braid)});
    if (Case.Levels > 1)
        args.insert(args.end(), {"--levels", std::to_string(Case.Levels)});
    if (Case.Mask) {
        std::ofstream(Dir / "mask.txt") << Case.Mask;
        args.insert(args.end(), {"--mask", Dir / "mask.txt"});
        // A mask brings its own size, so the function returns before --rows and --cols are added.
        return args;
    }
    args.insert(args.end(), {"--rows", std::to_string(Case.Rows)});
    if (Case.Shape != TShape::Polar)
        args.insert(args.end(), {"--cols", std::to_string(Case.Cols)});
    return args;
}

// Builds the case in the test process, without the command line. A field added to TStyleCase has
// to be passed on both here and in StyleArgs, or the two would make different mazes.
TStyledMaze BuiltMaze(const TStyleCase& Case)
{
    TMazeRequest request;
    request.Shape = Case.Shape;
    request.Algorithm = Case.Algorithm;
    request.Braid = Case.Braid;
    request.Seed = Case.Seed;
    request.Rows = Case.Rows;
    request.Cols = Case.Cols;
    request.Levels = Case.Levels;
    if (Case.Mask) {
        // The value is used unchecked, so each mask in the table must be one that MaskFromText
        // accepts.
        request.Mask = *MaskFromText(Case.Mask).Value;
        request.Rows = request.Mask->Rows();
        request.Cols = request.Mask->Cols();
    }
    // The temporary outcome lives until the end of this statement, so its value can be moved out
    // here.
    return MakeStyledMaze(request, std::move(*BuildStyledMaze(request).Value));
}

// Each ring multiplies the count of the one inside it by the rounded ratio of its circumference to
// that count, so a cell always splits evenly outwards. Rings 0 to 4 have 1, 6, 12, 24 and 24
// cells; for ring 3, 18.85 / 12 = 1.57 rounds to 2.
std::int32_t RingCells(std::int32_t Ring)
{
    std::int32_t cells = 1;
    for (std::int32_t r = 1; r <= Ring; ++r)
        cells *= std::max(1, static_cast<std::int32_t>(std::lround(2 * std::numbers::pi * r / cells)));
    return cells;
}

// Works from the geometry alone: both cells are taken to exist, and masks and walls play no part.
bool AreNeighbours(TShape Shape, TCell A, TCell B)
{
    const std::int32_t dr = B.Row - A.Row, dc = B.Col - A.Col;
    switch (Shape) {
    case TShape::Square:
        return std::abs(dr) + std::abs(dc) == 1;
    case TShape::Hex:
        if (dc == 0)
            return std::abs(dr) == 1;
        if (std::abs(dc) != 1)
            return false;
        // Even columns meet the row above and their own on the side; odd ones their own and the row below.
        return A.Col % 2 == 0 ? dr == -1 || dr == 0 : dr == 0 || dr == 1;
    case TShape::Triangle:
        if (dr == 0)
            return std::abs(dc) == 1;
        // Upward triangles (r + c even) share their base with the one below.
        return dc == 0 && dr == ((A.Row + A.Col) % 2 == 0 ? 1 : -1);
    case TShape::Upsilon:
        // Octagons (r + c even) also meet the octagons on their diagonals.
        return std::abs(dr) + std::abs(dc) == 1 || ((A.Row + A.Col) % 2 == 0 && std::abs(dr) == 1 && std::abs(dc) == 1);
    // Rings need cell counts rather than fixed offsets, so they are handled after the switch.
    case TShape::Polar:
        break;
    }
    if (dr == 0) {
        const std::int32_t n = RingCells(A.Row);
        // The last cell of a ring meets the first: with 6 cells, column 5 goes to (5 + 1) % 6 = 0.
        // Without n > 1 the single centre cell would be its own neighbour.
        return n > 1 && ((A.Col + 1) % n == B.Col || (B.Col + 1) % n == A.Col);
    }
    if (std::abs(dr) != 1)
        return false;
    const TCell inner = dr == 1 ? A : B, outer = dr == 1 ? B : A;
    // The division is exact because RingCells only ever multiplies. From ring 1 to ring 2 it is 12
    // / 6 = 2, so outer cell 5 touches inner cell 5 / 2 = 2.
    const std::int32_t children = RingCells(outer.Row) / RingCells(inner.Row);
    return outer.Col / children == inner.Col;
}

TPoint ExpectedCentre(TShape Shape, TCell Place)
{
    const double r = Place.Row, c = Place.Col;
    const double root3 = std::numbers::sqrt3;
    switch (Shape) {
    case TShape::Square:
        return {c + 0.5, r + 0.5};
    case TShape::Hex:
        // Hexagons are 1 high with sides of 1 / root3, and odd columns sit half a row lower: row
        // 0, column 1 has its centre at about (1.44, 1).
        return {(1 + 1.5 * c) / root3, r + 0.5 + (Place.Col % 2 == 1 ? 0.5 : 0)};
    case TShape::Triangle:
        // A triangle's centre lies a third of its height from the base, so it is 2/3 down when the
        // triangle points up and 1/3 down when it points down.
        return {(c + 1) / root3, r + ((Place.Row + Place.Col) % 2 == 0 ? 2.0 / 3 : 1.0 / 3)};
    case TShape::Upsilon:
        // Rows and columns 1 apart, the octagon (0, 0) touching both axes.
        return {c + std::numbers::sqrt2 / 2, r + std::numbers::sqrt2 / 2};
    case TShape::Polar:
        break;
    }
    // The innermost cell is a full disc around the origin, so the mid-ring radius used below would
    // be wrong for it.
    if (Place.Row == 0)
        return {0, 0};
    // Takes the middle of the cell's angle and of its ring's width: the first cell of ring 1 lies
    // at 30 degrees and radius 1.5, about (1.30, 0.75).
    const double angle = 2 * std::numbers::pi * (c + 0.5) / RingCells(Place.Row);
    return {(r + 0.5) * std::cos(angle), (r + 0.5) * std::sin(angle)};
}
