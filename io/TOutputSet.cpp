// SPDX-License-Identifier: GPL-3.0-or-later
#include "TOutputSet.h"

#include "FileAttributes.h"
#include "OutputTarget.h"
#include "TFd.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <optional>
#include <utility>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// How long a pipe opened without waiting may stay full before a write gives up.
constexpr int StallMilliseconds = 2000;

// ".labyrinth-" and six letters or digits, different on every call.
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

// Runs Make(name) on fresh names until it does not fail with EEXIST.
template <class TMake>
std::optional<std::string> UniqueName(TMake Make)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = RandomName();
        if (Make(name))
            return name;
        if (errno != EEXIST)
            return std::nullopt;
    }
    return std::nullopt;
}

// Writes all of Data to Fd; 0, or the reason it stopped, with Done the bytes
// that went out. A descriptor that does not wait by itself is waited for:
// without end when Patient, else for StallMilliseconds.
int WriteAll(int Fd, const char* Data, std::size_t Size, bool Patient, std::size_t& Done)
{
    Done = 0;
    while (Done < Size) {
        const ssize_t wrote = ::write(Fd, Data + Done, Size - Done);
        if (wrote > 0) {
            Done += static_cast<std::size_t>(wrote);
            continue;
        }
        if (wrote == 0)
            return EIO;
        if (errno == EINTR)
            continue;
        if (errno != EAGAIN)
            return errno;
        pollfd room{Fd, POLLOUT, 0};
        const int ready = ::poll(&room, 1, Patient ? -1 : StallMilliseconds);
        if (ready == 0)
            return ETIMEDOUT;
        if (ready < 0 && errno != EINTR)
            return errno;
    }
    return 0;
}

// Advisory locks on the folders of a set of several, from before the first
// rename until after the last write: another run of this program writing the
// same files waits, so a puzzle and its answer key always come from one run.
// Taken in one order, so two runs never wait for each other.
class TFolderLocks {
public:
    // Folders: descriptors with their status; one folder may come twice.
    explicit TFolderLocks(std::vector<std::pair<int, struct stat>> Folders)
    {
        auto key = [](const std::pair<int, struct stat>& F) { return std::pair(F.second.st_dev, F.second.st_ino); };
        std::sort(Folders.begin(), Folders.end(), [&](const auto& A, const auto& B) { return key(A) < key(B); });
        for (std::size_t i = 0; i < Folders.size(); ++i) {
            if (i > 0 && key(Folders[i]) == key(Folders[i - 1]))
                continue; // a second lock on the same folder would wait for the first
            int locked = -1;
            while ((locked = ::flock(Folders[i].first, LOCK_EX)) != 0 && errno == EINTR) {
            }
            // A folder the user may not read cannot be locked: written without.
            if (locked == 0)
                FLocked.push_back(Folders[i].first);
        }
    }
    ~TFolderLocks()
    {
        for (int fd : FLocked)
            ::flock(fd, LOCK_UN);
    }
    TFolderLocks(const TFolderLocks&) = delete;
    TFolderLocks& operator=(const TFolderLocks&) = delete;

private:
    std::vector<int> FLocked;
};

} // namespace

struct TOutputSet::TTarget : TOutputTarget {
    TFd File;             // Replace: the temporary file; otherwise the target itself
    TFd Buffer;           // the output held back until Commit, in memory
    std::string TempName; // Replace: until renamed or removed
    int TempSlot = -1;
    std::string BackupName; // Replace, in a set of several during Commit: a hard link to the old file
    int BackupSlot = -1;
    bool Patient = true; // waits as long as a pipe stays full
    struct TCloser {
        void operator()(std::FILE* Opened) const { std::fclose(Opened); }
    };
    std::unique_ptr<std::FILE, TCloser> Stream;
    int Errno = 0;        // the first write error
    int RestoreErrno = 0; // why a renamed file could not be taken back

    bool IsPipe() const { return Kind == TTargetKind::Direct && Existing && S_ISFIFO(Existing->st_mode); }

    TWriteError Failure(int Error) const
    {
        if (IsPipe() && Error == ENXIO)
            return CannotWrite(Path, 0, TWriteFailure::NoReader);
        if (IsPipe() && Error == ETIMEDOUT)
            return CannotWrite(Path, 0, TWriteFailure::ReaderStopped);
        return CannotWrite(Path, Error);
    }

    std::string Shown(const std::string& Entry) const { return FolderPath + "/" + Entry; }

