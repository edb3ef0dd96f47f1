// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "TFd.h"

#include <optional>
#include <string>

#include <sys/stat.h>

// What writing to a path means, worked out before any work is done, as the
// shell's `>` would see it: links followed, the program's own descriptors
// recognised, permissions checked. Everything after this works through the
// descriptor of the final folder, so a folder renamed meanwhile is still the
// one written, and no path grows past the system's limit.

enum class TTargetKind {
    Replace,    // a regular file or a new one: written aside, renamed over at the end
    InPlace,    // a regular file whose folder refuses the rename: written over at the end
    Direct,     // a device or a pipe: opened by name, written as the output comes
    Descriptor, // one of the program's own open files (/dev/stdout, /dev/fd/N)
};

struct TOutputTarget {
    std::string Path; // as given, for messages
    TTargetKind Kind = TTargetKind::Replace;
    // Replace, InPlace, Direct: the folder the final name lies in, links followed.
    TFd Folder;
    struct stat FolderInfo {};
    std::string FolderPath;              // how the user would name it, for messages
    std::string Name;                    // the final name in Folder
    std::optional<struct stat> Existing; // what is there now; empty for a new file or a named descriptor
    int SourceFd = -1;                   // Descriptor: which of the program's own
};

// True when Target is a regular file or a new name: not a device, a pipe or
// a descriptor named as one (/dev/stdout), though a file that is also the
// program's standard output counts.
bool RegularOrNew(const TOutputTarget& Target);

// What went wrong in writing a target.
enum class TWriteFailure {
    None,
    System,        // the system refused: Errno says why
    ForeignLink,   // Other is another user's symbolic link in a sticky world-writable folder
    SameFile,      // the same file as Other, a target given before
    NoReader,      // a named pipe that nothing reads
    ReaderStopped, // the pipe's reader stopped reading
    OldAttributes, // the new file cannot take the old one's permissions: Errno says why
    KeepOld,       // the old file cannot be kept while it is replaced: Errno says why
};

// An error in parts, so that a program can word it in its own language;
// Line() is the English line the command line prints:
// "cannot write 'Path': <what failed><the system's reason><Notes>".
struct TWriteError {
    TWriteFailure What = TWriteFailure::None;
    std::string Path;     // the target, as given
    int Errno = 0;        // the system's reason; 0 where the system gave none
    std::string Other;    // ForeignLink: the link; SameFile: the other target
    bool Partial = false; // some output reached a target in place and stays there
    std::string Notes;    // what else went wrong meanwhile, in English: "; ..."

    explicit operator bool() const { return What != TWriteFailure::None; }
    std::string Line() const;
};

// The error for Path: What, with the system's reason Errno.
TWriteError CannotWrite(const std::string& Path, int Errno, TWriteFailure What = TWriteFailure::System);

// Resolves Path into Target; no error when the target can be written: its
// folder exists, it is no folder, no symbolic link loop, no other user's link
// in a sticky world-writable folder, and the user may write it (and, to
// create it, its folder).
TWriteError ResolveOutputTarget(const std::string& Path, TOutputTarget& Target);

// True when both name the same file.
bool SameTarget(const TOutputTarget& A, const TOutputTarget& B);
