/*
 * Runs a child program to its end and hands back its exit status with what it wrote. The child's
 * output goes to files in a temporary folder, not through pipes, so the parent can simply wait and
 * read them afterwards without a full pipe blocking the child. RunCli puts the program under test
 * in front of the arguments and passes them on to RunProcess.
 */
#include "ProcessRun.h"

#include "TTempDir.h"

#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

std::string ReadFile(const std::string& Path)
{
    std::ifstream in(Path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TProcessResult RunProcess(const std::vector<std::string>& Argv, const std::string& WorkDir,
                          const std::string& OutPath)
{
    const TTempDir capture;
    // The folder is removed with capture, so both files are read before the function returns.
    const std::string outPath = OutPath.empty() ? capture / "out" : OutPath, errPath = capture / "err";
    std::vector<char*> argv;
    for (const std::string& arg : Argv)
        argv.push_back(const_cast<char*>(arg.c_str()));
    // The array ends with a null pointer, as exec requires; its other entries point into Argv's
    // own strings.
    argv.push_back(nullptr);

    TProcessResult result;
    const pid_t pid = ::fork();
    if (pid < 0)
        return result;
    if (pid == 0) {
        const int in = ::open("/dev/null", O_RDONLY);
        const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | (OutPath.empty() ? O_TRUNC : 0), 0600);
        const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (in < 0 || out < 0 || err < 0 || ::dup2(in, 0) < 0 || ::dup2(out, 1) < 0 || ::dup2(err, 2) < 0)
            ::_exit(126);
        // The folder changes after the opens, so a relative OutPath counts from the caller's
        // folder, not from WorkDir.
        if (!WorkDir.empty() && ::chdir(WorkDir.c_str()) != 0)
            ::_exit(126);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    if (::waitpid(pid, &status, 0) == pid && WIFEXITED(status))
        result.ExitCode = WEXITSTATUS(status);
    if (OutPath.empty())
        result.Out = ReadFile(outPath);
    result.Err = ReadFile(errPath);
    return result;
}

TProcessResult RunCli(const std::vector<std::string>& Args, const std::string& WorkDir, const std::string& OutPath)
{
    std::vector<std::string> argv{LABYRINTH_CLI};
    argv.insert(argv.end(), Args.begin(), Args.end());
    return RunProcess(argv, WorkDir, OutPath);
}
