/*
 * Builds a small text box for one gear code and fits its frame to the texts. The code is read from
 * the save data during init, so it has to be set before the popup is created. init fills the
 * texts, measures the labels and derives the frame size and the label places from them, in that
 * order. onEnter then corrects the horizontal place, which depends on the parent. The first touch
 * removes the box.
 */
#include "lobby/SpecialInformationPopup.h"

#include <algorithm>

#include "battle/IngameSpecialInformationPopup.h"
#include "core/GameManager.h"
#include "core/LayerListeners.h"
#include "engine/director/Director.h"
#include "engine/input/Event.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "ui/PopupPlacement.h"

namespace {

// How far the box stays in from the window's right edge.
constexpr float kEdgeRoom = 4.f;
const engine::Color3B kBody(213, 207, 191);
const engine::Color3B kName(255, 193, 74);
const engine::Color3B kKind(255, 100, 35);

bool chinese() {
    const int language = GameManager::getInstance()->language;
    return language == 1 || language == 20;
}

// Cuts the fraction off instead of rounding: 56.9 becomes 56.
int whole(float value) { return static_cast<int>(value); }
}  // namespace

SpecialInformationPopup* SpecialInformationPopup::openOn(engine::Node* parent, const engine::Vec2& at) {
    return PopupPlacement::addTo<SpecialInformationPopup>(parent, at);
}

SpecialInformationPopup::~SpecialInformationPopup() = default;

bool SpecialInformationPopup::init() {
    if (!engine::Layer::init()) return false;
    // Not swallowed: the touch that closes the box also reaches the opener beneath it.
    LayerListeners::touches(this, false);
    const std::string font = GameManager::getInstance()->getLanguageString3();

    specialLabel = engine::Label::createWithTTF("1", font, 20.f);
    specialLabel->setAnchorPoint(engine::Vec2(0.f, 0.f));
    specialLabel->setColor(kBody);
    specialLabel->setLineSpacing(chinese() ? -4.f : 4.f);
    // Has to come before the measuring and before the two heading labels, which are made from the
    // specialName and specialKind it fills.
    specialFunction(savedata.getgeartouchcnt());
    specialLabel->setAnchorPoint(engine::Vec2(0.f, 0.f));
    const engine::Size body = specialLabel->getContentSize();

    // The middle part stretches and the rim keeps its size: 6 units at the left and 2 at the right
    // (250 - 6 - 242).
    specialBack = engine::Scale9Sprite::create("Popup/specialpopup1.png", engine::Rect(0.f, 0.f, 250.f, 56.f),
                                               engine::Rect(6.f, 6.f, 242.f, 48.f));
    // Anchored at the middle of its left edge, the box grows to the right and equally up and down:
    // at height 100 it spans y 438 to 538.
    specialBack->setAnchorPoint(engine::Vec2(0.f, 0.5f));
    specialBack->setPosition(889.f, 488.f);
    addChild(specialBack, 1);
    specialBack->addChild(specialLabel, 3);

    engine::Label* nameLabel = engine::Label::createWithTTF(specialName, font, 18.f);
    nameLabel->setAnchorPoint(engine::Vec2(0.f, 1.f));
    nameLabel->setColor(kName);
    nameLabel->setName("name");
    engine::Label* kindLabel = engine::Label::createWithTTF(specialKind, font, 18.f);
    kindLabel->setAnchorPoint(engine::Vec2(0.f, 1.f));
    kindLabel->setColor(kKind);
    kindLabel->setName("kind");
    specialBack->addChild(nameLabel, 3);
    specialBack->addChild(kindLabel, 3);
    const engine::Size name = nameLabel->getContentSize();
    const engine::Size kind = kindLabel->getContentSize();

    // The wider of the heading line and the description decides. Name 80.6 and kind 50.7 make 131,
    // a description of 200.9 makes 200, so the box is 220 wide.
    const int width = std::max(whole(name.width + kind.width), whole(body.width)) + 20;
    // The 20 extra units are the margins: 6 above the heading, 8 below the description and about 6
    // between them.
    const int height = whole(name.height + static_cast<float>(whole(body.height))) + 20;
    specialBack->setPreferredSize(engine::Size(static_cast<float>(width), static_cast<float>(height)));
    nameLabel->setPosition(6.f, static_cast<float>(height - 6));
    // The name starts at 6, so 9 leaves a gap of 3 between name and kind.
    kindLabel->setPosition(name.width + 9.f, static_cast<float>(height - 6));
    specialLabel->setPosition(6.f, 8.f);
    return true;
}

// A box wider than the room right of its place stands further left, whole on the window: known
// only once it is placed.
void SpecialInformationPopup::onEnter() {
    engine::Layer::onEnter();
    // Measured in world coordinates, because the parent's offset counts too. On a window 1280 wide
    // the limit is 1276, so a right edge at 1300 moves the box 24 to the left.
    const float right = specialBack->convertToWorldSpace(engine::Vec2(specialBack->getContentSize().width, 0.f)).x;
    const float edge = engine::Director::getInstance()->getVisibleSize().width - kEdgeRoom;
    if (right > edge) specialBack->setPositionX(specialBack->getPositionX() - (right - edge));
}

// Forwards to the battle popup's version, so both boxes colour letters by the same rule.
void SpecialInformationPopup::labelColorFunction(engine::Label* label, int first, int end,
                                                 const engine::Color3B& colour) {
    IngameSpecialInformationPopup::labelColorFunction(label, first, end, colour);
}

bool SpecialInformationPopup::onTouchBegan(engine::Touch*, engine::Event*) {
    // The popup goes inside its own handler; the touch goes on to the screens beneath.
    removeFromParent();
    return true;
}

// Nothing is left to do on a move or a release, since the box is already gone when the touch
// begins.
void SpecialInformationPopup::onTouchMoved(engine::Touch*, engine::Event*) {}

void SpecialInformationPopup::onTouchEnded(engine::Touch*, engine::Event*) {}
