/*
 * Measures, breaks and places text, and draws it as one renderer item. A new text is decoded once
 * into code points with a metric for each; a change of text, font, box or spacing then runs the
 * layout again, which fills the lines, the letter places and the content size. Drawing uses the
 * text as held, or a cached shortened copy when letters were taken out as sprites or clamping is
 * on. Letters, metrics and places share the code point index, so new text must be followed by a
 * layout before places are read.
 */
#include "engine/scene/Label.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdio>
#include <mutex>
#include <set>

#include "engine/base/CreateNode.h"
#include "engine/base/Log.h"
#include "engine/base/Utf8.h"
#include "engine/render/Renderer.h"
#include "engine/render/ResourceHooks.h"
#include "engine/resources/FileUtils.h"
#include "engine/scene/LabelLetter.h"
#include "engine/scene/TextMetric.h"

namespace engine {

namespace {

// Every letter shows (none was taken out as a sprite, none is clamped away): the text is drawn
// as it is held.
bool showsWholeText(bool lettersTaken, Label::Overflow overflow) { return !lettersTaken && overflow != Label::Overflow::CLAMP; }

template <typename Init>
Label* make(Init init) {
    return createNodeWith<Label>(init);
}

// Multiplies two channels as fractions of 255: 255 leaves the other value as it is, and 128 with
// 128 gives 64.
uint8_t mix(uint8_t a, uint8_t b) { return static_cast<uint8_t>(a * b / 255); }

// Shrinking searches this many halvings between 0 and the configured size.
constexpr int kShrinkSteps = 24;

}  // namespace

Label::LetterMetric Label::metricOf(char32_t cp) {
    return LetterMetric{TextMetric::widthShare(cp), TextMetric::isSpace(cp), TextMetric::isWide(cp)};
}

// Most texts are ASCII: their letters' metrics are looked up, not worked out again.
const Label::LetterMetric* Label::asciiMetrics() {
    // Built on first use, which the language makes safe between threads, and never freed, so it
    // can be read at any point of shutdown.
    static const auto* table = [] {
        auto* made = new LetterMetric[0x80];
        for (char32_t cp = 0; cp < 0x80; ++cp) made[cp] = metricOf(cp);
        return made;
    }();
    return table;
}

Label::Label() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
}

Label::~Label() = default;

Label* Label::create() {
    return make([](Label* l) { return l->init(); });
}

Label* Label::create(const std::string& text, const std::string& font, float fontSize, const Size& dimensions,
                     TextHAlignment hAlignment, TextVAlignment vAlignment) {
    // A font name that names a font file is a TrueType label, as screens expect of this form.
    std::string::size_type dot = font.rfind('.');
    // The ending runs from the last dot and is compared in lower case, so "Title.TTF" goes to the
    // TrueType form. A name without a dot, such as "Arial", goes to the system font form.
    std::string ext = dot == std::string::npos ? "" : font.substr(dot);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    if (ext == ".ttf" || ext == ".otf" || ext == ".ttc")
        return createWithTTF(text, font, fontSize, dimensions, hAlignment, vAlignment);
    return createWithSystemFont(text, font, fontSize, dimensions, hAlignment, vAlignment);
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& font, float fontSize,
                                   const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    return make([&](Label* l) { return l->initWithSystemFont(text, font, fontSize, dimensions, hAlignment, vAlignment); });
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    return make([&](Label* l) { return l->initWithTTF(text, fontFile, fontSize, dimensions, hAlignment, vAlignment); });
}

Label* Label::createWithTTF(const TTFConfig& config, const std::string& text, TextHAlignment hAlignment,
                            int maxLineWidth) {
    return make([&](Label* l) { return l->initWithTTF(config, text, hAlignment, maxLineWidth); });
}

Label* Label::createWithCharMap(const std::string& charMapFile, int itemWidth, int itemHeight, int startCharMap) {
    return make([&](Label* l) { return l->initWithCharMap(charMapFile, itemWidth, itemHeight, startCharMap); });
}

Label* Label::createWithCharMap(Texture2D* texture, int itemWidth, int itemHeight, int startCharMap) {
    return make([&](Label* l) { return l->initWithCharMap(texture, itemWidth, itemHeight, startCharMap); });
}

