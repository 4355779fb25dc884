/*
 * Plays a one-card reveal as a small state machine driven by the frame tick and by input. init
 * takes the won card from the hand-off, builds the card and both buttons hidden, then starts the
 * tick. stepcnt tells which button is live (4 open, 5 close) and cardstate where the card is (1
 * and 2 flying in, 3 face down, 4 turned); cardaniFunction and turnCard move both. The touch and
 * key handlers decide by these two numbers, so a new step has to keep them in line.
 */
#include "gear/AdEquipCardScene.h"

#include <string>

#include "boot/TutorialHand.h"
#include "core/GameManager.h"
#include "core/LayerListeners.h"
#include "engine/base/CreateNode.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "gear/GearPopupKit.h"
#include "gear/RevealStage.h"
#include "net/GearResultHandoff.h"
#include "ui/BackKeyGuard.h"

namespace {

constexpr engine::Vec2 kCardCentre(640.f, 354.f);
constexpr engine::Vec2 kButtonsAt(539.f, 18.f);
// framecnt is raised before it is compared, so this is the tenth tick.
constexpr int kShowFrame = 10;
// Scale lost on each frame of the fall: from 4 to 1 takes 3 / 0.25 = 12 steps, ticks 10 to 21.
constexpr float kDrop = 0.25f;
const engine::Color3B kPressed(130, 130, 130);
const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kCaption(235, 235, 235);

}  // namespace

AdEquipCardScene* AdEquipCardScene::createScene() { return engine::createNode<AdEquipCardScene>(); }

// A failed build returns before the director is touched, so the running scene stays on top.
bool AdEquipCardScene::pushOverRunningScene() {
    AdEquipCardScene* scene = createScene();
    if (!scene) return false;
    engine::Director::getInstance()->pushScene(scene);
    return true;
}

AdEquipCardScene::~AdEquipCardScene() = default;

bool AdEquipCardScene::init() {
    if (!engine::Scene::init()) return false;
    sound.card0sound();
    GameManager* manager = GameManager::getInstance();
    const float offset = static_cast<float>(manager->winWidthOffset);
    // The whole scene moves right by the side offset, which is why the touch handlers take the
    // same offset off x. With the window centre at y 360 the scene sits at y 0.
    setPosition(engine::Vec2(offset, manager->getWindowCenterOffset().y - 360.f));
    effects.pulseShape = RevealEffects::kTurnAtTopPulse;
    code = savedata.getsendenhance(0);
    // Has to be read before serverFunction, which draws with it; the star stored there then picks
    // the card's look further down.
    category = savedata.getrealtempvalue4();
    serverFunction();

    LayerListeners::keys(this);
    LayerListeners::touches(this, true);

    whitesprite = RevealStage::build(this, "globalstr1266").flash;
    // Both buttons stand on the same spot, so they must not be visible together: open shows from
    // the landing to the turn, close after it.
    closeButton = RevealStage::button(this, "Button/closebutton.png", kButtonsAt, "globalstr1130", 0.f, &closeLabel);
    closeButton->setName("closeButton");
    closeButton->setVisible(false);
    openButton = RevealStage::button(this, "Button/allcheckbutton.png", kButtonsAt, "globalstr1120", 0.f, &openLabel);
    openButton->setName("openButton");
    openButton->setVisible(false);

    card = RevealCard::build(this, kCardCentre, RevealStage::lookOf(star, 5));
    card.back->setName("cardBack");
    card.spin->setScale(0.95f);
    if (star >= 3) card.highStar = 1;

    initFunction();
    if (GearPopupKit::tutorialRunning()) {
        hint = TutorialHand::create();
        hint->setPosition(engine::Vec2(515.f, 55.f));
        hint->setVisible(false);
        addChild(hint, 101);
    }
    schedule(&AdEquipCardScene::scheduleFunction);
    return true;
}

// Takes one card and keeps its star and item. With an empty result both stay 0, nothing is marked
// as found, and init still goes on to build the scene.
void AdEquipCardScene::serverFunction() {
    const std::vector<GearResultHandoff::Card> won = GearResultHandoff::drawCards(category, 0, 1);
    if (won.empty()) return;
    star = won.front().star;
    item = won.front().item;
    GearResultHandoff::markFound(won.front());
}

void AdEquipCardScene::initFunction() {
    // Dealt face down, but nothing of it shows before it flies in.
    card.deal(category, star, item);
    // Set after deal, and left empty until cardaniFunction makes it face down on landing.
    card.state = RevealCard::kEmpty;
    card.back->setVisible(false);
    card.frame->setVisible(false);
    card.spin->setVisible(false);
    card.pulse->setVisible(false);
    card.back->setScale(cardscale);
}

