/*
 * Gives the gear popups their shared helpers for text, nodes, messages, requests, worn items and
 * button feedback. The class is never instantiated and holds no state: what must last is written
 * through a short-lived SaveData, whose values are shared, so another SaveData reads them back.
 * Labels all get their size from one fitting routine, and children placed at the origin go through
 * one function that also absorbs nulls. Requests and numbered messages are passed on to
 * ScreenRequests.
 */
#include "gear/GearPopupKit.h"

#include <cstdio>

#include "battle/LabelFit.h"
#include "core/GameManager.h"
#include "core/SaveData.h"
#include "engine/director/NodeReleaseQueue.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "ui/AlarmPopup.h"
#include "ui/ScreenRequests.h"

namespace {

const engine::Color3B kPressTint(130, 130, 130);
const engine::Color3B kWhite(255, 255, 255);
const engine::Color4B kCaptionColour(235, 235, 235, 255);
constexpr int kBannerFrames = 100;

// A group of three digits after a comma: "%i", "0%i" or "00%i".
std::string group(int value) {
    // Room for three digits and the end mark is enough, as numbercomma() passes in only 0 to 999.
    char text[8];
    std::snprintf(text, sizeof text, "%03d", value);
    return text;
}

}  // namespace

// The zero padding keeps the inner digits: 1005 becomes "1,005". For 1234567 the parts are 1,
// 234567 / 1000 = 234 and 567, giving "1,234,567".
std::string GearPopupKit::numbercomma(int n) {
    if (n < 1000) return std::to_string(n);
    if (n < 1000000) return std::to_string(n / 1000) + "," + group(n % 1000);
    return std::to_string(n / 1000000) + "," + group(n % 1000000 / 1000) + "," + group(n % 1000);
}

std::string GearPopupKit::text(const std::string& key) { return GameManager::getInstance()->getLanguageString(key); }

std::string GearPopupKit::font() { return GameManager::getInstance()->getLanguageString3(); }

// The first size is only a start; refit() then shrinks the label, so new and existing labels
// follow the same rule.
engine::Label* GearPopupKit::fitted(const std::string& text, float size, float width) {
    engine::Label* label = engine::Label::createWithTTF(text, font(), size);
    refit(label, text, size, width);
    return label;
}

// Shrinking ends at kSmallestFontSize, so a very long text can still be wider than the given
// width.
float GearPopupKit::refit(engine::Label* label, const std::string& text, float size, float width) {
    return LabelFit::fitToWidth(label, text, font(), size, width, kSmallestFontSize);
}

engine::Label* GearPopupKit::caption(engine::Node* button, const std::string& key, float width, int z) {
    engine::Label* label = fitted(text(key), 28.f, width);
    label->setTextColor(kCaptionColour);
    label->enableShadow(engine::Color4B::BLACK, engine::Size(2.f, -2.f), 0);
    label->setPosition(engine::Vec2(82.f, 34.f));
    button->addChild(label, z);
    return label;
}

engine::Sprite* GearPopupKit::picture(const std::string& path) {
    engine::Sprite* sprite = engine::Sprite::create(path);
    sprite->setAnchorPoint(engine::Vec2(0.f, 0.f));
    return sprite;
}

engine::Sprite* GearPopupKit::holder(engine::Node* parent, const engine::Vec2& at, int z, const engine::Vec2& anchor) {
    engine::Sprite* sprite = engine::Sprite::create();
    sprite->setAnchorPoint(anchor);
    sprite->setPosition(at);
    parent->addChild(sprite, z);
    return sprite;
}

// Does nothing when either node is null, so the result of a create() can be passed straight in. A
// tag of -1 leaves the child's own tag as it is.
void GearPopupKit::addAtOrigin(engine::Node* parent, engine::Node* child, int z, int tag) {
    if (!parent || !child) return;
    child->setAnchorPoint(engine::Vec2(0.f, 0.f));
    child->setPosition(engine::Vec2(0.f, 0.f));
    if (tag != -1) child->setTag(tag);
    parent->addChild(child, z);
}

void GearPopupKit::banner(engine::Node* parent, const std::string& text) {
    AlarmPopup* banner = AlarmPopup::create();
    if (!banner) return;
    banner->setNameLabel(text, kWhite, kBannerFrames);
    addAtOrigin(parent, banner, kPopupZ);
}

void GearPopupKit::message(engine::Node* parent, int kind, int z) { ScreenRequests::showAlarm(parent, kind, z); }

