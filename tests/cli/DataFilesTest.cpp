#include "CliOptions.h"
#include "ProcessRun.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace {

const std::string DataDir = LABYRINTH_SOURCE "/data";

TEST(DataFiles, DesktopEntryValidatesAndNamesTheProgram)
{
    const std::string path = DataDir + "/labyrinth.desktop";
    const TProcessResult check = RunProcess({DESKTOP_FILE_VALIDATE, path});
    EXPECT_EQ(check.ExitCode, 0);
    EXPECT_EQ(check.Out + check.Err, "");

    const std::string entry = ReadFile(path);
    for (const char* line : {"\nName=Labyrinth\n", "\nExec=labyrinth\n", "\nIcon=labyrinth\n",
                             "\nCategories=Game;LogicGame;\n", "\nType=Application\n"})
        EXPECT_NE(entry.find(line), std::string::npos) << line;
    const std::size_t comment = entry.find("\nComment=");
    ASSERT_NE(comment, std::string::npos);
    const std::string text = entry.substr(comment, entry.find('\n', comment + 1) - comment);
    EXPECT_NE(text.find("Labyrinthe"), std::string::npos) << "the comment is German: " << text;
}

TEST(DataFiles, IconIsValidSvg11)
{
    const TProcessResult lint =
        RunProcess({XMLLINT, "--noout", "--nonet", "--dtdvalid", SVG11_DTD, DataDir + "/labyrinth.svg"});
    EXPECT_EQ(lint.ExitCode, 0) << lint.Err;
    EXPECT_EQ(lint.Err, "");
}

TEST(DataFiles, ManPageRendersCleanlyAndDocumentsEveryOption)
{
    const std::string page = DataDir + "/labyrinth-cli.1";
    const TProcessResult render = RunProcess({GROFF, "-ww", "-z", "-man", page});
    EXPECT_EQ(render.ExitCode, 0);
    EXPECT_EQ(render.Err, "") << "groff warnings";

    // Options as the roff source spells them: dashes escaped.
    const std::string source = ReadFile(page);
    const std::string usage = UsageText;
    int options = 0;
    for (std::size_t i = 0; i < usage.size(); ++i) {
        // An option starts with a dash after a blank or an opening bracket.
        if (usage[i] != '-' || (i > 0 && usage[i - 1] != ' ' && usage[i - 1] != '['))
            continue;
        std::size_t end = i;
        while (end < usage.size() && (usage[end] == '-' || std::islower(static_cast<unsigned char>(usage[end]))))
            ++end;
        const std::string flag = usage.substr(i, end - i);
        i = end;
        std::string escaped;
        for (char ch : flag)
            escaped += ch == '-' ? std::string("\\-") : std::string(1, ch);
        EXPECT_NE(source.find(escaped), std::string::npos) << flag << " is in --help but not in the man page";
        ++options;
    }
    EXPECT_GE(options, 13);
}

} // namespace
