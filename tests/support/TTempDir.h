// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

// A fresh folder under the system's temporary folder, removed with everything
// in it when the object goes away.
class TTempDir {
public:
    TTempDir();
    ~TTempDir();
    TTempDir(const TTempDir&) = delete;
    TTempDir& operator=(const TTempDir&) = delete;

    const std::string& Path() const { return FPath; }
    std::string operator/(const std::string& Name) const { return FPath + "/" + Name; }
    // Names of the entries, sorted; hidden ones included.
    std::vector<std::string> Entries() const;
    // Every file and folder below, as paths relative to it, sorted.
    std::vector<std::string> Contents() const;

private:
    std::string FPath;
};
