#include "battle/LabelFit.h"

#include "engine/scene/Label.h"

namespace {
constexpr float kSmallestSize = 1.f;
}

float LabelFit::fitToWidth(engine::Label* label, const std::string& text, const std::string& font, float size,
                           float width) {
    if (!label) return size;
    label->initWithTTF(text, font, size);
    while (label->getContentSize().width > width && size > kSmallestSize) {
        size -= 1.f;
        label->initWithTTF(text, font, size);
    }
    return size;
}
