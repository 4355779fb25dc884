#pragma once

#include <string>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace engine {
class Label;
class Node;
}  // namespace engine

// The shop popups' labels: texts of the current language in its font, the black shadow (2, -2)
// and the dark edge (black outline 1 and the shadow), and the fitting of a text to a width (set
// at its size, then one point smaller while wider than the width). Translated texts are shown
// as text; a text that is a format is filled by TextFormat.
class ShopLabel final {
public:
    static std::string text(const std::string& key);
    static std::string font();
    // A label of this text in the language font (or in `fontFile`).
    static engine::Label* make(const std::string& text, float size, const std::string& fontFile = "");
    // Sets the text at `size` and lowers the size while the label is wider than `width`.
    static float fit(engine::Label* label, const std::string& text, float size, float width,
                     const std::string& fontFile = "");
    static void shadow(engine::Label* label);
    static void darkEdge(engine::Label* label);
    // The store's price look: text colour (205, 240, 255), outline (0, 48, 111) of width 2.
    static void priceLook(engine::Label* label);
    // Adds `child` to `parent` at (x, y) with the anchor and z-order.
    static void place(engine::Node* parent, engine::Node* child, float x, float y, int z, float ax = 0.5f,
                      float ay = 0.5f);

    ShopLabel() = delete;
};
