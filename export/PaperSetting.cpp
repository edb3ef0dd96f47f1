// SPDX-License-Identifier: GPL-3.0-or-later
#include "PaperSetting.h"

#include <paper.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

struct TFree {
    void operator()(char* Text) const { std::free(Text); }
};

// Where the setting comes from, for the note; empty when nothing is set. With
// nothing set libpaper answers its own built-in paper, which is not the user's.
std::string SettingSource()
{
    if (const char* size = std::getenv("PAPERSIZE"); size != nullptr && *size != '\0')
        return "PAPERSIZE";
    const char* file = systempapersizefile();
    std::error_code error;
    if (file != nullptr && std::filesystem::is_regular_file(file, error))
        return file;
    return {};
}

} // namespace

TDefaultPaper DefaultPaper()
{
    paperinit();
    const std::string source = SettingSource();
    const std::unique_ptr<char, TFree> name(source.empty() ? nullptr : systempapername());
    paperdone();
    if (source.empty() || name == nullptr || *name == '\0')
        return {};
    if (const TPaperSheet* sheet = FindPaper(name.get()))
        return {sheet->Paper, {}};
    std::string papers;
    for (const TPaperSheet& sheet : PaperSheets())
        papers += (papers.empty() ? "" : ", ") + std::string(sheet.Name);
    return {TPaper::A4, "the paper '" + std::string(name.get()) + "' set in " + source +
                            " is not one the book is laid out for (" + papers + "); printing on a4"};
}