bool Label::init() { return initWithSystemFont("", "Arial", 12.f); }

// The shared end of the init methods, called once the font fields are set, since the layout reads
// them. The line width restarts at the box width, and an extra limit has to be set afterwards.
// Unchanged text is not taken again, which keeps its decoded form and any letters taken out; the
// layout runs regardless because the font may differ.
bool Label::setUp(Type type, const std::string& text, const Size& dimensions, TextHAlignment hAlignment,
                  TextVAlignment vAlignment) {
    m_type = type;
    m_dimensions = Size(std::max(0.f, dimensions.width), std::max(0.f, dimensions.height));
    m_maxLineWidth = m_dimensions.width;
    m_hAlignment = hAlignment;
    m_vAlignment = vAlignment;
    if (text != m_text) takeText(text);
    relayout();
    return true;
}

bool Label::initWithSystemFont(const std::string& text, const std::string& font, float fontSize,
                               const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    m_systemFont = font;
    m_systemFontSize = fontSize;
    m_charMap = nullptr;
    return setUp(Type::SYSTEM_FONT, text, dimensions, hAlignment, vAlignment);
}

bool Label::initWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                        const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    // Screens set their values again after every reply, mostly to what they show: a label asked to
    // be what it already is keeps its layout (its font path was checked when it was set).
    const Size box(std::max(0.f, dimensions.width), std::max(0.f, dimensions.height));
    // Each value that the steps below would set is compared, including the line width, which setUp
    // would reset to the box width. A label with a separate line limit of 200 and no box therefore
    // does not match and is laid out again.
    if (m_type == Type::TTF && !m_charMap && text == m_text && fontSize == m_ttfConfig.fontSize &&
        fontFile == m_ttfConfig.fontFilePath && box.width == m_dimensions.width && box.height == m_dimensions.height &&
        m_maxLineWidth == box.width && hAlignment == m_hAlignment && vAlignment == m_vAlignment) {
        return true;
    }
    // The outline size carries over only from an earlier TrueType setting; from another type it
    // starts at 0. It is read before the fields are rewritten.
    const int outline = m_type == Type::TTF ? m_ttfConfig.outlineSize : 0;
    checkFont(fontFile);
    // Field by field: the path is copied once, into the room the label already has.
    m_ttfConfig.fontFilePath = fontFile;
    m_ttfConfig.fontSize = fontSize;
    m_ttfConfig.outlineSize = outline;
    m_charMap = nullptr;
    return setUp(Type::TTF, text, dimensions, hAlignment, vAlignment);
}

bool Label::initWithTTF(const TTFConfig& config, const std::string& text, TextHAlignment hAlignment,
                        int maxLineWidth) {
    checkFont(config.fontFilePath);
    m_ttfConfig = config;
    m_charMap = nullptr;
    if (config.outlineSize > 0) {
        m_outlineSize = config.outlineSize;
        m_outlineOrder = ++m_effectCounter;
    }
    bool ok = setUp(Type::TTF, text, Size(), hAlignment, TextVAlignment::TOP);
    // This has to follow setUp, which has just set the limit to 0 through the empty box. A limit
    // of 0 or less leaves the text unwrapped.
    if (maxLineWidth > 0) setMaxLineWidth(static_cast<float>(maxLineWidth));
    return ok;
}

bool Label::initWithCharMap(const std::string& charMapFile, int itemWidth, int itemHeight, int startCharMap) {
    Texture2D* texture = ResourceHooks::loadTexture(charMapFile);
    // A missing picture is logged but does not stop the init: the label keeps a null texture and
    // is still laid out from the item size.
    if (!texture) log("Label: no character map picture \"%s\"", charMapFile.c_str());
    return initWithCharMap(texture, itemWidth, itemHeight, startCharMap);
}