    // The stream writes straight to the file or the buffer and keeps the first
    // error's reason, which the C library would not.
    static ssize_t WriteCookie(void* Cookie, const char* Data, std::size_t Size)
    {
        TTarget& target = *static_cast<TTarget*>(Cookie);
        std::size_t done = 0;
        if (target.Errno == 0)
            target.Errno =
                WriteAll(target.Buffer ? target.Buffer.Get() : target.File.Get(), Data, Size, target.Patient, done);
        return static_cast<ssize_t>(done); // short: the stream records an error
    }

    TWriteError CreateTemporary()
    {
        // A new file gets the usual mode (umask, default ACLs) from open;
        // a replacement starts private and then takes the old file's.
        const mode_t mode = Existing ? 0600 : 0666;
        {
            const TCleanupSignalBlock block;
            std::optional<std::string> name = UniqueName([&](const std::string& Candidate) {
                File = TFd(::openat(Folder.Get(), Candidate.c_str(),
                                    O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode));
                return static_cast<bool>(File);
            });
            if (!name)
                return CannotWrite(Path, errno);
            TempName = std::move(*name);
            TempSlot = RegisterTempFile(Folder.Get(), TempName);
            if (TempSlot < 0)
                return CannotWrite(Path, EMFILE);
        }
        if (Existing)
            if (const int error = CopyFileAttributes(Folder.Get(), Name, *Existing, File.Get()); error != 0)
                return CannotWrite(Path, error, TWriteFailure::OldAttributes);
        return {};
    }

    TWriteError Open(TWait Wait)
    {
        switch (Kind) {
        case TTargetKind::Replace:
            return CreateTemporary();
        case TTargetKind::InPlace:
            // Opened now, so a refusal comes before anything is written; O_CREAT
            // lets the kernel apply the same rules to it as to the shell's `>`.
            // A new file (in a folder that only grows) is made at the end.
            if (Existing)
                File = TFd(
                    ::openat(Folder.Get(), Name.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0666));
            break;
        case TTargetKind::Direct:
            Patient = Wait == TWait::ForReader;
            File =
                TFd(::openat(Folder.Get(), Name.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC | (Patient ? 0 : O_NONBLOCK)));
            break;
        case TTargetKind::Descriptor:
            File = TFd(::fcntl(SourceFd, F_DUPFD_CLOEXEC, 3));
            break;
        }
        if (!File && (Kind != TTargetKind::InPlace || Existing))
            return Failure(errno);
        return {};
    }

    TWriteError HoldBack()
    {
        Buffer = TFd(::memfd_create("labyrinth-output", MFD_CLOEXEC));
        return Buffer ? TWriteError() : CannotWrite(Path, errno);
    }

    // Flushes the stream; a new file is synced and closed, ready to rename.
    bool Finish()
    {
        const bool flushed = std::fflush(Stream.get()) == 0 && !std::ferror(Stream.get());
        Stream.reset();
        if (!flushed)
            return false;
        if (Kind == TTargetKind::Replace && ::fsync(File.Get()) != 0)
            Errno = errno;
        if (Kind == TTargetKind::Replace || !Buffer)
            if (File.Close() != 0 && Errno == 0 && errno != EINTR)
                Errno = errno;
        return Errno == 0;
    }

    // A held-back file: there, and with room for the output, before any name
    // changes.
    int PrepareHeldBack()
    {
        if (Kind != TTargetKind::InPlace)
            return 0;
        if (!File)
            File = TFd(::openat(Folder.Get(), Name.c_str(),
                                O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0666));
        struct stat held {};
        if (!File || ::fstat(Buffer.Get(), &held) != 0)
            return errno;
        // Room first, so a full disk stops the write before its first byte;
        // a file system that cannot reserve ahead is simply written.
        if (held.st_size > 0 && ::fallocate(File.Get(), FALLOC_FL_KEEP_SIZE, 0, held.st_size) != 0 &&
            (errno == ENOSPC || errno == EDQUOT || errno == EFBIG))
            return errno;
        return 0;
    }

