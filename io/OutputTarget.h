// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

#include <sys/stat.h>

// What writing to a path means, worked out before any work is done, as the
// shell's `>` would see it: links followed, the program's own descriptors
// recognised, permissions checked.

enum class TTargetKind {
    Replace,    // a regular file or a new one: written aside, renamed over at the end
    Direct,     // a device or a pipe: opened by name, written in place
    Descriptor, // one of the program's own open files (/dev/stdout, /dev/fd/N)
};

struct TOutputTarget {
    std::string Path; // as given, for messages
    TTargetKind Kind = TTargetKind::Replace;
    std::string FinalPath;               // Replace: the name the rename goes to, links followed
    std::optional<struct stat> Existing; // Replace: the file being replaced
    int SourceFd = -1;                   // Descriptor: which of the program's own
};

// Resolves Path into Target; the error line for the user, empty when the
// target can be written: its folder exists, it is no folder, no symbolic
// link loop, and the user may write it (and, to replace it, its folder).
std::string ResolveOutputTarget(const std::string& Path, TOutputTarget& Target);

// True when both name the same file (the same Replace target twice).
bool SameTarget(const TOutputTarget& A, const TOutputTarget& B);

// "cannot write 'Path': Detail<reason>", the one form of every error line.
std::string CannotWrite(const std::string& Path, int Errno, const std::string& Detail = {});

// The folder a path's last name lies in: "." for a bare name.
std::string FolderOf(const std::string& Path);