bool Label::initWithCharMap(Texture2D* texture, int itemWidth, int itemHeight, int startCharMap) {
    m_charMap = texture;
    markDrawChanged();
    m_itemWidth = std::max(0, itemWidth);
    m_itemHeight = std::max(0, itemHeight);
    m_startChar = startCharMap;
    // The label's present text is passed back in, so setUp finds it equal and keeps the code
    // points; only the layout is redone.
    return setUp(Type::CHAR_MAP, m_text, Size(), TextHAlignment::LEFT, TextVAlignment::TOP);
}

namespace {

// The font files looked up so far: each path once, since screens re-initialise labels in loops.
struct CheckedFonts {
    std::mutex mutex;
    std::set<std::string> paths;
};

CheckedFonts& checkedFonts() {
    // Never freed, so labels checked late in shutdown still find the set and its mutex.
    static auto* checked = new CheckedFonts();
    return *checked;
}

// Screens use a font or two: the last path this thread checked is answered without the lock.
struct LastCheckedFont {
    std::string path;
    unsigned generation = 0;
};
// Raised each time the set is cleared, which makes every thread's remembered path stale without
// touching that thread. It starts at 1 while a thread's own copy starts at 0, so a thread's first
// check goes to the set.
std::atomic<unsigned> g_checkedGeneration{1};

}  // namespace

void Label::forgetCheckedFonts() {
    CheckedFonts& checked = checkedFonts();
    std::lock_guard<std::mutex> lock(checked.mutex);
    checked.paths.clear();
    g_checkedGeneration.fetch_add(1);
}

void Label::checkFont(const std::string& fontFile) const {
    if (fontFile.empty()) return;
    thread_local LastCheckedFont last;
    // The generation is read before the lock is taken. If the set is cleared in between, the older
    // number is remembered, and this thread's next check goes back to the set instead of trusting
    // a stale answer.
    const unsigned generation = g_checkedGeneration.load();
    if (last.generation == generation && last.path == fontFile) return;
    {
        CheckedFonts& checked = checkedFonts();
        std::lock_guard<std::mutex> lock(checked.mutex);
        last.path = fontFile;
        last.generation = generation;
        // A path already in the set was looked up before, so a missing font is logged once until
        // the set is cleared. The file lookup itself comes after the lock is released and does not
        // hold up other threads.
        if (!checked.paths.insert(fontFile).second) return;
    }
    if (!FileUtils::getInstance().isFileExist(fontFile))
        log("Label: font \"%s\" not found; text is measured as usual", fontFile.c_str());
}

std::string Label::getDescription() const {
    char head[64];
    std::snprintf(head, sizeof head, "<Label | Tag = %d, Label = '", getTag());
    // The text is joined on as a string, so its length does not matter to the fixed buffer, which
    // holds just the prefix and the tag.
    return head + m_text + "'>";
}

// ---- text

void Label::setString(const std::string& text) {
    if (text == m_text) return;
    takeText(text);
    relayout();
}

// Replaces the text and all that is derived from it letter by letter, but not the lines or places.
// Both callers run relayout next; until then the places still have the old text's count. Letters
// taken out go first, because they are keyed by an index into the old text.
void Label::takeText(const std::string& text) {
    dropLetters();
    ++m_textStamp;
    markDrawChanged();
    m_text = text;
    const bool ascii = std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (ascii) {
        // Plain ASCII is its own code points and draws as it stands.
        m_codePoints.assign(text.begin(), text.end());
        m_wholeText = text;
    } else {
        const std::u32string decoded = Utf8::decode(text);
        m_codePoints.assign(decoded.begin(), decoded.end());
        // The text to draw is encoded back from the code points, so it agrees with what layout
        // measured and with partialText, which is built from the same code points. getDescription
        // still shows the text as given. A two-byte letter such as "é" becomes one code point with
        // one metric and one place.
        m_wholeText = Utf8::encode(decoded);
    }
    // Each new content gets a new name, which draw passes on beside the text; the two have to
    // change together.
    m_wholeTextName = DrawItem::newTextName();
    // What layouts ask of each letter, found once per text: labels are laid out many times
    // (every fit and every halving of a shrink), the text rarely changes.
    m_letterMetrics.resize(m_codePoints.size());
    const LetterMetric* asciiTable = asciiMetrics();
    for (std::size_t i = 0; i < m_codePoints.size(); ++i) {
        const char32_t cp = m_codePoints[i];
        m_letterMetrics[i] = cp < 0x80 ? asciiTable[cp] : metricOf(cp);
    }
}

