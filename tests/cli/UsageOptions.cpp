// SPDX-License-Identifier: GPL-3.0-or-later
#include "UsageOptions.h"

#include "CliOptions.h"

#include <algorithm>
#include <cctype>

std::vector<std::string> UsageOptions()
{
    const std::string usage = UsageText;
    std::vector<std::string> options;
    for (std::size_t i = 0; i < usage.size(); ++i) {
        // An option starts with a dash after a blank or an opening bracket.
        if (usage[i] != '-' || (i > 0 && usage[i - 1] != ' ' && usage[i - 1] != '['))
            continue;
        std::size_t end = i;
        while (end < usage.size() && (usage[end] == '-' || std::isalpha(static_cast<unsigned char>(usage[end]))))
            ++end;
        const std::string flag = usage.substr(i, end - i);
        i = end;
        // "-o -" names standard output, not an option.
        const bool named = flag.find_first_not_of('-') != std::string::npos;
        if (named && std::find(options.begin(), options.end(), flag) == options.end())
            options.push_back(flag);
    }
    return options;
}
