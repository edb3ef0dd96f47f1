#include "ProcessRun.h"
#include "TOutputFile.h"
#include "TTempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

// Guards against renaming over the link itself, which would cut it off.
TEST(OutputFile, SymbolicLinkKeepsPointingAtTheNewContent)
{
    const TTempDir dir;
    std::filesystem::create_directory(dir / "real");
    std::ofstream(dir / "real/maze.txt") << "old";
    std::filesystem::create_symlink(dir / "real/maze.txt", dir / "link.txt");
    const TProcessResult result = RunCli({"--seed", "3", "--rows", "2", "--cols", "2", "-o", dir / "link.txt"});
    ASSERT_EQ(result.ExitCode, 0) << result.Err;
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "link.txt"));
    EXPECT_EQ(ReadFile(dir / "real/maze.txt"), RunCli({"--seed", "3", "--rows", "2", "--cols", "2"}).Out);
    EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"link.txt", "real"}));
}

// Guards against renaming a temporary file over a device or pipe (as root,
// -o /dev/null would otherwise replace /dev/null with a plain file).
TEST(OutputFile, PipeIsWrittenDirectlyAndStaysAPipe)
{
    const TTempDir dir;
    const std::string pipe = dir / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // Held open for writing so the reader never waits on an empty pipe: it
    // sees the end once the program and this hold are both gone.
    const int hold = ::open(pipe.c_str(), O_RDWR);
    ASSERT_GE(hold, 0);
    std::string received;
    std::thread reader([&] { received = ReadFile(pipe); });
    const TProcessResult result = RunCli({"--seed", "3", "--rows", "2", "--cols", "2", "--format", "json", "-o", pipe});
    ::close(hold);
    reader.join();
    EXPECT_EQ(result.ExitCode, 0) << result.Err;
    EXPECT_EQ(received, RunCli({"--seed", "3", "--rows", "2", "--cols", "2", "--format", "json"}).Out);
    EXPECT_TRUE(std::filesystem::is_fifo(pipe));
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"pipe"});
}

} // namespace