std::string Label::getRenderedString() const {
    // The common case, drawn every frame: every letter shows, so the text is drawn as it is
    // held, without being walked again.
    if (showsWholeText(!m_letters.empty(), m_overflow)) return m_wholeText;
    return partialText();
}

// Builds the text without clamped or hidden letters and keeps it until something it depends on
// changes: the text stamp, the content height, or the showing state of a taken letter. The states
// are compared one by one on each call, since a sprite can be hidden without the label being told.
// The returned reference is to the cache, so a later rebuild changes what it reads.
const std::string& Label::partialText() const {
    const float height = getContentSize().height;
    bool same = m_partialStamp == m_textStamp && m_partialHeight == height && m_partialShowing.size() == m_letters.size();
    if (same) {
        std::size_t k = 0;
        for (const auto& entry : m_letters) {
            if (m_partialShowing[k++] != static_cast<uint8_t>(entry.second->isShowing())) {
                same = false;
                break;
            }
        }
        if (same) return m_partialText;
    }
    m_partialShowing.clear();
    for (const auto& entry : m_letters) m_partialShowing.push_back(static_cast<uint8_t>(entry.second->isShowing()));
    m_partialStamp = m_textStamp;
    m_partialHeight = height;
    m_partialTextName = DrawItem::newTextName();
    std::string& out = m_partialText;
    out.clear();
    for (std::size_t i = 0; i < m_codePoints.size(); ++i) {
        char32_t cp = m_codePoints[i];
        // Clamping drops a letter whose box reaches below the bottom edge. With a box 30 high and
        // lines of 20 from the top, the first line starts at y 10 and stays, the second at -10 and
        // goes. The small tolerance keeps a line that misses 0 by rounding alone.
        if (m_overflow == Overflow::CLAMP && i < m_places.size() && m_places[i].box.getMinY() < -0.001f &&
            m_dimensions.height > 0.f && height > 0.f)
            continue;
        auto it = m_letters.find(static_cast<int>(i));
        if (it != m_letters.end() && !it->second->isShowing()) continue;
        Utf8::append(cp, out);
    }
    return out;
}

// ---- font

bool Label::setTTFConfig(const TTFConfig& config) {
    // Passing the held text back means it is not taken anew, so letters already out stay and are
    // moved to their new places by the layout.
    return initWithTTF(config, m_text, m_hAlignment, static_cast<int>(m_maxLineWidth));
}

void Label::setSystemFontName(const std::string& font) {
    m_systemFont = font;
    if (m_type == Type::SYSTEM_FONT) relayout();
}

void Label::setSystemFontSize(float fontSize) {
    m_systemFontSize = fontSize;
    if (m_type == Type::SYSTEM_FONT) relayout();
}

// Gives the size asked for; a label shrunk to fit may be laid out smaller, and getLineHeight goes
// by that smaller size.
float Label::getFontSize() const {
    switch (m_type) {
        case Type::TTF: return m_ttfConfig.fontSize;
        case Type::CHAR_MAP: return static_cast<float>(m_itemHeight);
        case Type::SYSTEM_FONT: break;
    }
    return m_systemFontSize;
}

// ---- box and lines

void Label::setDimensions(float width, float height) {
    Size dims(std::max(0.f, width), std::max(0.f, height));
    // The line width is compared too because setMaxLineWidth can move it away from the box width,
    // and setting the same box again must bring it back.
    if (dims == m_dimensions && m_maxLineWidth == dims.width) return;
    m_dimensions = dims;
    m_maxLineWidth = dims.width;
    relayout();
}

void Label::setMaxLineWidth(float width) {
    width = std::max(0.f, width);
    if (m_maxLineWidth == width) return;
    m_maxLineWidth = width;
    relayout();
}

void Label::setLineBreakWithoutSpace(bool breakWithoutSpace) {
    if (m_breakWithoutSpace == breakWithoutSpace) return;
    m_breakWithoutSpace = breakWithoutSpace;
    relayout();
}

