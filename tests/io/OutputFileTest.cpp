// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProcessRun.h"
#include "TOutputSet.h"
#include "TTempDir.h"

#include <gtest/gtest.h>

#include <utility>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

ino_t Inode(const std::string& Path)
{
    struct stat info {};
    return ::stat(Path.c_str(), &info) == 0 ? info.st_ino : 0;
}

void Write(const std::string& Path, const std::string& Text)
{
    std::ofstream(Path, std::ios::binary) << Text;
}

// A named pipe with a reader that collects everything until the last writer
// is gone. A writing end is held open too, so that opening the pipe never
// waits; Close lets go of it.
class TPipeReader {
public:
    explicit TPipeReader(const std::string& Path)
    {
        EXPECT_EQ(::mkfifo(Path.c_str(), 0600), 0);
        FHold = ::open(Path.c_str(), O_RDWR);
        const int reading = ::open(Path.c_str(), O_RDONLY);
        EXPECT_GE(FHold, 0);
        EXPECT_GE(reading, 0);
        FReader = std::thread([this, reading] {
            char buffer[4096];
            for (ssize_t got; (got = ::read(reading, buffer, sizeof buffer)) > 0;)
                FReceived.append(buffer, static_cast<std::size_t>(got));
            ::close(reading);
        });
    }
    ~TPipeReader() { Close(); }
    TPipeReader(const TPipeReader&) = delete;
    TPipeReader& operator=(const TPipeReader&) = delete;

    // What came through, once every writer is gone.
    const std::string& Close()
    {
        if (FHold >= 0)
            ::close(std::exchange(FHold, -1));
        if (FReader.joinable())
            FReader.join();
        return FReceived;
    }

private:
    int FHold = -1;
    std::thread FReader;
    std::string FReceived;
};

TEST(OutputSet, TargetKeepsItsContentUntilCommitted)
{
    const TTempDir dir;
    Write(dir / "maze.txt", "old");
    TOutputSet files;
    ASSERT_EQ(files.Claim(dir / "maze.txt"), "");
    ASSERT_EQ(files.Begin(), "");
    std::fputs("new", files.Stream(0));
    EXPECT_EQ(ReadFile(dir / "maze.txt"), "old");
    EXPECT_EQ(dir.Entries().size(), 2u) << "the temporary file sits beside the target";
    ASSERT_EQ(files.Commit(), "");
    EXPECT_EQ(ReadFile(dir / "maze.txt"), "new");
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"maze.txt"});
}

// Guards the temporary file existing before there is anything to write (an
// interrupted maze build left it behind).
TEST(OutputSet, ClaimingCreatesNothing)
{
    const TTempDir dir;
    TOutputSet files;
    ASSERT_EQ(files.Claim(dir / "a.png"), "");
    ASSERT_EQ(files.Claim(dir / "b.png"), "");
    EXPECT_TRUE(dir.Entries().empty());
}

TEST(OutputSet, AbandonedSetLeavesNothingBehind)
{
    const TTempDir dir;
    {
        TOutputSet files;
        ASSERT_EQ(files.Claim(dir / "a.png"), "");
        ASSERT_EQ(files.Claim(dir / "b.png"), "");
        ASSERT_EQ(files.Begin(), "");
        std::fputs("half", files.Stream(0));
        EXPECT_EQ(dir.Entries().size(), 2u);
    }
    EXPECT_TRUE(dir.Entries().empty());
}

// Only needs a short temporary name: a 255-byte target name must not grow past the limit.
TEST(OutputSet, TemporaryNameIsShortWhateverTheTargetsName)
{
    const TTempDir dir;
    const std::string name(255, 'n');
    TOutputSet files;
    ASSERT_EQ(files.Claim(dir / name), "");
    ASSERT_EQ(files.Begin(), "");
    const std::vector<std::string> entries = dir.Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_LE(entries.front().size(), 20u) << entries.front();
    EXPECT_EQ(entries.front().front(), '.') << "hidden";
}

TEST(OutputSet, RefusalsComeAsOneLineAndCreateNothing)
{
    struct Case {
        const char* name;
        std::string path; // "@" stands for the folder
        std::string expected;
    };
    const TTempDir dir;
    std::filesystem::create_directory(dir / "sub");
    Write(dir / "file.txt", "a file");
    std::filesystem::create_symlink("loop", dir / "loop");
    const Case cases[] = {
        {"folder", dir / "sub", "cannot write '" + (dir / "sub") + "': Is a directory"},
        {"missing folder", dir / "none/m.svg",
         "cannot write '" + (dir / "none/m.svg") + "': No such file or directory"},
        {"under a file", dir / "file.txt/m.svg", "cannot write '" + (dir / "file.txt/m.svg") + "': Not a directory"},
        {"link loop", dir / "loop", "cannot write '" + (dir / "loop") + "': Too many levels of symbolic links"},
        {"name too long", dir / std::string(256, 'n'),
         "cannot write '" + (dir / std::string(256, 'n')) + "': File name too long"},
        {"empty name", "", "cannot write '': No such file or directory"},
        {"closed descriptor", "/dev/fd/987", "cannot write '/dev/fd/987': Bad file descriptor"},
    };
    const std::vector<std::string> before = dir.Entries();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        TOutputSet files;
        EXPECT_EQ(files.Claim(k.path), k.expected);
        EXPECT_EQ(files.Count(), 0u);
        EXPECT_EQ(dir.Entries(), before);
    }
}

