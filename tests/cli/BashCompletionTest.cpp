// SPDX-License-Identifier: GPL-3.0-or-later
#include "CliRun.h"
#include "OutputFormats.h"
#include "TTempDir.h"
#include "UsageOptions.h"
#include "WordLists.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Runs the bash completion script in a real bash and holds the words it offers against tables
// written out here, against the lists the program itself keeps, and against runs of the program. A
// command line goes to Complete, which starts a bash, lets the completion function fill COMPREPLY
// and hands the words back sorted. Expected words therefore have to be in the same order before
// they are compared, which Sorted sees to for the tables. The tests share no state beyond the
// constants, and the test of file names completes in a temporary folder of its own.
const std::string Completion = LABYRINTH_SOURCE "/data/labyrinth-cli.bash-completion";

// Sources bash-completion and ours, then asks for the completions at the end
// of the line, with the words split as readline splits them: at blanks, and
// "=" a word of its own. Bash ignores the function's status, and so do we.
const char* const CompleteScript = R"(
source "$1" || exit 3
source "$2" || exit 3
line=$3
read -ra COMP_WORDS <<<"${line//=/ = }"
[[ $line == *' ' ]] && COMP_WORDS+=('')
COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
COMP_LINE=$line
COMP_POINT=${#line}
_labyrinth_cli labyrinth-cli "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
for word in "${COMPREPLY[@]}"; do printf '%s\n' "$word"; done
)";

// What one run of CompleteScript gave back. An ExitCode of 3 means that sourcing one of the two
// files failed; 0 means the script reached its end, whatever the completion function returned.
// Complete fills the fields by position, so their order matters.
struct TCompletion {
    int ExitCode = -1;
    std::vector<std::string> Words; // sorted
    std::string Err;
};

// Starts a new bash on every call, so nothing one completion sets can carry over to the next.
// Lines that complete file names need WorkDir, because bash resolves relative names from its
// working folder.
TCompletion Complete(const std::string& Line, const std::string& WorkDir = {})
{
    // Bash takes the word after the script as $0, so the extra "bash" keeps the two files and Line
    // at $1, $2 and $3. The --norc and --noprofile options keep the user's startup files out of
    // the result. For a Line of "labyrinth-cli --format=p" the script builds the words
    // labyrinth-cli, --format, = and p, and asks for completions of p with = before it.
    const TProcessResult run = RunProcess(
        {BASH, "--norc", "--noprofile", "-c", CompleteScript, "bash", BASH_COMPLETION, Completion, Line}, WorkDir);
    TCompletion result{run.ExitCode, {}, run.Err};
    std::istringstream lines(run.Out);
    // The script prints one word a line, so reading whole lines keeps a file name with a blank in
    // it as one word.
    for (std::string word; std::getline(lines, word);)
        result.Words.push_back(word);
    // The order in which bash lists the words is not under test. Sorting also is what lets a
    // caller use binary_search on the result.
    std::sort(result.Words.begin(), result.Words.end());
    return result;
}

// Works on a copy, so the const tables can list their words in whatever order reads best.
std::vector<std::string> Sorted(std::vector<std::string> Words)
{
    std::sort(Words.begin(), Words.end());
    return Words;
}

