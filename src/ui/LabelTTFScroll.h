#pragma once

#include <string>

#include "engine/base/Color.h"
#include "engine/scene/Node.h"

namespace engine {
class Label;
namespace extension {
class ScrollView;
}  // namespace extension
}  // namespace engine

// A one-line label in a clipping box of fixed width. A text wider than the box runs as a
// marquee: it stands for 1.5 s, then moves left at 50 units a second until it has left the box
// and comes in again from the box's right edge, for as long as the node lives.
class LabelTTFScroll : public engine::Node {
public:
    static LabelTTFScroll* create(const char* text, const char* fontFile, float fontSize, float boxWidth,
                                  const engine::Color3B& color, bool outline, bool shadow);

    LabelTTFScroll() = default;
    ~LabelTTFScroll() override;
    LabelTTFScroll(const LabelTTFScroll&) = delete;
    LabelTTFScroll& operator=(const LabelTTFScroll&) = delete;

    const char* getTypeName() const override { return "LabelTTFScroll"; }

    using engine::Node::init;
    // Refused on a node that already has its box or label.
    bool init(const char* text, const char* fontFile, float fontSize, float boxWidth, const engine::Color3B& color,
              bool outline, bool shadow);
    // New text, font, size and colours; the marquee starts again (the outline and the shadow only
    // where create switched them on).
    void initLabel(std::string text, std::string fontFile, float fontSize, const engine::Color3B& color,
                   const engine::Color4B& outlineColor, int outlineWidth, const engine::Color4B& shadowColor);
    void enableOutline(const engine::Color4B& color, int width);
    void enableShadow(const engine::Color4B& color, const engine::Size& offset, int blur);
    void setLineSpacing(float spacing);
    // The text back at its start, waiting again.
    void initPosition();
    void update(float dt) override;

    engine::Label* getLabel() const { return m_label; }
    engine::extension::ScrollView* getClipBox() const { return m_clipBox; }
    bool isScrolling() const { return m_scrolling; }

private:
    void restart();

    // The engine's scroll view, used only for its clipping: a child of this node.
    engine::extension::ScrollView* m_clipBox = nullptr;
    engine::Label* m_label = nullptr;   // a child of the clip box
    bool m_outline = false;
    bool m_shadow = false;
    bool m_scrolling = false;
    float m_travelled = 0.f;
    float m_startX = 0.f;
    float m_boxWidth = 0.f;
    float m_wait = 1.5f;
    engine::Size m_textSize;
};
