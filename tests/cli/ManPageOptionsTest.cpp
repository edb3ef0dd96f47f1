// SPDX-License-Identifier: GPL-3.0-or-later
#include "CliOptions.h"
#include "CliRun.h"
#include "OutputFormats.h"
#include "WordLists.h"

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
// arguments) and runs over escaped dashes, letters and digits.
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
            } else if (std::isalpha(static_cast<unsigned char>(Line[j])) ||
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
        {R"(.BR \-h ", " \-\-help)", {"-h", "--help"}},
        {R"(.BR \-V ", " \-\-version)", {"-V", "--version"}},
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

// The lines of Page from the one that starts with Start up to the next
// paragraph (.TP, .SH or .SS), Start's own line left out.
std::vector<std::string> ParagraphAfter(const std::string& Page, const std::string& Start)
{
    std::istringstream lines(ReadFile(LABYRINTH_SOURCE "/data/" + Page));
    std::vector<std::string> paragraph;
    bool inside = false;
    for (std::string line; std::getline(lines, line);) {
        if (inside && (line == ".TP" || line.starts_with(".SH") || line.starts_with(".SS")))
            break;
        if (inside)
            paragraph.push_back(line);
        inside = inside || line.starts_with(Start);
    }
    return paragraph;
}

// The first argument of each line set with Macro (".B json", ".BR png ,").
std::vector<std::string> MacroWords(const std::vector<std::string>& Lines, const std::vector<std::string>& Macros)
{
    std::vector<std::string> words;
    for (const std::string& line : Lines)
        for (const std::string& macro : Macros)
            if (line.starts_with(macro + " "))
                words.push_back(line.substr(macro.size() + 1, line.find(' ', macro.size() + 1) - macro.size() - 1));
    std::sort(words.begin(), words.end());
    return words;
}

std::vector<std::string> FormatNamesWhere(bool (*Test)(const TOutputFormat&), std::string_view TOutputFormat::*Field)
{
    std::vector<std::string> names;
    for (const TOutputFormat& format : OutputFormats())
        if (Test(format))
            names.emplace_back(format.*Field);
    std::sort(names.begin(), names.end());
    return names;
}

// Roff's spelling of a word: each dash escaped.
std::string RoffWord(const std::string& Word)
{
    std::string roff;
    for (const char c : Word)
        roff += c == '-' ? std::string("\\-") : std::string(1, c);
    return roff;
}

std::string PlainWord(std::string Roff)
{
    for (std::size_t at; (at = Roff.find("\\-")) != std::string::npos;)
        Roff.erase(at, 1);
    return Roff;
}

// The values the synopsis of labyrinth-cli(6) lists for Option, sorted:
// ".OP \-\-format text\fR|\fPjson" gives json and text.
std::vector<std::string> SynopsisWords(const std::string& Option)
{
    const std::string lead = ".OP " + RoffWord(Option) + " ";
    std::istringstream page(ReadFile(LABYRINTH_SOURCE "/data/labyrinth-cli.6"));
    std::vector<std::string> words;
    for (std::string line; std::getline(page, line);) {
        if (!line.starts_with(lead))
            continue;
        std::string values = line.substr(lead.size());
        for (std::size_t bar; (bar = values.find(R"(\fR|\fP)")) != std::string::npos; values.erase(0, bar + 7))
            words.push_back(PlainWord(values.substr(0, bar)));
        words.push_back(PlainWord(values));
    }
    std::sort(words.begin(), words.end());
    return words;
}

// The names the tags of the STYLES section give, before its first plain
// paragraph: ".BR kruskal \", \" prim" names kruskal and prim.
std::vector<std::string> StylesTagWords()
{
    std::istringstream page(ReadFile(LABYRINTH_SOURCE "/data/labyrinth-cli.6"));
    std::vector<std::string> words;
    bool inStyles = false, tagNext = false;
    for (std::string line; std::getline(page, line);) {
        if (line.starts_with(".SH ")) {
            inStyles = line == ".SH STYLES";
            continue;
        }
        if (inStyles && line == ".PP")
            break;
        if (!inStyles)
            continue;
        if (tagNext && (line.starts_with(".B ") || line.starts_with(".BR "))) {
            std::istringstream tokens(line.substr(line.find(' ')));
            for (std::string token; tokens >> token;)
                if (token.find('"') == std::string::npos) // the quoted separators
                    words.push_back(PlainWord(token));
        }
        tagNext = line == ".TP";
    }
    std::sort(words.begin(), words.end());
    return words;
}

// Guards a shape, algorithm, level or paper the program takes that the man
// page leaves out, or one it documents that the program refuses. The
// algorithms are each a tagged paragraph of STYLES; the others are listed in
// the synopsis.
TEST(ManPage, DocumentsExactlyTheWordsTheProgramTakes)
{
    for (const TWordList& list : ProgramWordLists()) {
        SCOPED_TRACE(list.Option);
        const std::vector<std::string> documented =
            list.Option == "--algorithm" ? StylesTagWords() : SynopsisWords(list.Option);
        EXPECT_EQ(documented, list.Words);
    }
}

// Guards a format added to the program that the man pages never mention.
TEST(ManPage, FormatsAreExactlyTheProgramsFormats)
{
    const auto any = [](const TOutputFormat&) { return true; };
    const std::vector<std::string> formats = FormatNamesWhere(any, &TOutputFormat::Name);

    EXPECT_EQ(SynopsisWords("--format"), formats) << "the synopsis of labyrinth-cli(6)";

    EXPECT_EQ(MacroWords(ParagraphAfter("labyrinth-cli.6", R"(.BI \-\-format )"), {".B", ".BR"}), formats)
        << "the --format paragraph of labyrinth-cli(6)";

    const auto saved = [](const TOutputFormat& Format) { return !Format.SaveFilter.empty(); };
    EXPECT_EQ(MacroWords(ParagraphAfter("labyrinth.6", ".B Ctrl+S"), {".I"}),
              FormatNamesWhere(saved, &TOutputFormat::Extension))
        << "the Ctrl+S paragraph of labyrinth(6)";
}

} // namespace