TEST(BashCompletion, OffersOptionsValuesAndFileNames)
{
    // In the order of no particular rule, since the comparison sorts it. An option added to the
    // completion has to be added here too, or the first two cases fail on the surplus word.
    const std::vector<std::string> allOptions = {"--seed",
                                                 "--rows",
                                                 "--cols",
                                                 "--start",
                                                 "--goal",
                                                 "--solve",
                                                 "--shape",
                                                 "--algorithm",
                                                 "--mix",
                                                 "--braid",
                                                 "--levels",
                                                 "--weave",
                                                 "--mask",
                                                 "--mask-name",
                                                 "--mask-stretch",
                                                 "--min-route",
                                                 "--difficulty",
                                                 "--format",
                                                 "-o",
                                                 "--tile",
                                                 "--colors",
                                                 "--walker",
                                                 "--distances",
                                                 "--pages",
                                                 "--count",
                                                 "--seeds",
                                                 "--per-page",
                                                 "--paper",
                                                 "--title",
                                                 "--solutions",
                                                 "--solutions-per-page",
                                                 "--help",
                                                 "-h",
                                                 "--version",
                                                 "-V",
                                                 "--"};
    // Derived from the full list so that the two cannot drift apart. Of the 36 words this drops
    // -o, -h and -V; the bare "--" stays, because it starts with two dashes itself.
    std::vector<std::string> longOptions;
    std::copy_if(allOptions.begin(), allOptions.end(), std::back_inserter(longOptions),
                 [](const std::string& Option) { return Option.starts_with("--"); });

    struct Case {
        const char* name;
        const char* line;
        std::vector<std::string> expected;
    };
    // A blank at the end of a line matters: it makes the script add an empty last word, so
    // "--format " asks for values, while "--wa" asks for options that begin so. Lists of numbers
    // are in text order, with 12 before 2, as the sort compares characters. An empty list means
    // that nothing at all may be offered.
    const Case cases[] = {
        {"every option on an empty word", "labyrinth-cli ", allOptions},
        {"every option after one dash", "labyrinth-cli -", allOptions},
        {"long options after two dashes", "labyrinth-cli --", longOptions},
        {"options by prefix", "labyrinth-cli --p", {"--pages", "--paper", "--per-page"}},
        {"seed and seeds", "labyrinth-cli --see", {"--seed", "--seeds"}},
        {"mask and its stretching", "labyrinth-cli --mas", {"--mask", "--mask-name", "--mask-stretch"}},
        {"built-in masks", "labyrinth-cli --mask-name ", {"circle", "heart", "letters:"}},
        {"one option completes whole", "labyrinth-cli --wa", {"--walker"}},
        {"options after other words",
         "labyrinth-cli --rows 4 --cols=5 --so",
         {"--solutions", "--solutions-per-page", "--solve"}},
        {"format names", "labyrinth-cli --format ", {"graph", "json", "pdf", "png", "svg", "text"}},
        {"format names by prefix", "labyrinth-cli --format p", {"pdf", "png"}},
        {"format after =", "labyrinth-cli --format=", {"graph", "json", "pdf", "png", "svg", "text"}},
        {"shapes", "labyrinth-cli --shape ", {"hex", "polar", "square", "triangle", "upsilon"}},
        {"algorithms by prefix", "labyrinth-cli --algorithm=b", {"backtracker", "binary-tree"}},
        {"levels", "labyrinth-cli --difficulty ", {"easy", "hard", "medium"}},
        {"braid is typed", "labyrinth-cli --braid ", {}},
        {"weave is typed", "labyrinth-cli --weave ", {}},
        {"a route length is typed", "labyrinth-cli --min-route=", {}},
        {"format after = by prefix", "labyrinth-cli --rows 3 --format=s", {"svg"}},
        {"paper sizes", "labyrinth-cli --paper ", {"a3", "a4", "a5", "legal", "letter"}},
        {"paper after =", "labyrinth-cli --paper=le", {"legal", "letter"}},
        {"paper by prefix", "labyrinth-cli --paper a", {"a3", "a4", "a5"}},
        {"mazes per page", "labyrinth-cli --per-page ", {"1", "12", "2", "4", "6", "9"}},
        {"mazes per page after = by prefix", "labyrinth-cli --per-page=1", {"1", "12"}},
        {"answer keys per page", "labyrinth-cli --solutions-per-page ", {"1", "12", "2", "4", "6", "9"}},
        {"pages", "labyrinth-cli --pages ", {"1", "2"}},
        {"an unknown format offers nothing", "labyrinth-cli --format b", {}},
        {"numbers are typed", "labyrinth-cli --rows ", {}},
        {"seed after = is typed", "labyrinth-cli --seed=", {}},
        {"cells are typed", "labyrinth-cli --start ", {}},
        {"colours are typed", "labyrinth-cli --colors=", {}},
        {"count is typed", "labyrinth-cli --count ", {}},
        {"seed lists are typed", "labyrinth-cli --seeds ", {}},
        {"titles are typed", "labyrinth-cli --title=", {}},
        {"a switch takes no value", "labyrinth-cli --solve=", {}},
        {"no operands", "labyrinth-cli maze", {}},
        {"short help and version", "labyrinth-cli -V", {"-V"}},
        {"nothing after --", "labyrinth-cli --rows 4 -- ", {}},
        {"no options after --", "labyrinth-cli -- --r", {}},
        {"nothing after -h", "labyrinth-cli -h ", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TCompletion got = Complete(c.line);
        EXPECT_EQ(got.ExitCode, 0);
        // The function's status is ignored, so a message on standard error is what gives away a
        // completion that broke while it ran.
        EXPECT_EQ(got.Err, "");
        // Whole lists are compared, so a word too many fails the case just as a missing one does.
        EXPECT_EQ(got.Words, Sorted(c.expected)) << "[" << c.line << "]";
    }
}

TEST(BashCompletion, OffersFileNamesAfterDashO)
{
    const TTempDir dir;
    // Maze.pdf differs from the others in its capital, which shows that the prefix "ma" is matched
    // with regard to case.
    for (const char* name : {"maze.png", "maze.svg", "notes.txt", "Maze.pdf"})
        std::ofstream(dir / name) << "x";
    // The folder shares the prefix of the two maze files, so one case can show folders offered
    // beside files. It is expected without a slash at its end.
    std::filesystem::create_directory(dir / "mazes");
    std::ofstream(dir / "mazes/big.svg") << "x";

    struct Case {
        const char* name;
        const char* line;
        std::vector<std::string> expected;
    };
    // Names inside a folder come back with the folder before them, since the completed word
    // replaces the whole of "mazes/". The --mask case shows that files are not filtered by their
    // ending.
    const Case cases[] = {
        {"every entry", "labyrinth-cli --format png -o ", {"Maze.pdf", "maze.png", "maze.svg", "mazes", "notes.txt"}},
        {"by prefix, folders too", "labyrinth-cli -o ma", {"maze.png", "maze.svg", "mazes"}},
        {"masks are files", "labyrinth-cli --mask no", {"notes.txt"}},
        {"inside a folder", "labyrinth-cli -o mazes/", {"mazes/big.svg"}},
        {"nothing matches", "labyrinth-cli -o zz", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TCompletion got = Complete(c.line, dir.Path());
        EXPECT_EQ(got.ExitCode, 0);
        EXPECT_EQ(got.Err, "");
        EXPECT_EQ(got.Words, Sorted(c.expected)) << "[" << c.line << "]";
    }
}

TEST(BashCompletion, OffersEveryOptionOfTheHelpText)
{
    const std::vector<std::string> options = UsageOptions();
    // Without this an empty list of options would let the loop below pass without checking
    // anything.
    ASSERT_FALSE(options.empty());
    // One completion serves the whole loop. The check goes one way: an option offered but absent
    // from the help text is not noticed here.
    const std::vector<std::string> offered = Complete("labyrinth-cli ").Words;
    for (const std::string& option : options)
        EXPECT_TRUE(std::binary_search(offered.begin(), offered.end(), option))
            << option << " is in --help but not completed";
}

// Guards a format added to the program that the completion never offers.
TEST(BashCompletion, OffersExactlyTheFormatsOfTheFormatList)
{
    std::vector<std::string> formats;
    for (const TOutputFormat& format : OutputFormats())
        formats.emplace_back(format.Name);
    // Equality covers both directions, a format the completion lacks and one it offers that the
    // program does not list.
    EXPECT_EQ(Complete("labyrinth-cli --format ").Words, Sorted(formats));
}

// Guards a shape, algorithm, level or paper added to the program that the
// completion never offers; the next test holds each offered word to the
// program the other way.
TEST(BashCompletion, OffersEveryWordTheProgramTakes)
{
    // The words of a list are compared as they come, without Sorted, so ProgramWordLists has to
    // give them in the order Complete sorts to.
    for (const TWordList& list : ProgramWordLists()) {
        SCOPED_TRACE(list.Option);
        EXPECT_EQ(Complete("labyrinth-cli " + list.Option + " ").Words, list.Words);
    }
}

// Takes the offered words from the completion itself and runs the program once with each of them,
// so a word added to the script is tried without any change here.
TEST(BashCompletion, EveryValueOfferedIsOneTheProgramTakes)
{
    const TTempDir dir;
    struct Case {
        const char* option;
        std::vector<std::string> context; // what the value needs around it
        const char* file;                 // written with -o
        // A polar maze has rings only: no --cols.
        bool (*TakesColumns)(const std::string& Value) = [](const std::string&) { return true; };
    };
    // The context makes an option meaningful: paper and mazes per page go with a pdf, and answer
    // keys per page with --solutions as well. --format needs none, being the value under test, and
    // writes to a neutral file name. Rows without a function of their own keep the default, which
    // allows --cols.
    const Case cases[] = {
        {"--format", {}, "maze.out"},
        {"--shape", {"--format", "svg"}, "maze.svg", [](const std::string& Value) { return Value != "polar"; }},
        {"--algorithm", {"--format", "graph"}, "maze.json"},
        {"--difficulty", {"--format", "graph"}, "maze.json"},
        {"--paper", {"--format", "pdf"}, "maze.pdf"},
        {"--per-page", {"--format", "pdf"}, "maze.pdf"},
        {"--solutions-per-page", {"--format", "pdf", "--solutions"}, "maze.pdf"},
        {"--pages", {"--format", "svg"}, "maze.svg"},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> offered = Complete(std::string("labyrinth-cli ") + c.option + " ").Words;
        // An option that offers nothing would otherwise skip the inner loop and count as passed.
        EXPECT_FALSE(offered.empty()) << c.option;
        for (const std::string& value : offered) {
            SCOPED_TRACE(std::string(c.option) + "=" + value);
            // A small maze of 3 rows and 4 columns keeps the many runs quick. They share one
            // folder, so a later run writes over the file of an earlier one with the same name.
            std::vector<std::string> args = {"--seed", "7", "--rows", "3", "-o", dir / c.file};
            if (c.TakesColumns(value))
                args.insert(args.end(), {"--cols", "4"});
            args.insert(args.end(), c.context.begin(), c.context.end());
            // The joined form with = is used here, while the words were asked for with a blank
            // after the option.
            args.push_back(std::string(c.option) + "=" + value);
            const TProcessResult run = RunCli(args);
            EXPECT_EQ(run.ExitCode, 0) << run.Err;
        }
    }
}

} // namespace
