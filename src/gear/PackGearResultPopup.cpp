/*
 * Shows the gears won from a pack as face-down cards on pages that slide sideways, and returns to
 * the town when the player is done. The cards are composed first, then the stage is made, and
 * buttons, cards and page marks follow part by part over later frames or at once on the first
 * input. Cards turn when a finger lands on them, while buttons act only on release. Sliding, card
 * effects and the fading flash all advance in one per-frame function, which also waits for the
 * gear list when the back key was used. The arrow flags and movevalue are shared by touch and
 * slide code to decide what may be pressed.
 */
#include "gear/PackGearResultPopup.h"

#include <string>

#include "core/GameManager.h"
#include "core/LayerListeners.h"
#include "engine/base/CreateNode.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/director/NodeBuild.h"
#include "engine/input/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "gear/RevealStage.h"
#include "lobby/MainScene.h"
#include "net/ReloadCode.h"
#include "net/ServerWait.h"
#include "ui/BackKeyGuard.h"
#include "ui/ScreenRequests.h"

namespace {

// A page change is 1280 points, the page width in slotCentre: 20 at once in slide, then 1260 in
// steps of 60, which takes 21 frames. Changing one number alone would leave the cards beside their
// places.
constexpr int kSlideDistance = 1260;
constexpr int kSlideStep = 60;
constexpr int kSlideStart = 20;
const engine::Color3B kPressed(130, 130, 130);
const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kCaption(235, 235, 235);

struct Area {
    float left, right, bottom, top;
    // All four edges count as inside.
    bool holds(const engine::Vec2& at) const { return at.x >= left && at.x <= right && at.y >= bottom && at.y <= top; }
};
// Close, open all, left and right arrow; the buttons' areas reach down to the screen's edge.
constexpr Area kAreas[4] = {{374.f, 639.f, -100000.f, 100.f},
                            {640.f, 906.f, -100000.f, 100.f},
                            {25.f, 135.f, 290.f, 405.f},
                            {1145.f, 1255.f, 290.f, 405.f}};
// The page dots' x for 2 to 5 pages.
constexpr float kDotX[4][5] = {{624.f, 649.f}, {612.f, 637.f, 662.f}, {599.f, 624.f, 649.f, 674.f},
                               {587.f, 612.f, 637.f, 662.f, 687.f}};

// The anchor is the lower left corner, so the position given is that corner and not the picture's
// middle.
engine::Sprite* placed(engine::Node* parent, const std::string& picture, const engine::Vec2& at, int z,
                       const std::string& name = "") {
    engine::Sprite* sprite = engine::Sprite::create(picture);
    sprite->setAnchorPoint(engine::Vec2(0.f, 0.f));
    sprite->setPosition(at);
    if (!name.empty()) sprite->setName(name);
    parent->addChild(sprite, z);
    return sprite;
}

}  // namespace

PackGearResultPopup* PackGearResultPopup::createScene() { return engine::createNode<PackGearResultPopup>(); }

PackGearResultPopup::~PackGearResultPopup() = default;

// Two rows of five, 200 apart, with each page 1280 further right. Slot 7 of page 1 stands at 240 +
// 400 + 1280 = 1920 and, being in the lower row, at y 239.
engine::Vec2 PackGearResultPopup::slotCentre(int page, int slot) {
    return engine::Vec2(static_cast<float>(240 + 200 * (slot % 5) + 1280 * page), slot < 5 ? 459.f : 239.f);
}

bool PackGearResultPopup::replaceOverFrames() {
    return engine::buildNodeOverFrames<PackGearResultPopup>(
        [](PackGearResultPopup* reveal) { return reveal->makeFirstPart(); },
        [](PackGearResultPopup* reveal) { return reveal->makeStagePart(); },
        [](PackGearResultPopup* reveal) { engine::Director::getInstance()->replaceScene(reveal); });
}

