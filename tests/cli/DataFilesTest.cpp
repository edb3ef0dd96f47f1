// SPDX-License-Identifier: GPL-3.0-or-later
#include "CliRun.h"
#include "PngRead.h"
#include "UsageOptions.h"

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Checks the files of the data folder, the licence and the changelog in two ways: outside tools
// run through RunProcess, judged by exit code and output, and plain searches of the files' text.
// EntryValue, Element and Attribute are text searches, not parsers, so they depend on how the
// files are laid out. They return an empty string for an absent key or tag, which makes a search
// for a word in the result fail. The tests share only constant strings and can run in any order.
// DataDir has to stay above Metainfo, which is built from it during initialisation.
const std::string DataDir = LABYRINTH_SOURCE "/data";

TEST(DataFiles, DesktopEntryValidatesAndNamesTheProgram)
{
    const std::string path = DataDir + "/labyrinth.desktop";
    const TProcessResult check = RunProcess({DESKTOP_FILE_VALIDATE, path});
    EXPECT_EQ(check.ExitCode, 0);
    // A warning can leave the exit code at 0, so any output fails the test as well.
    EXPECT_EQ(check.Out + check.Err, "");

    const std::string entry = ReadFile(path);
    // The newlines at both ends make each text match a whole line: "GenericName=Labyrinth" does
    // not pass for "Name=Labyrinth".
    for (const char* line : {"\nName=Labyrinth\n", "\nExec=labyrinth\n", "\nIcon=labyrinth\n",
                             "\nCategories=Game;LogicGame;\n", "\nType=Application\n"})
        EXPECT_NE(entry.find(line), std::string::npos) << line;
}

// The value of a key of the desktop entry, "" when it is not there.
std::string EntryValue(const std::string& Entry, const std::string& Key)
{
    // The newline and the "=" pin down the whole key, so "Comment" does not find the line of
    // "Comment[de]".
    const std::size_t at = Entry.find("\n" + Key + "=");
    if (at == std::string::npos)
        return {};
    // The 2 skips the newline and the "=": for "Comment", 7 letters long, the value begins at + 9.
    const std::size_t begin = at + Key.size() + 2;
    // On a last line without a newline, find returns npos; the count is then huge and substr stops
    // at the end of the text.
    return Entry.substr(begin, Entry.find('\n', begin) - begin);
}

