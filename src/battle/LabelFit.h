#pragma once

#include <string>

namespace engine {
class Label;
}

// The campaign screens' text fitting: a label is made at its starting point size and, while it
// is wider than its width, made again one point smaller with the same text and font. The
// fitting stops at its smallest size (one point unless the screen sets another), so a text too
// wide at every size still ends it.
class LabelFit final {
public:
    // Answers the point size the label ended at.
    static float fitToWidth(engine::Label* label, const std::string& text, const std::string& font, float size,
                            float width, float smallest = 1.f);

    LabelFit() = delete;
};
