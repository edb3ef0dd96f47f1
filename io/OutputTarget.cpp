// SPDX-License-Identifier: GPL-3.0-or-later
#include "OutputTarget.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <string_view>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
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

// The folder part of a path and the name in it. A path ending in a slash
// names the folder itself: ".".
struct TSplitPath {
    std::string Folder;
    std::string Name;
};

TSplitPath SplitPath(const std::string& Path)
{
    const std::size_t slash = Path.find_last_of('/');
    if (slash == std::string::npos)
        return {".", Path};
    std::string name = Path.substr(slash + 1);
    return {slash == 0 ? "/" : Path.substr(0, slash), name.empty() ? "." : std::move(name)};
}

// "a/b" from "a" and "b"; the working folder is "".
std::string Joined(const std::string& Folder, const std::string& Name)
{
    return Folder.empty() ? Name : Folder.ends_with('/') ? Folder + Name : Folder + "/" + Name;
}

// The target of the link Name in Folder into Target; 0, or the reason it
// could not be read.
int ReadLink(int Folder, const std::string& Name, const struct stat& Link, std::string& Target)
{
    Target.assign(static_cast<std::size_t>(Link.st_size > 0 ? Link.st_size : PATH_MAX) + 1, '\0');
    const ssize_t length = ::readlinkat(Folder, Name.c_str(), Target.data(), Target.size());
    if (length < 0 || static_cast<std::size_t>(length) >= Target.size())
        return length < 0 ? errno : ENAMETOOLONG;
    Target.resize(static_cast<std::size_t>(length));
    return 0;
}

bool MayAsUser(int Folder, const char* Name, int Mode)
{
    return ::faccessat(Folder, Name, Mode, AT_EACCESS) == 0;
}

// The folder's chattr flags; none where the file system keeps none.
int InodeFlags(int Folder)
{
    int flags = 0;
    return ::ioctl(Folder, FS_IOC_GETFLAGS, &flags) == 0 ? flags : 0;
}

// The kernel's rule for links in sticky world-writable folders
// (fs.protected_symlinks), which a link followed by hand would escape: there
// only the user's own links and the folder owner's are followed.
bool MayFollow(const struct stat& Folder, const struct stat& Link)
{
    const bool shared = (Folder.st_mode & (S_ISVTX | S_IWOTH)) == (S_ISVTX | S_IWOTH);
    return !shared || Link.st_uid == ::geteuid() || Link.st_uid == Folder.st_uid;
}

// Walks to a folder one name at a time, following each symbolic link on the
// way by hand, so that the rule of MayFollow holds for every link of a path,
// not only its last; the kernel would follow the others unasked. Hops counts
// the links followed in the whole lookup.
class TFolderWalk {
public:
    TFolderWalk(const std::string& Path, int& Hops)
        : FPath(Path)
        , FHops(Hops)
    {
    }

