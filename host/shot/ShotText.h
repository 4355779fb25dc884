#pragma once

#include <string>
#include <string_view>

#include <cairo.h>

typedef struct _PangoLayout PangoLayout;
typedef struct _PangoFontDescription PangoFontDescription;

// One line of text at a time, laid out with the Noto fonts (the CJK ones where a letter needs
// them, the colour emoji for emoji) in the units of the cairo context's user space at drawing
// time.
class ShotText final {
public:
    explicit ShotText(cairo_t* cairo);
    ~ShotText();
    ShotText(const ShotText&) = delete;
    ShotText& operator=(const ShotText&) = delete;

    // The text to draw next, at a font size in user-space units.
    void set(std::string_view text, double fontSize);
    // The laid-out line's logical extent.
    double width() const { return m_width; }
    double height() const { return m_height; }
    // Draws the line with its logical top left at (x, y) of a y-down user space, in the source
    // colour of the context.
    void fill(double x, double y);
    // The line's letters traced at (x, y) and stroked this wide (an outline under the fill).
    void stroke(double x, double y, double lineWidth);

private:
    cairo_t* m_cairo;
    PangoLayout* m_layout;
    PangoFontDescription* m_font;
    std::string m_text;
    double m_fontSize = 0.0;
    double m_width = 0.0;
    double m_height = 0.0;
};