TEST(OutputSet, OneFileUnderTwoNamesIsRefused)
{
    const TTempDir dir;
    Write(dir / "maze.svg", "old");
    std::filesystem::create_symlink("maze.svg", dir / "link.svg");
    TOutputSet files;
    ASSERT_EQ(files.Claim(dir / "maze.svg"), "");
    EXPECT_EQ(files.Claim(dir / "link.svg"),
              "cannot write '" + (dir / "link.svg") + "': it is the same file as '" + (dir / "maze.svg") + "'");
}

// Guards the answer key's failure after the puzzle was already renamed into
// place: all files or none.
TEST(OutputSet, FailedLaterFilePutsTheEarlierFilesBack)
{
    struct Case {
        const char* name;
        bool puzzleExists;
        bool keyExists; // then the folder that takes its place cannot be linked to keep it
        std::string failure;
    };
    const Case cases[] = {
        {"rename fails, puzzle replaced a file", true, false, "Is a directory; no file was changed"},
        {"rename fails, puzzle was a new file", false, false, "Is a directory; no file was changed"},
        {"old answer key cannot be kept", true, true,
         "cannot keep the old file while replacing it: Operation not permitted"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const TTempDir dir;
        if (k.puzzleExists) {
            Write(dir / "key.svg", "old puzzle");
            ASSERT_EQ(::link((dir / "key.svg").c_str(), (dir / "other-name.svg").c_str()), 0);
        }
        if (k.keyExists)
            Write(dir / "key-solution.svg", "old answer");
        const ino_t puzzleInode = Inode(dir / "key.svg");

        TOutputSet files;
        ASSERT_EQ(files.Claim(dir / "key.svg"), "");
        ASSERT_EQ(files.Claim(dir / "key-solution.svg"), "");
        ASSERT_EQ(files.Begin(), "");
        std::fputs("new puzzle", files.Stream(0));
        std::fputs("new answer", files.Stream(1));
        // Someone puts a folder where the answer key goes, after the check.
        std::filesystem::remove(dir / "key-solution.svg");
        std::filesystem::create_directory(dir / "key-solution.svg");
        Write(dir / "key-solution.svg/inside", "x");

        EXPECT_EQ(files.Commit(), "cannot write '" + (dir / "key-solution.svg") + "': " + k.failure);
        if (k.puzzleExists) {
            EXPECT_EQ(ReadFile(dir / "key.svg"), "old puzzle");
            EXPECT_EQ(Inode(dir / "key.svg"), puzzleInode) << "the very same file is back";
            EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"key-solution.svg", "key.svg", "other-name.svg"}));
        } else {
            EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"key-solution.svg"}));
        }
    }
}

TEST(OutputSet, SeveralFilesAllReplacedAndNoBackupLeft)
{
    const TTempDir dir;
    Write(dir / "a.svg", "old a");
    Write(dir / "b.svg", "old b");
    TOutputSet files;
    for (const char* name : {"a.svg", "b.svg", "c.svg"})
        ASSERT_EQ(files.Claim(dir / name), "");
    ASSERT_EQ(files.Begin(), "");
    for (std::size_t i = 0; i < files.Count(); ++i)
        std::fprintf(files.Stream(i), "new %zu", i);
    ASSERT_EQ(files.Commit(), "");
    EXPECT_EQ(ReadFile(dir / "a.svg"), "new 0");
    EXPECT_EQ(ReadFile(dir / "b.svg"), "new 1");
    EXPECT_EQ(ReadFile(dir / "c.svg"), "new 2");
    EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"a.svg", "b.svg", "c.svg"}));
}

TEST(OutputSet, WriteErrorNamesTheSystemsReason)
{
    TOutputSet files;
    ASSERT_EQ(files.Claim("/dev/full"), "");
    ASSERT_EQ(files.Begin(), "");
    const std::string block(1 << 17, 'x');
    EXPECT_LT(std::fwrite(block.data(), 1, block.size(), files.Stream(0)), block.size());
    EXPECT_EQ(files.WriteFailure(0), "cannot write '/dev/full': No space left on device");
    EXPECT_EQ(files.Commit(), "cannot write '/dev/full': No space left on device");
}

