#include "shot/ShotText.h"

#include <pango/pangocairo.h>

#include <cstdlib>

namespace {

// The fonts, found once a process and kept for every picture it draws; given back when the
// process ends. Fontconfig's own tables stay to the end: torn down while the font map's worker
// may still hold them, they abort the process on its way out (tests/lsan.supp names them).
PangoFontMap* fonts() {
    static PangoFontMap* map = [] {
        PangoFontMap* made = pango_cairo_font_map_new();
        std::atexit([] { g_object_unref(map); });
        return made;
    }();
    return map;
}

PangoLayout* newLayout() {
    PangoContext* context = pango_font_map_create_context(fonts());
    // Metrics unhinted: a line measures the same at every scale and turn of the picture.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    pango_cairo_context_set_font_options(context, options);
    cairo_font_options_destroy(options);
    PangoLayout* layout = pango_layout_new(context);
    g_object_unref(context);
    return layout;
}

}  // namespace

// Letters Noto Sans lacks fall back through fontconfig: the CJK ones to Noto Sans CJK, emoji to
// Noto Color Emoji, drawn in their own colours. Naming the emoji font here would take the digits
// from it too.
ShotText::ShotText(cairo_t* cairo)
    : m_cairo(cairo), m_layout(newLayout()), m_font(pango_font_description_from_string("Noto Sans")) {}

ShotText::~ShotText() {
    pango_font_description_free(m_font);
    g_object_unref(m_layout);
}

void ShotText::set(std::string_view text, double fontSize) {
    if (fontSize != m_fontSize) {
        m_fontSize = fontSize;
        pango_font_description_set_absolute_size(m_font, fontSize * PANGO_SCALE);
        pango_layout_set_font_description(m_layout, m_font);
    } else if (text == m_text) {
        return;
    }
    m_text.assign(text);
    pango_layout_set_text(m_layout, m_text.data(), static_cast<int>(m_text.size()));
    PangoRectangle logical;
    pango_layout_get_extents(m_layout, nullptr, &logical);
    m_width = static_cast<double>(logical.width) / PANGO_SCALE;
    m_height = static_cast<double>(logical.height) / PANGO_SCALE;
}

void ShotText::fill(double x, double y) {
    // The layout keeps the plain matrix it was made under: laid out in user-space units, it is
    // turned, flipped and squeezed with the context's transformation as a drawing is.
    cairo_move_to(m_cairo, x, y);
    pango_cairo_show_layout(m_cairo, m_layout);
}

void ShotText::stroke(double x, double y, double lineWidth) {
    cairo_move_to(m_cairo, x, y);
    pango_cairo_layout_path(m_cairo, m_layout);
    cairo_set_line_width(m_cairo, lineWidth);
    cairo_set_line_join(m_cairo, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(m_cairo);
}
