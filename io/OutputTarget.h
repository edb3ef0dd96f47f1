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
    std::optional<struct stat> Existing; // what is there now; empty for a new file
    int SourceFd = -1;                   // Descriptor: which of the program's own
};

// Resolves Path into Target; the error line for the user, empty when the
// target can be written: its folder exists, it is no folder, no symbolic
// link loop, no other user's link in a sticky world-writable folder, and the
// user may write it (and, to create it, its folder).
std::string ResolveOutputTarget(const std::string& Path, TOutputTarget& Target);

// True when both name the same file.
bool SameTarget(const TOutputTarget& A, const TOutputTarget& B);

// "cannot write 'Path': Detail<reason>", the one form of every error line.
std::string CannotWrite(const std::string& Path, int Errno, const std::string& Detail = {});
