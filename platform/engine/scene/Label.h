#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/PoolAllocator.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"

namespace engine {

class LabelLetter;
class Sprite;

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };
enum class LabelEffect { NORMAL, OUTLINE, SHADOW, GLOW, ALL };

// A TrueType font by file, its size and an outline width drawn with it.
struct TTFConfig {
    std::string fontFilePath;
    float fontSize = 12.f;
    int outlineSize = 0;

    TTFConfig() = default;
    TTFConfig(std::string path, float size = 12.f, int outline = 0)
        : fontFilePath(std::move(path)), fontSize(size), outlineSize(outline) {}
    TTFConfig(const char* path, float size = 12.f, int outline = 0)
        : fontFilePath(path ? path : ""), fontSize(size), outlineSize(outline) {}
};

// Text on screen, from a TrueType font file, a system font by name, or a character map (a picture
// of equal glyph cells in code point order from a first character).
//
// Text is measured with TextMetric (TrueType and system fonts) or the glyph cell (character maps),
// so sizes are the same on every machine. Layout happens at once on every change:
// - Lines break at "\n", and where a box width is set (dimensions or maximum line width) before a
//   word that would not fit; a word wider than the box breaks inside; wide (CJK) characters
//   break anywhere; setLineBreakWithoutSpace(true) breaks anywhere. Spaces at a break hang.
// - Letters are advanced by the additional kerning between them.
// - Each line is the line height high (5/4 of the font size, the glyph height of a character map,
//   or what setLineHeight gave), lines are line spacing apart.
// - The content size is the dimensions where they are set (each axis on its own), else the text's
//   extent; lines are aligned inside it. Outline, shadow and glow change colours, not sizes.
// - Overflow SHRINK lowers the rendering font size until the text fits its dimensions without
//   breaking inside a word; RESIZE_HEIGHT lets the height follow the text whatever the dimensions;
//   CLAMP leaves out of the drawn text the lines that fall below the box.
//
// A label draws one item with its text. getLetter(i) gives a node per code point whose colour and
// opacity can be set one by one; letters that are hidden or fully transparent leave the drawn
// text. A missing font file gives one log line per path and the label measures as usual.
class Label : public Node {
public:
    enum class Overflow { NONE, CLAMP, SHRINK, RESIZE_HEIGHT };
    enum class Type { SYSTEM_FONT, TTF, CHAR_MAP };