    // Writes the held-back output: a file from its start and then cut to
    // length, a pipe or device as a stream. Started tells whether any byte
    // reached the target.
    int WriteHeldBack(bool& Started)
    {
        const bool file = Kind == TTargetKind::InPlace;
        if (file && ::lseek(File.Get(), 0, SEEK_SET) < 0)
            return errno;
        char chunk[1 << 16];
        off_t at = 0;
        for (;;) {
            const ssize_t got = ::pread(Buffer.Get(), chunk, sizeof chunk, at);
            if (got < 0)
                return errno;
            if (got == 0)
                break;
            std::size_t done = 0;
            const int error = WriteAll(File.Get(), chunk, static_cast<std::size_t>(got), Patient, done);
            Started = Started || done > 0;
            if (error != 0)
                return error;
            at += got;
        }
        if (file && (::ftruncate(File.Get(), at) != 0 || ::fsync(File.Get()) != 0))
            return errno;
        return File.Close() != 0 && errno != EINTR ? errno : 0;
    }
};

TOutputSet::TOutputSet(TWait Wait)
    : FWait(Wait)
{
}

TOutputSet::~TOutputSet()
{
    Discard();
}

std::string TOutputSet::Claim(const std::string& Path)
{
    auto target = std::make_unique<TTarget>();
    if (TWriteError error = ResolveOutputTarget(Path, *target))
        return Report(std::move(error));
    for (const auto& other : FTargets) {
        if (SameTarget(*other, *target)) {
            TWriteError error = CannotWrite(Path, 0, TWriteFailure::SameFile);
            error.Other = other->Path;
            return Report(std::move(error));
        }
    }
    FTargets.push_back(std::move(target));
    return {};
}

std::string TOutputSet::Begin()
{
    FHandlers.emplace();
    // Files first, which opening does not change: a pipe's reader is not even
    // connected while a file may still fail.
    std::vector<TTarget*> order;
    for (const bool files : {true, false})
        for (const auto& target : FTargets)
            if ((target->Kind == TTargetKind::Replace || target->Kind == TTargetKind::InPlace) == files)
                order.push_back(target.get());
    for (TTarget* t : order) {
        if (TWriteError error = t->Open(FWait))
            return Abandon(std::move(error));
        const bool holdBack =
            t->Kind == TTargetKind::InPlace || (t->Kind != TTargetKind::Replace && FTargets.size() > 1);
        if (holdBack)
            if (TWriteError error = t->HoldBack())
                return Abandon(std::move(error));
        t->Stream.reset(::fopencookie(t, "w", cookie_io_functions_t{nullptr, TTarget::WriteCookie, nullptr, nullptr}));
        if (!t->Stream)
            return Abandon(CannotWrite(t->Path, errno));
        std::setvbuf(t->Stream.get(), nullptr, _IOFBF, std::size_t{1} << 16);
    }
    return {};
}

const TOutputTarget& TOutputSet::Target(std::size_t Index) const
{
    return *FTargets[Index];
}

bool TOutputSet::IsTerminal(std::size_t Index) const
{
    const TFd& file = FTargets[Index]->File;
    return file && ::isatty(file.Get()) == 1;
}

std::FILE* TOutputSet::Stream(std::size_t Index) const
{
    return FTargets[Index]->Stream.get();
}

std::string TOutputSet::WriteFailure(std::size_t Index) const
{
    return WriteError(Index).Line();
}

TWriteError TOutputSet::WriteError(std::size_t Index) const
{
    const TTarget& t = *FTargets[Index];
    return t.Failure(t.Errno != 0 ? t.Errno : EIO);
}

std::string TOutputSet::Commit()
{
    // Everything written, and on disk, before any name changes.
    for (std::size_t i = 0; i < FTargets.size(); ++i)
        if (!FTargets[i]->Finish())
            return Abandon(WriteError(i));
    for (const auto& target : FTargets)
        if (target->Buffer)
            if (const int error = target->PrepareHeldBack(); error != 0)
                return Abandon(target->Failure(error));

    std::vector<std::pair<int, struct stat>> folders;
    if (FTargets.size() > 1)
        for (const auto& target : FTargets)
            if (target->Folder)
                folders.emplace_back(target->Folder.Get(), target->FolderInfo);
    const TFolderLocks locks(std::move(folders));
    return Abandon(Publish());
}

