// SPDX-License-Identifier: GPL-3.0-or-later
#include "CliOptions.h"
#include "CliRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The options a roff line names: "\-\-per\-page" is --per-page. An option
// starts a word (after a blank or a quote, or at the start of the macro's
// arguments) and runs over escaped dashes, lower-case letters and digits.
std::vector<std::string> OptionsInRoff(const std::string& Line)
{
    std::vector<std::string> options;
    for (std::size_t i = 0; i + 1 < Line.size(); ++i) {
        const bool wordStart = i == 0 || Line[i - 1] == ' ' || Line[i - 1] == '"';
        if (!wordStart || Line.compare(i, 2, "\\-") != 0)
            continue;
        std::string option;
        std::size_t j = i;
        while (j < Line.size()) {
            if (Line.compare(j, 2, "\\-") == 0) {
                option += '-';
                j += 2;
            } else if (std::islower(static_cast<unsigned char>(Line[j])) ||
                       std::isdigit(static_cast<unsigned char>(Line[j]))) {
                option += Line[j++];
            } else {
                break;
            }
        }
        if (option.find_first_not_of('-') != std::string::npos)
            options.push_back(option);
        i = j;
    }
    return options;
}

TEST(ManPage, RoffOptionNamesAreReadAsTyped)
{
    struct Case {
        const char* line;
        std::vector<std::string> options;
    };
    const Case cases[] = {
        {R"(.BI \-\-seed " N")", {"--seed"}},
        {R"(.BI \-\-rows " R\fR, " \-\-cols " C")", {"--rows", "--cols"}},
        {R"(.BI \-\-per\-page " K")", {"--per-page"}},
        {R"(.BI \-o " FILE")", {"-o"}},
        {R"(.B \-\-solve)", {"--solve"}},
        {R"(.BI \-\-pages " 1\fR|\fP2")", {"--pages"}},
        {R"(.BR "\-o \-" ,)", {"-o"}},
        {R"(.BI \-\- option = value)", {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.line);
        EXPECT_EQ(OptionsInRoff(k.line), k.options);
    }
}

// The man page's OPTIONS section documents exactly the options the program
// takes: each tagged paragraph (.TP) names one or more, in its tag line.
TEST(ManPage, OptionsSectionNamesExactlyTheProgramsOptions)
{
    std::istringstream page(ReadFile(LABYRINTH_SOURCE "/data/labyrinth-cli.6"));
    std::set<std::string> documented;
    bool inOptions = false, tagNext = false;
    int paragraphs = 0;
    for (std::string line; std::getline(page, line);) {
        if (line.starts_with(".SH ")) {
            inOptions = line == ".SH OPTIONS";
            continue;
        }
        if (!inOptions)
            continue;
        if (tagNext) {
            const std::vector<std::string> named = OptionsInRoff(line);
            EXPECT_FALSE(named.empty()) << "a paragraph that names no option: " << line;
            documented.insert(named.begin(), named.end());
            ++paragraphs;
        }
        tagNext = line == ".TP";
    }
    ASSERT_GT(paragraphs, 0) << "no OPTIONS section with .TP paragraphs";

    const std::vector<std::string> names = OptionNames();
    const std::set<std::string> taken(names.begin(), names.end());
    for (const std::string& option : taken)
        EXPECT_TRUE(documented.contains(option)) << option << " is not in the man page's OPTIONS";
    for (const std::string& option : documented)
        EXPECT_TRUE(taken.contains(option)) << option << " is in the man page but the program does not take it";
}

} // namespace
