// SPDX-License-Identifier: GPL-3.0-or-later
#include "TTempDir.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include <stdlib.h>

// Makes a uniquely named folder, lists it and deletes it with its owner. The constructor throws
// when no folder can be made, so a finished object has a path; the listings sort, since directory
// iteration has no set order.
TTempDir::TTempDir()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "labyrinth-test.XXXXXX").string();
    // mkdtemp replaces the X characters in place, so it needs a writable, null-terminated copy.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (!::mkdtemp(name.data()))
        throw std::runtime_error("cannot make a temporary folder");
    FPath = name.data();
}

TTempDir::~TTempDir()
{
    // With an error code remove_all reports a failed removal without throwing, which a destructor
    // must not do.
    std::error_code ec;
    std::filesystem::remove_all(FPath, ec);
}

std::vector<std::string> TTempDir::Entries() const
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(FPath))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> TTempDir::Contents() const
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(FPath))
        names.push_back(std::filesystem::relative(entry.path(), FPath).string());
    std::sort(names.begin(), names.end());
    return names;
}
