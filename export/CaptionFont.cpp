// SPDX-License-Identifier: GPL-3.0-or-later
#include "CaptionFont.h"

#include <pango/pangocairo.h>

#include <cstdio>

namespace {

// Widths are measured at this size and scaled: without hinting, text grows
// in proportion to its size.
constexpr double ReferenceSize = 100;
// Far more texts than a book's layout measures at once.
constexpr std::size_t MostWidths = 1 << 16;

template <class T>
struct TGObjectFree {
    void operator()(T* Object) const { g_object_unref(Object); }
};
template <class T>
using TGObject = std::unique_ptr<T, TGObjectFree<T>>;

struct TDescriptionFree {
    void operator()(PangoFontDescription* Description) const { pango_font_description_free(Description); }
};

} // namespace

struct TCaptionFont::TPango {
    TGObject<PangoFontMap> Map{pango_cairo_font_map_new()};
    TGObject<PangoContext> Context{pango_font_map_create_context(Map.get())};
    std::unique_ptr<PangoFontDescription, TDescriptionFree> Description{
        pango_font_description_from_string("DejaVu Sans")};
    TGObject<PangoLayout> Layout;

    TPango()
    {
        // Points as they are, and outlines unhinted: the widths are those a
        // PDF shows at any zoom.
        pango_cairo_context_set_resolution(Context.get(), 72);
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        pango_cairo_context_set_font_options(Context.get(), options);
        cairo_font_options_destroy(options);
        // Glyphs where the font puts them, not at whole points.
        pango_context_set_round_glyph_positions(Context.get(), FALSE);
        Layout.reset(pango_layout_new(Context.get()));
    }

    // The layout of Text at Size points.
    PangoLayout* Laid(std::string_view Text, double Size)
    {
        pango_font_description_set_absolute_size(Description.get(), Size * PANGO_SCALE);
        pango_layout_set_font_description(Layout.get(), Description.get());
        pango_layout_set_text(Layout.get(), Text.data(), static_cast<int>(Text.size()));
        return Layout.get();
    }
};

TCaptionFont::TCaptionFont()
    : FPango(std::make_unique<TPango>())
{
}

TCaptionFont::~TCaptionFont() = default;

double TCaptionFont::TextWidth(std::string_view Text, double Size) const
{
    auto known = FWidths.find(std::string(Text));
    if (known == FWidths.end()) {
        if (FWidths.size() >= MostWidths)
            FWidths.clear();
        PangoRectangle logical;
        pango_layout_get_extents(FPango->Laid(Text, ReferenceSize), nullptr, &logical);
        known = FWidths.emplace(std::string(Text), static_cast<double>(logical.width) / PANGO_SCALE).first;
    }
    return known->second * Size / ReferenceSize;
}

void TCaptionFont::Draw(cairo_t* Context, TPagePoint Origin, std::string_view Text, double Size) const
{
    PangoLayout* layout = FPango->Laid(Text, Size);
    const double baseline = static_cast<double>(pango_layout_get_baseline(layout)) / PANGO_SCALE;
    cairo_move_to(Context, Origin.X, Origin.Y - baseline);
    pango_cairo_show_layout(Context, layout);
    cairo_new_path(Context);
}

std::optional<char32_t> TCaptionFont::MissingCharacter(std::string_view Text) const
{
    pango_font_description_set_absolute_size(FPango->Description.get(), ReferenceSize * PANGO_SCALE);
    const TGObject<PangoFontset> fonts{pango_font_map_load_fontset(
        FPango->Map.get(), FPango->Context.get(), FPango->Description.get(), pango_language_get_default())};
    const char* at = Text.data();
    const char* end = Text.data() + Text.size();
    while (at < end) {
        const gunichar c = g_utf8_get_char_validated(at, end - at);
        if (c == static_cast<gunichar>(-1) || c == static_cast<gunichar>(-2))
            return U'\uFFFD'; // not UTF-8: no font prints it as written
        at = g_utf8_next_char(at);
        // Joiners and selectors steer other characters and draw nothing.
        if (g_unichar_iszerowidth(c))
            continue;
        const TGObject<PangoFont> font{fonts ? pango_fontset_get_font(fonts.get(), c) : nullptr};
        if (!font || !pango_font_has_char(font.get(), c))
            return static_cast<char32_t>(c);
    }
    return std::nullopt;
}

std::string CodePointName(char32_t Character)
{
    char name[16];
    std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(Character));
    return name;
}