bool PackGearResultPopup::init() {
    if (!makeFirstPart()) return false;
    // Its false is no failure: only the first part can make init fail.
    makeStagePart();
    return true;
}

bool PackGearResultPopup::makeFirstPart() {
    if (!engine::Scene::init()) return false;
    sound.card0sound();
    GameManager* manager = GameManager::getInstance();
    const float offset = static_cast<float>(manager->winWidthOffset);
    // The whole scene is shifted by the wide-screen offset, which is why the touch handlers
    // subtract the same offset from x.
    setPosition(engine::Vec2(offset, manager->getWindowCenterOffset().y - 360.f));

    category = savedata.getgardeptouchcnt();
    star = savedata.getrealtempvalue4();
    items = GearResultHandoff::composeCards();
    const int n = results();
    // Rounded up: with ten slots a page, 20 results give 2 pages and 23 give 3. nowpagecnt counts
    // from 1, while the first index of cards counts from 0.
    pagecnt = n / kSlots + (n % kSlots != 0 ? 1 : 0);
    nowpagecnt = 1;
    serverFunction();
    return true;
}

bool PackGearResultPopup::makeStagePart() {
    LayerListeners::keys(this);
    auto* touches = LayerListeners::touches(this, true);
    touches->onTouchCancelled = [this](engine::Touch* t, engine::Event* e) { onTouchCancelled(t, e); };

    // The white flash of the entry hides the scene while it is made: the stage now, the buttons,
    // the cards and the page marks over the next three frames (flash 245, 235, 225), in the order
    // they always came. A touch or a key before then makes the rest at once.
    whitesprite = RevealStage::build(this, "globalstr1266").flash;
    build.madeFirst();
    schedule(&PackGearResultPopup::buildNextPart);
    schedule(&PackGearResultPopup::scheduleFunction);
    return false;
}

// The parts build on each other: part 3 deals the cards made in part 2 and sets the picture of the
// open-all button made in part 1.
void PackGearResultPopup::buildPart(int part) {
    switch (part) {
        case 1:
            closeButton = RevealStage::button(this, "Button/closebutton.png", engine::Vec2(414.f, 18.f), "globalstr1130",
                                              190.f, &closeLabel);
            closeButton->setName("closeButton");
            openAllButton = RevealStage::button(this, "Button/allcheckbutton.png", engine::Vec2(664.f, 18.f),
                                                "globalstr1120", 0.f, &openAllLabel);
            openAllButton->setName("openAll");
            break;
        case 2: {
            // A slot no result takes stays hidden for good, so only the dealt cards are built.
            const RevealCard::Look look = RevealStage::lookOf(star, 10);
            for (int k = 0; k < results(); ++k) {
                // k runs through the pages in order: with ten slots a page, result 13 lands on
                // page 1, slot 3.
                RevealCard& card = cards[k / kSlots][k % kSlots];
                card = RevealCard::build(this, slotCentre(k / kSlots, k % kSlots), look);
                // From three stars on, turnCard plays the other sound and adds the glow.
                if (star >= 3) card.highStar = 1;
            }
            break;
        }
        case 3:
            for (int d = 0; d < kPages; ++d) {
                dots[d] = placed(this, "Popup/jum2.png", engine::Vec2(0.f, 127.f), 3, "dot" + std::to_string(d + 1));
                dots[d]->setVisible(false);
            }
            leftArrow = placed(this, "Button/vipseebutton1.png", engine::Vec2(44.f, 310.f), 10, "leftArrow");
            rightArrow = placed(this, "Button/vipseebutton2.png", engine::Vec2(1164.f, 310.f), 10, "rightArrow");
            leftArrow->setVisible(false);
            rightArrow->setVisible(false);
            // Dealt before jumFunction, which ends by reading the cards' states to set the
            // open-all button.
            initFunction();
            jumFunction();
            break;
        default: break;
    }
}