TWriteError TOutputSet::Publish()
{
    std::vector<TTarget*> renamed;
    renamed.reserve(FTargets.size());
    TTarget* failed = nullptr;
    int failure = 0;
    bool started = false; // some held-back output went out, for good
    auto rollBack = [&renamed] {
        // Put back what was renamed before the failure, newest first, with
        // nothing allocated.
        const TCleanupSignalBlock block;
        for (auto it = renamed.rbegin(); it != renamed.rend(); ++it) {
            TTarget& t = **it;
            const bool restored = t.BackupName.empty() ? ::unlinkat(t.Folder.Get(), t.Name.c_str(), 0) == 0
                                                       : ::renameat(t.Folder.Get(), t.BackupName.c_str(),
                                                                    t.Folder.Get(), t.Name.c_str()) == 0;
            t.RestoreErrno = restored ? 0 : errno;
            if (restored && !t.BackupName.empty()) {
                t.BackupName.clear(); // renamed back: it is the file again
                UnregisterTempFile(std::exchange(t.BackupSlot, -1));
            }
        }
    };

    {
        const TCleanupSignalBlock block;
        // One rename is all or nothing by itself; several need a way back.
        if (FTargets.size() > 1) {
            for (const auto& target : FTargets) {
                TTarget& t = *target;
                if (t.Kind != TTargetKind::Replace || !t.Existing)
                    continue;
                std::optional<std::string> backup = UniqueName([&t](const std::string& Candidate) {
                    return ::linkat(t.Folder.Get(), t.Name.c_str(), t.Folder.Get(), Candidate.c_str(), 0) == 0;
                });
                if (!backup)
                    return CannotWrite(t.Path, errno, TWriteFailure::KeepOld);
                t.BackupName = std::move(*backup);
                t.BackupSlot = RegisterTempFile(t.Folder.Get(), t.BackupName);
                if (t.BackupSlot < 0)
                    return CannotWrite(t.Path, EMFILE, TWriteFailure::KeepOld);
            }
        }
        for (const auto& target : FTargets) {
            TTarget& t = *target;
            if (t.Kind != TTargetKind::Replace)
                continue;
            if (::renameat(t.Folder.Get(), t.TempName.c_str(), t.Folder.Get(), t.Name.c_str()) != 0) {
                failed = &t;
                failure = errno;
                break;
            }
            t.TempName.clear();
            UnregisterTempFile(std::exchange(t.TempSlot, -1));
            renamed.push_back(&t);
        }
    }
    // What cannot be taken back comes last, once everything else is in place.
    for (const auto& target : FTargets) {
        if (failed || !target->Buffer)
            continue;
        if (const int error = target->WriteHeldBack(started); error != 0) {
            failed = target.get();
            failure = error;
        }
    }
    if (failed)
        rollBack();

    TWriteError error;
    if (failed) {
        error = failed->Failure(failure);
        error.Partial = started;
        error.Notes = started ? "; what was written in place cannot be taken back" : "; no file was changed";
        for (TTarget* t : renamed)
            if (t->RestoreErrno != 0) {
                error.Notes += "; '" + t->Path + "' could not be put back: " + std::strerror(t->RestoreErrno);
                if (!t->BackupName.empty()) {
                    // Left for the user: no longer ours to remove.
                    error.Notes += ", its old content is in '" + t->Shown(t->BackupName) + "'";
                    const TCleanupSignalBlock block;
                    t->BackupName.clear();
                    UnregisterTempFile(std::exchange(t->BackupSlot, -1));
                }
            }
    } else {
        for (TTarget* t : renamed)
            ::fsync(t->Folder.Get()); // the new names, on disk
    }
    return error;
}

std::string TOutputSet::Abandon(TWriteError Error)
{
    std::string leftovers;
    Discard(&leftovers);
    if (Error)
        Error.Notes += leftovers;
    return Report(std::move(Error));
}

std::string TOutputSet::Report(TWriteError Error)
{
    FError = std::move(Error);
    return FError.Line();
}

void TOutputSet::Discard(std::string* Leftovers)
{
    for (const auto& target : FTargets) {
        TTarget& t = *target;
        t.Stream.reset();
        t.File.Reset();
        t.Buffer.Reset();
        for (auto [name, slot] : {std::pair(&t.TempName, &t.TempSlot), std::pair(&t.BackupName, &t.BackupSlot)}) {
            if (name->empty())
                continue;
            const TCleanupSignalBlock block;
            if (::unlinkat(t.Folder.Get(), name->c_str(), 0) != 0 && errno != ENOENT && Leftovers)
                *Leftovers += "; '" + t.Shown(*name) + "' could not be removed: " + std::strerror(errno);
            name->clear();
            if (*slot >= 0)
                UnregisterTempFile(std::exchange(*slot, -1));
        }
    }
    FHandlers.reset();
}