// Regression: the defaults were German with English as [en], so every
// language but German got German texts.
TEST(DataFiles, DesktopEntryIsEnglishWithGermanTranslations)
{
    const std::string entry = ReadFile(DataDir + "/labyrinth.desktop");
    struct Case {
        const char* key;
        const char* english; // a word of the default
        const char* germanKey;
        const char* german; // a word of the translation
    };
    const Case cases[] = {
        {"GenericName", "Maze", "GenericName[de]", "Labyrinthspiel"},
        {"Comment", "mazes", "Comment[de]", "Labyrinthe"},
        {"Keywords", "maze", "Keywords[de]", "Irrgarten"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_NE(EntryValue(entry, c.key).find(c.english), std::string::npos) << EntryValue(entry, c.key);
        EXPECT_NE(EntryValue(entry, c.germanKey).find(c.german), std::string::npos);
    }
    EXPECT_EQ(entry.find("[en]"), std::string::npos) << "English is the default, not a translation";
}

TEST(DataFiles, IconIsValidSvg11)
{
    // --nonet keeps xmllint off the network, so validation rests on the DTD given here; --noout
    // drops the parsed tree and leaves only messages.
    const TProcessResult lint =
        RunProcess({XMLLINT, "--noout", "--nonet", "--dtdvalid", SVG11_DTD, DataDir + "/labyrinth.svg"});
    EXPECT_EQ(lint.ExitCode, 0) << lint.Err;
    EXPECT_EQ(lint.Err, "");
}

TEST(DataFiles, ManPagesRenderCleanlyInSectionSix)
{
    for (const char* name : {"labyrinth.6", "labyrinth-cli.6"}) {
        SCOPED_TRACE(name);
        const std::string page = DataDir + "/" + name;
        // -ww turns on all warnings and -z drops the formatted page, so only complaints are left
        // to look at.
        const TProcessResult render = RunProcess({GROFF, "-ww", "-z", "-man", page});
        EXPECT_EQ(render.ExitCode, 0);
        EXPECT_EQ(render.Err, "") << "groff warnings";
        // Debian puts games in section 6; the header must say so too.
        const std::string text = ReadFile(page);
        // header is the newline before ".TH", hence the + 1 below. With header at 40 and the next
        // newline at 70, the title is the 70 - 40 - 1 = 29 characters from 41 to 69.
        const std::size_t header = text.find("\n.TH ");
        ASSERT_NE(header, std::string::npos) << "no .TH line";
        const std::string title = text.substr(header + 1, text.find('\n', header + 1) - header - 1);
        // The spaces make the 6 stand alone, so a 6 inside a date or version does not count.
        EXPECT_NE(title.find(" 6 "), std::string::npos) << title;
    }
}

// The page as a reader sees it: plain text, dashes as typed.
std::string RenderedPage(const std::string& Name)
{
    // The -P options reach groff's terminal driver and turn off colour escapes and overstriking.
    // Otherwise control characters would split bold or underlined words and a plain search would
    // miss them.
    const TProcessResult render = RunProcess({GROFF, "-man", "-Tutf8", "-P-cbou", DataDir + "/" + Name});
    EXPECT_EQ(render.ExitCode, 0) << render.Err;
    return render.Out;
}

TEST(DataFiles, ManPageDocumentsEveryOption)
{
    // Options as the roff source spells them: dashes escaped.
    const std::string source = ReadFile(DataDir + "/labyrinth-cli.6");
    const std::vector<std::string> options = UsageOptions();
    for (const std::string& flag : options) {
        std::string escaped;
        // "--seed", for example, is looked for as "\-\-seed".
        for (char ch : flag)
            escaped += ch == '-' ? std::string("\\-") : std::string(1, ch);
        EXPECT_NE(source.find(escaped), std::string::npos) << flag << " is in --help but not in the man page";
    }
    // The loop above passes on an empty list, so this makes sure that the options were really read
    // from the help.
    EXPECT_GE(options.size(), 13u);
}

TEST(DataFiles, WindowManPageNamesEveryControlKeyAndOption)
{
    // The rendered text is searched, not the source, so font changes and escapes cannot hide a
    // word. A phrase such as "left button" must still come out on one line.
    const std::string text = RenderedPage("labyrinth.6");
    // The window's own texts, as its panel and menu show them.
    for (const char* word : {"Neues Labyrinth", "sofort Lösen", "Zurücksetzen", "Spalten", "Zeilen", "Zellengröße",
                             "Farbeinstellung", "Weg suchen", "Datei", "Schließen"})
        EXPECT_NE(text.find(word), std::string::npos) << word;
    for (const char* word : {"left button", "right button", "middle button", "Escape", "Ctrl+C", "Ctrl+S", "Ctrl+P",
                             "--help", "--version", "EXIT STATUS", "FILES", "labyrinth-cli(6)"})
        EXPECT_NE(text.find(word), std::string::npos) << word;
}

const std::string MetainfoId = "io.github.labyrinth_maze.labyrinth";
const std::string Metainfo = DataDir + "/" + MetainfoId + ".metainfo.xml";

// The text between <Tag ...> and </Tag> at or after From; empty when absent.
std::string Element(const std::string& Xml, const std::string& Tag, std::size_t From = 0)
{
    // The ">" is left off so that a start tag with attributes is found too.
    const std::size_t open = Xml.find("<" + Tag, From);
    if (open == std::string::npos)
        return {};
    const std::size_t begin = Xml.find('>', open) + 1;
    return Xml.substr(begin, Xml.find("</" + Tag + ">", begin) - begin);
}

// The value of attribute Name in the first Tag that carries attributes, empty when absent. Later
// elements are not looked at, so the newest release has to be listed first in the metainfo.
std::string Attribute(const std::string& Xml, const std::string& Tag, const std::string& Name)
{
    const std::size_t open = Xml.find("<" + Tag + " ");
    if (open == std::string::npos)
        return {};
    const std::size_t at = Xml.find(" " + Name + "=\"", open);
    // A hit beyond the tag's ">" belongs to a later element; without this check, a release lacking
    // a date would borrow the next one's.
    if (at == std::string::npos || at > Xml.find('>', open))
        return {};
    // The 3 skips the space before the name, the "=" and the opening quote.
    const std::size_t begin = at + Name.size() + 3;
    return Xml.substr(begin, Xml.find('"', begin) - begin);
}

TEST(DataFiles, MetainfoValidatesWithoutIssues)
{
    // --strict: an error, a warning or an info fails; pedantic hints do not.
    const TProcessResult check = RunProcess({APPSTREAMCLI, "validate", "--no-net", "--strict", Metainfo});
    EXPECT_EQ(check.ExitCode, 0) << check.Out << check.Err;
}

// The same for the metainfo: each text in English, then its German
// translation beside it.
TEST(DataFiles, MetainfoIsEnglishWithGermanTranslations)
{
    const std::string xml = ReadFile(Metainfo);
    EXPECT_NE(Element(xml, "summary").find("mazes"), std::string::npos) << Element(xml, "summary");
    for (const std::string tag : {"summary", "p", "li", "caption"}) {
        SCOPED_TRACE(tag);
        // The English form has no attribute, so the two searches never count the same tag.
        const std::string english = "<" + tag + ">", german = "<" + tag + " xml:lang=\"de\">";
        auto count = [&xml](const std::string& Open) {
            std::size_t n = 0;
            for (std::size_t at = xml.find(Open); at != std::string::npos; at = xml.find(Open, at + 1))
                ++n;
            return n;
        };
        // Without this, a tag missing in both languages would pass as 0 equal to 0.
        EXPECT_GT(count(english), 0u);
        EXPECT_EQ(count(german), count(english)) << "every text has its German translation";
    }
}

TEST(DataFiles, MetainfoAgreesWithTheProject)
{
    const std::string xml = ReadFile(Metainfo);
    EXPECT_EQ(Element(xml, "id"), MetainfoId) << "the file is named after the id";
    EXPECT_EQ(Element(xml, "project_license"), "GPL-3.0-or-later");

    const std::string desktop = Element(xml, "launchable");
    EXPECT_EQ(desktop, "labyrinth.desktop");
    EXPECT_TRUE(std::filesystem::is_regular_file(DataDir + "/" + desktop)) << desktop;
    EXPECT_NE(xml.find("<binary>labyrinth</binary>"), std::string::npos);
    EXPECT_NE(xml.find("<binary>labyrinth-cli</binary>"), std::string::npos);

    // The newest release is the one being built, dated as in the changelog.
    EXPECT_EQ(Attribute(xml, "release", "version"), LABYRINTH_VERSION);
    const TProcessResult stamp =
        RunProcess({DPKG_PARSECHANGELOG, "-l", LABYRINTH_CHANGELOG, "--show-field", "Timestamp"});
    // Stops here on failure, since stoll throws when the output holds no number.
    ASSERT_EQ(stamp.ExitCode, 0) << stamp.Err;
    const std::time_t seconds = std::stoll(stamp.Out);
    std::tm day{};
    // The day is taken in UTC, so it does not depend on the machine's time zone. An entry stamped
    // 00:30 +0200 counts as the day before.
    ASSERT_NE(gmtime_r(&seconds, &day), nullptr);
    char date[16];
    std::strftime(date, sizeof date, "%Y-%m-%d", &day);
    EXPECT_EQ(Attribute(xml, "release", "date"), date);

    // The screenshot is a file of this repository, a picture of the window.
    const std::string image = Element(xml, "image");
    const std::string prefix = "https://raw.githubusercontent.com/labyrinth-maze/labyrinth/main/";
    // Has to stop the test: substr below throws when the address is shorter than the prefix.
    ASSERT_TRUE(image.starts_with(prefix)) << image;
    // What follows the prefix is taken as a path in the source tree, so the picture is read
    // locally, without a download.
    const TDecodedPng shot = ReadPng(LABYRINTH_SOURCE "/" + image.substr(prefix.size()));
    ASSERT_TRUE(shot.Ok) << image;
    EXPECT_GE(shot.Width, 952);
    EXPECT_GE(shot.Height, 633);
}

TEST(DataFiles, ChangelogParsesAndNamesTheProjectVersion)
{
    const TProcessResult parsed = RunProcess({DPKG_PARSECHANGELOG, "-l", LABYRINTH_CHANGELOG});
    EXPECT_EQ(parsed.ExitCode, 0);
    EXPECT_EQ(parsed.Err, "") << "dpkg-parsechangelog warnings";
    // The closing newline keeps a longer version, such as 1.2.1 for 1.2, from matching.
    EXPECT_NE(parsed.Out.find("\nVersion: " LABYRINTH_VERSION "\n"), std::string::npos) << parsed.Out;
    EXPECT_NE(parsed.Out.find("\nMaintainer: "), std::string::npos) << parsed.Out;
    // "Source" has no newline in front because it may be the very first line of the output.
    for (const std::string& line : {std::string("Source: labyrinth\n"), std::string("\nDistribution: unstable\n")})
        EXPECT_NE(parsed.Out.find(line), std::string::npos) << line;
}

TEST(DataFiles, LicenceIsTheGpl3AndTheCopyrightFileSaysSo)
{
    // Compares the full texts, so even a changed space fails; the system running the test must
    // have Debian's copy of the licence.
    EXPECT_EQ(ReadFile(LABYRINTH_SOURCE "/LICENSE"), ReadFile("/usr/share/common-licenses/GPL-3"));
    const std::string copyright = ReadFile(DataDir + "/copyright");
    EXPECT_TRUE(copyright.starts_with("Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"));
    EXPECT_NE(copyright.find("\nFiles: *\n"), std::string::npos);
    EXPECT_NE(copyright.find("\nLicense: GPL-3+\n"), std::string::npos);
    EXPECT_NE(copyright.find("/usr/share/common-licenses/GPL-3"), std::string::npos);
}

} // namespace
