/*
 * Shows the warning and takes touches by comparing design coordinates with three fixed rectangles
 * instead of using button widgets. A press on close or OK is remembered by PressCover under number
 * 1 or 2 and takes effect on release, while the tick box flips at once on touch down. The value
 * googlelogincnt, kept in SaveData, is shared with the sign-in code: while it is not 0, new
 * presses and the back key are ignored.
 */
#include "boot/GoogleGuestPopup.h"

#include "boot/ServerChangePopup.h"
#include "core/GameManager.h"
#include "core/LayerListeners.h"
#include "engine/base/CreateNode.h"
#include "engine/input/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "ui/PressCover.h"
#include "ui/ScreenRequests.h"
#include "ui/ScreenWidgets.h"

using engine::Vec2;

namespace {
constexpr int kPopupZ = 99999;
const engine::Color4B kBlueText(169, 196, 230, 255);
}  // namespace

// The three touch areas are absolute and already include the baseY of 118, so moving the panel
// means changing them too. They leave out winWidthOffset, which the drawn nodes add, because
// touches are compared after PressCover::designPoint.
const engine::Rect GoogleGuestPopup::kCloseRect(872.f, 528.f, 140.f, 120.f);
const engine::Rect GoogleGuestPopup::kOkRect(540.f, 148.f, 200.f, 73.f);
const engine::Rect GoogleGuestPopup::kCheckRect(372.f, 268.f, 90.f, 70.f);

GoogleGuestPopup* GoogleGuestPopup::create() { return engine::createNode<GoogleGuestPopup>(); }

GoogleGuestPopup::GoogleGuestPopup() = default;
GoogleGuestPopup::~GoogleGuestPopup() = default;

bool GoogleGuestPopup::init() {
    if (!Layer::init()) return false;
    // Clears a step left by an earlier sign-in, which would otherwise block touches and the back
    // key from the start.
    data.setgooglelogincnt(0);
    baseY = 118;
    ticked = 0;
    busyCoverShown = 0;

    LayerListeners::keys(this);
    LayerListeners::touches(this, true);

    GameManager* manager = GameManager::getInstance();
    const float x = static_cast<float>(manager->winWidthOffset);
    const float base = static_cast<float>(baseY);
    manager->blackSpriteCreate(this, 150);

    popupImage = engine::Sprite::create("Popup/googleguestpopup.png");
    popupImage->setAnchorPoint(Vec2(0.f, 0.f));
    popupImage->setPosition(322.f + x, base);
    addChild(popupImage, 1);

    pressCover.build(this);

    engine::Label* title = ScreenWidgets::makeLabel(manager->getLanguageString("globalstr615"), 28.f);
    title->enableOutline(ScreenWidgets::kBlack, 1);
    ScreenWidgets::shadow(title);
    title->setPosition(640.f + x, base + 470.f);
    addChild(title, 3);

    const auto line = [&](engine::Label* label, const engine::Color4B& colour) {
        label->setTextColor(colour);
        label->enableOutline(ScreenWidgets::kBlack, 1);
        ScreenWidgets::shadow(label);
    };
    std::string kindKey;
    // The values are those AccountLoginPopup writes when a kind is chosen: 1 Google, 2 Game
    // Center, 3 Apple ID. With another value, such as 500, the key stays empty and the label is
    // created without text, so kindLabel is still a valid node.
    switch (manager->guildSelectIndex) {
        case 1:
            kindKey = "globalstr616";
            break;
        case 2:
            kindKey = "globalstr1625";
            break;
        case 3:
            kindKey = "globalstr1658";
            break;
        default:
            break;
    }
    kindLabel = ScreenWidgets::makeLabel(kindKey.empty() ? std::string() : manager->getLanguageString(kindKey), 23.f);
    line(kindLabel, kBlueText);
    kindLabel->setPosition(640.f + x, base + 352.f);
    addChild(kindLabel, 3);

    engine::Label* warning = ScreenWidgets::makeLabel(manager->getLanguageString("globalstr617"), 24.f);
    line(warning, kBlueText);
    ScreenWidgets::shrinkToWidth(warning, 24.f, 545.f);
    warning->setPosition(640.f + x, base + 300.f);
    addChild(warning, 3);

    engine::Label* confirm = ScreenWidgets::makeLabel(manager->getLanguageString("globalstr618"), 24.f);
    line(confirm, engine::Color4B(255, 20, 20, 255));
    ScreenWidgets::shrinkToWidth(confirm, 24.f, 475.f);
    confirm->setAnchorPoint(Vec2(0.f, 0.5f));
    confirm->setPosition(449.f + x, base + 185.f);
    addChild(confirm, 3);

    engine::Label* okText = ScreenWidgets::makeLabel(manager->getLanguageString("globalstr1285"), 28.f);
    line(okText, engine::Color4B(255, 255, 255, 255));
    ScreenWidgets::shrinkToWidth(okText, 28.f, 190.f);
    // Relative to the panel's lower left corner: 322 + 315 = 637 and 118 + 65 = 183 in design
    // coordinates, which falls inside kOkRect.
    okText->setPosition(315.f, 65.f);
    popupImage->addChild(okText, 3);

    checkMark = engine::Sprite::create("ButtonCover/googleguestcheck.png");
    checkMark->setAnchorPoint(Vec2(0.f, 0.f));
    checkMark->setPosition(0.f, 0.f);
    checkMark->setVisible(false);
    popupImage->addChild(checkMark, 5);

    busyCover = ScreenWidgets::addWaitCover(this);

    schedule(&GoogleGuestPopup::scheduleFunction);
    return true;
}

