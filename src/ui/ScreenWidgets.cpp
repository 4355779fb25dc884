/*
 * Builds the buttons, labels and covers that screens share, so that they look and react alike.
 * makeButton and makeLabel give the plain pieces, and addPanelButton joins them into a captioned
 * button on a panel. Press feedback has two sources: the button's own pressed picture is tinted
 * once at creation, while followPress recolours the button on each touch event and tells the
 * handler when to act. What is added to a parent belongs to it, so returned pointers are good only
 * while the parent keeps the node.
 */
#include "ui/ScreenWidgets.h"

#include "core/GameManager.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"

using engine::ui::Widget;

const engine::Color3B ScreenWidgets::kPressGrey(130, 130, 130);
// A node colour multiplies the picture, so white brings back the picture's own colours.
const engine::Color3B ScreenWidgets::kWhite(255, 255, 255);
const engine::Color4B ScreenWidgets::kBlack(0, 0, 0, 255);
const engine::Color4B ScreenWidgets::kCaption(235, 235, 235, 255);

engine::ui::Button* ScreenWidgets::makeButton(const std::string& picture, int tag, const TouchHandler& handler) {
    engine::ui::Button* button = engine::ui::Button::create(picture, picture);
    // Both states use the same picture, so this tint is what tells them apart, the press zoom
    // being turned off below.
    if (engine::Scale9Sprite* pressed = button->getRendererClicked()) pressed->setColor(kPressGrey);
    button->setPressedActionEnabled(false);
    button->setTag(tag);
    if (handler) button->addTouchEventListener(handler);
    return button;
}

engine::Label* ScreenWidgets::makeLabel(const std::string& text, float size) {
    return makeLabelInFont(text, GameManager::getInstance()->getLanguageString3(), size);
}

engine::Label* ScreenWidgets::makeLabelInFont(const std::string& text, const std::string& font, float size) {
    engine::Label* label = engine::Label::createWithTTF(text, font, size);
    label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    return label;
}

// Sets the full size first, so a label shrunk for an earlier, longer text grows back. It then goes
// down a point at a time: from 27 with a smallest of 20 it tries 27, 26 and so on to 20, and a
// text still too wide stays at 20. The size never goes below the smallest, except when the
// starting size already is.
void ScreenWidgets::shrinkToWidth(engine::Label* label, float size, float maxWidth, float smallest) {
    if (!label) return;
    const std::string font = label->getTTFConfig().fontFilePath;
    label->setTTFConfig(engine::TTFConfig(font, size));
    while (label->getContentSize().width > maxWidth && size - 1.f >= smallest) {
        size -= 1.f;
        label->setTTFConfig(engine::TTFConfig(font, size));
    }
}

void ScreenWidgets::shadow(engine::Label* label) { label->enableShadow(kBlack, engine::Size(2.f, -2.f), 0); }

// Meant to be called first in a touch handler, which goes on only when it answers true. That
// happens on ENDED alone, so a press that slides off and is cancelled triggers nothing.
bool ScreenWidgets::followPress(engine::Ref* sender, Widget::TouchEventType type) {
    auto* button = dynamic_cast<Widget*>(sender);
    if (!button) return false;
    GameManager* manager = GameManager::getInstance();
    switch (type) {
        case Widget::TouchEventType::BEGAN:
            manager->FindChildNodeSetColor(button, kPressGrey);
            return false;
        case Widget::TouchEventType::MOVED:
            // Leaving the button clears the grey at once; sliding back on does not bring it back,
            // as only BEGAN sets it.
            if (!manager->containsPointWorld(button, button->getTouchMovePosition(), 0)) {
                manager->FindChildNodeSetColor(button, kWhite);
            }
            return false;
        case Widget::TouchEventType::ENDED:
            manager->FindChildNodeSetColor(button, kWhite);
            return true;
        case Widget::TouchEventType::CANCELED:
            return false;
    }
    return false;
}

// Anchor and position at zero put the popup's lower left corner on the parent's origin, so its
// children can be placed in the parent's coordinates.
void ScreenWidgets::addPopup(engine::Node* parent, engine::Node* popup, int z) {
    if (!parent || !popup) return;
    popup->setAnchorPoint(engine::Vec2(0.f, 0.f));
    popup->setPosition(0.f, 0.f);
    parent->addChild(popup, z);
}

engine::ui::Button* ScreenWidgets::addPanelButton(engine::Node* panel, const std::string& picture, int tag,
                                                const TouchHandler& handler, const std::string& key, int side) {
    engine::ui::Button* button = makeButton(picture, tag, handler);
    addCaption(button, key);
    button->setAnchorPoint(engine::Vec2(0.5f, 0.f));
    // Side counts steps of 130 from the panel's middle: on a panel 640 wide, -1 gives x 190, 0
    // gives 320 and 1 gives 450.
    button->setPosition(panel->getContentSize().width / 2.f + 130.f * static_cast<float>(side), 28.f);
    panel->addChild(button, 1);
    return button;
}

void ScreenWidgets::addCaption(engine::ui::Button* button, const std::string& key) {
    GameManager* manager = GameManager::getInstance();
    engine::Label* text = makeLabel(manager->getLanguageString(key), 27.f);
    shadow(text);
    manager->addChild_LayerCenterOffset(button, text, 1, 0, 0);
}

// Starts hidden; the caller shows and hides it through the returned pointer. Z-order 99999 leaves
// it beneath a request runner on the same parent, which goes at 100000.
engine::Sprite* ScreenWidgets::addWaitCover(engine::Node* parent) {
    engine::Sprite* cover = engine::Sprite::create("Popup/popupblackcover.png");
    cover->setAnchorPoint(engine::Vec2(0.f, 0.f));
    cover->setPosition(-300.f, 0.f);
    cover->setOpacity(100);
    cover->setScale(2.f);
    cover->setVisible(false);
    parent->addChild(cover, 99999);
    return cover;
}
