#include "ProcessRun.h"
#include "TOutputFile.h"
#include "TTempDir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

TEST(OutputFile, TargetKeepsItsContentUntilPublished)
{
    const TTempDir dir;
    std::ofstream(dir / "maze.txt") << "old";
    TOutputFile file(dir / "maze.txt");
    ASSERT_EQ(file.Open(), "");
    std::fputs("new", file.Stream());
    ASSERT_EQ(file.Close(), "");
    EXPECT_EQ(ReadFile(dir / "maze.txt"), "old");
    EXPECT_EQ(dir.Entries().size(), 2u) << "the temporary file sits beside the target";
    ASSERT_EQ(file.Publish(), "");
    EXPECT_EQ(ReadFile(dir / "maze.txt"), "new");
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"maze.txt"});
}

TEST(OutputFile, AbandonedFileLeavesNothingBehind)
{
    const TTempDir dir;
    {
        TOutputFile open(dir / "a.png");
        ASSERT_EQ(open.Open(), "");
        std::fputs("half", open.Stream());
        TOutputFile closed(dir / "b.png");
        ASSERT_EQ(closed.Open(), "");
        ASSERT_EQ(closed.Close(), "");
    }
    EXPECT_TRUE(dir.Entries().empty());
}

TEST(OutputFile, RefusesFoldersAndMissingFoldersInOneLine)
{
    const TTempDir dir;
    TOutputFile folder(dir.Path());
    EXPECT_EQ(folder.Open(), "-o: '" + dir.Path() + "' is a folder, not a file (a file path)");
    TOutputFile missing(dir / "none/m.svg");
    EXPECT_EQ(missing.Open(), "-o: cannot write '" + (dir / "none/m.svg") + "': No such file or directory");
    EXPECT_TRUE(dir.Entries().empty());
}

} // namespace
