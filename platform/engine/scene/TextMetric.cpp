/*
 * Sizes text by arithmetic alone, with no font involved. A code point is sorted by fixed range
 * tables into a share of the font size, which advance multiplies by that size; nothing is kept
 * between calls.
 */
#include "engine/scene/TextMetric.h"

namespace engine {

namespace {

struct Range {
    char32_t first, last;
};

bool inAny(char32_t cp, const Range* ranges, int count) {
    for (int i = 0; i < count; ++i)
        if (cp >= ranges[i].first && cp <= ranges[i].last) return true;
    return false;
}

constexpr Range kZeroWidth[] = {
    {0x0300, 0x036F}, {0x0483, 0x0489}, {0x0591, 0x05BD}, {0x0610, 0x061A}, {0x064B, 0x065F},
    {0x0E31, 0x0E31}, {0x0E34, 0x0E3A}, {0x0E47, 0x0E4E}, {0x1AB0, 0x1AFF}, {0x1DC0, 0x1DFF},
    {0x200B, 0x200F}, {0x202A, 0x202E}, {0x2060, 0x2064}, {0x20D0, 0x20FF}, {0xFE00, 0xFE0F},
    {0xFE20, 0xFE2F}, {0xFEFF, 0xFEFF}, {0xE0100, 0xE01EF},
};

constexpr Range kWide[] = {
    {0x1100, 0x115F}, {0x2E80, 0x303E}, {0x3041, 0x33FF}, {0x3400, 0x4DBF}, {0x4E00, 0x9FFF},
    {0xA000, 0xA4CF}, {0xA960, 0xA97F}, {0xAC00, 0xD7A3}, {0xF900, 0xFAFF}, {0xFE30, 0xFE4F},
    {0xFF00, 0xFF60}, {0xFFE0, 0xFFE6}, {0x1F300, 0x1F64F}, {0x1F900, 0x1F9FF}, {0x20000, 0x3FFFD},
};

}  // namespace

bool TextMetric::isSpace(char32_t cp) { return cp == 0x20 || cp == 0xA0 || cp == 0x3000 || cp == '\t'; }

bool TextMetric::isWide(char32_t cp) {
    // The table starts at 0x1100, so Latin, Greek and Cyrillic characters skip the scan.
    return cp >= 0x1100 && inAny(cp, kWide, static_cast<int>(sizeof kWide / sizeof kWide[0]));
}

float TextMetric::widthShare(char32_t cp) {
    // Tested before the controls below, which would give a tab (0x09) no width.
    if (cp == '\t') return 1.f;
    if (cp == 0x3000) return 1.f;
    if (cp == 0x20 || cp == 0xA0) return 0.25f;
    if (cp < 0x20 || (cp >= 0x7F && cp < 0xA0)) return 0.f;
    if (cp < 0x7F) return 0.5625f;
    if (inAny(cp, kZeroWidth, static_cast<int>(sizeof kZeroWidth / sizeof kZeroWidth[0]))) return 0.f;
    if (isWide(cp)) return 1.f;
    return 0.625f;
}

float TextMetric::advance(char32_t cp, float fontSize) {
    // Written as a negation so that a NaN size also gives 0. At size 16 an 'A' advances 0.5625 *
    // 16 = 9.
    if (!(fontSize > 0.f)) return 0.f;
    return widthShare(cp) * fontSize;
}

float TextMetric::lineHeight(float fontSize) {
    if (!(fontSize > 0.f)) return 0.f;
    return fontSize * 1.25f;
}

}  // namespace engine