bool GoogleGuestPopup::onTouchBegan(engine::Touch* touch, engine::Event*) {
    // The touch is still claimed during a sign-in, but no press is recorded, so its release
    // triggers neither button.
    if (data.getgooglelogincnt() != 0) return true;
    const Vec2 at = PressCover::designPoint(touch);
    const float base = static_cast<float>(baseY);
    if (kCloseRect.containsPoint(at)) {
        pressCover.press("ButtonCover/xcover.png", 908.f, base + 438.f, 1);
    } else if (kOkRect.containsPoint(at)) {
        // The numbers given to press, here 2 for OK, must match those in onTouchMoved and
        // onTouchEnded. The cover lies at 539 and 118 + 28 = 146, almost on the corner of kOkRect
        // at 540 and 148.
        pressCover.press("ButtonCover/buttoncover1.png", 539.f, base + 28.f, 2);
    } else if (kCheckRect.containsPoint(at)) {
        sound.normalbuttonsound();
        ticked = ticked ? 0 : 1;
        checkMark->setVisible(ticked != 0);
    }
    return true;
}

void GoogleGuestPopup::onTouchMoved(engine::Touch* touch, engine::Event*) {
    const Vec2 at = PressCover::designPoint(touch);
    pressCover.follow(1, kCloseRect.containsPoint(at));
    pressCover.follow(2, kOkRect.containsPoint(at));
}

void GoogleGuestPopup::onTouchEnded(engine::Touch* touch, engine::Event*) {
    const Vec2 at = PressCover::designPoint(touch);
    // Released before the rectangles are tested, so the press also ends when the finger lifts
    // elsewhere. A button acts only if the touch began and ended on it: pressing OK and lifting
    // over close gives 2 where close needs 1, and nothing happens.
    const int pressed = pressCover.release();
    if (kOkRect.containsPoint(at) && pressed == 2) {
        if (ticked) {
            sound.normalbuttonsound();
            // The list becomes a child of this popup, unlike in AccountLoginPopup, so this popup
            // has to stay in place while the list is open.
            ScreenWidgets::addPopup(this, ServerChangePopup::create(), kPopupZ);
        } else {
            ScreenRequests::showAlarm(this, 85, kPopupZ);
        }
    } else if (kCloseRect.containsPoint(at) && pressed == 1) {
        sound.normalbuttonsound();
        data.setalarmcnt(9999);
        data.setalarmnew(0);
        data.setalarmremove(0);
        removeFromParent();
    }
}

void GoogleGuestPopup::onKeyReleased(engine::KeyCode key, engine::Event*) {
    if (key != engine::KeyCode::KEY_BACK || data.getbackbuttoncnt() != 0 || data.getgooglelogincnt() != 0) return;
    sound.normalbuttonsound();
    data.setalarmcnt(9999);
    data.setalarmnew(0);
    data.setalarmremove(0);
    data.setbackbuttoncnt(3);
    removeFromParent();
}

void GoogleGuestPopup::scheduleFunction(float) {
    // The count falls by one with each call, so a value of 3 holds the back key off for three
    // calls.
    if (data.getbackbuttoncnt() > 0) data.setbackbuttoncnt(data.getbackbuttoncnt() - 1);
    const int step = data.getgooglelogincnt();
    if (step != 0 && !busyCoverShown) {
        busyCoverShown = 1;
        busyCover->setVisible(true);
    }
    if (step == 0 && busyCoverShown) busyCover->setVisible(false);
}
