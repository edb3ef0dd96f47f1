// SPDX-License-Identifier: GPL-3.0-or-later
#include "TOutputSet.h"

#include "OutputTarget.h"
#include "TempFileRegistry.h"

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <optional>
#include <set>
#include <utility>

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Six letters or digits, different on every call.
std::string RandomName()
{
    static constexpr char Letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::uint8_t bytes[6];
    if (::getrandom(bytes, sizeof bytes, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof bytes)) {
        // No entropy at hand: O_EXCL and the retries keep the name unique anyway.
        static std::uint64_t state =
            static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count() ^ ::getpid());
        state = state * 6364136223846793005u + 1442695040888963407u;
        for (std::size_t i = 0; i < sizeof bytes; ++i)
            bytes[i] = static_cast<std::uint8_t>(state >> (8 * i + 16));
    }
    std::string name = ".labyrinth-";
    for (std::uint8_t byte : bytes)
        name += Letters[byte % (sizeof Letters - 1)];
    return name;
}

// Runs Make(name) on fresh names in Folder until it does not fail with EEXIST.
template <class TMake>
std::optional<std::string> UniqueName(const std::string& Folder, TMake Make)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = Folder + "/" + RandomName();
        if (Make(name))
            return name;
        if (errno != EEXIST)
            return std::nullopt;
    }
    return std::nullopt;
}

