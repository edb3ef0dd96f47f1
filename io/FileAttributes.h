// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include <sys/stat.h>

// Gives the new file New what the shell's `>` would have kept of the file
// Name in Folder (Old, its status): owner and group where the process may set
// them, extended attributes where allowed (SELinux label, user and trusted
// attributes), the access control list, then the permission bits. 0, or the
// reason the access list or the bits could not be given: without them the
// new file could let in more users than the old one did.
int CopyFileAttributes(int Folder, const std::string& Name, const struct stat& Old, int New);
