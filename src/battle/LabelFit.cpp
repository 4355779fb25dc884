#include "battle/LabelFit.h"

#include "engine/scene/Label.h"

float LabelFit::fitToWidth(engine::Label* label, const std::string& text, const std::string& font, float size,
                           float width, float smallest) {
    if (!label) return size;
    label->initWithTTF(text, font, size);
    while (label->getContentSize().width > width && size - 1.f >= smallest) {
        size -= 1.f;
        label->initWithTTF(text, font, size);
    }
    return size;
}
