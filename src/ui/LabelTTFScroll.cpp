/*
 * Shows one line of text in a horizontal clipping box and moves the label inside it when the text
 * is wider than the box. init builds and measures the label, and initLabel replaces its content
 * later; both compare m_textSize with m_boxWidth to set m_scrolling. update does the moving from
 * m_wait, m_startX and m_travelled, which restart puts back to their starting values.
 */
#include "ui/LabelTTFScroll.h"

#include "engine/scene/Label.h"
#include "engine/extension/ScrollView.h"

namespace {
constexpr float kWaitSeconds = 1.5f;
constexpr float kSpeed = 50.f;
// The box is this much higher than the text, so that outline and shadow are not cut off.
constexpr float kBoxMargin = 55.f;
constexpr float kTextY = 2.f;
const engine::Color4B kBlack(0, 0, 0, 255);
}  // namespace

LabelTTFScroll* LabelTTFScroll::create(const char* text, const char* fontFile, float fontSize, float boxWidth,
                                       const engine::Color3B& color, bool outline, bool shadow) {
    return engine::createNode<LabelTTFScroll>(text, fontFile, fontSize, boxWidth, color, outline, shadow);
}

LabelTTFScroll::~LabelTTFScroll() {
    if (m_clipBox) {
        m_clipBox->removeAllChildren();
        removeChild(m_clipBox);
        m_clipBox = nullptr;
    }
    m_label = nullptr;
    unscheduleUpdate();
    removeAllChildren();
}

bool LabelTTFScroll::init(const char* text, const char* fontFile, float fontSize, float boxWidth,
                          const engine::Color3B& color, bool outline, bool shadow) {
    if (!engine::Node::init() || m_clipBox || m_label) return false;
    m_label = engine::Label::createWithTTF(text ? text : "", fontFile ? fontFile : "", fontSize, engine::Size(),
                                           engine::TextHAlignment::LEFT, engine::TextVAlignment::TOP);
    if (!m_label) return false;
    m_label->setColor(color);
    m_outline = outline;
    m_shadow = shadow;
    if (m_outline) m_label->enableOutline(kBlack, 1);
    if (m_shadow) m_label->enableShadow(kBlack, engine::Size(2.f, -2.f), 0);

    // Measured once the outline and the shadow are on, so that anything they add to the size is
    // counted.
    m_textSize = m_label->getContentSize();
    m_boxWidth = boxWidth;
    m_clipBox = engine::extension::ScrollView::create(engine::Size(m_boxWidth, m_textSize.height + kBoxMargin));
    if (!m_clipBox) return false;
    m_clipBox->setDirection(engine::extension::ScrollView::Direction::HORIZONTAL);
    // The text is moved by update alone, not by the player's finger.
    m_clipBox->setTouchEnabled(false);
    m_clipBox->setContentSize(m_textSize);

    // Strictly wider: a text of exactly the box's width stands still. A text that fits gives the
    // node its own width, so 120 in a box of 200 makes the node 120 wide while the clip box stays
    // 200.
    if (m_textSize.width > m_boxWidth) {
        scheduleUpdate();
        m_scrolling = true;
        setContentSize(engine::Size(m_boxWidth, m_textSize.height + kBoxMargin));
    } else {
        setContentSize(engine::Size(m_textSize.width, m_textSize.height + kBoxMargin));
    }

    m_clipBox->addChild(m_label);
    m_clipBox->setPosition(engine::Vec2(0.f, 0.f));
    m_label->setAnchorPoint(engine::Vec2(0.f, 0.f));
    m_label->setPosition(engine::Vec2(0.f, kTextY));
    addChild(m_clipBox);
    return true;
}

void LabelTTFScroll::initLabel(std::string text, std::string fontFile, float fontSize, const engine::Color3B& color,
                               const engine::Color4B& outlineColor, int outlineWidth,
                               const engine::Color4B& shadowColor) {
    if (!m_label || !m_clipBox) return;
    m_label->initWithTTF(text, fontFile, fontSize, engine::Size(), engine::TextHAlignment::LEFT,
                         engine::TextVAlignment::TOP);
    // Outline, shadow and colour are set again on the label just set up anew, and before it is
    // measured.
    if (m_outline) m_label->enableOutline(outlineColor, outlineWidth);
    if (m_shadow) m_label->enableShadow(shadowColor, engine::Size(2.f, -2.f), 0);
    m_label->setColor(color);
    m_textSize = m_label->getContentSize();
    m_clipBox->setContentSize(m_textSize);
    if (m_textSize.width > m_boxWidth) {
        scheduleUpdate();
        m_scrolling = true;
        setContentSize(engine::Size(m_boxWidth, m_textSize.height));
    } else {
        // The next update switches the per-frame update off.
        m_scrolling = false;
        setContentSize(m_textSize);
    }
    restart();
}

// Goes straight to the label: m_outline keeps the choice made in create, and the size measured for
// the marquee does not change.
void LabelTTFScroll::enableOutline(const engine::Color4B& color, int width) {
    if (m_label) m_label->enableOutline(color, width);
}

void LabelTTFScroll::enableShadow(const engine::Color4B& color, const engine::Size& offset, int blur) {
    if (m_label) m_label->enableShadow(color, offset, blur);
}

void LabelTTFScroll::setLineSpacing(float spacing) {
    if (m_label) m_label->setLineSpacing(spacing);
}

void LabelTTFScroll::initPosition() { restart(); }

void LabelTTFScroll::restart() {
    if (m_label) m_label->setPosition(engine::Vec2(0.f, kTextY));
    m_travelled = 0.f;
    m_startX = 0.f;
    m_wait = kWaitSeconds;
}

void LabelTTFScroll::update(float dt) {
    if (!m_scrolling) {
        unscheduleUpdate();
        return;
    }
    // The wait has to fall below 0 before anything moves. From then on it is held at 0, so that
    // any positive dt takes it below again and the label moves on every frame.
    m_wait -= dt;
    if (m_wait >= 0.f) return;
    m_travelled += kSpeed * dt;
    m_wait = 0.f;
    // With a text 300 wide in a box of 200, the first pass goes from 0 to -300 in 6 s; later ones
    // start at 200 and cover 500 units in 10 s.
    float x = m_startX - m_travelled;
    if (x < -m_textSize.width) {
        // Wholly out on the left: in again from the box's right edge, without a new wait.
        m_startX = getContentSize().width;
        m_travelled = 0.f;
        x = m_startX;
    }
    m_label->setPosition(engine::Vec2(x, m_label->getPositionY()));
}