// Runs before scheduleFunction in each frame, so that the cards meet the effects' first step as
// they did when they were made with the scene.
void PackGearResultPopup::buildNextPart(float) {
    // Stops its own schedule as soon as makeNext answers false.
    if (!build.makeNext([this](int part) { buildPart(part); })) unschedule(&PackGearResultPopup::buildNextPart);
}

// The touch and key handlers call this first. The close button can be pressed at any time, so a
// touch before part 1 would otherwise tint a button that is not there yet.
void PackGearResultPopup::finishBuild() {
    build.makeRest([this](int part) { buildPart(part); });
}

void PackGearResultPopup::serverFunction() { GearResultHandoff::markFound(items); }

void PackGearResultPopup::initFunction() {
    for (int k = 0; k < results(); ++k) {
        const GearResultHandoff::Card& item = items[static_cast<std::size_t>(k)];
        cards[k / kSlots][k % kSlots].deal(item.category, item.star, item.item);
    }
    // One page needs no dots. The rows of kDotX begin at two pages: three pages take row 1, with
    // dots at 612, 637 and 662.
    if (pagecnt < 2) return;
    for (int d = 0; d < pagecnt && d < kPages; ++d) {
        dots[d]->setPosition(engine::Vec2(kDotX[pagecnt - 2][d], 127.f));
        dots[d]->setVisible(true);
    }
}

void PackGearResultPopup::jumFunction() {
    if (pagecnt >= 2) {
        for (int d = 0; d < kPages; ++d) {
            dots[d]->setTexture(d + 1 == nowpagecnt ? "Popup/jum1.png" : "Popup/jum2.png");
            dots[d]->setAnchorPoint(engine::Vec2(0.f, 0.f));
        }
        // The flags mean 0 for no page that way, 1 for an arrow that can be pressed and 2 for a
        // slide under way. Clearing them here ends a finished slide; page 2 of 3 then gets 1 on
        // both sides.
        leftmoveonoff = 0;
        rightmoveonoff = 0;
        leftArrow->setVisible(false);
        rightArrow->setVisible(false);
        if (nowpagecnt < pagecnt) {
            rightArrow->setVisible(true);
            rightmoveonoff = 1;
        }
        if (nowpagecnt >= 2) {
            leftArrow->setVisible(true);
            leftmoveonoff = 1;
        }
    }
    // Runs for a single page too, so the open-all button is right even when there are no arrows.
    checkbuttonFunction();
}

// Only the shown page counts: face-down cards on other pages do not light the button. The range
// check keeps nowpagecnt - 1 inside cards.
void PackGearResultPopup::checkbuttonFunction() {
    allcheckonoff = 0;
    if (nowpagecnt >= 1 && nowpagecnt <= kPages) {
        for (const RevealCard& card : cards[nowpagecnt - 1]) {
            if (card.state == RevealCard::kFaceDown) allcheckonoff = 1;
        }
    }
    openAllButton->setTexture(allcheckonoff == 1 ? "Button/allcheckbutton.png" : "Button/allcheckbutton0.png");
    openAllButton->setAnchorPoint(engine::Vec2(0.f, 0.f));
}

// checkFirst refreshes the open-all button after a single card, once its state has changed. Open
// all passes false and refreshes once after its loop.
void PackGearResultPopup::turnCard(RevealCard& card, bool checkFirst) {
    card.turn();
    if (checkFirst) checkbuttonFunction();
    if (card.highStar != 1) {
        sound.card2sound();
        return;
    }
    sound.card3sound();
    card.glowStar(star);
}

int PackGearResultPopup::buttonAt(const engine::Vec2& design) const {
    for (int b = 0; b < 4; ++b) {
        // The button number is the area's index plus one, so the order of kAreas must match the
        // button constants.
        if (kAreas[b].holds(design)) return b + 1;
    }
    return kNoButton;
}

