// SPDX-License-Identifier: GPL-3.0-or-later
#include "OutputTarget.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <string_view>

#include <fcntl.h>
#include <unistd.h>

namespace {

// The Linux limit on symbolic links followed in one lookup.
constexpr int MaxLinkHops = 40;

// /dev/stdout, /dev/fd/N, /proc/self/fd/N: the descriptor the name stands for.
// Opening such a name would reopen the file from its start; the shell, and
// this program, write to the descriptor itself.
std::optional<int> NamedDescriptor(std::string_view Path)
{
    if (Path == "/dev/stdin")
        return 0;
    if (Path == "/dev/stdout")
        return 1;
    if (Path == "/dev/stderr")
        return 2;
    const std::string own = "/proc/" + std::to_string(::getpid()) + "/fd/";
    for (std::string_view prefix : {std::string_view("/dev/fd/"), std::string_view("/proc/self/fd/"),
                                    std::string_view("/proc/thread-self/fd/"), std::string_view(own)}) {
        if (!Path.starts_with(prefix))
            continue;
        const std::string_view digits = Path.substr(prefix.size());
        if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string_view::npos)
            return std::nullopt;
        return std::stoi(std::string(digits));
    }
    return std::nullopt;
}

bool SameFile(const struct stat& A, const struct stat& B)
{
    return A.st_dev == B.st_dev && A.st_ino == B.st_ino;
}

bool OpenForWriting(int Fd)
{
    const int flags = ::fcntl(Fd, F_GETFL);
    return flags >= 0 && (flags & O_ACCMODE) != O_RDONLY;
}

bool WritableAsUser(const std::string& Path, int Mode)
{
    return ::faccessat(AT_FDCWD, Path.c_str(), Mode, AT_EACCESS) == 0;
}

// The ways a resolved name can end, each filling the target or naming the
// fault.
class TResolver {
public:
    explicit TResolver(TOutputTarget& Target)
        : FTarget(Target)
    {
    }

    std::string Descriptor(int Fd)
    {
        if (!OpenForWriting(Fd))
            return CannotWrite(FTarget.Path, EBADF);
        FTarget.Kind = TTargetKind::Descriptor;
        FTarget.SourceFd = Fd;
        return {};
    }

    std::string NewFile(const std::string& Final)
    {
        const std::string folder = FolderOf(Final);
        struct stat info {};
        if (::stat(folder.c_str(), &info) != 0)
            return CannotWrite(FTarget.Path, errno);
        if (!S_ISDIR(info.st_mode))
            return CannotWrite(FTarget.Path, ENOTDIR);
        if (!WritableAsUser(folder, W_OK | X_OK))
            return CannotWrite(FTarget.Path, errno);
        FTarget.FinalPath = Final;
        return {};
    }

    std::string Existing(const std::string& Final, const struct stat& Info)
    {
        if (S_ISDIR(Info.st_mode))
            return CannotWrite(FTarget.Path, EISDIR);
        // The program's own output under another name: write there, never
        // replace the file the descriptor still points to.
        for (int fd : {1, 2}) {
            struct stat own {};
            if (OpenForWriting(fd) && ::fstat(fd, &own) == 0 && SameFile(own, Info))
                return Descriptor(fd);
        }
        if (!WritableAsUser(Final, W_OK))
            return CannotWrite(FTarget.Path, errno);
        if (!S_ISREG(Info.st_mode)) {
            FTarget.Kind = TTargetKind::Direct;
            return {};
        }
        const std::string folder = FolderOf(Final);
        if (!WritableAsUser(folder, W_OK | X_OK))
            return CannotWrite(FTarget.Path, errno, "cannot create a file in '" + folder + "': ");
        FTarget.FinalPath = Final;
        FTarget.Existing = Info;
        return {};
    }

private:
    TOutputTarget& FTarget;
};

} // namespace

std::string CannotWrite(const std::string& Path, int Errno, const std::string& Detail)
{
    return "cannot write '" + Path + "': " + Detail + std::strerror(Errno);
}

std::string FolderOf(const std::string& Path)
{
    const std::size_t slash = Path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : Path.substr(0, slash);
}

std::string ResolveOutputTarget(const std::string& Path, TOutputTarget& Target)
{
    Target = TOutputTarget{};
    Target.Path = Path;
    if (Path.empty())
        return CannotWrite(Path, ENOENT);
    TResolver resolve(Target);

    // Follow the links by hand, so a link to a missing file names the file to
    // create and a loop is reported instead of replaced.
    std::string current = Path;
    for (int hop = 0;; ++hop) {
        if (const std::optional<int> fd = NamedDescriptor(current))
            return resolve.Descriptor(*fd);
        struct stat info {};
        if (::lstat(current.c_str(), &info) != 0)
            return errno == ENOENT ? resolve.NewFile(current) : CannotWrite(Path, errno);
        if (!S_ISLNK(info.st_mode))
            return resolve.Existing(current, info);
        if (hop == MaxLinkHops)
            return CannotWrite(Path, ELOOP);
        std::string link(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : PATH_MAX) + 1, '\0');
        const ssize_t length = ::readlink(current.c_str(), link.data(), link.size());
        if (length < 0 || static_cast<std::size_t>(length) >= link.size())
            return CannotWrite(Path, length < 0 ? errno : ENAMETOOLONG);
        link.resize(static_cast<std::size_t>(length));
        current = link.starts_with('/') ? link : FolderOf(current) + "/" + link;
    }
}

bool SameTarget(const TOutputTarget& A, const TOutputTarget& B)
{
    return A.Kind == TTargetKind::Replace && B.Kind == TTargetKind::Replace &&
           (A.FinalPath == B.FinalPath || (A.Existing && B.Existing && SameFile(*A.Existing, *B.Existing)));
}
