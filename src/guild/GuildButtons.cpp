/*
 * Gives buttons a look that turns grey under the finger and tells their handlers when to act. A
 * handler passes its touch events to released, which tints the button with its descendants and
 * answers true only for ENDED.
 */
#include "guild/GuildButtons.h"

#include "core/GameManager.h"
#include "engine/Engine.h"

namespace {
const engine::Color3B kPressed(130, 130, 130);
const engine::Color3B kWhite(255, 255, 255);
}  // namespace

engine::ui::Button* GuildButtons::make(const std::string& picture) {
    engine::ui::Button* button = engine::ui::Button::create(picture, picture);
    button->setPressedActionEnabled(false);
    if (engine::Scale9Sprite* pressed = button->getRendererClicked()) pressed->setColor(kPressed);
    return button;
}

void GuildButtons::tint(engine::Node* node, const engine::Color3B& color) {
    if (!node) return;
    GameManager::getInstance()->FindChildNodeSetColor(node, color);
    node->setColor(color);
    if (auto* widget = dynamic_cast<engine::ui::Button*>(node)) {
        // The two colourings above may have reached the pressed picture, so its grey is put back
        // last.
        if (engine::Scale9Sprite* pressed = widget->getRendererClicked()) pressed->setColor(kPressed);
    }
}

void GuildButtons::tintGrey(engine::Node* node) { tint(node, kPressed); }
void GuildButtons::tintWhite(engine::Node* node) { tint(node, kWhite); }

bool GuildButtons::leftButton(engine::ui::Widget* button) {
    return !GameManager::getInstance()->containsPointWorld(button, button->getTouchMovePosition(), 0);
}

// A finger that leaves turns the button white, and coming back does not grey it again before the
// next BEGAN. A sender that is no widget is ignored.
bool GuildButtons::released(engine::Ref* sender, TouchEventType event) {
    auto* button = dynamic_cast<engine::ui::Widget*>(sender);
    if (!button) return false;
    switch (event) {
        case TouchEventType::BEGAN: tintGrey(button); return false;
        case TouchEventType::MOVED:
            if (leftButton(button)) tintWhite(button);
            return false;
        case TouchEventType::CANCELED: tintWhite(button); return false;
        case TouchEventType::ENDED: break;
    }
    tintWhite(button);
    return true;
}