bool PackGearResultPopup::pressable(int button) const {
    switch (button) {
        case kClose: return true;
        case kOpenAll: return movevalue == 0 && allcheckonoff == 1;
        // slide sets only its own side to 2 and leaves the other at 1, so each arrow must look at
        // both flags or it could start a second slide during the first.
        case kLeftArrow: return leftmoveonoff == 1 && rightmoveonoff != 2;
        case kRightArrow: return rightmoveonoff == 1 && leftmoveonoff != 2;
        default: return false;
    }
}

void PackGearResultPopup::tintButton(int button, bool pressed) {
    const engine::Color3B colour = pressed ? kPressed : kWhite;
    switch (button) {
        case kClose:
            closeButton->setColor(colour);
            // The captions go back to their own light grey, not to the white of the button
            // pictures.
            closeLabel->setColor(pressed ? kPressed : kCaption);
            break;
        case kOpenAll:
            openAllButton->setColor(colour);
            openAllLabel->setColor(pressed ? kPressed : kCaption);
            break;
        case kLeftArrow: leftArrow->setColor(colour); break;
        case kRightArrow: rightArrow->setColor(colour); break;
        default: break;
    }
}

void PackGearResultPopup::whiteButtons() {
    for (int b = kClose; b <= kRightArrow; ++b) tintButton(b, false);
}

bool PackGearResultPopup::onTouchBegan(engine::Touch* touch, engine::Event*) {
    finishBuild();
    const engine::Vec2 design(touch->getLocation().x - static_cast<float>(GameManager::getInstance()->winWidthOffset),
                              touch->getLocation().y);
    touchrect = RevealCard::touchRect(design);
    // Cards cannot be turned during a slide, while their places are still changing.
    if (movevalue == 0) {
        for (auto& page : cards) {
            for (RevealCard& card : page) {
                if (card.state == RevealCard::kFaceDown && card.hitBy(touchrect)) turnCard(card, true);
            }
        }
    }
    const int button = buttonAt(design);
    // A button that may not act now is not remembered, so its release does nothing.
    if (button != kNoButton && pressable(button)) {
        touchbuttoncnt = button;
        tintButton(button, true);
    }
    return true;
}

void PackGearResultPopup::onTouchMoved(engine::Touch* touch, engine::Event*) {
    if (touchbuttoncnt == kNoButton) return;
    const engine::Vec2 design(touch->getLocation().x - static_cast<float>(GameManager::getInstance()->winWidthOffset),
                              touch->getLocation().y);
    // Leaving the area only takes the tint away. The button stays remembered, so coming back tints
    // it again and a release there still acts.
    tintButton(touchbuttoncnt, kAreas[touchbuttoncnt - 1].holds(design));
}

void PackGearResultPopup::onTouchCancelled(engine::Touch*, engine::Event*) {
    // The system took the touch: nothing acts, the pressed button lets go.
    whiteButtons();
    touchbuttoncnt = kNoButton;
    touchrect = ScrollRect{-1, -1, 1, 1};
}

void PackGearResultPopup::onTouchEnded(engine::Touch* touch, engine::Event*) {
    // leave may replace this scene from inside the handler; the reference keeps the object alive
    // until the handler returns.
    engine::RefPtr<PackGearResultPopup> keep(this);
    const engine::Vec2 design(touch->getLocation().x - static_cast<float>(GameManager::getInstance()->winWidthOffset),
                              touch->getLocation().y);
    whiteButtons();
    // Copied before the reset, since the area check and the switch below still need it. Pressing
    // close and letting go over open all does nothing.
    const int held = touchbuttoncnt;
    touchbuttoncnt = kNoButton;
    touchrect = ScrollRect{-1, -1, 1, 1};
    if (held == kNoButton || !kAreas[held - 1].holds(design)) return;
    sound.normalbuttonsound();
    switch (held) {
        case kClose: leave(); break;
        case kOpenAll:
            // Only the cards of the shown page are turned; each further page needs its own press.
            for (RevealCard& card : cards[nowpagecnt - 1]) {
                if (card.state == RevealCard::kFaceDown) turnCard(card, false);
            }
            checkbuttonFunction();
            break;
        case kLeftArrow: slide(1); break;
        case kRightArrow: slide(-1); break;
        default: break;
    }
}

