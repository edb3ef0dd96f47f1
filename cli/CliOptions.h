// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "BookPages.h"
#include "MazeStyle.h"
#include "OutputFormats.h"
#include "UMazeView.h"
#include "UShapeDrawing.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Mazes in one book at most.
inline constexpr std::int32_t MaxBookCount = 1000;

// The maze styles. At their defaults the maze is the window's own, made as
// the window makes it.
struct TStyleOptions {
    TShape Shape = TShape::Square;
    TAlgorithm Algorithm = TAlgorithm::Classic;
    std::int32_t Mix = DefaultMix;
    std::int32_t Braid = 0;
    std::int32_t Levels = 1; // floors joined by stairs
    std::int32_t Weave = 0;
    std::string MaskPath;     // empty: no mask
    std::string MaskName;     // a built-in mask (--mask-name); empty: none
    bool MaskStretch = false; // a picture mask fills the maze's box, losing its proportions
    TMazeCondition Condition; // the seed search's: --min-route, --difficulty
    // What every maze of the run is built with, made once the options are
    // checked, the mask read: null for the window's maze.
    std::shared_ptr<const TEntryStyle> Entry;

    // True when an option asks for more than the window's maze.
    bool Styled() const
    {
        return Shape != TShape::Square || Algorithm != TAlgorithm::Classic || Braid > 0 || Levels > 1 || Weave > 0 ||
               Masked() || Searched();
    }
    // True when a mask, from a file or built in, chooses the cells.
    bool Masked() const { return !MaskPath.empty() || !MaskName.empty(); }
    // True when the seed is searched for.
    bool Searched() const { return Condition.MinRoute > 0 || Condition.Level.has_value(); }
    // True when the pictures are the shape's, not the grid's look (DrawnAsGrid).
    bool Geometric() const { return !DrawnAsGrid(Shape, Masked(), Levels > 1 || Weave > 0); }
};

// What the command is asked to do.
enum class TCliAction { Run, Help, Version };

struct TCliOptions {
    TCliAction Action = TCliAction::Run;
    std::optional<std::int32_t> Seed; // none: seed from the clock
    std::int32_t Rows = 0;
    std::int32_t Cols = 0;
    std::optional<TCell> Start;
    std::optional<TCell> Goal;
    TStyleOptions Styles;
    bool Solve = false;
    bool Distances = false; // pictures: each cell shaded by its distance from the start
    const TOutputFormat* Format = &OutputFormats().front();
    std::string OutputPath;                    // empty or "-": standard output
    TBoardStyle Style{DefaultTile, {}, false}; // pictures: no walker unless --walker
    bool ColorsGiven = false;                  // --colors: even an answer key keeps them, not paper's ink
    std::int32_t Pages = 1;                    // 2: the puzzle and, in a second file, its answer key
    std::int32_t Count = 1;                    // mazes in a book, from consecutive seeds
    std::vector<std::int32_t> SeedList;        // --seeds LIST: the book's seeds, in order
    bool SeedsFromInput = false;               // --seeds -: the book's mazes from standard input
    std::optional<TPaper> Paper;               // none: the user's paper setting
    TBookLayout Book;                          // its sheet comes from Paper when the book is written

    bool ToStandardOutput() const { return OutputPath.empty() || OutputPath == "-"; }
};

// Either the options or one line saying which argument is wrong and what it allows.
struct TParseResult {
    TCliOptions Options;
    std::string Error;
    bool Ok() const { return Error.empty(); }
};

TParseResult ParseArguments(const std::vector<std::string>& Args);

// A whole number without a sign, the whole of Text.
bool ParseInt(std::string_view Text, std::int32_t& Value);

// Every option the command line takes, as typed, in the order --help lists them.
std::vector<std::string> OptionNames();

// The refusal of --pages 2 for standard output and for any -o that is no
// regular file or new name: the answer key's file goes beside the puzzle's.
inline constexpr std::string_view AnswerKeyNeedsFile =
    "--pages: 2 writes two files and needs -o FILE, a regular file or a new name";

// The exit status: the program's only answer a script sees.
enum TExitStatus : int {
    ExitDone = 0,
    ExitNotWritten = 1, // the output could not be written, or the input not read
    ExitUsage = 2,      // bad usage: nothing was written
};

// "a", "a or b", "a, b or c".
std::string ListWithOr(const std::vector<std::string>& Items);

// --help, made from the table of options.
extern const std::string UsageText;
