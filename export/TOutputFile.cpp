// SPDX-License-Identifier: GPL-3.0-or-later
#include "TOutputFile.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <optional>
#include <set>
#include <string_view>
#include <utility>

#include <fcntl.h>
#include <pthread.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Temporary names the signal handler removes: fixed storage it can read
// without allocating or locking.
constexpr std::size_t MaxTempFiles = 16;
struct TTempSlot {
    char Name[PATH_MAX];
    volatile std::sig_atomic_t Used;
};
TTempSlot TempSlots[MaxTempFiles];
std::size_t SlotsInUse = 0; // changed only with the signals blocked

constexpr int CleanupSignals[] = {SIGHUP, SIGINT, SIGTERM, SIGPIPE};
struct sigaction PreviousActions[std::size(CleanupSignals)];
bool Installed[std::size(CleanupSignals)];

extern "C" void RemoveTempFilesAndResignal(int Signal)
{
    for (const TTempSlot& slot : TempSlots)
        if (slot.Used)
            ::unlink(slot.Name);
    // SA_RESETHAND has put back the default action; the signal, blocked while
    // this handler runs, is delivered again as soon as it returns.
    ::raise(Signal);
}

// Keeps the cleanup signals waiting while the slots or the targets change.
class TSignalBlock {
public:
    TSignalBlock()
    {
        sigset_t set;
        sigemptyset(&set);
        for (int signal : CleanupSignals)
            sigaddset(&set, signal);
        pthread_sigmask(SIG_BLOCK, &set, &FOld);
    }
    ~TSignalBlock() { pthread_sigmask(SIG_SETMASK, &FOld, nullptr); }
    TSignalBlock(const TSignalBlock&) = delete;
    TSignalBlock& operator=(const TSignalBlock&) = delete;

private:
    sigset_t FOld;
};

// A signal the user's shell ignores (nohup) stays ignored.
void InstallHandlers()
{
    for (std::size_t i = 0; i < std::size(CleanupSignals); ++i) {
        sigaction(CleanupSignals[i], nullptr, &PreviousActions[i]);
        Installed[i] = PreviousActions[i].sa_handler != SIG_IGN;
        if (!Installed[i])
            continue;
        struct sigaction action {};
        action.sa_handler = RemoveTempFilesAndResignal;
        action.sa_flags = static_cast<int>(SA_RESETHAND); // an unsigned constant in glibc
        sigemptyset(&action.sa_mask);
        for (int signal : CleanupSignals)
            sigaddset(&action.sa_mask, signal);
        sigaction(CleanupSignals[i], &action, nullptr);
    }
}

void RestoreHandlers()
{
    for (std::size_t i = 0; i < std::size(CleanupSignals); ++i)
        if (Installed[i])
            sigaction(CleanupSignals[i], &PreviousActions[i], nullptr);
}

// Call with the signals blocked. -1 when every slot is taken.
int TakeSlot(const std::string& Name)
{
    if (Name.size() >= PATH_MAX)
        return -1;
    for (std::size_t i = 0; i < MaxTempFiles; ++i) {
        TTempSlot& slot = TempSlots[i];
        if (slot.Used)
            continue;
        std::memcpy(slot.Name, Name.c_str(), Name.size() + 1);
        std::atomic_signal_fence(std::memory_order_seq_cst);
        slot.Used = 1;
        if (SlotsInUse++ == 0)
            InstallHandlers();
        return static_cast<int>(i);
    }
    return -1;
}

void FreeSlot(int Slot)
{
    TempSlots[static_cast<std::size_t>(Slot)].Used = 0;
    if (--SlotsInUse == 0)
        RestoreHandlers();
}

// The Linux limit on symbolic links followed in one lookup.
constexpr int MaxLinkHops = 40;

std::string Failure(const std::string& Path, int Errno, const std::string& Detail = {})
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

// Replace: a regular file, renamed over at the end. Direct: a device or pipe,
// opened by name. Descriptor: one of the program's own open files.
enum class TKind { Replace, Direct, Descriptor };

