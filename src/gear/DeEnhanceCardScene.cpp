/*
 * Builds a full-screen reveal of two face-down cards and drives it from touches, the back key and
 * a per-frame callback. init fetches the results first, through serverFunction, because the light
 * picture and the dealing in initFunction depend on resultstar and on each card's item. Touches
 * turn cards through reveal; once both are turned, showClose moves revealstate to kRevealed, which
 * changes the one button area from flip all to close. Leaving takes two steps: leave starts
 * request kListCode, and scheduleFunction polls for its end and then hands over to GearScene.
 */
#include "gear/DeEnhanceCardScene.h"

#include <vector>

#include "core/GameManager.h"
#include "core/LayerListeners.h"
#include "engine/base/CreateNode.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "gear/GearPopupKit.h"
#include "gear/GearScene.h"
#include "net/GearResultHandoff.h"
#include "net/ServerWait.h"
#include "ui/BackKeyGuard.h"
#include "ui/ScreenRequests.h"

namespace {

using Kit = GearPopupKit;

const engine::Color3B kPressTint(130, 130, 130);
const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kCaption(235, 235, 235);

// The caption is a child of the button, so its position is measured in the button's own space and
// follows the button. It starts in kCaption rather than white, which is why releasing a press
// restores labels to kCaption but pictures to kWhite.
engine::Label* caption(engine::Node* button, const char* key) {
    engine::Label* label = Kit::fitted(Kit::text(key), 26.f, 190.f);
    label->setTextColor(engine::Color4B(kCaption));
    label->enableShadow(engine::Color4B::BLACK, engine::Size(2.f, -2.f), 0);
    label->setPosition(engine::Vec2(101.f, 37.f));
    button->addChild(label, 3);
    return label;
}

}  // namespace

DeEnhanceCardScene* DeEnhanceCardScene::createScene() { return engine::createNode<DeEnhanceCardScene>(); }

DeEnhanceCardScene::~DeEnhanceCardScene() = default;

// Gives (540, 354) and (740, 354) for cards 0 and 1, evenly spaced about x = 640, where the
// background and the sun are placed too.
engine::Vec2 DeEnhanceCardScene::cardCentre(int i) { return engine::Vec2(540.f + 200.f * static_cast<float>(i), 354.f); }

