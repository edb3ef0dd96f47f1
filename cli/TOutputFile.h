#pragma once

#include <cstdio>
#include <memory>
#include <string>

// A file that appears whole or not at all: everything goes to a temporary
// file in the target's folder, which Publish renames over the target (over
// the file a symbolic link points to, keeping the link). Until then the
// target is untouched, and the temporary file is removed when the object goes
// away unpublished. A target that exists but is no regular file (a device, a
// pipe) is written directly: renaming over it would replace it. Errors come
// back as one line for the user.
class TOutputFile {
public:
    explicit TOutputFile(std::string Path);
    ~TOutputFile();
    TOutputFile(const TOutputFile&) = delete;
    TOutputFile& operator=(const TOutputFile&) = delete;

    const std::string& Path() const { return FPath; }

    // Creates the temporary file; refuses a target that is a folder.
    std::string Open();
    std::FILE* Stream() const { return FStream.get(); }
    // Flushes and closes the temporary file.
    std::string Close();
    // Moves the closed temporary file onto the target.
    std::string Publish();

private:
    struct TCloser {
        void operator()(std::FILE* File) const { std::fclose(File); }
    };

    std::string Failure(const char* What) const;

    std::string FPath;
    std::string FFinalPath; // where Publish renames to: FPath, links followed
    std::string FTempPath;  // empty once published, never created, or written directly
    std::unique_ptr<std::FILE, TCloser> FStream;
};