    // Folder, from the folder At (named Shown as the user would name it, ""
    // for the working folder); Error says why there is none. The folder is
    // opened for reading where the user may read it (locking and syncing
    // need that), else only to find names in it.
    TFd Open(int At, const std::string& Folder, const std::string& Shown)
    {
        TFd walked = Walk(At, Folder, Shown);
        if (!walked)
            return walked;
        TFd readable(::openat(walked.Get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (readable)
            return readable;
        if (errno == EACCES)
            return walked;
        Error = CannotWrite(FPath, errno);
        return {};
    }

    TWriteError Error;

private:
    TFd Fail(int Errno)
    {
        Error = CannotWrite(FPath, Errno);
        return {};
    }

    TFd Walk(int At, const std::string& Folder, std::string Shown)
    {
        const bool absolute = Folder.starts_with('/');
        TFd current(::openat(At, absolute ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC));
        if (!current)
            return Fail(errno);
        if (absolute)
            Shown.assign(1, '/');
        for (std::size_t begin = 0; begin <= Folder.size();) {
            const std::size_t slash = std::min(Folder.find('/', begin), Folder.size());
            const std::string name = Folder.substr(begin, slash - begin);
            begin = slash + 1;
            if (name.empty() || name == ".")
                continue;
            const std::string shownHere = Joined(Shown, name);
            struct stat info {};
            if (::fstatat(current.Get(), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0)
                return Fail(errno);
            if (S_ISLNK(info.st_mode)) {
                current = FollowLink(std::move(current), name, info, Shown, shownHere);
                if (!current)
                    return current;
            } else {
                current = TFd(::openat(current.Get(), name.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
                if (!current)
                    return Fail(errno);
            }
            Shown = shownHere;
        }
        return current;
    }

    // The folder the link Name in Folder leads to.
    TFd FollowLink(TFd Folder, const std::string& Name, const struct stat& Link, const std::string& FolderShown,
                   const std::string& LinkShown)
    {
        if (++FHops > MaxLinkHops)
            return Fail(ELOOP);
        struct stat folderInfo {};
        if (::fstat(Folder.Get(), &folderInfo) != 0)
            return Fail(errno);
        if (!MayFollow(folderInfo, Link)) {
            Error = CannotWrite(FPath, EACCES, TWriteFailure::ForeignLink);
            Error.Other = LinkShown;
            return {};
        }
        std::string target;
        if (const int error = ReadLink(Folder.Get(), Name, Link, target); error != 0)
            return Fail(error);
        return Walk(Folder.Get(), target, target.starts_with('/') ? "/" : FolderShown);
    }

    const std::string& FPath;
    int& FHops;
};

// Whether the folder keeps this user from putting a new file in File's
// place: it is not theirs to write, it only grows (chattr +a) or is frozen
// (+i), or it is sticky and neither File nor the folder is theirs.
bool FolderRefusesReplacing(int Folder, const struct stat& FolderInfo, const struct stat& File)
{
    if (!MayAsUser(Folder, ".", W_OK | X_OK))
        return true;
    if ((InodeFlags(Folder) & (FS_APPEND_FL | FS_IMMUTABLE_FL)) != 0)
        return true;
    const uid_t user = ::geteuid();
    // root may rename anything (CAP_FOWNER).
    return (FolderInfo.st_mode & S_ISVTX) != 0 && user != 0 && File.st_uid != user && FolderInfo.st_uid != user;
}

// The ways a resolved name can end, each filling the target or naming the
// fault.
class TResolver {
public:
    explicit TResolver(TOutputTarget& Target)
        : FTarget(Target)
    {
    }

    TWriteError Descriptor(int Fd)
    {
        if (!OpenForWriting(Fd))
            return CannotWrite(FTarget.Path, EBADF);
        FTarget.Kind = TTargetKind::Descriptor;
        FTarget.SourceFd = Fd;
        return {};
    }

    TWriteError NewFile(TFd Folder, const struct stat& FolderInfo, const std::string& Name)
    {
        if (!MayAsUser(Folder.Get(), ".", W_OK | X_OK))
            return CannotWrite(FTarget.Path, errno);
        const int flags = InodeFlags(Folder.Get());
        if ((flags & FS_IMMUTABLE_FL) != 0)
            return CannotWrite(FTarget.Path, EPERM);
        // A folder that only grows takes a new name but never lets go of a temporary one.
        FTarget.Kind = (flags & FS_APPEND_FL) != 0 ? TTargetKind::InPlace : TTargetKind::Replace;
        Place(std::move(Folder), FolderInfo, Name);
        return {};
    }

    TWriteError Existing(TFd Folder, const struct stat& FolderInfo, const std::string& Name, const struct stat& Info)
    {
        if (S_ISDIR(Info.st_mode))
            return CannotWrite(FTarget.Path, EISDIR);
        // The program's own output under another name: write there, never
        // replace the file the descriptor still points to.
        for (int fd : {1, 2}) {
            struct stat own {};
            if (OpenForWriting(fd) && ::fstat(fd, &own) == 0 && SameFile(own, Info)) {
                FTarget.Existing = Info;
                return Descriptor(fd);
            }
        }
        if (!MayAsUser(Folder.Get(), Name.c_str(), W_OK))
            return CannotWrite(FTarget.Path, errno);
        FTarget.Existing = Info;
        if (!S_ISREG(Info.st_mode))
            FTarget.Kind = TTargetKind::Direct;
        else if (FolderRefusesReplacing(Folder.Get(), FolderInfo, Info))
            // The shell writes such a file in place, and so does this program.
            FTarget.Kind = TTargetKind::InPlace;
        Place(std::move(Folder), FolderInfo, Name);
        return {};
    }

private:
    void Place(TFd Folder, const struct stat& FolderInfo, const std::string& Name)
    {
        FTarget.Folder = std::move(Folder);
        FTarget.FolderInfo = FolderInfo;
        FTarget.Name = Name;
    }

    TOutputTarget& FTarget;
};

} // namespace

std::string TWriteError::Line() const
{
    std::string what;
    switch (What) {
    case TWriteFailure::None:
        return {};
    case TWriteFailure::System:
        break;
    case TWriteFailure::ForeignLink:
        what = "'" + Other + "' is another user's symbolic link in a sticky world-writable folder: ";
        break;
    case TWriteFailure::SameFile:
        return "cannot write '" + Path + "': it is the same file as '" + Other + "'" + Notes;
    case TWriteFailure::NoReader:
        return "cannot write '" + Path + "': nothing reads the pipe" + Notes;
    case TWriteFailure::ReaderStopped:
        return "cannot write '" + Path + "': the pipe's reader stopped reading" + Notes;
    case TWriteFailure::OldAttributes:
        what = "cannot give the new file the old one's permissions: ";
        break;
    case TWriteFailure::KeepOld:
        what = "cannot keep the old file while replacing it: ";
        break;
    }
    return "cannot write '" + Path + "': " + what + std::strerror(Errno) + Notes;
}

TWriteError CannotWrite(const std::string& Path, int Errno, TWriteFailure What)
{
    return {What, Path, Errno, {}, false, {}};
}

TWriteError ResolveOutputTarget(const std::string& Path, TOutputTarget& Target)
{
    Target = TOutputTarget{};
    Target.Path = Path;
    if (Path.empty())
        return CannotWrite(Path, ENOENT);
    TResolver resolve(Target);
    if (const std::optional<int> fd = NamedDescriptor(Path))
        return resolve.Descriptor(*fd);

    // Follow the links by hand, so a link to a missing file names the file to
    // create and a loop is reported instead of replaced. Each step works in
    // the descriptor of the folder the last link lay in; `shown` is that name
    // as the user would write it.
    int hops = 0;
    TFolderWalk walk(Path, hops);
    TSplitPath split = SplitPath(Path);
    TFd folder = walk.Open(AT_FDCWD, split.Folder, "");
    std::string shown = Path;
    for (;;) {
        if (!folder)
            return walk.Error;
        struct stat folderInfo {};
        if (::fstat(folder.Get(), &folderInfo) != 0)
            return CannotWrite(Path, errno);
        Target.FolderPath = SplitPath(shown).Folder;
        struct stat info {};
        if (::fstatat(folder.Get(), split.Name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0)
            return errno == ENOENT ? resolve.NewFile(std::move(folder), folderInfo, split.Name)
                                   : CannotWrite(Path, errno);
        if (!S_ISLNK(info.st_mode))
            return resolve.Existing(std::move(folder), folderInfo, split.Name, info);
        if (++hops > MaxLinkHops)
            return CannotWrite(Path, ELOOP);
        if (!MayFollow(folderInfo, info)) {
            TWriteError error = CannotWrite(Path, EACCES, TWriteFailure::ForeignLink);
            error.Other = shown;
            return error;
        }
        std::string link;
        if (const int error = ReadLink(folder.Get(), split.Name, info, link); error != 0)
            return CannotWrite(Path, error);
        const std::string linkFolder = SplitPath(shown).Folder;
        shown = link.starts_with('/') ? link : linkFolder + "/" + link;
        if (const std::optional<int> fd = NamedDescriptor(shown))
            return resolve.Descriptor(*fd);
        split = SplitPath(link);
        folder = walk.Open(folder.Get(), split.Folder, linkFolder);
    }
}

bool RegularOrNew(const TOutputTarget& Target)
{
    switch (Target.Kind) {
    case TTargetKind::Replace:
    case TTargetKind::InPlace:
        return true;
    case TTargetKind::Direct:
        return false;
    case TTargetKind::Descriptor:
        return Target.Existing && S_ISREG(Target.Existing->st_mode);
    }
    return false;
}

bool SameTarget(const TOutputTarget& A, const TOutputTarget& B)
{
    if (!A.Folder || !B.Folder)
        return false;
    if (A.Existing && B.Existing)
        return SameFile(*A.Existing, *B.Existing);
    return !A.Existing && !B.Existing && SameFile(A.FolderInfo, B.FolderInfo) && A.Name == B.Name;
}
