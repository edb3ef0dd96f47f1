/*
 * Writes a file through a hidden temporary neighbour that is renamed into place at the end. The
 * calls go Open, writes to Stream, Close, then Publish, each step only after the one before
 * succeeded. FTempPath carries the state: while it is set, the destructor deletes that file.
 */
#include "TOutputFile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

TOutputFile::TOutputFile(std::string Path) : FPath(std::move(Path)) {}

TOutputFile::~TOutputFile()
{
    FStream.reset();
    if (!FTempPath.empty())
        ::unlink(FTempPath.c_str());
}

std::string TOutputFile::Failure(const char* What) const
{
    // Reads errno, so call it before anything else can change it.
    return std::string("-o: ") + What + " '" + FPath + "': " + std::strerror(errno);
}

std::string TOutputFile::Open()
{
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::file_status status = fs::status(FPath, ec);
    if (fs::is_directory(status))
        return "-o: '" + FPath + "' is a folder, not a file (a file path)";
    // FTempPath stays empty on this path, which makes Publish and the destructor's unlink do
    // nothing.
    if (fs::exists(status) && !fs::is_regular_file(status)) {
        FStream.reset(std::fopen(FPath.c_str(), "wb"));
        return FStream ? std::string() : Failure("cannot write");
    }
    fs::path target = FPath;
    if (fs::exists(status)) {
        fs::path linked = fs::canonical(FPath, ec);
        // If the links can't be resolved, the path as given stays the target.
        if (!ec)
            target = std::move(linked);
    }
    FFinalPath = target.string();
    // Sharing the target's folder keeps the rename within one file system.
    const fs::path folder = target.has_parent_path() ? target.parent_path() : ".";
    std::string hidden = ".";
    hidden += target.filename().string();
    hidden += ".XXXXXX";
    const std::string pattern = (folder / hidden).string();
    // mkstemp writes the chosen name into its argument, so it needs a writable, null-terminated
    // copy: "out.png" gives ".out.png.XXXXXX".
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = ::mkstemp(name.data());
    if (fd < 0)
        return Failure("cannot write");
    FTempPath = name.data();
    // mkstemp makes the file private; give it the usual mode of a new file.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
    FStream.reset(::fdopen(fd, "wb"));
    if (!FStream) {
        // The message is built before close, which could overwrite errno.
        const std::string error = Failure("cannot write");
        ::close(fd);
        return error;
    }
    return {};
}

std::string TOutputFile::Close()
{
    std::FILE* file = FStream.release();
    // ferror also catches a write that failed earlier, even when this last flush succeeds.
    const bool written = std::fflush(file) == 0 && !std::ferror(file);
    const int savedErrno = errno;
    const bool closed = std::fclose(file) == 0;
    // fclose may have changed errno, so the first failure's value is put back for the message.
    if (!written)
        errno = savedErrno;
    return written && closed ? std::string() : Failure("could not write");
}

std::string TOutputFile::Publish()
{
    if (FTempPath.empty())
        return {};
    if (std::rename(FTempPath.c_str(), FFinalPath.c_str()) != 0)
        return Failure("could not replace");
    // The name is forgotten so that the destructor has nothing to unlink.
    FTempPath.clear();
    return {};
}