bool DeEnhanceCardScene::init() {
    if (!engine::Scene::init()) return false;
    setName("DeEnhanceCardScene");
    sound.card0sound();
    GameManager* manager = GameManager::getInstance();
    const int offset = manager->winWidthOffset;
    // The whole scene is shifted by winWidthOffset, so child coordinates such as cardCentre are
    // relative to that shift. The touch handlers subtract the same offset from x before comparing,
    // and the two must change together.
    setPosition(engine::Vec2(static_cast<float>(offset), manager->getWindowCenterOffset().y - 360.f));
    category = savedata.getgardeptouchcnt();
    resultstar = 0;
    buttontouchcnt = NONE;
    touchrect = ScrollRect{-1, -1, 1, 1};
    effects.pulseShape = RevealEffects::kTurnAtTopPulse;
    // Has to come after resultstar is zeroed and before the cards are built, since it fills
    // resultstar and the items that the light path and initFunction read.
    serverFunction();

    LayerListeners::keys(this);
    LayerListeners::touches(this, true);
    manager->blackSpriteCreate(this, 150);
    engine::Sprite* background = engine::Sprite::create("MainScene/tempbackground.png");
    background->setAnchorPoint(engine::Vec2(0.5f, 0.f));
    background->setPosition(engine::Vec2(640.f, 0.f));
    addChild(background, -1);
    engine::Sprite* plate = engine::Sprite::create("Popup/gachaname.png");
    plate->setPosition(engine::Vec2(630.f, 635.f));
    addChild(plate, 1);
    titlelabel = Kit::fitted(Kit::text("globalstr1264"), 34.f, 220.f);
    titlelabel->setTextColor(engine::Color4B(240, 253, 255, 255));
    titlelabel->enableOutline(engine::Color4B(0, 180, 255, 130), 3);
    titlelabel->setPosition(engine::Vec2(471.f, 42.f));
    plate->addChild(titlelabel, 3);

    closebutton = Kit::picture("Button/closebutton.png");
    closebutton->setPosition(engine::Vec2(536.f, 15.f));
    // Stays hidden until showClose. It lies almost on top of the flip-all button, (536, 15)
    // against (539, 18), so one of them shows at a time and inButtons can serve both.
    closebutton->setVisible(false);
    closebutton->setName("closebutton");
    addChild(closebutton, 1);
    closelabel = caption(closebutton, "globalstr1130");
    flipallbutton = Kit::picture("Button/allcheckbutton.png");
    flipallbutton->setPosition(engine::Vec2(539.f, 18.f));
    flipallbutton->setName("flipallbutton");
    addChild(flipallbutton, 1);
    flipalllabel = caption(flipallbutton, "globalstr1120");
    engine::Sprite* sun = engine::Sprite::create("Popup/gachasun.png");
    sun->setPosition(engine::Vec2(640.f, 114.f));
    addChild(sun, 1);

    revealstate = kRevealing;
    RevealCard::Look look;
    // A resultstar of 6 gives "Effect/gearlight6.png"; both cards are built from this one look.
    look.light = "Effect/gearlight" + std::to_string(resultstar) + ".png";
    look.lightZ = 5;
    look.shown = true;
    for (int i = 0; i < kCards; ++i) {
        // build's result overwrites the whole RevealCard, so the item stored by serverFunction is
        // held aside and put back. Without this, initFunction would deal cards that had lost their
        // results.
        const int item = cards[i].item;
        cards[i] = RevealCard::build(this, cardCentre(i), look);
        cards[i].item = item;
    }
    flashlight = Kit::picture("MainScene/light.png");
    flashlight->setPosition(engine::Vec2(-300.f, 0.f));
    flashlight->setScale(2.f);
    flashlight->setOpacity(static_cast<uint8_t>(effects.flashOpacity));
    flashlight->setName("flashlight");
    addChild(flashlight, 999);

    initFunction();
    schedule(&DeEnhanceCardScene::scheduleFunction);
    return true;
}

// Each result is marked in the book at its own star; both cards show the star of the second.
void DeEnhanceCardScene::serverFunction() {
    const std::vector<GearResultHandoff::Card> results = GearResultHandoff::deEnhanceCards();
    // The second bound ignores results beyond the two cards; with fewer results, a card left over
    // keeps the item it already had.
    for (std::size_t i = 0; i < results.size() && i < static_cast<std::size_t>(kCards); ++i) {
        resultstar = results[i].star;
        cards[i].item = results[i].item;
        GearResultHandoff::markFound(results[i]);
    }
}

void DeEnhanceCardScene::whatnameFunction(int c, int s, int item) {
    namefontsize = 18;
    // Text keys run in blocks of 35 per category and 5 per star: category 2, star 3, item 4 gives
    // 35 + 10 + 4, so "itemname49".
    nametext = Kit::text("itemname" + std::to_string(35 * (c - 1) + 5 * (s - 1) + item));
    starpath = "Gear/star" + std::to_string(s) + ".png";
}

// The picture keeps its ordinary form in Chinese too.
void DeEnhanceCardScene::initFunction() {
    for (RevealCard& c : cards) c.deal(category, resultstar, c.item, false);
}

// Callers test for kFaceDown first, so a card already turned is not turned again and plays no
// second sound.
void DeEnhanceCardScene::reveal(RevealCard& c) {
    sound.card3sound();
    c.turn();
    c.glowStar(resultstar);
}

void DeEnhanceCardScene::showClose() {
    revealstate = kRevealed;
    closebutton->setVisible(true);
    flipallbutton->setVisible(false);
}

void DeEnhanceCardScene::leave() { ScreenRequests::start(this, kListCode, 1); }

bool DeEnhanceCardScene::inButtons(float x, float y) { return x >= 519.f && x <= 761.f && y <= 100.f; }