// The blocks are plain ifs, not a chain: on tick 10 all three run, so the card appears and takes
// its first drop step at once.
void AdEquipCardScene::cardaniFunction() {
    ++framecnt;
    if (framecnt == kShowFrame && stepcnt == 0) {
        cardstate = 1;
        stepcnt = 3;
    }
    if (cardstate == 1) {
        card.back->setVisible(true);
        card.back->setLocalZOrder(6);
        card.frame->setVisible(true);
        cardstate = 2;
    }
    if (cardstate == 2) {
        if (RevealEffects::dropStep(cardscale, kDrop)) {
            sound.card1sound();
            card.spin->setVisible(true);
            card.pulse->setVisible(true);
            card.state = RevealCard::kFaceDown;
            stepcnt = 4;
            cardstate = 3;
            openButton->setVisible(true);
        }
        // Also runs on the landing tick, so the final scale reaches the sprite.
        card.back->setScale(cardscale);
    }
}

void AdEquipCardScene::effectFunction() {
    effects.step();
    card.frameStep(effects);
    if (card.highStar == 2) rareonoff = 1;
}

// Reached from a touch on the card and from the release of the open button. The state test ignores
// calls before the landing and lets the turn happen only once.
void AdEquipCardScene::turnCard() {
    if (cardstate != 3) return;
    if (hint) hint->setVisible(true);
    card.turn();
    stepcnt = 5;
    cardstate = 4;
    closeButton->setVisible(true);
    openButton->setVisible(false);
    if (star < 3) {
        sound.card2sound();
        return;
    }
    sound.card3sound();
    rareonoff = 1;
    card.glowStar(star);
}

// One area serves both buttons. y has no lower bound, so a touch right at the bottom edge counts
// too.
bool AdEquipCardScene::inButtonArea(const engine::Vec2& design) {
    return design.x >= 519.f && design.x <= 761.f && design.y <= 100.f;
}

void AdEquipCardScene::tint(engine::Sprite* on, engine::Label* label, bool pressed) {
    on->setColor(pressed ? kPressed : kWhite);
    label->setColor(pressed ? kPressed : kCaption);
}

bool AdEquipCardScene::onTouchBegan(engine::Touch* touch, engine::Event*) {
    const engine::Vec2 design(touch->getLocation().x - static_cast<float>(GameManager::getInstance()->winWidthOffset),
                              touch->getLocation().y);
    if (cardstate == 3 && card.hitBy(RevealCard::touchRect(design))) turnCard();
    // Tested after the card: if the same touch has just turned it, stepcnt is already 5 and the
    // press belongs to the close button.
    if (inButtonArea(design)) {
        if (stepcnt == 4) {
            tint(openButton, openLabel, true);
            touchbuttoncnt = 1;
        } else if (stepcnt == 5) {
            tint(closeButton, closeLabel, true);
            touchbuttoncnt = 2;
        }
    }
    return true;
}

void AdEquipCardScene::onTouchMoved(engine::Touch* touch, engine::Event*) {
    const engine::Vec2 design(touch->getLocation().x - static_cast<float>(GameManager::getInstance()->winWidthOffset),
                              touch->getLocation().y);
    const bool inside = inButtonArea(design);
    // Leaving the area drops only the tint. The press stays remembered, so sliding back in and
    // releasing still works.
    if (touchbuttoncnt == 1) tint(openButton, openLabel, inside);
    if (touchbuttoncnt == 2) tint(closeButton, closeLabel, inside);
}

void AdEquipCardScene::onTouchEnded(engine::Touch* touch, engine::Event*) {
    // Holds a reference until the method returns, since popping the scene may drop the last other
    // one.
    engine::RefPtr<AdEquipCardScene> keep(this);
    const engine::Vec2 design(touch->getLocation().x - static_cast<float>(GameManager::getInstance()->winWidthOffset),
                              touch->getLocation().y);
    tint(openButton, openLabel, false);
    tint(closeButton, closeLabel, false);
    // Copied and cleared before the area test, so a release outside forgets the press as well.
    const int held = touchbuttoncnt;
    touchbuttoncnt = 0;
    if (!inButtonArea(design)) return;
    if (held == 1) {
        sound.normalbuttonsound();
        turnCard();
    } else if (held == 2) {
        sound.normalbuttonsound();
        engine::Director::getInstance()->popScene();
    }
}

void AdEquipCardScene::onKeyReleased(engine::KeyCode key, engine::Event*) {
    if (key != engine::KeyCode::KEY_BACK || savedata.getbackbuttoncnt() != 0 || stepcnt != 5) return;
    engine::RefPtr<AdEquipCardScene> keep(this);
    sound.normalbuttonsound();
    // The handler above acts only at 0, so this blocks further back presses until the counter has
    // run down.
    savedata.setbackbuttoncnt(3);
    engine::Director::getInstance()->popScene();
}

// The card moves before the effects step, so on the landing tick they already find it face down.
void AdEquipCardScene::scheduleFunction(float) {
    BackKeyGuard::countDown();
    cardaniFunction();
    effectFunction();
    effects.fadeFlash(whitesprite);
}