    // An empty system-font label (font "Arial", size 12).
    static Label* create();
    static Label* create(const std::string& text, const std::string& font, float fontSize,
                         const Size& dimensions = Size(), TextHAlignment hAlignment = TextHAlignment::LEFT,
                         TextVAlignment vAlignment = TextVAlignment::TOP);
    static Label* createWithSystemFont(const std::string& text, const std::string& font, float fontSize,
                                       const Size& dimensions = Size(),
                                       TextHAlignment hAlignment = TextHAlignment::LEFT,
                                       TextVAlignment vAlignment = TextVAlignment::TOP);
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                const Size& dimensions = Size(), TextHAlignment hAlignment = TextHAlignment::LEFT,
                                TextVAlignment vAlignment = TextVAlignment::TOP);
    static Label* createWithTTF(const TTFConfig& config, const std::string& text,
                                TextHAlignment hAlignment = TextHAlignment::LEFT, int maxLineWidth = 0);
    static Label* createWithCharMap(const std::string& charMapFile, int itemWidth, int itemHeight,
                                    int startCharMap);
    static Label* createWithCharMap(Texture2D* texture, int itemWidth, int itemHeight, int startCharMap);

    // Font files are looked up once per process; this forgets which (a new process's state).
    static void forgetCheckedFonts();

    Label();
    ~Label() override;

    bool init() override;
    // Every init may run again on a live label: it sets the font, size, text, dimensions and
    // alignment given and keeps colours, effects, spacing and kerning.
    bool initWithSystemFont(const std::string& text, const std::string& font, float fontSize,
                            const Size& dimensions = Size(), TextHAlignment hAlignment = TextHAlignment::LEFT,
                            TextVAlignment vAlignment = TextVAlignment::TOP);
    bool initWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                     const Size& dimensions = Size(), TextHAlignment hAlignment = TextHAlignment::LEFT,
                     TextVAlignment vAlignment = TextVAlignment::TOP);
    bool initWithTTF(const TTFConfig& config, const std::string& text,
                     TextHAlignment hAlignment = TextHAlignment::LEFT, int maxLineWidth = 0);
    bool initWithCharMap(const std::string& charMapFile, int itemWidth, int itemHeight, int startCharMap);
    bool initWithCharMap(Texture2D* texture, int itemWidth, int itemHeight, int startCharMap);

    const char* getTypeName() const override { return "Label"; }
    std::string getDescription() const override;
    Type getLabelType() const { return m_type; }

    // ---- text
    virtual void setString(const std::string& text);
    const std::string& getString() const { return m_text; }
    // Code points in the text (line breaks included).
    int getStringLength() const { return static_cast<int>(m_codePoints.size()); }
    // Lines after breaking; 0 for an empty text.
    int getStringNumLines() const { return static_cast<int>(m_lines.size()); }
    // The text as it is drawn: without the letters that are hidden or transparent, and without
    // the lines a clamped box cuts off.
    std::string getRenderedString() const;

    // ---- font
    bool setTTFConfig(const TTFConfig& config);
    const TTFConfig& getTTFConfig() const { return m_ttfConfig; }
    void setSystemFontName(const std::string& font);
    const std::string& getSystemFontName() const { return m_systemFont; }
    void setSystemFontSize(float fontSize);
    float getSystemFontSize() const { return m_systemFontSize; }
    // The size of the font of this label's kind, and the one layout used after shrinking.
    float getFontSize() const;
    float getRenderingFontSize() const { return m_renderingFontSize; }
    // The character map's picture, or null.
    Texture2D* getCharMapTexture() const { return m_charMap.get(); }
    int getCharMapItemWidth() const { return m_itemWidth; }
    int getCharMapItemHeight() const { return m_itemHeight; }
    int getCharMapStartChar() const { return m_startChar; }

    // ---- box and lines
    void setDimensions(float width, float height);
    Size getDimensions() const { return m_dimensions; }
    void setWidth(float width) { setDimensions(width, m_dimensions.height); }
    float getWidth() const { return m_dimensions.width; }
    void setHeight(float height) { setDimensions(m_dimensions.width, height); }
    float getHeight() const { return m_dimensions.height; }
    // Breaks lines at this width without fixing the content width (0: no limit).
    void setMaxLineWidth(float width);
    float getMaxLineWidth() const { return m_maxLineWidth; }
    void setLineBreakWithoutSpace(bool breakWithoutSpace);
    bool isLineBreakWithoutSpace() const { return m_breakWithoutSpace; }

    void setAlignment(TextHAlignment hAlignment);
    void setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment);
    void setHorizontalAlignment(TextHAlignment hAlignment) { setAlignment(hAlignment, m_vAlignment); }
    void setVerticalAlignment(TextVAlignment vAlignment) { setAlignment(m_hAlignment, vAlignment); }
    TextHAlignment getHorizontalAlignment() const { return m_hAlignment; }
    TextVAlignment getVerticalAlignment() const { return m_vAlignment; }

    void setOverflow(Overflow overflow);
    Overflow getOverflow() const { return m_overflow; }

    // Extra room between lines (may be negative).
    void setLineSpacing(float spacing);
    float getLineSpacing() const { return m_lineSpacing; }
    // A fixed height per line; 0 returns to the font's.
    void setLineHeight(float height);
    float getLineHeight() const;
    void setAdditionalKerning(float kerning);
    float getAdditionalKerning() const { return m_kerning; }

    // ---- colours and effects
    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const { return m_textColor; }
    // A width of -1 keeps the width of the font configuration (1 when it has none).
    void enableOutline(const Color4B& color, int outlineSize = -1);
    void enableShadow(const Color4B& color = Color4B::BLACK, const Size& offset = Size(2.f, -2.f),
                      int blurRadius = 0);
    void enableGlow(const Color4B& color);
    void disableEffect() { disableEffect(LabelEffect::ALL); }
    void disableEffect(LabelEffect effect);
    // The last effect switched on that is still on (NORMAL when none).
    LabelEffect getLabelEffectType() const;
    bool isOutlineEnabled() const { return m_outlineSize > 0; }
    int getOutlineSize() const { return m_outlineSize; }
    const Color4B& getOutlineColor() const { return m_outlineColor; }
    bool isShadowEnabled() const { return m_shadowEnabled; }
    const Color4B& getShadowColor() const { return m_shadowColor; }
    const Size& getShadowOffset() const { return m_shadowOffset; }
    int getShadowBlurRadius() const { return m_shadowBlur; }
    bool isGlowEnabled() const { return m_glowEnabled; }
    const Color4B& getGlowColor() const { return m_glowColor; }

    // ---- letters
    // The node of the letter at a code point index, made on first request; null for an index
    // outside the text and for line breaks. Letters last until the text changes.
    virtual Sprite* getLetter(int letterIndex);
    // The box of a letter in the label's space (empty for a line break or an index outside).
    Rect getLetterBox(int letterIndex) const;

    void draw(Renderer* renderer, const AffineTransform& transform) override;

