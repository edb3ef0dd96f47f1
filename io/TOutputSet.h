// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "OutputTarget.h"
#include "TempFileRegistry.h"

#include <cstddef>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The files one command writes, all of them or none, changed no more than the
// shell's `>` would change them. Errors come back as one line for the user,
// empty when all is well, and in parts from Error() and WriteError() for a
// program that words its messages itself.
//
// A regular file is written under a short temporary name in its folder and
// renamed over the target at the end: the new file keeps the old one's
// permission bits, access control list and extended attributes, and its owner
// and group where the process may set them. A symbolic link is followed and
// kept; one that points nowhere gets the file it names; another user's link in
// a sticky world-writable folder is refused, as the kernel refuses it. A
// hard-linked target's name gets the new file; the other links keep the old
// content. All of this works through the descriptor of the target's folder,
// so a folder renamed meanwhile is still the one written.
//
// A regular file whose folder will not take a new file in its place (the user
// may not write the folder, it is append-only, or it is sticky and not
// theirs) is written in place, as the shell would, but only at the end, once
// the whole output is ready: that one cannot be all or nothing. A target that
// is no regular file (a device, a pipe, the program's own standard output or
// error, /dev/fd/N) is written directly and cannot be taken back; in a set of
// several it gets its output only at the end, once every other file is in
// place.
//
// The temporary files exist from Begin until Commit, and are removed when the
// set goes away uncommitted and on every signal that ends the program (see
// TempFileRegistry.h); SIGKILL cannot be caught and leaves them.
class TOutputSet {
public:
    // Whether opening a named pipe waits for something to read it, as the
    // shell's `>` does. A program that must stay responsive says Never: a
    // pipe nothing reads is refused at once ("nothing reads the pipe"), and a
    // write that finds no room for two seconds gives up.
    enum class TWait { ForReader, Never };

    explicit TOutputSet(TWait Wait = TWait::ForReader);
    ~TOutputSet();
    TOutputSet(const TOutputSet&) = delete;
    TOutputSet& operator=(const TOutputSet&) = delete;

    // Adds a target and checks, before any work, that it can be written:
    // its folder exists, it is no folder, no symbolic link loop, and the user
    // may write it (and, to create it, its folder). Creates nothing.
    std::string Claim(const std::string& Path);

    // Starts writing every claimed target: creates the temporary files and
    // opens the others, those that cannot be taken back last.
    std::string Begin();

    std::size_t Count() const { return FTargets.size(); }
    // Target Index as Claim resolved it.
    const TOutputTarget& Target(std::size_t Index) const;
    // True when target Index, opened by Begin, is a terminal.
    bool IsTerminal(std::size_t Index) const;
    // Target Index's stream, between Begin and Commit.
    std::FILE* Stream(std::size_t Index) const;

    // The line to show when target Index's writer gave up: the system's
    // reason for the first write that failed on it.
    std::string WriteFailure(std::size_t Index) const;
    // The same in parts.
    TWriteError WriteError(std::size_t Index) const;

    // Flushes and closes every stream, then puts every new file in place. When
    // anything fails nothing is replaced: files already renamed get their old
    // content back (kept as a hard link until the last file is written). A
    // set of several holds an advisory lock (flock) on its folders meanwhile,
    // so two runs writing the same files never mix them.
    std::string Commit();

    // The error of the last call to Claim, Begin or Commit that failed, in
    // parts; its Line() is the line that call returned.
    const TWriteError& Error() const { return FError; }

private:
    struct TTarget;

    // Renames the new files over the old ones and writes what was held back.
    TWriteError Publish();
    // Discard, and Error with any temporary file that could not be removed.
    std::string Abandon(TWriteError Error);
    // Keeps Error as the last one and gives its line.
    std::string Report(TWriteError Error);
    // Closes everything and removes the temporary files; with Leftovers, names
    // those that could not be removed.
    void Discard(std::string* Leftovers = nullptr);

    TWait FWait;
    std::vector<std::unique_ptr<TTarget>> FTargets;
    TWriteError FError;
    std::optional<TCleanupHandlers> FHandlers; // from Begin until the set is done
};
