// SPDX-License-Identifier: GPL-3.0-or-later
// The writer's errors in parts, for a program that words its own messages:
// what failed, on which path, the system's reason, and the English line the
// command line prints, made from the same parts.
#include "TOutputSet.h"
#include "TTempDir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include <sys/stat.h>

namespace {

// Each case uses a fresh set that does not wait for a pipe's reader, so the one pipe case fails at
// once instead of hanging the test.
TEST(WriteError, ClaimAndBeginTellWhatFailedBesideTheLine)
{
    const TTempDir dir;
    std::filesystem::create_directory(dir / "folder");
    std::ofstream(dir / "kept.txt") << "old";
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    struct Case {
        const char* name;
        std::string first; // claimed before, "" for none
        std::string path;
        TWriteFailure what;
        int errnum;
        std::string other;
        std::string line;
    };
    // The slash binds tighter than the plus, so dir / name becomes a full path before the message
    // is put round it. Errno is 0 in the two cases the set finds out for itself, where no system
    // call's reason is passed on.
    const Case cases[] = {
        {"no such folder", "", dir / "none/m.txt", TWriteFailure::System, ENOENT, "",
         "cannot write '" + dir / "none/m.txt" + "': " + std::strerror(ENOENT)},
        {"a folder", "", dir / "folder", TWriteFailure::System, EISDIR, "",
         "cannot write '" + dir / "folder" + "': " + std::strerror(EISDIR)},
        {"the same file twice", dir / "kept.txt", dir / "./kept.txt", TWriteFailure::SameFile, 0, dir / "kept.txt",
         "cannot write '" + dir / "./kept.txt" + "': it is the same file as '" + dir / "kept.txt" + "'"},
        {"a pipe nothing reads, not waited for", "", dir / "pipe", TWriteFailure::NoReader, 0, "",
         "cannot write '" + dir / "pipe" + "': nothing reads the pipe"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TOutputSet files(TOutputSet::TWait::Never);
        EXPECT_FALSE(files.Error()) << "no error before any";
        if (!c.first.empty()) {
            ASSERT_EQ(files.Claim(c.first), "");
        }
        // The first three cases are refused by Claim already. The pipe passes Claim and fails only
        // in Begin, which opens it, so Begin runs only when Claim had nothing to say.
        std::string line = files.Claim(c.path);
        if (line.empty())
            line = files.Begin();
        EXPECT_EQ(line, c.line);
        const TWriteError& error = files.Error();
        EXPECT_EQ(error.What, c.what);
        EXPECT_EQ(error.Path, c.path);
        EXPECT_EQ(error.Errno, c.errnum);
        EXPECT_EQ(error.Other, c.other);
        EXPECT_FALSE(error.Partial);
        EXPECT_EQ(error.Line(), line) << "the line is made from the parts";
    }
}

// The text is only four bytes and may sit in the stream's buffer, so the result of fputs proves
// nothing here; Commit must report the failure at the latest.
TEST(WriteError, AFailedWriteTellsTheSystemsReason)
{
    TOutputSet files;
    ASSERT_EQ(files.Claim("/dev/full"), "");
    ASSERT_EQ(files.Begin(), "");
    std::fputs("maze", files.Stream(0));
    EXPECT_NE(files.Commit(), "");
    const TWriteError write = files.Error();
    EXPECT_EQ(write.What, TWriteFailure::System);
    EXPECT_EQ(write.Path, "/dev/full");
    EXPECT_EQ(write.Errno, ENOSPC);
    // Finding the text at position 0 means the line starts with it; whatever follows the reason is
    // left open.
    EXPECT_EQ(write.Line().rfind("cannot write '/dev/full': " + std::string(std::strerror(ENOSPC)), 0), 0u)
        << write.Line();
}

} // namespace