// Guards the temporary file that a failed rename left behind unreported
// (the message said no file was changed).
TEST(OutputSet, TemporaryFileThatCannotBeRemovedIsNamed)
{
    const TTempDir dir;
    TOutputSet files;
    ASSERT_EQ(files.Claim(dir / "maze.txt"), "");
    ASSERT_EQ(files.Begin(), "");
    std::fputs("new", files.Stream(0));
    const std::vector<std::string> temporary = dir.Entries();
    ASSERT_EQ(temporary.size(), 1u);
    // The folder only grows from now on: neither the rename nor the removal can be.
    if (RunProcess({"/usr/bin/chattr", "+a", dir.Path()}).ExitCode != 0)
        GTEST_SKIP()
            << "cannot make a folder append-only here (needs root, chattr and a file system that keeps the flag)";
    const std::string error = files.Commit();
    RunProcess({"/usr/bin/chattr", "-a", dir.Path()});
    EXPECT_EQ(error, "cannot write '" + (dir / "maze.txt") + "': Operation not permitted; no file was changed; '" +
                         (dir / temporary.front()) + "' could not be removed: Operation not permitted");
    EXPECT_EQ(dir.Entries(), temporary);
}

// Guards the window freezing on a pipe nothing reads: opening it waited for
// a reader in the window's own thread.
TEST(OutputSet, PipeNobodyReadsIsRefusedAtOnceWhenNotWaiting)
{
    const TTempDir dir;
    const std::string pipe = dir / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    TOutputSet files(TOutputSet::TWait::Never);
    ASSERT_EQ(files.Claim(pipe), "");
    std::future<std::string> begun = std::async(std::launch::async, [&files] { return files.Begin(); });
    if (begun.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK); // lets the waiting open through
        begun.wait();
        ::close(reader);
        FAIL() << "Begin waited for a reader";
    }
    EXPECT_EQ(begun.get(), "cannot write '" + pipe + "': nothing reads the pipe");
}

// Not waiting for a reader must not make a pipe with one fail: it fills up
// many times over, and the writer waits for room as long as the reader reads.
// Guards, too, the window waiting without end on a reader that stopped.
TEST(OutputSet, PipeWithAReaderIsWrittenWhenNotWaiting)
{
    const TTempDir dir;
    const std::string data(1 << 20, 'x');
    {
        TPipeReader reader(dir / "pipe");
        TOutputSet files(TOutputSet::TWait::Never);
        ASSERT_EQ(files.Claim(dir / "pipe"), "");
        ASSERT_EQ(files.Begin(), "");
        EXPECT_EQ(std::fwrite(data.data(), 1, data.size(), files.Stream(0)), data.size());
        EXPECT_EQ(files.Commit(), "");
        EXPECT_EQ(reader.Close(), data);
    }
    {
        ASSERT_EQ(::mkfifo((dir / "stalled").c_str(), 0600), 0);
        const int stalled = ::open((dir / "stalled").c_str(), O_RDWR); // a reader that never reads
        TOutputSet files(TOutputSet::TWait::Never);
        ASSERT_EQ(files.Claim(dir / "stalled"), "");
        ASSERT_EQ(files.Begin(), "");
        EXPECT_LT(std::fwrite(data.data(), 1, data.size(), files.Stream(0)), data.size());
        EXPECT_EQ(files.WriteFailure(0), "cannot write '" + (dir / "stalled") + "': the pipe's reader stopped reading");
        ::close(stalled);
    }
}

// Guards a pipe given its bytes although the next file then failed: what a
// pipe got cannot be taken back, so in a set of several it gets its output
// only once every other file is in place.
TEST(OutputSet, PipeInASetOfSeveralGetsItsOutputLast)
{
    struct Case {
        const char* name;
        bool fileFails;
        std::string received;
    };
    const Case cases[] = {
        {"the other file fails", true, ""},
        {"all well", false, "puzzle"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const TTempDir dir;
        TPipeReader reader(dir / "pipe");
        TOutputSet files;
        ASSERT_EQ(files.Claim(dir / "pipe"), "");
        ASSERT_EQ(files.Claim(dir / "key.svg"), "");
        ASSERT_EQ(files.Begin(), "");
        std::fputs("puzzle", files.Stream(0));
        std::fputs("answer", files.Stream(1));
        if (k.fileFails) {
            std::filesystem::create_directory(dir / "key.svg");
            Write(dir / "key.svg/inside", "x");
        }
        EXPECT_EQ(files.Commit(),
                  k.fileFails ? "cannot write '" + (dir / "key.svg") + "': Is a directory; no file was changed" : "");
        EXPECT_EQ(reader.Close(), k.received);
        if (!k.fileFails) {
            EXPECT_EQ(ReadFile(dir / "key.svg"), "answer");
        }
    }
}

} // namespace
