// SPDX-License-Identifier: GPL-3.0-or-later
#include "CliRun.h"
#include "TTempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <thread>

#include <fcntl.h>
#include <grp.h>
#include <linux/fs.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// The committed fixture is what the program writes for these arguments.
const std::vector<std::string> JsonArgs = {"--seed", "9", "--rows", "2", "--cols", "3", "--format", "json"};
std::string Maze()
{
    return ReadFile(CLI_FIXTURES "/seed9-2x3.json");
}

void Write(const std::string& Path, const std::string& Text)
{
    std::ofstream(Path, std::ios::binary) << Text;
}

struct stat Stat(const std::string& Path)
{
    struct stat info {};
    EXPECT_EQ(::stat(Path.c_str(), &info), 0) << Path;
    return info;
}

std::vector<std::string> EntriesOf(const std::string& Folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(Folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

mode_t Mode(const std::string& Path)
{
    return Stat(Path).st_mode & 07777;
}

// Whether the shell, as this user, may write Path with `>`: the rule a
// read-only target or folder follows (root may write where others may not).
bool ShellMayWrite(const std::string& Path)
{
    return RunProcess({"/bin/sh", "-c", ": > \"$1\"", "sh", Path}).ExitCode == 0;
}

// Every file a run may have left behind: hidden temporary names anywhere below Folder.
std::vector<std::string> Leftovers(const std::string& Folder)
{
    std::vector<std::string> found;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(Folder, fs::directory_options::skip_permission_denied, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
        if (it->path().filename().string().starts_with(".labyrinth-"))
            found.push_back(it->path().string());
    return found;
}

// A tmpfs of 64 KiB, where this process may mount one.
class TSmallDisk {
public:
    explicit TSmallDisk(const std::string& Path)
        : FPath(Path)
    {
        fs::create_directory(Path);
        FMounted = ::mount("labyrinth-test", Path.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=64k") == 0;
    }
    ~TSmallDisk()
    {
        if (FMounted)
            ::umount2(FPath.c_str(), MNT_DETACH);
    }
    TSmallDisk(const TSmallDisk&) = delete;
    TSmallDisk& operator=(const TSmallDisk&) = delete;
    bool Mounted() const { return FMounted; }

private:
    std::string FPath;
    bool FMounted = false;
};

// Everything one case sets up around its target.
struct TScene {
    TTempDir Dir;
    std::vector<std::string> Args = JsonArgs;
    std::vector<std::string> Runner; // runs the program: as another user, with a limit
    TProcessSetup Setup;
    std::string Skip;               // why the case cannot run here
    bool ShellRefuses = false;      // the shell would not write the target as this user
    int Descriptor = -1;            // an open file standard output is given
    std::function<void()> AfterRun; // joins a reader, closes what the case holds
    std::string Received;           // what a pipe's reader got
    std::unique_ptr<TSmallDisk> Disk;
    std::unique_ptr<std::thread> Reader;
    std::vector<std::function<void()>> Undo; // before the folder is removed
    ino_t OldInode = 0;                      // the file that was there
    std::string Observed;                    // what a watching thread saw during the run

    TScene() = default;
    TScene(const TScene&) = delete;
    TScene& operator=(const TScene&) = delete;
    ~TScene()
    {
        if (Descriptor >= 0)
            ::close(Descriptor);
        if (Reader && Reader->joinable())
            Reader->join();
        for (const auto& undo : Undo)
            undo();
        // Let the folder go, whatever a case did to its modes.
        std::error_code ec;
        for (const auto& entry : fs::recursive_directory_iterator(Dir.Path(), ec))
            if (entry.symlink_status(ec).type() == fs::file_type::directory)
                fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ec);
        Disk.reset();
    }
};

struct TTargetCase {
    const char* Name;
    // Builds the case in the scene; returns the -o argument.
    std::function<std::string(TScene&)> Prepare;
    int Exit;
    std::string Err; // "@" stands for the folder
    // The target's bytes and metadata afterwards.
    std::function<void(const TScene&, const std::string& Target)> Check;
};

// Failures name the case, not its bytes.
void PrintTo(const TTargetCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

std::string Replaced(std::string Text, const std::string& Folder)
{
    for (std::size_t at; (at = Text.find('@')) != std::string::npos;)
        Text.replace(at, 1, Folder);
    return Text;
}

constexpr uid_t Nobody = 65534;

ino_t Inode(const std::string& Path)
{
    return Stat(Path).st_ino;
}

// The program runs as nobody (group nogroup), where this process may switch
// users; the scene's folder is opened to them.
void RunAsNobody(TScene& S)
{
    if (::geteuid() != 0)
        S.Skip = "only root may run the program as another user";
    else if (::access("/usr/bin/setpriv", X_OK) != 0)
        S.Skip = "setpriv (util-linux) is missing";
    S.Runner = {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", "--"};
    fs::permissions(S.Dir.Path(), fs::perms(0755));
}

// The program runs under a resource limit, as the shell's `ulimit` sets it.
void RunLimited(TScene& S, const std::string& Limit)
{
    S.Runner = {"/bin/sh", "-c", "ulimit " + Limit + " && exec \"$@\"", "sh"};
}

// chattr +a on Folder, taken off again before the folder is removed.
void MakeAppendOnly(TScene& S, const std::string& Folder)
{
    if (RunProcess({"/usr/bin/chattr", "+a", Folder}).ExitCode != 0) {
        S.Skip = "cannot make a folder append-only here (needs root, chattr and a file system that keeps the flag)";
        return;
    }
    S.Undo.push_back([Folder] { RunProcess({"/usr/bin/chattr", "-a", Folder}); });
}

// Whether user Uid, with group Gid alone, may access Path with Mode: asked
// by a child that gives up root.
bool UserMay(uid_t Uid, gid_t Gid, const std::string& Path, int Mode)
{
    const pid_t child = ::fork();
    if (child == 0) {
        const bool dropped =
            ::setgroups(0, nullptr) == 0 && ::setresgid(Gid, Gid, Gid) == 0 && ::setresuid(Uid, Uid, Uid) == 0;
        ::_exit(!dropped ? 2 : ::access(Path.c_str(), Mode) == 0 ? 0 : 1);
    }
    int status = 0;
    EXPECT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 2) << "could not become user " << Uid;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// An extended attribute's value; empty when there is none.
std::string Xattr(const std::string& Path, const char* Name)
{
    std::string value(4096, '\0');
    const ssize_t size = ::getxattr(Path.c_str(), Name, value.data(), value.size());
    value.resize(size > 0 ? static_cast<std::size_t>(size) : 0);
    return value;
}

// An access control list as the kernel keeps it (system.posix_acl_access):
// version 2, then tag, permissions and id of each entry, in tag order.
// user::rw- user:nobody:rw- group::r-- mask::rw- other::---
std::string NamedUserAcl()
{
    struct TEntry {
        std::uint16_t Tag;
        std::uint16_t Perm;
        std::uint32_t Id;
    };
    constexpr std::uint32_t none = 0xffffffffu;
    const TEntry entries[] = {{0x01, 6, none}, {0x02, 6, Nobody}, {0x04, 4, none}, {0x10, 6, none}, {0x20, 0, none}};
    const std::uint32_t version = 2;
    std::string blob(reinterpret_cast<const char*>(&version), sizeof version);
    blob.append(reinterpret_cast<const char*>(entries), sizeof entries);
    return blob;
}

// shared/link.json, a link to our mine.json in a sticky world-writable folder,
// the folder and the link owned as given.
std::string StickyLink(TScene& S, uid_t FolderOwner, uid_t LinkOwner)
{
    Write(S.Dir / "mine.json", "old");
    fs::create_directory(S.Dir / "shared");
    fs::permissions(S.Dir / "shared", fs::perms(01777));
    fs::create_symlink(S.Dir / "mine.json", S.Dir / "shared/link.json");
    if (::geteuid() != 0)
        S.Skip = "only root may give a link to another user";
    else if (::chown((S.Dir / "shared").c_str(), FolderOwner, FolderOwner) != 0 ||
             ::lchown((S.Dir / "shared/link.json").c_str(), LinkOwner, LinkOwner) != 0)
        S.Skip = "chown failed";
    return S.Dir / "shared/link.json";
}

// shared/dirlink, a link to the folder elsewhere (which holds maze.json) in a
// sticky world-writable folder, the folder and the link owned as given.
void StickyFolderLink(TScene& S, uid_t FolderOwner, uid_t LinkOwner)
{
    fs::create_directory(S.Dir / "elsewhere");
    Write(S.Dir / "elsewhere/maze.json", "old");
    fs::create_directory(S.Dir / "shared");
    fs::permissions(S.Dir / "shared", fs::perms(01777));
    fs::create_directory_symlink(S.Dir / "elsewhere", S.Dir / "shared/dirlink");
    if (::geteuid() != 0)
        S.Skip = "only root may give a link to another user";
    else if (::chown((S.Dir / "shared").c_str(), FolderOwner, FolderOwner) != 0 ||
             ::lchown((S.Dir / "shared/dirlink").c_str(), LinkOwner, LinkOwner) != 0)
        S.Skip = "chown failed";
}

// The answer key of --pages 2 beside Target, refused: what -o - gets.
std::string AnswerKeyRefusal(const TScene& S)
{
    std::vector<std::string> args = S.Args;
    args.insert(args.end(), {"-o", "-"});
    return RunCli(args).Err;
}

const std::vector<std::string> AnswerKeyArgs = {"--seed", "9",        "--rows", "2",       "--cols",
                                                "3",      "--format", "svg",    "--pages", "2"};

// A 1024 x 1024 maze as Args: more than 40 MB of address space to draw.
// A 1024 x 1024 maze with an address-space limit of KiB kibibytes.
std::string OutOfMemory(TScene& S, const std::vector<std::string>& Args, std::int32_t KiB = 40000)
{
#if defined(__SANITIZE_ADDRESS__)
    S.Skip = "AddressSanitizer reserves terabytes of address space, so no limit on it can work";
#endif
    Write(S.Dir / "maze.out", "old");
    S.Args = {"--seed", "1", "--rows", "1024", "--cols", "1024"};
    S.Args.insert(S.Args.end(), Args.begin(), Args.end());
    RunLimited(S, "-v " + std::to_string(KiB));
    return S.Dir / "maze.out";
}

// Whether some process comes to wait for a flock on the file Inode, within
// the time given.
bool SomeoneWaitsForLock(ino_t Inode, std::chrono::seconds GiveUp)
{
    const std::string inode = ":" + std::to_string(Inode) + " ";
    for (const auto end = std::chrono::steady_clock::now() + GiveUp; std::chrono::steady_clock::now() < end;) {
        std::ifstream locks("/proc/locks");
        for (std::string line; std::getline(locks, line);)
            if (line.find("-> FLOCK") != std::string::npos && line.find(inode) != std::string::npos)
                return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
}

const TTargetCase TargetCases[] = {
    {"NewFile", [](TScene& s) { return s.Dir / "maze.json"; }, 0, "",
     [](const TScene& s, const std::string& t) {
         EXPECT_EQ(ReadFile(t), Maze());
         EXPECT_EQ(Mode(t), 0644u) << "0666 less the umask 022";
         EXPECT_EQ(s.Dir.Entries(), std::vector<std::string>{"maze.json"});
     }},
    {"RegularFileReplacedKeepsItsMode",
     [](TScene& s) {
         Write(s.Dir / "maze.json", "old");
         fs::permissions(s.Dir / "maze.json", fs::perms(0640));
         return s.Dir / "maze.json";
     },
     0, "",
     [](const TScene& s, const std::string& t) {
         EXPECT_EQ(ReadFile(t), Maze());
         EXPECT_EQ(Mode(t), 0640u);
         EXPECT_EQ(s.Dir.Entries(), std::vector<std::string>{"maze.json"});
     }},
    // Guards a private file (0600) coming back readable by all (0644).
    {"PrivateFileStaysPrivate",
     [](TScene& s) {
         Write(s.Dir / "maze.json", "old");
         fs::permissions(s.Dir / "maze.json", fs::perms(0600));
         return s.Dir / "maze.json";
     },
     0, "",
     [](const TScene&, const std::string& t) {
         EXPECT_EQ(ReadFile(t), Maze());
         EXPECT_EQ(Mode(t), 0600u);
     }},
    // Guards the owner changing to whoever ran the program.
    {"OtherUsersFileKeepsOwnerAndGroup",
     [](TScene& s) {
         Write(s.Dir / "maze.json", "old");
         if (::geteuid() != 0)
             s.Skip = "only root may give a file to another user";
         else if (::chown((s.Dir / "maze.json").c_str(), 65534, 65534) != 0)
             s.Skip = "chown failed";
         return s.Dir / "maze.json";
     },
     0, "",
     [](const TScene&, const std::string& t) {
         EXPECT_EQ(ReadFile(t), Maze());
         EXPECT_EQ(Stat(t).st_uid, 65534u);
         EXPECT_EQ(Stat(t).st_gid, 65534u);
     }},
    // Guards a read-only file being replaced where the shell would refuse to write it.
    {"ReadOnlyFileAsTheShellWouldTreatIt",
     [](TScene& s) {
         for (const char* name : {"maze.json", "probe"}) {
             Write(s.Dir / name, "old");
             fs::permissions(s.Dir / name, fs::perms(0444));
         }
         s.ShellRefuses = !ShellMayWrite(s.Dir / "probe");
         fs::remove(s.Dir / "probe");
         return s.Dir / "maze.json";
     },
     0, "",
     [](const TScene& s, const std::string& t) {
         EXPECT_EQ(ReadFile(t), s.ShellRefuses ? "old" : Maze());
         EXPECT_EQ(Mode(t), 0444u);
         EXPECT_EQ(s.Dir.Entries(), std::vector<std::string>{"maze.json"});
     }},
    {"ReadOnlyFolderAsTheShellWouldTreatIt",
     [](TScene& s) {
         fs::create_directory(s.Dir / "ro");
         fs::permissions(s.Dir / "ro", fs::perms(0555));
         s.ShellRefuses = !ShellMayWrite(s.Dir / "ro/probe");
         std::error_code ec;
         fs::remove(s.Dir / "ro/probe", ec);
         return s.Dir / "ro/maze.json";
     },
     0, "",
     [](const TScene& s, const std::string& t) {
         EXPECT_EQ(EntriesOf(s.Dir / "ro"),
                   s.ShellRefuses ? std::vector<std::string>{} : std::vector<std::string>{"maze.json"});
         if (!s.ShellRefuses) {
             EXPECT_EQ(ReadFile(t), Maze());
         }
     }},
    {"MissingFolder", [](TScene& s) { return s.Dir / "none/maze.json"; }, 1,
     "labyrinth-cli: cannot write '@/none/maze.json': No such file or directory\n",
     [](const TScene& s, const std::string&) { EXPECT_TRUE(s.Dir.Entries().empty()); }},
    {"FolderAsTarget",
     [](TScene& s) {
         fs::create_directory(s.Dir / "sub");
         return s.Dir / "sub";
     },
     1, "labyrinth-cli: cannot write '@/sub': Is a directory\n",
     [](const TScene&, const std::string& t) {
         EXPECT_TRUE(fs::is_directory(t));
         EXPECT_TRUE(fs::is_empty(t));
     }},
    {"PathThroughAFile",
     [](TScene& s) {
         Write(s.Dir / "file.txt", "a file");
         return s.Dir / "file.txt/maze.json";
     },
     1, "labyrinth-cli: cannot write '@/file.txt/maze.json': Not a directory\n",
     [](const TScene& s, const std::string&) { EXPECT_EQ(ReadFile(s.Dir / "file.txt"), "a file"); }},
    // Guards replacing the file standard output points to, which lost what
    // came before in a log the caller was writing.
    {"DevStdoutOpenedByTheShellsRedirection",
     [](TScene& s) {
         s.Descriptor = ::open((s.Dir / "log").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
         EXPECT_EQ(::write(s.Descriptor, "first\n", 6), 6);
         s.Setup.OutFd = s.Descriptor;
         return std::string("/dev/stdout");
     },
     0, "",
     [](const TScene& s, const std::string&) {
         EXPECT_EQ(ReadFile(s.Dir / "log"), "first\n" + Maze()) << "written on at the shell's offset";
         EXPECT_EQ(s.Dir.Entries(), std::vector<std::string>{"log"});
     }},
    {"DevStdoutOpenedForAppending",
     [](TScene& s) {
         Write(s.Dir / "log", "before\n");
         s.Descriptor = ::open((s.Dir / "log").c_str(), O_WRONLY | O_APPEND);
         s.Setup.OutFd = s.Descriptor;
         return std::string("/dev/stdout");
     },
     0, "",
     [](const TScene& s, const std::string&) {
         EXPECT_EQ(ReadFile(s.Dir / "log"), "before\n" + Maze());
         EXPECT_EQ(s.Dir.Entries(), std::vector<std::string>{"log"});
     }},
    {"ProcSelfFdOpenedForAppending",
     [](TScene& s) {
         Write(s.Dir / "log", "before\n");
         s.Descriptor = ::open((s.Dir / "log").c_str(), O_WRONLY | O_APPEND);
         s.Setup.OutFd = s.Descriptor;
         return std::string("/proc/self/fd/1");
     },
     0, "", [](const TScene& s, const std::string&) { EXPECT_EQ(ReadFile(s.Dir / "log"), "before\n" + Maze()); }},
    {"FileStandardOutputAppendsToNamedOutright",
     [](TScene& s) {
         Write(s.Dir / "log", "before\n");
         s.Descriptor = ::open((s.Dir / "log").c_str(), O_WRONLY | O_APPEND);
         s.Setup.OutFd = s.Descriptor;
         return s.Dir / "log";
     },
     0, "",
     [](const TScene& s, const std::string& t) {
         EXPECT_EQ(ReadFile(t), "before\n" + Maze());
         EXPECT_EQ(s.Dir.Entries(), std::vector<std::string>{"log"});
     }},
    {"DevNull", [](TScene&) { return std::string("/dev/null"); }, 0, "",
     [](const TScene&, const std::string& t) {
         const struct stat info = Stat(t);
         EXPECT_TRUE(S_ISCHR(info.st_mode));
         EXPECT_EQ(info.st_rdev, makedev(1, 3));
     }},
    // Guards the stand-in for a closed standard output being taken for the target.
    {"DevNullWithStandardOutputClosed",
     [](TScene& s) {
         s.Setup.CloseOut = true;
         return std::string("/dev/null");
     },
     0, "", [](const TScene&, const std::string& t) { EXPECT_TRUE(S_ISCHR(Stat(t).st_mode)); }},
    {"DevFull", [](TScene&) { return std::string("/dev/full"); }, 1,
     "labyrinth-cli: cannot write '/dev/full': No space left on device\n",
     [](const TScene&, const std::string& t) { EXPECT_TRUE(S_ISCHR(Stat(t).st_mode)); }},
    // Guards renaming a temporary file over a pipe, which replaces it.
    {"Fifo",
     [](TScene& s) {
         const std::string pipe = s.Dir / "pipe";
         EXPECT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
         // Held open for writing, so the reading end opens at once and its
         // reader sees the end only once the program and this hold are gone.
         const int hold = ::open(pipe.c_str(), O_RDWR);
         const int reading = ::open(pipe.c_str(), O_RDONLY);
         EXPECT_GE(hold, 0);
         EXPECT_GE(reading, 0);
         s.Reader = std::make_unique<std::thread>([&s, reading] {
             char buffer[4096];
             for (ssize_t got; (got = ::read(reading, buffer, sizeof buffer)) > 0;)
                 s.Received.append(buffer, static_cast<std::size_t>(got));
             ::close(reading);
         });
         s.AfterRun = [hold, &s] {
             ::close(hold);
             s.Reader->join();
         };
         return pipe;
     },
     0, "",
     [](const TScene& s, const std::string& t) {
         EXPECT_EQ(s.Received, Maze());
         EXPECT_TRUE(fs::is_fifo(t));
         EXPECT_EQ(s.Dir.Entries(), std::vector<std::string>{"pipe"});
     }},
    // Guards renaming over the link itself, which would cut it off.
    {"SymbolicLinkKeptAndItsFileReplaced",
     [](TScene& s) {
         fs::create_directory(s.Dir / "real");
         Write(s.Dir / "real/maze.json", "old");
         fs::create_symlink(s.Dir / "real/maze.json", s.Dir / "link.json");
         return s.Dir / "link.json";
     },
     0, "",
     [](const TScene& s, const std::string& t) {
         EXPECT_TRUE(fs::is_symlink(t));
         EXPECT_EQ(fs::read_symlink(t), s.Dir / "real/maze.json");
         EXPECT_EQ(ReadFile(s.Dir / "real/maze.json"), Maze());
         EXPECT_EQ(EntriesOf(s.Dir / "real"), std::vector<std::string>{"maze.json"});
     }},
    // Guards a dangling link replaced by a regular file.
    {"DanglingSymbolicLinkGetsItsFile",
     [](TScene& s) {
         fs::create_symlink("missing.json", s.Dir / "link.json");
         return s.Dir / "link.json";
     },
     0, "",
     [](const TScene& s, const std::string& t) {
         EXPECT_TRUE(fs::is_symlink(t));
         EXPECT_EQ(fs::read_symlink(t), "missing.json");
         EXPECT_EQ(ReadFile(s.Dir / "missing.json"), Maze());
         EXPECT_EQ(s.Dir.Entries(), (std::vector<std::string>{"link.json", "missing.json"}));
     }},
    // Guards a link to itself being silently replaced.
    {"SymbolicLinkLoop",
     [](TScene& s) {
         fs::create_symlink("loop.json", s.Dir / "loop.json");
         return s.Dir / "loop.json";
     },
     1, "labyrinth-cli: cannot write '@/loop.json': Too many levels of symbolic links\n",
     [](const TScene& s, const std::string& t) {
         EXPECT_TRUE(fs::is_symlink(t));
         EXPECT_EQ(fs::read_symlink(t), "loop.json");
         EXPECT_EQ(s.Dir.Entries(), std::vector<std::string>{"loop.json"});
     }},
    // Guards the temporary name growing a legal name past the limit.
    {"LongestLegalName", [](TScene& s) { return s.Dir / std::string(255, 'm'); }, 0, "",
     [](const TScene& s, const std::string& t) {
         EXPECT_EQ(ReadFile(t), Maze());
         EXPECT_EQ(s.Dir.Entries(), std::vector<std::string>{std::string(255, 'm')});
     }},
    {"HardLinkedFile",
     [](TScene& s) {
         Write(s.Dir / "maze.json", "old");
         fs::create_hard_link(s.Dir / "maze.json", s.Dir / "other.json");
         return s.Dir / "maze.json";
     },
     0, "",
     [](const TScene& s, const std::string& t) {
         EXPECT_EQ(ReadFile(t), Maze()) << "the name gets the new file";
         EXPECT_EQ(ReadFile(s.Dir / "other.json"), "old") << "the other link keeps the old one";
     }},
    {"FullFilesystemKeepsTheOldFile",
     [](TScene& s) {
         s.Disk = std::make_unique<TSmallDisk>(s.Dir / "small");
         if (!s.Disk->Mounted())
             s.Skip = "cannot mount a tmpfs here (needs root or a mount namespace)";
         Write(s.Dir / "small/maze.json", "old");
         // About 160 KB of JSON for 64 KiB of disk.
         s.Args = {"--seed", "9", "--rows", "200", "--cols", "200", "--format", "json"};
         return s.Dir / "small/maze.json";
     },
     1, "labyrinth-cli: cannot write '@/small/maze.json': No space left on device\n",
     [](const TScene& s, const std::string& t) {
         EXPECT_EQ(ReadFile(t), "old");
         EXPECT_EQ(EntriesOf(s.Dir / "small"), std::vector<std::string>{"maze.json"});
     }},
    // Guards the puzzle being replaced although its answer key cannot be written.
    {"AnswerKeyThatCannotBeWrittenLeavesThePuzzle",
     [](TScene& s) {
         Write(s.Dir / "key.svg", "old");
         fs::create_directory(s.Dir / "key-solution.svg");
         s.Args = {"--seed", "9", "--rows", "2", "--cols", "3", "--format", "svg", "--pages", "2"};
         return s.Dir / "key.svg";
     },
     1, "labyrinth-cli: cannot write '@/key-solution.svg': Is a directory\n",
     [](const TScene& s, const std::string& t) {
         EXPECT_EQ(ReadFile(t), "old");
         EXPECT_EQ(s.Dir.Entries(), (std::vector<std::string>{"key-solution.svg", "key.svg"}));
     }}, // Guards the access list dropped on replacing: the named user lost access
    // and the owning group gained write from the mask copied into the mode.
    {"AccessControlListKept",
     [](TScene& s) {
         Write(s.Dir / "maze.json", "old");
         const std::string acl = NamedUserAcl();
         if (::geteuid() != 0)
             s.Skip = "only root may ask what other users may do";
         else if (::setxattr((s.Dir / "maze.json").c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0) != 0)
             s.Skip = "no access control lists on this file system";
         fs::permissions(s.Dir.Path(), fs::perms(0755));
         return s.Dir / "maze.json";
     },
     0, "",
     [](const TScene&, const std::string& t) {
         EXPECT_EQ(ReadFile(t), Maze());
         EXPECT_EQ(Xattr(t, "system.posix_acl_access"), NamedUserAcl());
         EXPECT_EQ(Mode(t), 0660u) << "the group bits show the mask, as before";
         EXPECT_TRUE(UserMay(Nobody, Nobody, t, R_OK | W_OK)) << "the named user keeps access";
         EXPECT_TRUE(UserMay(12345, 0, t, R_OK));
         EXPECT_FALSE(UserMay(12345, 0, t, W_OK)) << "the owning group gains no write";
     }},
    // Guards the extended attributes (labels, notes) lost with the old file.
    {"ExtendedAttributesKept",
     [](TScene& s) {
         std::string t = s.Dir / "maze.json";
         Write(t, "old");
         if (::setxattr(t.c_str(), "user.labyrinth.note", "kept", 4, 0) != 0)
             s.Skip = "no user extended attributes on this file system";
         if (::geteuid() == 0) {
             EXPECT_EQ(::setxattr(t.c_str(), "trusted.labyrinth", "root's", 6, 0), 0);
             EXPECT_EQ(::setxattr(t.c_str(), "security.labyrinth", "label", 5, 0), 0);
         }
         return t;
     },
     0, "",
     [](const TScene&, const std::string& t) {
         EXPECT_EQ(ReadFile(t), Maze());
         EXPECT_EQ(Xattr(t, "user.labyrinth.note"), "kept");
         if (::geteuid() == 0) {
             EXPECT_EQ(Xattr(t, "trusted.labyrinth"), "root's");
             EXPECT_EQ(Xattr(t, "security.labyrinth"), "label");
         }
     }},
    // Guards following another user's link in /tmp onto a file of ours, which
    // the kernel (fs.protected_symlinks) would refuse.
    {"OtherUsersLinkInAStickyFolderIsRefused", [](TScene& s) { return StickyLink(s, 0, Nobody); }, 1,
     "labyrinth-cli: cannot write '@/shared/link.json': '@/shared/link.json' is another user's symbolic link in a "
     "sticky world-writable folder: Permission denied\n",
     [](const TScene& s, const std::string& t) {
         EXPECT_EQ(ReadFile(s.Dir / "mine.json"), "old");
         EXPECT_TRUE(fs::is_symlink(t));
     }},
    {"OwnLinkInAStickyFolderIsFollowed", [](TScene& s) { return StickyLink(s, Nobody, 0); }, 0, "",
     [](const TScene& s, const std::string& t) {
         EXPECT_EQ(ReadFile(s.Dir / "mine.json"), Maze());
         EXPECT_TRUE(fs::is_symlink(t));
     }},
    {"FolderOwnersLinkInAStickyFolderIsFollowed", [](TScene& s) { return StickyLink(s, Nobody, Nobody); }, 0, "",
     [](const TScene& s, const std::string&) { EXPECT_EQ(ReadFile(s.Dir / "mine.json"), Maze()); }},
    // Guards the rule kept for the last name only: another user's link to a
    // folder, in a sticky world-writable folder, was followed on the way.
    {"OtherUsersFolderLinkInAStickyFolderIsRefused",
     [](TScene& s) {
         StickyFolderLink(s, 0, Nobody);
         return s.Dir / "shared/dirlink/maze.json";
     },
     1,
     "labyrinth-cli: cannot write '@/shared/dirlink/maze.json': '@/shared/dirlink' is another user's symbolic link "
     "in a sticky world-writable folder: Permission denied\n",
     [](const TScene& s, const std::string&) {
         EXPECT_EQ(ReadFile(s.Dir / "elsewhere/maze.json"), "old");
         EXPECT_EQ(EntriesOf(s.Dir / "elsewhere"), std::vector<std::string>{"maze.json"});
     }},
    {"OtherUsersFolderLinkReachedThroughALinkIsRefused",
     [](TScene& s) {
         StickyFolderLink(s, 0, Nobody);
         fs::create_directory_symlink("shared/dirlink", s.Dir / "hop");
         return s.Dir / "hop/maze.json";
     },
     1,
     "labyrinth-cli: cannot write '@/hop/maze.json': '@/shared/dirlink' is another user's symbolic link in a "
     "sticky world-writable folder: Permission denied\n",
     [](const TScene& s, const std::string&) { EXPECT_EQ(ReadFile(s.Dir / "elsewhere/maze.json"), "old"); }},
    {"OwnFolderLinkInAStickyFolderIsFollowed",
     [](TScene& s) {
         StickyFolderLink(s, Nobody, 0);
         return s.Dir / "shared/dirlink/maze.json";
     },
     0, "",
     [](const TScene& s, const std::string&) {
         EXPECT_EQ(ReadFile(s.Dir / "elsewhere/maze.json"), Maze());
         EXPECT_TRUE(fs::is_symlink(s.Dir / "shared/dirlink"));
     }},
    {"FolderOwnersFolderLinkInAStickyFolderIsFollowed",
     [](TScene& s) {
         StickyFolderLink(s, Nobody, Nobody);
         return s.Dir / "shared/dirlink/maze.json";
     },
     0, "", [](const TScene& s, const std::string&) { EXPECT_EQ(ReadFile(s.Dir / "elsewhere/maze.json"), Maze()); }},
    // Guards an answer key written beside a device or a pipe: as root,
    // /dev/null-solution.svg appeared as a regular file in /dev.
    {"AnswerKeyBesideADeviceIsRefused",
     [](TScene& s) {
         s.Args = AnswerKeyArgs;
         return std::string("/dev/null");
     },
     2,
     "labyrinth-cli: --pages: 2 writes two files and needs -o FILE, a regular file or a new name\n"
     "Try 'labyrinth-cli --help'.\n",
     [](const TScene& s, const std::string&) {
         EXPECT_FALSE(fs::exists("/dev/null-solution"));
         EXPECT_EQ(AnswerKeyRefusal(s),
                   "labyrinth-cli: --pages: 2 writes two files and needs -o FILE, a regular file or a new name\n"
                   "Try 'labyrinth-cli --help'.\n")
             << "the same line as for -o -";
     }},
    {"AnswerKeyBesideAPipeIsRefused",
     [](TScene& s) {
         s.Args = AnswerKeyArgs;
         s.Setup.TimeoutMs = 20000; // a pipe that nothing reads would hold an opening writer
         EXPECT_EQ(::mkfifo((s.Dir / "maze.svg").c_str(), 0600), 0);
         return s.Dir / "maze.svg";
     },
     2,
     "labyrinth-cli: --pages: 2 writes two files and needs -o FILE, a regular file or a new name\n"
     "Try 'labyrinth-cli --help'.\n",
     [](const TScene& s, const std::string&) { EXPECT_EQ(s.Dir.Entries(), std::vector<std::string>{"maze.svg"}); }},
    {"AnswerKeyToAPipeIsRefused",
     [](TScene& s) {
         s.Args = AnswerKeyArgs;
         s.Setup.TimeoutMs = 20000;
         EXPECT_EQ(::mkfifo((s.Dir / "maze-solution.svg").c_str(), 0600), 0);
         return s.Dir / "maze.svg";
     },
     2,
     "labyrinth-cli: --pages: 2 writes the answer key to '@/maze-solution.svg', which must be a regular file or a "
     "new name\nTry 'labyrinth-cli --help'.\n",
     [](const TScene& s, const std::string&) {
         EXPECT_EQ(s.Dir.Entries(), std::vector<std::string>{"maze-solution.svg"});
     }},
    {"AnswerKeyBesideStandardOutputByNameIsRefused",
     [](TScene& s) {
         s.Args = AnswerKeyArgs;
         return std::string("/dev/stdout");
     },
     2,
     "labyrinth-cli: --pages: 2 writes two files and needs -o FILE, a regular file or a new name\n"
     "Try 'labyrinth-cli --help'.\n",
     [](const TScene&, const std::string&) { EXPECT_FALSE(fs::exists("/dev/stdout-solution")); }},
    // Guards std::bad_alloc ending the program (exit 134) with two lines and
    // the temporary file left behind.
    {"OutOfMemoryForSvg",
     [](TScene& s) {
         return OutOfMemory(s, {"--format", "svg", "--tile", "36"});
     },
     1, "labyrinth-cli: out of memory\n",
     [](const TScene& s, const std::string& t) {
         EXPECT_EQ(ReadFile(t), "old");
         EXPECT_EQ(s.Dir.Entries(), std::vector<std::string>{"maze.out"});
     }},
    // The 1024 x 1024 book that once ran out of memory is now refused as
    // illegible before any work, within a tight memory limit.
    {"IllegiblePdfRefusedWithinTheMemoryLimit",
     [](TScene& s) {
         // The captions' font library alone maps about 40 MB and starts
         // threads, so the limit leaves it room.
         return OutOfMemory(s, {"--format", "pdf", "--paper", "a4"}, 64000);
     },
     2,
     "labyrinth-cli: the corridors of the 1024 x 1024 maze would be 0.00 mm wide on a4, too narrow to follow (1.2 "
     "mm at least); the maze is too large to print legibly on a4, which holds at most 134 x 133, one a page\n",
     [](const TScene& s, const std::string& t) {
         EXPECT_EQ(ReadFile(t), "old");
         EXPECT_EQ(s.Dir.Entries(), std::vector<std::string>{"maze.out"});
     }},
    // Guards SIGXFSZ ending the program (exit 153) with a temporary file as
    // large as the limit left behind.
    {"FileSizeLimit",
     [](TScene& s) {
         Write(s.Dir / "maze.json", "old");
         s.Args = {"--seed", "9", "--rows", "300", "--cols", "300", "--format", "json"};
         RunLimited(s, "-f 100");
         return s.Dir / "maze.json";
     },
     1, "labyrinth-cli: cannot write '@/maze.json': File too large\n",
     [](const TScene& s, const std::string& t) {
         EXPECT_EQ(ReadFile(t), "old");
         EXPECT_EQ(s.Dir.Entries(), std::vector<std::string>{"maze.json"});
     }},
    // Guards a full temporary file left in a folder that only grows (chattr
    // +a), where no name can be taken away: the shell writes there in place.
    {"AppendOnlyFolderFileWrittenInPlace",
     [](TScene& s) {
         fs::create_directory(s.Dir / "log");
         Write(s.Dir / "log/maze.json", "old");
         s.OldInode = Inode(s.Dir / "log/maze.json");
         MakeAppendOnly(s, s.Dir / "log");
         return s.Dir / "log/maze.json";
     },
     0, "",
     [](const TScene& s, const std::string& t) {
         EXPECT_EQ(ReadFile(t), Maze());
         EXPECT_EQ(Inode(t), s.OldInode) << "written in place";
         EXPECT_EQ(EntriesOf(s.Dir / "log"), std::vector<std::string>{"maze.json"});
     }},
    {"AppendOnlyFolderGetsANewFile",
     [](TScene& s) {
         fs::create_directory(s.Dir / "log");
         MakeAppendOnly(s, s.Dir / "log");
         return s.Dir / "log/maze.json";
     },
     0, "",
     [](const TScene& s, const std::string& t) {
         EXPECT_EQ(ReadFile(t), Maze());
         EXPECT_EQ(EntriesOf(s.Dir / "log"), std::vector<std::string>{"maze.json"});
     }},
    // Guards a refusal the shell would not make: the file is the user's to
    // write, its folder is not.
    {"WritableFileInAFolderTheUserMayNotWrite",
     [](TScene& s) {
         fs::create_directory(s.Dir / "theirs");
         Write(s.Dir / "theirs/maze.json", "old");
         fs::permissions(s.Dir / "theirs/maze.json", fs::perms(0666));
         s.OldInode = Inode(s.Dir / "theirs/maze.json");
         RunAsNobody(s);
         return s.Dir / "theirs/maze.json";
     },
     0, "",
     [](const TScene& s, const std::string& t) {
         EXPECT_EQ(ReadFile(t), Maze());
         EXPECT_EQ(Inode(t), s.OldInode) << "written in place";
         EXPECT_EQ(Stat(t).st_uid, 0u);
         EXPECT_EQ(Mode(t), 0666u);
         EXPECT_EQ(EntriesOf(s.Dir / "theirs"), std::vector<std::string>{"maze.json"});
     }},
    {"NewFileInAFolderTheUserMayNotWrite",
     [](TScene& s) {
         fs::create_directory(s.Dir / "theirs");
         RunAsNobody(s);
         return s.Dir / "theirs/maze.json";
     },
     1, "labyrinth-cli: cannot write '@/theirs/maze.json': Permission denied\n",
     [](const TScene& s, const std::string&) { EXPECT_TRUE(EntriesOf(s.Dir / "theirs").empty()); }},
    // Guards the rename a sticky folder refuses (neither the file nor the
    // folder is the user's) being found only after all the work.
    {"WritableFileInAnotherUsersStickyFolder",
     [](TScene& s) {
         fs::create_directory(s.Dir / "shared");
         fs::permissions(s.Dir / "shared", fs::perms(01777));
         Write(s.Dir / "shared/maze.json", "old");
         fs::permissions(s.Dir / "shared/maze.json", fs::perms(0666));
         s.OldInode = Inode(s.Dir / "shared/maze.json");
         RunAsNobody(s);
         return s.Dir / "shared/maze.json";
     },
     0, "",
     [](const TScene& s, const std::string& t) {
         EXPECT_EQ(ReadFile(t), Maze());
         EXPECT_EQ(Inode(t), s.OldInode) << "written in place";
         EXPECT_EQ(EntriesOf(s.Dir / "shared"), std::vector<std::string>{"maze.json"});
     }},
    // Guards a legal path refused because the temporary name beside it made
    // a path longer than PATH_MAX.
    {"PathNearTheSystemsLimit",
     [](TScene& s) {
         const std::size_t folderLength = PATH_MAX - 1 - std::string("/maze.json").size();
         std::string folder = s.Dir.Path();
         while (folderLength - folder.size() > 256)
             folder += "/" + std::string(200, 'd');
         folder += "/" + std::string(folderLength - folder.size() - 1, 'e');
         fs::create_directories(folder);
         return folder + "/maze.json";
     },
     0, "",
     [](const TScene&, const std::string& t) {
         EXPECT_EQ(t.size(), std::size_t{PATH_MAX - 1});
         EXPECT_EQ(ReadFile(t), Maze());
     }},
    // Guards two runs writing the same pair at once mixing it (the puzzle from
    // one seed, the answer key from the other): the pair is renamed under the
    // folder's lock, which another run holds here.
    {"AnswerKeyWaitsForTheFoldersLock",
     [](TScene& s) {
         Write(s.Dir / "key.svg", "old");
         Write(s.Dir / "key-solution.svg", "old");
         s.Args = {"--seed", "9", "--rows", "2", "--cols", "3", "--format", "svg", "--pages", "2"};
         s.Descriptor = ::open(s.Dir.Path().c_str(), O_RDONLY | O_DIRECTORY);
         EXPECT_EQ(::flock(s.Descriptor, LOCK_EX), 0);
         s.Reader = std::make_unique<std::thread>([&s, folder = Inode(s.Dir.Path())] {
             const bool waited = SomeoneWaitsForLock(folder, std::chrono::seconds(30));
             const bool unchanged =
                 ReadFile(s.Dir / "key.svg") == "old" && ReadFile(s.Dir / "key-solution.svg") == "old";
             s.Observed = std::string(waited ? "waited" : "did not wait") + (unchanged ? ", nothing renamed" : "");
             ::flock(s.Descriptor, LOCK_UN);
         });
         s.AfterRun = [&s] { s.Reader->join(); };
         return s.Dir / "key.svg";
     },
     0, "",
     [](const TScene& s, const std::string& t) {
         EXPECT_EQ(s.Observed, "waited, nothing renamed");
         EXPECT_NE(ReadFile(t).find("<svg"), std::string::npos);
         EXPECT_NE(ReadFile(s.Dir / "key-solution.svg").find("<svg"), std::string::npos);
     }},
};

class OutputTargets : public testing::TestWithParam<TTargetCase> {
protected:
    void SetUp() override { FOldMask = ::umask(022); }
    void TearDown() override { ::umask(FOldMask); }

private:
    mode_t FOldMask = 0;
};

TEST_P(OutputTargets, ExitStatusMessagesAndTheTargetAfterwards)
{
    const TTargetCase& k = GetParam();
    TScene scene;
    const std::string target = k.Prepare(scene);
    if (!scene.Skip.empty())
        GTEST_SKIP() << scene.Skip;
    std::vector<std::string> args = scene.Args;
    args.insert(args.end(), {"-o", target});
    std::vector<std::string> argv = scene.Runner;
    for (const std::string& arg : CliArgv(args))
        argv.push_back(arg);
    const TProcessResult result = RunProcess(argv, scene.Setup);
    if (scene.AfterRun)
        scene.AfterRun();

    const bool refused = scene.ShellRefuses;
    EXPECT_EQ(result.ExitCode, refused ? 1 : k.Exit);
    EXPECT_EQ(result.Err, refused ? "labyrinth-cli: cannot write '" + target + "': Permission denied\n"
                                  : Replaced(k.Err, scene.Dir.Path()));
    EXPECT_EQ(result.Out, "") << "standard output holds only the data, and here the data went to -o";
    k.Check(scene, target);
    EXPECT_EQ(Leftovers(scene.Dir.Path()), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Cases, OutputTargets, testing::ValuesIn(TargetCases),
                         [](const testing::TestParamInfo<TTargetCase>& Info) { return Info.param.Name; });

// The largest PNG the pixel limit allows for the largest maze, to Target:
// long enough to interrupt. Core dumps off, for the signals that would make one.
std::vector<std::string> LongWrite(const std::string& Target)
{
    std::vector<std::string> argv = {"/bin/sh", "-c", "ulimit -c 0 && exec \"$@\"", "sh"};
    for (const std::string& arg :
         CliArgv({"--seed", "1", "--rows", "1024", "--cols", "1024", "--tile", "11", "--format", "png", "-o", Target}))
        argv.push_back(arg);
    return argv;
}

// Waits until a temporary file appears below Folder: the program is writing.
bool Writing(const std::string& Folder)
{
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < giveUp) {
        if (!Leftovers(Folder).empty())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

// Guards the temporary file an interrupted run left behind, for every signal
// whose default action ends the program (SIGKILL cannot be caught).
TEST(OutputSignals, InterruptedWriteLeavesTheOldFileAndNoTemporaryFile)
{
    for (const int signal : {SIGTERM, SIGINT, SIGHUP, SIGPIPE, SIGQUIT, SIGALRM, SIGUSR1, SIGUSR2, SIGXCPU, SIGVTALRM,
                             SIGPROF, SIGABRT, SIGRTMIN}) {
        SCOPED_TRACE(strsignal(signal));
        const TTempDir dir;
        Write(dir / "big.png", "old");
        TRunningProcess run(LongWrite(dir / "big.png"), {});
        ASSERT_TRUE(Writing(dir.Path())) << "no temporary file appeared";
        ASSERT_EQ(::kill(run.Pid(), signal), 0);
        const TProcessResult result = run.Wait();
        EXPECT_EQ(result.Signal, signal) << "ended by the signal itself, so the caller's status tells it";
        EXPECT_EQ(result.ExitCode, -1);
        EXPECT_EQ(result.Out, "");
        EXPECT_EQ(result.Err, "");
        EXPECT_EQ(ReadFile(dir / "big.png"), "old");
        EXPECT_EQ(dir.Entries(), std::vector<std::string>{"big.png"});
    }
}

// Guards the temporary file left behind, and the output lost, when the folder
// was renamed during the run: the folder being written stays the one written.
TEST(OutputSignals, FolderRenamedDuringTheRunStillGetsTheFile)
{
    const TTempDir dir;
    fs::create_directory(dir / "before");
    TRunningProcess run(LongWrite(dir / "before/big.png"), {});
    ASSERT_TRUE(Writing(dir.Path())) << "no temporary file appeared";
    fs::rename(dir / "before", dir / "after");
    const TProcessResult result = run.Wait();
    EXPECT_EQ(result.ExitCode, 0);
    EXPECT_EQ(result.Err, "");
    EXPECT_EQ(dir.Contents(), (std::vector<std::string>{"after", "after/big.png"}));
    EXPECT_EQ(ReadFile(dir / "after/big.png").substr(0, 8), "\x89PNG\r\n\x1a\n");
}

} // namespace
