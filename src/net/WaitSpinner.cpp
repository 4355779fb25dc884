/*
 * Builds the dimming cover of a wait overlay and, for an overlay asked to show one, a spinner with
 * a text beneath it. build() must come first, since it stores the overlay that the later steps add
 * to. After that each tick() advances the angle and the count, makes the two nodes once when the
 * count reaches the threshold, and from then on turns and places them again.
 */
#include "net/WaitSpinner.h"

#include <string>

#include "core/GameManager.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

namespace {
constexpr int kSpinnerRise = 30;
constexpr int kLabelDrop = -53;

// Every request makes a cover: its path, too long for a string's own room, is made once.
const std::string& coverPicture() {
    static const std::string path = "Popup/popupblackcover.png";
    return path;
}
}  // namespace

engine::Node* WaitSpinner::makeLabel() {
    GameManager* manager = GameManager::getInstance();
    engine::Label* label = engine::Label::createWithTTF(manager->getLanguageString("globalstr1325"),
                                                        manager->getLanguageString3(), 27.f);
    label->setTextColor(engine::Color4B(235, 235, 235, 255));
    label->enableOutline(engine::Color4B(50, 120, 255, 180), 2);
    return label;
}

engine::Node* WaitSpinner::makeCover() {
    engine::Sprite* cover = engine::Sprite::create(coverPicture());
    cover->setAnchorPoint(engine::Vec2(0.f, 0.f));
    // With the anchor at its lower left corner, the doubled picture grows right and up from 300
    // units left of the overlay's origin.
    cover->setPosition(-300.f, 0.f);
    cover->setOpacity(60);
    cover->setScale(2.0f);
    return cover;
}

void WaitSpinner::build(engine::Layer* overlay, bool withSpinner) {
    m_overlay = overlay;
    m_withSpinner = withSpinner;
    // Order -1 draws the cover behind the overlay's children of order 0 and above.
    overlay->addChild(makeCover(), -1);
}

void WaitSpinner::makeSpinner() {
    GameManager* manager = GameManager::getInstance();
    m_spinner = engine::Sprite::create("Popup/loadingjum.png");
    manager->addChild_WindowCenterOffset(m_overlay, m_spinner, 50, 0, kSpinnerRise);
    m_label = makeLabel();
    manager->addChild_WindowCenterOffset(m_overlay, m_label, 100000, 0, kLabelDrop);
}

void WaitSpinner::tick() {
    if (!m_withSpinner) return;
    // The angle runs from the first tick, so the spinner first shows at 30 * 4 = 120 degrees.
    m_spinAngle += kDegreesPerTick;
    if (++m_tickCount == kShowAfterTicks) makeSpinner();
    if (!m_spinner) return;
    m_spinner->setRotation(static_cast<float>(m_spinAngle));
    place();
}

void WaitSpinner::place() {
    GameManager* manager = GameManager::getInstance();
    manager->setPosition_parentWindowCenterOffset(m_overlay, m_spinner, 0, 0, kSpinnerRise);
    manager->setPosition_parentWindowCenterOffset(m_overlay, m_label, 0, 0, kLabelDrop);
}
