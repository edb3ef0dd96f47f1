// SPDX-License-Identifier: GPL-3.0-or-later
#include "FileAttributes.h"

#include "TFd.h"

#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>
#include <string_view>
#include <type_traits>
#include <vector>

#include <fcntl.h>
#include <sys/acl.h>
#include <sys/xattr.h>

namespace {

// The access lists go through libacl. File capabilities are dropped by the
// kernel when a file is written, and the integrity hashes describe the old
// content: the shell's `>` would not keep those either.
bool Copied(std::string_view Name)
{
    return !Name.starts_with("system.posix_acl_") && Name != "security.capability" && Name != "security.ima" &&
           Name != "security.evm";
}

// The old file, read through a descriptor where the user may read it, else
// through its descriptor's name under /proc (a file the user may only write).
class TOldFile {
public:
    TOldFile(int Folder, const std::string& Name)
        : FFd(::openat(Folder, Name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC))
    {
        if (FFd)
            return;
        FFd = TFd(::openat(Folder, Name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
        if (FFd)
            FProcPath = "/proc/self/fd/" + std::to_string(FFd.Get());
    }

    bool Open() const { return static_cast<bool>(FFd); }

    ssize_t List(char* Names, std::size_t Size) const
    {
        return FProcPath.empty() ? ::flistxattr(FFd.Get(), Names, Size) : ::listxattr(FProcPath.c_str(), Names, Size);
    }

    ssize_t Get(const char* Name, char* Value, std::size_t Size) const
    {
        return FProcPath.empty() ? ::fgetxattr(FFd.Get(), Name, Value, Size)
                                 : ::getxattr(FProcPath.c_str(), Name, Value, Size);
    }

    acl_t AccessAcl() const
    {
        return FProcPath.empty() ? acl_get_fd(FFd.Get()) : acl_get_file(FProcPath.c_str(), ACL_TYPE_ACCESS);
    }

private:
    TFd FFd;
    std::string FProcPath;
};

// Read(buffer, size) after asking Read(nullptr, 0) for the size; asked again
// when the value grew in between. Nothing when it cannot be read.
template <class TRead>
std::optional<std::vector<char>> ReadSized(TRead Read)
{
    for (int attempt = 0; attempt < 3; ++attempt) {
        const ssize_t size = Read(nullptr, 0);
        if (size < 0)
            return std::nullopt;
        std::vector<char> value(static_cast<std::size_t>(size));
        const ssize_t got = Read(value.data(), value.size());
        if (got >= 0) {
            value.resize(static_cast<std::size_t>(got));
            return value;
        }
        if (errno != ERANGE)
            return std::nullopt;
    }
    return std::nullopt;
}

void CopyExtendedAttributes(const TOldFile& Old, int New)
{
    const std::optional<std::vector<char>> names =
        ReadSized([&Old](char* Names, std::size_t Size) { return Old.List(Names, Size); });
    if (!names)
        return;
    // The list is names, each ending in a NUL.
    for (std::size_t at = 0; at < names->size(); at += std::strlen(names->data() + at) + 1) {
        const char* name = names->data() + at;
        if (!Copied(name))
            continue;
        const std::optional<std::vector<char>> value =
            ReadSized([&Old, name](char* Value, std::size_t Size) { return Old.Get(name, Value, Size); });
        // Where allowed: trusted.* needs root, security.* the security module's consent.
        if (value)
            (void)::fsetxattr(New, name, value->data(), value->size(), 0);
    }
}

int CopyAccessAcl(const TOldFile& Old, int New)
{
    // A file without a list of its own gets one made of its mode, which clears
    // any list the new file took from its folder's default.
    const std::unique_ptr<std::remove_pointer_t<acl_t>, decltype(&acl_free)> acl(Old.AccessAcl(), &acl_free);
    if (!acl)
        return errno == ENOTSUP ? 0 : errno; // a file system without lists: the mode says all
    if (acl_set_fd(New, acl.get()) != 0)
        return errno == ENOTSUP ? 0 : errno;
    return 0;
}

} // namespace

int CopyFileAttributes(int Folder, const std::string& Name, const struct stat& Old, int New)
{
    // Owner first: changing it clears the set-id bits the mode then restores.
    // Where neither owner nor group may be set, the file stays the user's, as
    // a new file would be. (A (void) cast does not quiet the unused-result
    // warning of glibc's fortified build.)
    [[maybe_unused]] const bool owned =
        ::fchown(New, Old.st_uid, Old.st_gid) == 0 || ::fchown(New, static_cast<uid_t>(-1), Old.st_gid) == 0;
    const TOldFile old(Folder, Name);
    if (old.Open()) {
        CopyExtendedAttributes(old, New);
        if (const int error = CopyAccessAcl(old, New); error != 0)
            return error;
    }
    // Last: with a list, the group bits are its mask, as they were in the old file.
    return ::fchmod(New, Old.st_mode & 07777) == 0 ? 0 : errno;
}
