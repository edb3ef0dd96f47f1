// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "BookPages.h"

#include <cairo.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

// The captions' and titles' font on paper, laid out by Pango: DejaVu Sans,
// and for a character it lacks whichever installed font has it, so a title
// in any script prints as written.
class TCaptionFont : public TTextMeasure {
public:
    TCaptionFont();
    ~TCaptionFont() override;
    TCaptionFont(const TCaptionFont&) = delete;
    TCaptionFont& operator=(const TCaptionFont&) = delete;

    double TextWidth(std::string_view Text, double Size) const override;
    // Text with its baseline starting at Origin, on Context's current source.
    void Draw(cairo_t* Context, TPagePoint Origin, std::string_view Text, double Size) const;

    // The first character of Text (UTF-8) that no installed font has, which
    // would print as an empty box; none when every one prints.
    std::optional<char32_t> MissingCharacter(std::string_view Text) const;

private:
    struct TPango;
    std::unique_ptr<TPango> FPango;
    // Widths at the reference size, by text: a book's layout asks for the
    // same lines at each slot width it tries.
    mutable std::unordered_map<std::string, double> FWidths;
};

// "U+1F642": how a message names a character.
std::string CodePointName(char32_t Character);
