// SPDX-License-Identifier: GPL-3.0-or-later
#include "TextWords.h"

#include <sstream>

// Stream extraction splits at whitespace, so leading, trailing and repeated blanks vanish; blank
// text gives an empty string.
std::string Squeezed(const std::string& Text)
{
    std::istringstream words(Text);
    std::string out;
    for (std::string word; words >> word;)
        out += (out.empty() ? "" : " ") + word;
    return out;
}