// direction is the way the cards move: 1 brings the previous page in from the left, -1 the next
// one from the right.
void PackGearResultPopup::slide(int direction) {
    leftArrow->setVisible(false);
    rightArrow->setVisible(false);
    if (direction > 0) {
        leftmoveonoff = 2;
    } else {
        rightmoveonoff = 2;
    }
    // A movevalue other than 0 also blocks card touches and open all until moveaniFunction has
    // brought it back.
    movevalue = kSlideDistance;
    for (auto& page : cards) {
        for (RevealCard& card : page) {
            if (card.built()) card.placeAt(card.centre() + engine::Vec2(static_cast<float>(kSlideStart * direction), 0.f));
        }
    }
    // The page number changes at the start of the slide, from 2 to 3 for direction -1; dots and
    // arrows follow when the slide ends and jumFunction runs.
    nowpagecnt -= direction;
}

void PackGearResultPopup::moveaniFunction() {
    // The side marked 2 gives the direction; without one there is no slide and the frame has
    // nothing to move.
    const int direction = leftmoveonoff == 2 ? 1 : rightmoveonoff == 2 ? -1 : 0;
    if (direction == 0) return;
    movevalue -= kSlideStep;
    for (auto& page : cards) {
        for (RevealCard& card : page) {
            if (card.built()) card.placeAt(card.centre() + engine::Vec2(static_cast<float>(kSlideStep * direction), 0.f));
        }
    }
    if (movevalue <= 0) {
        movevalue = 0;
        // Clears the 2 that started the slide, so the next frame stops at the direction check
        // above.
        jumFunction();
    }
}

void PackGearResultPopup::effectFunction() {
    // Stepped once a frame, ahead of the loop, so that all built cards read the same step.
    effects.step();
    for (auto& page : cards) {
        for (RevealCard& card : page) {
            if (card.built()) card.frameStep(effects);
        }
    }
}

void PackGearResultPopup::leave() {
    // The close button and the list reply can both lead here; only the first call changes the
    // scene.
    if (leaving) return;
    leaving = true;
    MainScene::replaceRunningScene();
}

void PackGearResultPopup::onKeyReleased(engine::KeyCode key, engine::Event*) {
    finishBuild();
    // Once the list is asked for, further back keys are ignored. The close button does not wait
    // for it and leaves directly.
    if (key != engine::KeyCode::KEY_BACK || savedata.getbackbuttoncnt() != 0 || listAsked || leaving) return;
    sound.normalbuttonsound();
    // The category's gear list first, so that the town's equipment screen shows the new gear.
    listAsked = true;
    ScreenRequests::start(this, kListCode, 1);
}

void PackGearResultPopup::scheduleFunction(float) {
    BackKeyGuard::countDown();
    moveaniFunction();
    effectFunction();
    effects.fadeFlash(whitesprite);
    // Below this point the frame only serves the wait for the list, and stops doing so once the
    // scene is being left.
    if (!listAsked || leaving) return;
    ScreenRequests::retryWhenAsked(this);
    // The code is compared as well, so that only this list's failure counts. The state goes back
    // to normal before leaving, and the return keeps the reply check below from running in the
    // same frame.
    if (savedata.getreloadonoff() == RELOAD_GAVE_UP && savedata.getwhatserverloading() == kListCode) {
        // The list could not be read: the town reads it again when the equipment screen opens.
        engine::log("!!!! PackGearResultPopup: the gear list was not read, back to the town");
        ServerWait::clear();
        savedata.setreloadonoff(RELOAD_NORMAL);
        leave();
        return;
    }
    if (ScreenRequests::isDone(kListCode)) {
        ServerWait::clear();
        leave();
    }
}
