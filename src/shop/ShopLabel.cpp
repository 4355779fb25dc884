/*
 * Creates, fits, styles and places the labels of the shop popups. Texts and the default font come
 * from GameManager's current language, and the other methods change a node the caller already has,
 * which must not be null.
 */
#include "shop/ShopLabel.h"

#include "battle/LabelFit.h"
#include "core/GameManager.h"
#include "engine/scene/Label.h"

std::string ShopLabel::text(const std::string& key) { return GameManager::getInstance()->getLanguageString(key); }

std::string ShopLabel::font() { return GameManager::getInstance()->getLanguageString3(); }

// An empty font file selects the language font.
engine::Label* ShopLabel::make(const std::string& text, float size, const std::string& fontFile) {
    return engine::Label::createWithTTF(text, fontFile.empty() ? font() : fontFile, size);
}

// Replaces the label's text as well as its size, so a label may be made empty and filled here.
float ShopLabel::fit(engine::Label* label, const std::string& text, float size, float width,
                     const std::string& fontFile) {
    return LabelFit::fitToWidth(label, text, fontFile.empty() ? font() : fontFile, size, width, 0.f);
}

void ShopLabel::shadow(engine::Label* label) {
    label->enableShadow(engine::Color4B::BLACK, engine::Size(2.f, -2.f), 0);
}

// Includes the shadow, so callers need not add it.
void ShopLabel::darkEdge(engine::Label* label) {
    label->enableOutline(engine::Color4B::BLACK, 1);
    shadow(label);
}

void ShopLabel::priceLook(engine::Label* label) {
    label->setTextColor(engine::Color4B(205, 240, 255, 255));
    label->enableOutline(engine::Color4B(0, 48, 111, 255), 2);
}

// Anchor and position are set before the child joins the parent; x and y are in the parent's
// coordinates.
void ShopLabel::place(engine::Node* parent, engine::Node* child, float x, float y, int z, float ax, float ay) {
    child->setAnchorPoint(engine::Vec2(ax, ay));
    child->setPosition(engine::Vec2(x, y));
    parent->addChild(child, z);
}