void Label::setAlignment(TextHAlignment hAlignment) { setAlignment(hAlignment, m_vAlignment); }

void Label::setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment) {
    if (hAlignment == m_hAlignment && vAlignment == m_vAlignment) return;
    m_hAlignment = hAlignment;
    m_vAlignment = vAlignment;
    relayout();
}

void Label::setOverflow(Overflow overflow) {
    if (m_overflow == overflow) return;
    m_overflow = overflow;
    relayout();
}

void Label::setLineSpacing(float spacing) {
    if (m_lineSpacing == spacing) return;
    m_lineSpacing = spacing;
    relayout();
}

void Label::setLineHeight(float height) {
    height = std::max(0.f, height);
    if (m_lineHeight == height) return;
    m_lineHeight = height;
    relayout();
}

float Label::getLineHeight() const { return lineHeightFor(m_renderingFontSize); }

void Label::setAdditionalKerning(float kerning) {
    if (m_kerning == kerning) return;
    m_kerning = kerning;
    relayout();
}

// ---- colours and effects

void Label::setTextColor(const Color4B& color) {
    m_textColor = color;
    markDrawChanged();
}

// A negative size stands for the default: the TrueType setting's outline if it has one, otherwise
// 1. As with the other effects, layoutAt does not read these values, so no new layout is needed.
void Label::enableOutline(const Color4B& color, int outlineSize) {
    if (outlineSize < 0) outlineSize = m_ttfConfig.outlineSize > 0 ? m_ttfConfig.outlineSize : 1;
    m_outlineColor = color;
    m_outlineSize = outlineSize;
    m_outlineOrder = ++m_effectCounter;
}

void Label::enableShadow(const Color4B& color, const Size& offset, int blurRadius) {
    m_shadowEnabled = true;
    m_shadowColor = color;
    m_shadowOffset = offset;
    m_shadowBlur = std::max(0, blurRadius);
    m_shadowOrder = ++m_effectCounter;
}

void Label::enableGlow(const Color4B& color) {
    m_glowEnabled = true;
    m_glowColor = color;
    m_glowOrder = ++m_effectCounter;
}

void Label::disableEffect(LabelEffect effect) {
    if (effect == LabelEffect::OUTLINE || effect == LabelEffect::ALL) m_outlineSize = 0;
    if (effect == LabelEffect::SHADOW || effect == LabelEffect::ALL) m_shadowEnabled = false;
    if (effect == LabelEffect::GLOW || effect == LabelEffect::ALL) m_glowEnabled = false;
}

// Of the effects that are on, the one enabled last wins, by the rising number each enable call
// takes. After an outline and then a shadow the answer is SHADOW; with the shadow disabled it
// falls back to OUTLINE.
LabelEffect Label::getLabelEffectType() const {
    LabelEffect effect = LabelEffect::NORMAL;
    unsigned latest = 0;
    const auto consider = [&](bool on, unsigned order, LabelEffect which) {
        if (on && order > latest) latest = order, effect = which;
    };
    consider(isOutlineEnabled(), m_outlineOrder, LabelEffect::OUTLINE);
    consider(m_shadowEnabled, m_shadowOrder, LabelEffect::SHADOW);
    consider(m_glowEnabled, m_glowOrder, LabelEffect::GLOW);
    return effect;
}

// ---- layout

float Label::advanceOf(std::size_t index, float fontSize) const {
    if (m_codePoints[index] == '\n') return 0.f;
    if (m_type == Type::CHAR_MAP) return static_cast<float>(m_itemWidth);
    // As TextMetric::advance, from the share found when the text was taken.
    if (!(fontSize > 0.f)) return 0.f;
    return m_letterMetrics[index].share * fontSize;
}

float Label::lineHeightFor(float fontSize) const {
    // A height set by hand beats the character map's item height, which beats the font's own; 0
    // means none was set.
    if (m_lineHeight > 0.f) return m_lineHeight;
    if (m_type == Type::CHAR_MAP) return static_cast<float>(m_itemHeight);
    return TextMetric::lineHeight(fontSize);
}