// Writes the same three values as GearScene::resetMessageValues(); the two have to stay alike.
void GearPopupKit::dismissMessages() {
    SaveData data;
    data.setalarmcnt(9999);
    data.setalarmnew(0);
    data.setalarmremove(0);
}

void GearPopupKit::startRequest(engine::Node* owner, int code) { ScreenRequests::start(owner, code, 1); }

void GearPopupKit::leave(engine::Node* popup) {
    // A popup leaving from its own tick is held by that tick until it returns, and the screen acts
    // on what it handed over in the next frame: it is let go of at the start of the frame after
    // that, when this is the last hold on it, so that the queue takes its children and frees them
    // over the frames that follow instead of all at once in the frame it left.
    engine::NodeReleaseQueue::takeOffScreen(popup, 2);
}

// 0 stands both for an empty slot and for a slot outside 1 to 11.
int GearPopupKit::wornCode(int slot) {
    const SaveData data;
    switch (slot) {
        case 1: return data.getwhatitemgearing1();
        case 2: return data.getwhatitemgearing2();
        case 3: return data.getwhatitemgearing3();
        case 4: return data.getwhatitemgearing4();
        case 5: return data.getwhatitemgearing5();
        case 6: return data.getwhatitemgearing6();
        case 7: return data.getwhatitemgearing7();
        case 8: return data.getwhatitemgearing8();
        case 9: return data.getwhatitemgearing9();
        case 10: return data.getwhatitemgearing10();
        case 11: return data.getwhatitemgearing11();
        default: return 0;
    }
}

// An unknown slot returns before the +level is written. finishList() relies on this when it passes
// slot 0, which would otherwise become index -1.
void GearPopupKit::wear(int slot, int code, int level) {
    SaveData data;
    switch (slot) {
        case 1: data.setwhatitemgearing1(code); break;
        case 2: data.setwhatitemgearing2(code); break;
        case 3: data.setwhatitemgearing3(code); break;
        case 4: data.setwhatitemgearing4(code); break;
        case 5: data.setwhatitemgearing5(code); break;
        case 6: data.setwhatitemgearing6(code); break;
        case 7: data.setwhatitemgearing7(code); break;
        case 8: data.setwhatitemgearing8(code); break;
        case 9: data.setwhatitemgearing9(code); break;
        case 10: data.setwhatitemgearing10(code); break;
        case 11: data.setwhatitemgearing11(code); break;
        default: return;
    }
    // Slots count from 1 but the stored +levels from 0: slot 6 keeps its level at index 5.
    data.setserverganghwa(slot - 1, level);
}

bool GearPopupKit::inPreset(int uid) {
    for (int held : GameManager::getInstance()->presetGearUids) {
        // Entries of 0 or less are skipped, so an item with uid 0 never counts as held by a
        // preset.
        if (held > 0 && held == uid) return true;
    }
    return false;
}

// Every count other than 999 is a running tutorial, a fresh count of 0 included.
bool GearPopupKit::tutorialRunning() { return SaveData().gettutorialcnt() != kTutorialDone; }

// Without a pressed picture the normal one serves for both states, and the grey tint alone marks
// the press.
engine::ui::Button* GearPopupKit::tintedButton(const std::string& picture, const std::string& pressed) {
    engine::ui::Button* button = engine::ui::Button::create(picture, pressed.empty() ? picture : pressed);
    button->setPressedActionEnabled(false);
    if (engine::Scale9Sprite* clicked = button->getRendererClicked()) clicked->setColor(kPressTint);
    button->setOpacity(1);
    return button;
}

// The caller should act only on true, which comes solely from ENDED. A sender that is not a widget
// gives false. The colour goes to the button's child nodes, as the button itself is nearly
// invisible.
bool GearPopupKit::followTint(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
    auto* button = dynamic_cast<engine::ui::Widget*>(sender);
    if (!button) return false;
    GameManager* manager = GameManager::getInstance();
    using Type = engine::ui::Widget::TouchEventType;
    switch (type) {
        case Type::BEGAN:
            manager->FindChildNodeSetColor(button, kPressTint);
            return false;
        case Type::MOVED:
            // Once the finger has left, the button stays white: coming back on it does not tint it
            // again before the next BEGAN.
            if (!manager->containsPointWorld(button, button->getTouchMovePosition(), 0)) {
                manager->FindChildNodeSetColor(button, kWhite);
            }
            return false;
        case Type::ENDED:
            manager->FindChildNodeSetColor(button, kWhite);
            return true;
        case Type::CANCELED:
            return false;
    }
    return false;
}
