#pragma once

#include "engine/scene/Sprite.h"

namespace engine {

// One letter of a label, made when a screen asks for it: a child of the label placed over the
// letter's box, whose colour and opacity apply to that letter alone (the label's own colour and
// opacity cascade onto it). It queues nothing itself: the label draws its text, leaving out the
// letters that are hidden or fully transparent.
class LabelLetter final : public Sprite {
public:
    static LabelLetter* create(char32_t codePoint);
    const char* getTypeName() const override { return "LabelLetter"; }

    char32_t getCodePoint() const { return m_codePoint; }
    // Visible with a displayed opacity above 0.
    bool isShowing() const { return isVisible() && getDisplayedOpacity() > 0; }

    void draw(Renderer* renderer, const AffineTransform& transform) override;

private:
    char32_t m_codePoint = 0;
};

}  // namespace engine