// The box width wins over the separate line limit, which counts only for a label without a box
// width. 0 means no wrapping.
float Label::wrapWidth() const { return m_dimensions.width > 0.f ? m_dimensions.width : m_maxLineWidth; }

// Breaks the text into lines at the given size and measures them, then places each letter if
// asked. The lines cover the text without gaps: each ends where the next begins, with hanging
// spaces and the line break included. Empty text gives no lines and no size.
void Label::layoutAt(float fontSize, bool placeLetters, Layout& out) const {
    // The caller's buffers are reused: a label is laid out on every change and every fit.
    out.lines.clear();
    out.places.clear();
    out.textSize = Size();
    out.brokeInsideWord = false;
    const CodePoints& cps = m_codePoints;
    const std::size_t n = cps.size();
    if (placeLetters) out.places.resize(n);
    if (n == 0) return;

    // A font of no size has no extent at all (kerning and spacing included), so every
    // shrink-to-fit loop ends by size 0.
    const bool sized = m_type == Type::CHAR_MAP || fontSize > 0.f;
    const float kerning = sized ? m_kerning : 0.f;
    const float spacing = sized ? m_lineSpacing : 0.f;
    // Screens lay labels out many times while they fit them: the advances live in one buffer
    // of the thread's, not in one made for each layout.
    thread_local std::vector<float> advances;
    advances.resize(n);
    for (std::size_t i = 0; i < n; ++i) advances[i] = advanceOf(i, fontSize);
    const float maxWidth = wrapWidth();
    const LetterMetric* metrics = m_letterMetrics.data();
    const auto isSpace = [metrics](std::size_t i) { return metrics[i].space; };
    const auto breaksAnywhere = [&](std::size_t i) { return m_breakWithoutSpace || metrics[i].wide; };

    // Breaking: greedy, paragraph by paragraph.
    std::size_t paragraph = 0;
    while (paragraph <= n) {
        std::size_t end = paragraph;
        while (end < n && cps[end] != '\n') ++end;
        std::size_t start = paragraph;
        for (;;) {
            float width = 0.f;
            int count = 0;
            std::size_t breakAt = std::string::npos;
            std::size_t j = start;
            std::size_t next = end;
            // Without a width to keep to, a paragraph is one line: nothing to measure for breaks.
            if (!(maxWidth > 0.f)) j = end;
            for (; j < end; ++j) {
                // A break is allowed before a wide letter as well as after it, and must be noted
                // before the width test so that this very letter can start the next line.
                if (j > start && breaksAnywhere(j)) breakAt = j;
                float w = width + (count > 0 ? kerning : 0.f) + advances[j];
                if (maxWidth > 0.f && w > maxWidth && count > 0 && !isSpace(j)) {
                    if (breakAt != std::string::npos && breakAt > start) {
                        next = breakAt;
                    } else {
                        next = j;
                        out.brokeInsideWord = true;
                    }
                    break;
                }
                width = w;
                ++count;
                if (isSpace(j) || breaksAnywhere(j)) breakAt = j + 1;
            }
            if (j >= end) next = end;
            // Spaces at a break hang at the end of the line they follow.
            std::size_t lineEnd = next;
            while (lineEnd < end && isSpace(lineEnd)) ++lineEnd;
            Line line;
            line.first = start;
            line.last = lineEnd;
            // Spaces at the end keep their places but not their share of the width, so centred and
            // right-aligned lines line up by their visible letters.
            std::size_t visibleEnd = next;
            while (visibleEnd > start && isSpace(visibleEnd - 1)) --visibleEnd;
            float lw = 0.f;
            for (std::size_t k = start; k < visibleEnd; ++k) lw += advances[k] + (k > start ? kerning : 0.f);
            line.width = std::max(0.f, lw);
            if (lineEnd >= end) {
                line.last = end < n ? end + 1 : end;  // the line break belongs to its line
                out.lines.push_back(line);
                break;
            }
            out.lines.push_back(line);
            start = lineEnd;
        }
        if (end >= n) break;
        paragraph = end + 1;
        if (paragraph == n) {
            // A text ending in a line break has an empty last line.
            Line empty;
            empty.first = empty.last = n;
            out.lines.push_back(empty);
            break;
        }
    }

    const float lineHeight = sized ? lineHeightFor(fontSize) : 0.f;
    const std::size_t lineCount = out.lines.size();
    float textWidth = 0.f;
    for (const Line& line : out.lines) textWidth = std::max(textWidth, line.width);
    // Spacing lies between lines only: three lines of 20 with spacing 4 make 68. The sum is held
    // at 0 or above below, as spacing may be negative.
    float textHeight = lineCount * lineHeight + (lineCount > 1 ? (lineCount - 1) * spacing : 0.f);
    out.textSize = Size(textWidth, std::max(0.f, textHeight));
    // A size tried while shrinking needs no more than whether it fits.
    if (!placeLetters) return;

    const float boxWidth = m_dimensions.width > 0.f ? m_dimensions.width : textWidth;
    const float boxHeight = m_dimensions.height > 0.f && m_overflow != Overflow::RESIZE_HEIGHT ? m_dimensions.height
                                                                                                : out.textSize.height;
    // The y axis points up, so top is the upper edge of the first line. For text 40 high in a box
    // of 100 it is 100 at the top, 70 when centred and 40 at the bottom. Centred lines of 20 then
    // start at y 50 and 30.
    float top = boxHeight;
    if (m_vAlignment == TextVAlignment::CENTER) top = boxHeight - (boxHeight - out.textSize.height) / 2.f;
    if (m_vAlignment == TextVAlignment::BOTTOM) top = out.textSize.height;

    for (std::size_t li = 0; li < lineCount; ++li) {
        const Line& line = out.lines[li];
        float x = 0.f;
        if (m_hAlignment == TextHAlignment::CENTER) x = (boxWidth - line.width) / 2.f;
        if (m_hAlignment == TextHAlignment::RIGHT) x = boxWidth - line.width;
        float y = top - li * (lineHeight + spacing) - lineHeight;
        for (std::size_t k = line.first; k < line.last && k < n; ++k) {
            LetterPlace& place = out.places[k];
            place.line = static_cast<int>(li);
            // A line break gets its line number but no box and stays invalid, which is how
            // getLetter and getLetterBox know to give nothing for it.
            if (cps[k] == '\n') continue;
            place.valid = true;
            place.box = Rect(x, y, advances[k], lineHeight);
            x += advances[k] + kerning;
        }
    }
}

