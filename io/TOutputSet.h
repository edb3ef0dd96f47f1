// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

// The files one command writes, all of them or none, changed no more than the
// shell's `>` would change them. Errors come back as one line for the user,
// empty when all is well.
//
// A regular file is written under a temporary name in its folder and renamed
// over the target at the end: the new file keeps the old one's permission
// bits, and its owner and group where the process may set them. A symbolic
// link is followed and kept; one that points nowhere gets the file it names.
// A hard-linked target's name gets the new file; the other links keep the old
// content. A target that is no regular file (a device, a pipe, the program's
// own standard output or error, /dev/fd/N) is written directly, in place, and
// cannot be taken back.
//
// The temporary files exist from Begin until Commit, and are removed when the
// set goes away uncommitted, and on SIGINT, SIGTERM, SIGHUP and SIGPIPE, after
// which the signal is raised again with its default action.
class TOutputSet {
public:
    TOutputSet();
    ~TOutputSet();
    TOutputSet(const TOutputSet&) = delete;
    TOutputSet& operator=(const TOutputSet&) = delete;

    // Adds a target and checks, before any work, that it can be written:
    // its folder exists, it is no folder, no symbolic link loop, and the user
    // may write it (and, to replace it, its folder). Creates nothing.
    std::string Claim(const std::string& Path);

    // Starts writing every claimed target: creates the temporary files and
    // opens the others.
    std::string Begin();

    std::size_t Count() const { return FTargets.size(); }
    // Target Index's stream, between Begin and Commit.
    std::FILE* Stream(std::size_t Index) const;

    // The line to show when target Index's writer gave up: the system's
    // reason for the first write that failed on it.
    std::string WriteFailure(std::size_t Index) const;

    // Flushes and closes every stream, then puts every new file in place. When
    // anything fails nothing is replaced: files already renamed get their old
    // content back (kept as a hard link until all renames are done).
    std::string Commit();

private:
    struct TTarget;

    // Closes everything and removes the temporary files.
    void Discard();

    std::vector<std::unique_ptr<TTarget>> FTargets;
};