private:
    struct LetterPlace {
        Rect box;
        int line = 0;
        bool valid = false;
    };
    struct Line {
        std::size_t first = 0;
        std::size_t last = 0;  // past the end, trailing spaces and the line break included
        float width = 0.f;     // without trailing spaces
    };
    struct LetterMetric {
        float share = 0.f;  // advance per point of font size
        bool space = false;
        bool wide = false;
    };
    // A label's letters and lines are built and freed with it, as screens come and go.
    template <typename T>
    using PoolVector = std::vector<T, PoolAllocator<T>>;
    using CodePoints = std::basic_string<char32_t, std::char_traits<char32_t>, PoolAllocator<char32_t>>;
    struct Layout {
        PoolVector<Line> lines;
        PoolVector<LetterPlace> places;
        Size textSize;
        bool brokeInsideWord = false;
    };

    bool setUp(Type type, const std::string& text, const Size& dimensions, TextHAlignment hAlignment,
               TextVAlignment vAlignment);
    void checkFont(const std::string& fontFile) const;
    void takeText(const std::string& text);
    float advanceOf(std::size_t index, float fontSize) const;
    float lineHeightFor(float fontSize) const;
    float wrapWidth() const;
    void layoutAt(float fontSize, bool placeLetters, Layout& out) const;
    static LetterMetric metricOf(char32_t cp);
    static const LetterMetric* asciiMetrics();
    bool fits(const Layout& layout) const;
    void relayout();
    void dropLetters();
    // The drawn text when some letters may not show; rebuilt only when a letter's showing, the
    // layout or the letters changed since the last time.
    const std::string& partialText() const;

    Type m_type = Type::SYSTEM_FONT;
    std::string m_text;
    CodePoints m_codePoints;
    // The code points as drawn when every letter shows: made once per change of the text.
    std::string m_wholeText;
    PoolVector<LetterMetric> m_letterMetrics;  // one per code point

    TTFConfig m_ttfConfig;
    std::string m_systemFont = "Arial";
    float m_systemFontSize = 12.f;
    RefPtr<Texture2D> m_charMap;
    int m_itemWidth = 0;
    int m_itemHeight = 0;
    int m_startChar = 0;

    Size m_dimensions;
    float m_maxLineWidth = 0.f;
    bool m_breakWithoutSpace = false;
    TextHAlignment m_hAlignment = TextHAlignment::LEFT;
    TextVAlignment m_vAlignment = TextVAlignment::TOP;
    Overflow m_overflow = Overflow::NONE;
    float m_lineSpacing = 0.f;
    float m_lineHeight = 0.f;
    float m_kerning = 0.f;

    Color4B m_textColor = Color4B::WHITE;
    int m_outlineSize = 0;
    Color4B m_outlineColor = Color4B::BLACK;
    bool m_shadowEnabled = false;
    Color4B m_shadowColor = Color4B::BLACK;
    Size m_shadowOffset;
    int m_shadowBlur = 0;
    bool m_glowEnabled = false;
    Color4B m_glowColor = Color4B::WHITE;
    // Which effect came last, for getLabelEffectType.
    unsigned m_effectCounter = 0;
    unsigned m_outlineOrder = 0;
    unsigned m_shadowOrder = 0;
    unsigned m_glowOrder = 0;

    float m_renderingFontSize = 12.f;
    PoolVector<Line> m_lines;
    PoolVector<LetterPlace> m_places;
    std::map<int, LabelLetter*> m_letters;  // children of this label
    // Bumped whenever the code points, their places or the letters change.
    uint32_t m_textStamp = 1;
    // The partial text last made, and what it was made from: the stamp, the content height and
    // whether each letter showed, in the order of m_letters.
    mutable std::string m_partialText;
    mutable PoolVector<uint8_t> m_partialShowing;
    mutable uint32_t m_partialStamp = 0;
    mutable float m_partialHeight = 0.f;
    // The draw list's names of the whole text and of the partial text last made (see
    // DrawItem::newTextName), given anew whenever either is made.
    uint64_t m_wholeTextName = 0;
    mutable uint64_t m_partialTextName = 0;
};

}  // namespace engine