// A word cut in two counts as not fitting, so shrinking goes on until whole words fit. The width
// test still matters: a single letter wider than the box is never split and would pass the first
// check.
bool Label::fits(const Layout& layout) const {
    if (layout.brokeInsideWord) return false;
    if (m_dimensions.height > 0.f && layout.textSize.height > m_dimensions.height) return false;
    if (m_dimensions.width > 0.f && layout.textSize.width > m_dimensions.width) return false;
    return true;
}

void Label::relayout() {
    ++m_textStamp;
    markDrawChanged();
    float fontSize = m_type == Type::TTF ? m_ttfConfig.fontSize : m_systemFontSize;
    // The label's own lines and places are laid out again in place.
    Layout layout;
    layout.lines.swap(m_lines);
    layout.places.swap(m_places);
    layoutAt(fontSize, true, layout);
    if (m_overflow == Overflow::SHRINK && m_type != Type::CHAR_MAP && !fits(layout) && fontSize > 0.f) {
        // The largest size that fits, found by halving: a fixed number of steps.
        thread_local Layout probe;
        // The low end is a size known to fit: size 0 has no extent, and low moves only to sizes
        // that passed. From 40 with 25 as the largest fit, the tries are 20 (fits), 30 (too big),
        // 25 (fits), and so on, closing in on 25.
        float low = 0.f, high = fontSize;
        for (int i = 0; i < kShrinkSteps; ++i) {
            float mid = (low + high) / 2.f;
            layoutAt(mid, false, probe);
            if (fits(probe))
                low = mid;
            else
                high = mid;
        }
        fontSize = low;
        // The tries placed no letters, and the last one may have been too large, so the chosen
        // size is laid out once more in full.
        layoutAt(fontSize, true, layout);
    }
    m_renderingFontSize = fontSize;
    m_lines = std::move(layout.lines);
    m_places = std::move(layout.places);

    // Only the two lists were moved out of the layout, so its text size can still be read. A side
    // without a set length takes the text's, as does the height under RESIZE_HEIGHT.
    Size content(m_dimensions.width > 0.f ? m_dimensions.width : layout.textSize.width,
                 m_dimensions.height > 0.f && m_overflow != Overflow::RESIZE_HEIGHT ? m_dimensions.height
                                                                                     : layout.textSize.height);
    setContentSize(content);
    // Letters already taken out follow their places, set by the middle of the box. The indices
    // stay in range because takeText drops the letters whenever the text changes.
    for (auto& [index, letter] : m_letters) {
        const LetterPlace& place = m_places[static_cast<std::size_t>(index)];
        letter->setContentSize(place.box.size);
        letter->setPosition(Vec2(place.box.getMidX(), place.box.getMidY()));
    }
}

