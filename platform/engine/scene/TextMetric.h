#pragma once

namespace engine {

// The one text metric of the headless engine: every code point has a fixed advance, a share of
// the font size that depends only on its script, so text measures the same on every machine and
// a label's width falls with its font size down to 0 at size 0 (every shrink-to-fit loop ends).
//
//   0       line breaks, controls, combining marks, zero-width characters
//   1/4     spaces
//   9/16    Basic Latin letters, digits and punctuation
//   5/8     other alphabetic scripts (Latin extended, Greek, Cyrillic, Thai, Arabic, ...)
//   1       wide scripts: Hangul, kana, CJK ideographs, full-width forms, emoji
//
// Each share is exact in binary, so sums of advances do not depend on rounding. A tab is four
// spaces. One line is 5/4 of the font size high.
class TextMetric final {
public:
    static float widthShare(char32_t codePoint);
    static float advance(char32_t codePoint, float fontSize);
    static float lineHeight(float fontSize);
    // Wide characters may break a line anywhere, as they do in Chinese, Japanese and Korean text.
    static bool isWide(char32_t codePoint);
    static bool isSpace(char32_t codePoint);

    TextMetric() = delete;
};

}  // namespace engine