void SyncFolder(const std::string& Folder)
{
    const int fd = ::open(Folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

struct TOutputSet::TTarget : TOutputTarget {
    int Fd = -1;
    std::string TempPath; // Replace: until renamed or removed
    int Slot = -1;
    std::string Backup; // Replace, while renaming several: a hard link to the old file
    struct TCloser {
        void operator()(std::FILE* File) const { std::fclose(File); }
    };
    std::unique_ptr<std::FILE, TCloser> Stream;
    int Errno = 0; // the first write error

    // The stream writes straight to Fd and keeps the first error's reason,
    // which the C library would not.
    static ssize_t WriteCookie(void* Cookie, const char* Data, std::size_t Size)
    {
        TTarget& target = *static_cast<TTarget*>(Cookie);
        std::size_t done = 0;
        while (target.Errno == 0 && done < Size) {
            const ssize_t wrote = ::write(target.Fd, Data + done, Size - done);
            if (wrote > 0)
                done += static_cast<std::size_t>(wrote);
            else if (wrote == 0)
                target.Errno = EIO;
            else if (errno != EINTR)
                target.Errno = errno;
        }
        return static_cast<ssize_t>(done); // short: the stream records an error
    }
};

TOutputSet::TOutputSet() = default;

TOutputSet::~TOutputSet()
{
    Discard();
}

std::string TOutputSet::Claim(const std::string& Path)
{
    auto target = std::make_unique<TTarget>();
    if (std::string error = ResolveOutputTarget(Path, *target); !error.empty())
        return error;
    for (const auto& other : FTargets)
        if (SameTarget(*other, *target))
            return "cannot write '" + Path + "': it is the same file as '" + other->Path + "'";
    FTargets.push_back(std::move(target));
    return {};
}

std::string TOutputSet::Begin()
{
    for (const auto& target : FTargets) {
        TTarget& t = *target;
        switch (t.Kind) {
        case TTargetKind::Replace: {
            const TCleanupSignalBlock block;
            // A new file gets the usual mode (umask, default ACLs) from open;
            // a replacement starts private and then takes the old file's.
            const mode_t mode = t.Existing ? 0600 : 0666;
            const std::optional<std::string> name = UniqueName(FolderOf(t.FinalPath), [&](const std::string& Name) {
                t.Fd = ::open(Name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
                return t.Fd >= 0;
            });
            if (!name) {
                std::string error = CannotWrite(t.Path, errno);
                Discard();
                return error;
            }
            t.TempPath = *name;
            t.Slot = RegisterTempFile(t.TempPath);
            if (t.Slot < 0) {
                Discard();
                return CannotWrite(t.Path, EMFILE);
            }
            break;
        }
        case TTargetKind::Direct:
            t.Fd = ::open(t.Path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
            break;
        case TTargetKind::Descriptor:
            t.Fd = ::fcntl(t.SourceFd, F_DUPFD_CLOEXEC, 3);
            break;
        }
        if (t.Fd < 0) {
            std::string error = CannotWrite(t.Path, errno);
            Discard();
            return error;
        }
        if (t.Existing) {
            // Owner first: changing it clears the set-id bits chmod then restores.
            // Where neither owner nor group may be set, the file stays the
            // user's, as a new file would be.
            [[maybe_unused]] const bool owned = ::fchown(t.Fd, t.Existing->st_uid, t.Existing->st_gid) == 0 ||
                                                ::fchown(t.Fd, static_cast<uid_t>(-1), t.Existing->st_gid) == 0;
            if (::fchmod(t.Fd, t.Existing->st_mode & 07777) != 0) {
                std::string error = CannotWrite(t.Path, errno);
                Discard();
                return error;
            }
        }
        t.Stream.reset(::fopencookie(&t, "w", cookie_io_functions_t{nullptr, TTarget::WriteCookie, nullptr, nullptr}));
        if (!t.Stream) {
            std::string error = CannotWrite(t.Path, errno);
            Discard();
            return error;
        }
        std::setvbuf(t.Stream.get(), nullptr, _IOFBF, std::size_t{1} << 16);
    }
    return {};
}

std::FILE* TOutputSet::Stream(std::size_t Index) const
{
    return FTargets[Index]->Stream.get();
}

std::string TOutputSet::WriteFailure(std::size_t Index) const
{
    const TTarget& t = *FTargets[Index];
    return CannotWrite(t.Path, t.Errno != 0 ? t.Errno : EIO);
}

std::string TOutputSet::Commit()
{
    // Everything written and on disk before any name changes.
    for (std::size_t i = 0; i < FTargets.size(); ++i) {
        TTarget& t = *FTargets[i];
        const bool flushed = std::fflush(t.Stream.get()) == 0 && !std::ferror(t.Stream.get());
        t.Stream.reset();
        if (flushed && t.Kind == TTargetKind::Replace && ::fsync(t.Fd) != 0)
            t.Errno = errno;
        const int fd = std::exchange(t.Fd, -1);
        if (::close(fd) != 0 && t.Errno == 0 && errno != EINTR)
            t.Errno = errno;
        if (!flushed || t.Errno != 0) {
            std::string error = WriteFailure(i);
            Discard();
            return error;
        }
    }

    const TCleanupSignalBlock block;
    std::vector<TTarget*> renamed;
    for (const auto& target : FTargets)
        if (target->Kind == TTargetKind::Replace)
            renamed.push_back(target.get());
    auto removeBackups = [&renamed] {
        for (TTarget* t : renamed)
            if (!t->Backup.empty())
                ::unlink(std::exchange(t->Backup, {}).c_str());
    };
    // One rename is all or nothing by itself; several need a way back.
    if (renamed.size() > 1) {
        for (TTarget* t : renamed) {
            if (!t->Existing)
                continue;
            const std::optional<std::string> backup = UniqueName(FolderOf(t->FinalPath), [&](const std::string& Name) {
                return ::link(t->FinalPath.c_str(), Name.c_str()) == 0;
            });
            if (!backup) {
                std::string error = CannotWrite(t->Path, errno, "cannot keep the old file while replacing it: ");
                removeBackups();
                Discard();
                return error;
            }
            t->Backup = *backup;
        }
    }
    std::string error;
    std::size_t done = 0;
    for (; done < renamed.size(); ++done) {
        TTarget& t = *renamed[done];
        if (std::rename(t.TempPath.c_str(), t.FinalPath.c_str()) != 0) {
            error = CannotWrite(t.Path, errno);
            break;
        }
        t.TempPath.clear();
        UnregisterTempFile(std::exchange(t.Slot, -1));
    }
    // Put back what was renamed before the failure, newest first.
    std::string notRestored;
    while (!error.empty() && done > 0) {
        TTarget& t = *renamed[--done];
        const bool restored = t.Backup.empty() ? ::unlink(t.FinalPath.c_str()) == 0
                                               : std::rename(t.Backup.c_str(), t.FinalPath.c_str()) == 0;
        if (!restored)
            notRestored += "; '" + t.Path + "' could not be put back: " + std::strerror(errno) +
                           (t.Backup.empty() ? "" : ", its old content is in '" + t.Backup + "'");
        t.Backup.clear(); // renamed back, or left for the user
    }
    if (!error.empty())
        error += notRestored.empty() ? "; no file was changed" : notRestored;
    removeBackups();
    if (error.empty()) {
        std::set<std::string> folders;
        for (TTarget* t : renamed)
            folders.insert(FolderOf(t->FinalPath));
        for (const std::string& folder : folders)
            SyncFolder(folder);
    }
    Discard();
    return error;
}

void TOutputSet::Discard()
{
    for (const auto& target : FTargets) {
        TTarget& t = *target;
        t.Stream.reset();
        if (t.Fd >= 0)
            ::close(std::exchange(t.Fd, -1));
        if (!t.TempPath.empty()) {
            const TCleanupSignalBlock block;
            ::unlink(t.TempPath.c_str());
            t.TempPath.clear();
            if (t.Slot >= 0)
                UnregisterTempFile(std::exchange(t.Slot, -1));
        }
    }
}