// ---- letters

void Label::dropLetters() {
    for (auto& [index, letter] : m_letters) removeChild(letter, true);
    m_letters.clear();
    ++m_textStamp;
    markDrawChanged();
}

// Hands out one sprite per letter, made on the first call and returned again after that. An index
// out of range or a line break gives null. From the first letter taken, the label draws through
// partialText, which leaves out a taken letter that is not showing; the stamp is raised so that
// its cache is rebuilt.
Sprite* Label::getLetter(int letterIndex) {
    if (letterIndex < 0 || static_cast<std::size_t>(letterIndex) >= m_codePoints.size()) return nullptr;
    const LetterPlace& place = m_places[static_cast<std::size_t>(letterIndex)];
    if (!place.valid) return nullptr;
    auto it = m_letters.find(letterIndex);
    if (it != m_letters.end()) return it->second;
    LabelLetter* letter = LabelLetter::create(m_codePoints[static_cast<std::size_t>(letterIndex)]);
    if (!letter) return nullptr;
    letter->setContentSize(place.box.size);
    letter->setPosition(Vec2(place.box.getMidX(), place.box.getMidY()));
    addChild(letter);
    m_letters.emplace(letterIndex, letter);
    ++m_textStamp;
    return letter;
}

Rect Label::getLetterBox(int letterIndex) const {
    if (letterIndex < 0 || static_cast<std::size_t>(letterIndex) >= m_places.size()) return Rect();
    const LetterPlace& place = m_places[static_cast<std::size_t>(letterIndex)];
    return place.valid ? place.box : Rect();
}

void Label::draw(Renderer* renderer, const AffineTransform& transform) {
    // The text goes straight into the room the renderer's item kept from the frame before (it is
    // mostly this label's own text of the frame before, and then stays as it is).
    const bool whole = showsWholeText(!m_letters.empty(), m_overflow);
    // The text and its name have to come from the same choice. The partial name is read after
    // partialText has run, since a rebuild there replaces it.
    const std::string& text = whole ? m_wholeText : partialText();
    if (text.empty()) return;
    DrawItem& item = renderer->addDraw(DrawKind::LABEL, this, getGlobalZOrder(), m_charMap.get(), text,
                                       whole ? m_wholeTextName : m_partialTextName);
    item.typeName = getTypeName();
    item.tag = getTag();
    // The rectangle is the whole content box, not the extent of the text, so alignment inside the
    // box does not change it.
    item.rect = transform.apply(Rect(Vec2(), getContentSize()));
    const Color3B& shown = getDisplayedColor();
    // White text (most labels) mixes to the node's own colour and opacity.
    if (m_textColor == Color4B(255, 255, 255, 255)) {
        item.color = shown;
        renderer->setOpacity(item, getDisplayedOpacity());
    } else {
        item.color = Color3B(mix(shown.r, m_textColor.r), mix(shown.g, m_textColor.g), mix(shown.b, m_textColor.b));
        renderer->setOpacity(item, mix(getDisplayedOpacity(), m_textColor.a));
    }
    item.localZ = getLocalZOrder();
}

}  // namespace engine
