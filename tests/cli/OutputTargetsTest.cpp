// SPDX-License-Identifier: GPL-3.0-or-later
#include "CliRun.h"
#include "TTempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <thread>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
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
    TProcessSetup Setup;
    std::string Skip;               // why the case cannot run here
    bool ShellRefuses = false;      // the shell would not write the target as this user
    int Descriptor = -1;            // an open file standard output is given
    std::function<void()> AfterRun; // joins a reader, closes what the case holds
    std::string Received;           // what a pipe's reader got
    std::unique_ptr<TSmallDisk> Disk;
    std::unique_ptr<std::thread> Reader;

    TScene() = default;
    TScene(const TScene&) = delete;
    TScene& operator=(const TScene&) = delete;
    ~TScene()
    {
        if (Descriptor >= 0)
            ::close(Descriptor);
        if (Reader && Reader->joinable())
            Reader->join();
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
    const TProcessResult result = RunCli(args, scene.Setup);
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

// Guards the temporary file an interrupted run left behind.
TEST(OutputSignals, InterruptedWriteLeavesTheOldFileAndNoTemporaryFile)
{
    for (const int signal : {SIGTERM, SIGINT, SIGHUP, SIGPIPE}) {
        SCOPED_TRACE(strsignal(signal));
        const TTempDir dir;
        Write(dir / "big.png", "old");
        // The largest PNG the pixel limit allows for the largest maze: long enough to interrupt.
        TRunningProcess run(CliArgv({"--seed", "1", "--rows", "1024", "--cols", "1024", "--tile", "11", "--format",
                                     "png", "-o", dir / "big.png"}),
                            {});
        bool writing = false;
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!writing && std::chrono::steady_clock::now() < giveUp) {
            writing = !Leftovers(dir.Path()).empty();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(writing) << "no temporary file appeared";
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

} // namespace