void DeEnhanceCardScene::tint(bool pressed) {
    // The pair to colour follows buttontouchcnt, so onTouchBegan sets that before calling here.
    // NONE would select the flip-all pair, which onTouchMoved avoids by returning early.
    const bool close = buttontouchcnt == CLOSE;
    (close ? closebutton : flipallbutton)->setColor(pressed ? kPressTint : kWhite);
    (close ? closelabel : flipalllabel)->setColor(pressed ? kPressTint : kCaption);
}

bool DeEnhanceCardScene::onTouchBegan(engine::Touch* touch, engine::Event*) {
    const float x = touch->getLocation().x - static_cast<float>(GameManager::getInstance()->winWidthOffset);
    const float y = touch->getLocation().y;
    touchrect = RevealCard::touchRect(engine::Vec2(x, y));
    for (RevealCard& c : cards) {
        // Cards turn as soon as the finger comes down, whereas the buttons wait for it to lift.
        if (c.state == RevealCard::kFaceDown && c.hitBy(touchrect)) reveal(c);
    }
    if (cards[0].state == RevealCard::kTurned && cards[1].state == RevealCard::kTurned) showClose();
    if (inButtons(x, y)) {
        buttontouchcnt = revealstate == kRevealing ? FLIP_ALL : CLOSE;
        tint(true);
    }
    return true;
}

void DeEnhanceCardScene::onTouchMoved(engine::Touch* touch, engine::Event*) {
    if (buttontouchcnt == NONE) return;
    const float x = touch->getLocation().x - static_cast<float>(GameManager::getInstance()->winWidthOffset);
    tint(inButtons(x, touch->getLocation().y));
}

void DeEnhanceCardScene::onTouchEnded(engine::Touch* touch, engine::Event*) {
    for (engine::Sprite* button : {closebutton, flipallbutton}) button->setColor(kWhite);
    for (engine::Label* label : {closelabel, flipalllabel}) label->setColor(kCaption);
    const float x = touch->getLocation().x - static_cast<float>(GameManager::getInstance()->winWidthOffset);
    // Lifting outside the area cancels the press; the button has already been restored to its
    // normal colours above.
    if (inButtons(x, touch->getLocation().y)) {
        if (buttontouchcnt == FLIP_ALL) {
            sound.normalbuttonsound();
            for (RevealCard& c : cards) {
                if (c.state == RevealCard::kFaceDown) reveal(c);
            }
            showClose();
        } else if (buttontouchcnt == CLOSE) {
            sound.normalbuttonsound();
            savedata.setgearbackbuttononoff(1);
            leave();
        }
    }
    touchrect = ScrollRect{-1, -1, 1, 1};
    buttontouchcnt = NONE;
}

void DeEnhanceCardScene::onKeyReleased(engine::KeyCode key, engine::Event*) {
    // The back key waits for kRevealed, so it cannot skip the reveal, and it is ignored while the
    // back-button count is not zero.
    if (key != engine::KeyCode::KEY_BACK || savedata.getbackbuttoncnt() != 0 || revealstate != kRevealed) return;
    sound.normalbuttonsound();
    leave();
}

void DeEnhanceCardScene::effectFunction() {
    // The shared effects advance once per frame before both cards read them, which keeps the two
    // in phase.
    effects.step();
    for (RevealCard& c : cards) c.frameStep(effects);
}

void DeEnhanceCardScene::scheduleFunction(float) {
    BackKeyGuard::countDown();
    effectFunction();
    effects.fadeFlash(flashlight);
    ScreenRequests::retryWhenAsked(this);
    ScreenRequests::reloadWhenGivenUp(this);
    // Polled every frame, since leave just starts the request. The category and back-key values
    // are stored before the hand-over so that they are in place when the equipment screen takes
    // over.
    if (ScreenRequests::isDone(kListCode)) {
        ServerWait::clear();
        savedata.setfirstgeardep(savedata.getgardeptouchcnt());
        savedata.setbackbuttoncnt(3);
        savedata.setgearbackbuttononoff(1);
        GearScene::returnOverFrames();
    }
}