bool WritableAsUser(const std::string& Path, int Mode)
{
    return ::faccessat(AT_FDCWD, Path.c_str(), Mode, AT_EACCESS) == 0;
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

struct TOutputSet::TTarget {
    std::string Path; // as given, for messages
    TKind Kind = TKind::Replace;
    std::string FinalPath;               // Replace: the name the rename goes to, links followed
    std::optional<struct stat> Existing; // Replace: the file being replaced
    int SourceFd = -1;                   // Descriptor: which of the program's own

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
    target->Path = Path;
    if (Path.empty())
        return Failure(Path, ENOENT);

    auto descriptor = [&](int Fd) -> std::string {
        if (!OpenForWriting(Fd))
            return Failure(Path, EBADF);
        target->Kind = TKind::Descriptor;
        target->SourceFd = Fd;
        return {};
    };
    auto newFile = [&](const std::string& Final) -> std::string {
        const std::string folder = FolderOf(Final);
        struct stat info {};
        if (::stat(folder.c_str(), &info) != 0)
            return Failure(Path, errno);
        if (!S_ISDIR(info.st_mode))
            return Failure(Path, ENOTDIR);
        if (!WritableAsUser(folder, W_OK | X_OK))
            return Failure(Path, errno);
        target->FinalPath = Final;
        return {};
    };
    auto existing = [&](const std::string& Final, const struct stat& Info) -> std::string {
        if (S_ISDIR(Info.st_mode))
            return Failure(Path, EISDIR);
        // The program's own output under another name: write there, never
        // replace the file the descriptor still points to.
        for (int fd : {1, 2}) {
            struct stat own {};
            if (OpenForWriting(fd) && ::fstat(fd, &own) == 0 && SameFile(own, Info))
                return descriptor(fd);
        }
        if (!WritableAsUser(Final, W_OK))
            return Failure(Path, errno);
        if (!S_ISREG(Info.st_mode)) {
            target->Kind = TKind::Direct;
            return {};
        }
        const std::string folder = FolderOf(Final);
        if (!WritableAsUser(folder, W_OK | X_OK))
            return Failure(Path, errno, "cannot create a file in '" + folder + "': ");
        target->FinalPath = Final;
        target->Existing = Info;
        return {};
    };

    // Follow the links by hand, so a link to a missing file names the file to
    // create and a loop is reported instead of replaced.
    std::string error;
    std::string current = Path;
    for (int hop = 0;; ++hop) {
        if (const std::optional<int> fd = NamedDescriptor(current)) {
            error = descriptor(*fd);
            break;
        }
        struct stat info {};
        if (::lstat(current.c_str(), &info) != 0) {
            error = errno == ENOENT ? newFile(current) : Failure(Path, errno);
            break;
        }
        if (!S_ISLNK(info.st_mode)) {
            error = existing(current, info);
            break;
        }
        if (hop == MaxLinkHops) {
            error = Failure(Path, ELOOP);
            break;
        }
        std::string link(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : PATH_MAX) + 1, '\0');
        const ssize_t length = ::readlink(current.c_str(), link.data(), link.size());
        if (length < 0 || static_cast<std::size_t>(length) >= link.size()) {
            error = Failure(Path, length < 0 ? errno : ENAMETOOLONG);
            break;
        }
        link.resize(static_cast<std::size_t>(length));
        current = link.starts_with('/') ? link : FolderOf(current) + "/" + link;
    }
    if (!error.empty())
        return error;

    for (const auto& other : FTargets) {
        const bool same = target->Kind == TKind::Replace && other->Kind == TKind::Replace &&
                          (other->FinalPath == target->FinalPath ||
                           (other->Existing && target->Existing && SameFile(*other->Existing, *target->Existing)));
        if (same)
            return "cannot write '" + Path + "': it is the same file as '" + other->Path + "'";
    }
    FTargets.push_back(std::move(target));
    return {};
}

std::string TOutputSet::Begin()
{
    for (const auto& target : FTargets) {
        TTarget& t = *target;
        switch (t.Kind) {
        case TKind::Replace: {
            const TSignalBlock block;
            // A new file gets the usual mode (umask, default ACLs) from open;
            // a replacement starts private and then takes the old file's.
            const mode_t mode = t.Existing ? 0600 : 0666;
            const std::optional<std::string> name = UniqueName(FolderOf(t.FinalPath), [&](const std::string& Name) {
                t.Fd = ::open(Name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
                return t.Fd >= 0;
            });
            if (!name) {
                std::string error = Failure(t.Path, errno);
                Discard();
                return error;
            }
            t.TempPath = *name;
            t.Slot = TakeSlot(t.TempPath);
            if (t.Slot < 0) {
                Discard();
                return Failure(t.Path, EMFILE);
            }
            break;
        }
        case TKind::Direct:
            t.Fd = ::open(t.Path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
            break;
        case TKind::Descriptor:
            t.Fd = ::fcntl(t.SourceFd, F_DUPFD_CLOEXEC, 3);
            break;
        }
        if (t.Fd < 0) {
            std::string error = Failure(t.Path, errno);
            Discard();
            return error;
        }
        if (t.Existing) {
            // Owner first: changing it clears the set-id bits chmod then restores.
            if (::fchown(t.Fd, t.Existing->st_uid, t.Existing->st_gid) != 0)
                (void)::fchown(t.Fd, static_cast<uid_t>(-1), t.Existing->st_gid);
            if (::fchmod(t.Fd, t.Existing->st_mode & 07777) != 0) {
                std::string error = Failure(t.Path, errno);
                Discard();
                return error;
            }
        }
        t.Stream.reset(::fopencookie(&t, "w", cookie_io_functions_t{nullptr, TTarget::WriteCookie, nullptr, nullptr}));
        if (!t.Stream) {
            std::string error = Failure(t.Path, errno);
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
    return Failure(t.Path, t.Errno != 0 ? t.Errno : EIO);
}

std::string TOutputSet::Commit()
{
    // Everything written and on disk before any name changes.
    for (std::size_t i = 0; i < FTargets.size(); ++i) {
        TTarget& t = *FTargets[i];
        const bool flushed = std::fflush(t.Stream.get()) == 0 && !std::ferror(t.Stream.get());
        t.Stream.reset();
        if (flushed && t.Kind == TKind::Replace && ::fsync(t.Fd) != 0)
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

    const TSignalBlock block;
    std::vector<TTarget*> renamed;
    for (const auto& target : FTargets)
        if (target->Kind == TKind::Replace)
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
                std::string error = Failure(t->Path, errno, "cannot keep the old file while replacing it: ");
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
            error = Failure(t.Path, errno);
            break;
        }
        t.TempPath.clear();
        FreeSlot(std::exchange(t.Slot, -1));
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
            const TSignalBlock block;
            ::unlink(t.TempPath.c_str());
            t.TempPath.clear();
            if (t.Slot >= 0)
                FreeSlot(std::exchange(t.Slot, -1));
        }
    }
}
