// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

// An option that takes one word of a fixed list, and the words the program
// takes for it, sorted: read from the program's own name tables, so that the
// completion and the man page can be held to them both ways.
struct TWordList {
    std::string Option; // "--shape"
    std::vector<std::string> Words;
};

std::vector<TWordList> ProgramWordLists();
