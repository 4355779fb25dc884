/*
 * Shows the outcome of a mirror fight and pays its experience. The head fixes the outcome from the
 * stored values, two further parts build the title and the cards, and the frame schedule starts
 * only when all nodes exist. A win moves the shared phase from 0 (title shrinking) through 1 (card
 * backs fading in) and 2 (cards can be opened) to 5 (the player may leave), while a loss starts at
 * 5 with tips instead of cards. Closing, the second tip and the back key begin a server wait, and
 * the frame schedule changes the scene once that wait is complete.
 */
#include "battle/MirrorLoseEndScene.h"

#include "battle/ResultCardRules.h"
#include "battle/ResultLinks.h"
#include "core/GameManager.h"
#include "core/LayerListeners.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "net/ServerLoadingPopup.h"
#include "net/ServerWait.h"
#include "ui/AlarmPopup.h"
#include "ui/BackKeyGuard.h"
#include "ui/ScreenRequests.h"

namespace {

// Given to ServerWait::start on leaving and compared with whatserverloading every frame. Both
// places must use the same number, or the finished wait would go unnoticed and the screen would
// not be left.
constexpr int kTicketReread = 55;

engine::Vec2 at(float x, float y) { return engine::Vec2(x, y); }
std::string textOf(const std::string& key) { return GameManager::getInstance()->getLanguageString(key); }
std::string font() { return GameManager::getInstance()->getLanguageString3(); }

// An empty file name makes a sprite without a picture, for nodes whose texture is chosen later,
// such as the title, the light and the tip cover.
engine::Sprite* addSprite(engine::Node* parent, const std::string& file, float x, float y, int z,
                          engine::Vec2 anchor = engine::Vec2(0.5f, 0.5f)) {
    engine::Sprite* sprite = file.empty() ? engine::Sprite::create() : engine::Sprite::create(file);
    sprite->setAnchorPoint(anchor);
    sprite->setPosition(at(x, y));
    parent->addChild(sprite, z);
    return sprite;
}

void toOrigin(engine::Node* node) {
    node->setAnchorPoint(at(0.f, 0.f));
    node->setPosition(at(0.f, 0.f));
}

}  // namespace

MirrorLoseEndScene* MirrorLoseEndScene::createScene() { return create(); }

// Builds everything in one call. A caller that spreads the work uses beginAfterBattle instead and
// calls buildPart itself until it answers false.
MirrorLoseEndScene* MirrorLoseEndScene::createAfterBattle() {
    MirrorLoseEndScene* scene = beginAfterBattle();
    if (scene)
        while (scene->buildPart()) {
        }
    return scene;
}

MirrorLoseEndScene* MirrorLoseEndScene::beginAfterBattle() {
    SaveData savedata;
    // The end report of a won fight is the server's record of the win: without its consent the
    // fight counts as lost and gives nothing.
    const bool refused = savedata.getgameovercnt() == 1 && savedata.getserverreturnvalue() != 1;
    // The stored outcome is rewritten before the scene is made, because initHead copies it into
    // outcome. A refused win therefore follows the whole losing path: no card, no experience, tips
    // shown. A fight already lost does not enter here.
    if (refused) {
        engine::log("!!!! mirror end refused (%d): the fight is not counted as won", savedata.getserverreturnvalue());
        savedata.setgameovercnt(2);
    }
    MirrorLoseEndScene* scene = beginBuild();
    // Set after the head is made, yet in time: only the last part of the layout reads it. A scene
    // made through create alone keeps the field's default and does not get it from here.
    if (scene) scene->refusedWin = refused;
    return scene;
}

MirrorLoseEndScene* MirrorLoseEndScene::beginBuild() {
    return engine::createNodeWith<MirrorLoseEndScene>([](MirrorLoseEndScene* scene) { return scene->initHead(); });
}

void MirrorLoseEndScene::showRefusal() {
    // A banner of the battle went with its scene.
    savedata.setalarmnew(0);
    savedata.setalarmremove(0);
    savedata.setalarmcnt(70);
    if (AlarmPopup* alarm = AlarmPopup::create()) {
        toOrigin(alarm);
        // Above the cards, the screen flash at 999 and the level-up popup at 99998, but below the
        // server popup at 100000.
        addChild(alarm, 99999);
    }
}

MirrorLoseEndScene::~MirrorLoseEndScene() = default;

// Head and all parts in one go, for a scene made through create.
bool MirrorLoseEndScene::init() {
    if (!initHead()) return false;
    while (buildPart()) {
    }
    return true;
}

// Everything that reads or books the stored values of the fight's end, and the listeners.
bool MirrorLoseEndScene::initHead() {
    if (!engine::Scene::init()) return false;
    setName("MirrorLoseEndScene");
    GameManager* manager = GameManager::getInstance();
    sound.StopBackground();
    // The whole scene is shifted right by winWidthOffset. Touch points arrive unshifted, so each
    // touch handler subtracts the same offset from x before comparing it with positions used here.
    setPosition(at(static_cast<float>(manager->winWidthOffset), manager->getWindowCenterOffset().y - 360.f));
    // Moves the tip panel, its cover and, through inside(), the tips' touch boxes together. With
    // -200 the panel stands at x -110 and the boxes run from 140 to 265.
    tipShift = manager->language == 8 ? 0 : -200;
    outcome = savedata.getgameovercnt();
    for (int i = 0; i < kSlots; ++i) cardFlashOpacity[i] = 255;
    // Only a win deals a card. cardsLeft is the number on the counter, while cardCount stays fixed
    // and bounds the loops over the cards.
    if (won()) {
        cardCount = 1;
        cardsLeft = 1;
    }
    serverFunction();

    LayerListeners::keys(this);
    LayerListeners::touches(this, true);
    return true;
}

// The layout, a part a frame once the head is made; a refused win says so over the last.
bool MirrorLoseEndScene::buildPart() {
    // Answers true while another part is to come. Calls after the last part build nothing and
    // answer false, so calling once too often does no harm.
    switch (partsMade++) {
        case 0:
            buildTitle();
            return true;
        case 1:
            buildCards();
            if (refusedWin) showRefusal();
            return false;
        default:
            return false;
    }
}

void MirrorLoseEndScene::buildTitle() {
    GameManager* manager = GameManager::getInstance();
    addSprite(this, "MainScene/mirrorscene.png", 640.f, 0.f, -1, at(0.5f, 0.f));
    engine::Sprite* cover = addSprite(this, "Popup/popupblackcover.png", -300.f, 0.f, -1, at(0.f, 0.f));
    cover->setOpacity(180);
    cover->setScale(2.f);
    tipCover = addSprite(this, "", static_cast<float>(tipShift) + 90.f, 80.f, 100, at(0.f, 0.f));
    tipCover->setVisible(false);
    titleSprite = addSprite(this, "", 640.f, 635.f, 100);
    // In these languages the title is a text and the sprite stays hidden. Elsewhere titleLabel is
    // not created here, and the checks on it below choose the picture. The sprite exists in both
    // cases, so the code that scales it needs no check.
    if (ResultCardRules::textTitleLanguage(manager->language)) {
        titleSprite->setVisible(false);
        titleLabel = engine::Label::createWithTTF("", font(), 45.f);
        titleLabel->enableOutline(engine::Color4B::BLACK, 2);
        titleLabel->enableShadow(engine::Color4B::BLACK, engine::Size(2.f, -2.f));
        titleLabel->enableGlow(engine::Color4B::BLACK);
        titleLabel->setPosition(at(640.f, 645.f));
        addChild(titleLabel, 100);
    }
    light = addSprite(this, "", 640.f, 635.f, 1);

    if (won()) {
        sound.winsound();
        if (titleLabel) {
            titleLabel->setColor(engine::Color3B(255, 234, 0));
            titleLabel->setString(textOf("globalstr1225"));
        } else {
            titleSprite->setTexture(manager->getLanguageString2("Popup", "charmirror.png"));
        }
        light->setTexture("Popup/winlight.png");
        // The experience is booked here, while the title is built, and not when the card is
        // opened: opening only reveals the amount. Building this part twice for one fight would
        // pay it twice.
        savedata.setmainxp(savedata.getmainxp() + cardAmount[0]);
        const int need = valuedata.xpfullvalueFunction(savedata.getmainlv());
        // What exceeds the level's need is carried over. With a need of 100, 90 stored and 30 won,
        // 120 becomes 20 and the popup is shown. The check is made once, so one result passes at
        // most one level.
        if (savedata.getmainxp() >= need) {
            savedata.setmainxp(savedata.getmainxp() - need);
            if (engine::Node* popup = ResultLinks::levelUpPopup()) {
                popup->setAnchorPoint(at(0.f, 0.f));
                // The negative offset cancels the scene's own shift, so the popup starts at the
                // window's left edge.
                popup->setPosition(at(static_cast<float>(-manager->winWidthOffset), 0.f));
                addChild(popup, 99998);
            }
        }
    } else if (lost()) {
        sound.losesound();
        if (titleLabel) {
            titleLabel->setColor(engine::Color3B(140, 100, 190));
            titleLabel->setString(textOf("globalstr1226"));
        } else {
            titleSprite->setTexture(manager->getLanguageString2("Popup", "charmirrorlose.png"));
        }
        light->setTexture("Popup/loselight.png");
    }
    titleSprite->setScale(titleScale);
    // Hidden until the title has shrunk to its final size; winnameFunction or the losing branch of
    // buildCards shows it.
    light->setVisible(false);
}

void MirrorLoseEndScene::buildCards() {
    for (int i = 0; i < kSlots; ++i) {
        engine::Vec2 centre(0.f, 0.f);
        // Cards are centred on x 640, 200 apart: one stands at 640, two at 540 and 740. cardRect
        // keeps the centre as its position, not a corner, which the touch code allows for with an
        // offset. The range check keeps a count outside the slots from producing positions.
        if (cardCount >= 1 && cardCount <= kSlots) {
            centre = at(640.f + 200.f * static_cast<float>(i) - 100.f * static_cast<float>(cardCount - 1), 344.f);
            cardRect[i] = ScrollRect{static_cast<int>(centre.x), static_cast<int>(centre.y), 160, 178};
        }
        // Only the cards dealt have nodes; their faces are made while the backs fade in.
        if (i < cardCount) cards[i] = ResultCardNodes::buildShell(this, centre, ResultCardNodes::Look{});
    }
    // The faces are dressed later, by the steps in scheduleFunction, or at once by a call to
    // finish. The callback holds this, so the work belongs to the scene's lifetime.
    faces.start(cardCount, [this](int slot) { dressCard(slot); });
    counterFrame = addSprite(this, "Ingame/boxframe.png", 64.f, 30.f, 1, at(0.f, 0.f));
    counterLabel = engine::Label::createWithTTF("", "fonts/nanum.otf", 26.f);
    counterLabel->setPosition(at(103.f, 25.f));
    counterFrame->addChild(counterLabel, 1);
    showCounter(cardsLeft);
    addSprite(this, "Popup/gachasun.png", 640.f, 114.f, 1);

    const engine::Color3B pale(235, 235, 235);
    // The close and open-all buttons share one place and one touch box. Only one is shown at a
    // time, and the phase decides which of them a touch means.
    closeButton = addSprite(this, "Button/closebutton.png", 539.f, 18.f, 1, at(0.f, 0.f));
    closeButton->setVisible(false);
    openAllButton = addSprite(this, "Button/allcheckbutton.png", 539.f, 18.f, 1, at(0.f, 0.f));
    openAllButton->setVisible(false);
    openAllLabel = engine::Label::createWithTTF(textOf("globalstr1120"), font(), 26.f);
    closeLabel = engine::Label::createWithTTF(textOf("globalstr1130"), font(), 26.f);
    for (auto [label, button] : {std::pair{openAllLabel, openAllButton}, std::pair{closeLabel, closeButton}}) {
        label->setPosition(at(101.f, 37.f));
        label->setColor(pale);
        label->enableShadow(engine::Color4B::BLACK, engine::Size(2.f, -2.f));
        button->addChild(label, 3);
    }

    engine::Sprite* tips = addSprite(this, "Popup/gameovertip.png", static_cast<float>(tipShift) + 90.f, 80.f, 12,
                                     at(0.f, 0.f));
    // The panel shows whenever the fight was not won, but its heading and rows are made only for a
    // loss.
    tips->setVisible(!won());
    if (lost()) {
        engine::Label* heading = engine::Label::createWithTTF(textOf("globalstr1273"), font(), 26.f);
        heading->setColor(engine::Color3B(255, 200, 200));
        heading->enableShadow(engine::Color4B::BLACK, engine::Size(2.f, -2.f));
        heading->setPosition(at(640.f, 556.f));
        addChild(heading, 3);
        // Three rows, 130 apart at y 370, 240 and 110, with the texts globalstr1274 to 1276. Their
        // order matches TIP1 to TIP3 and the three touch boxes from top to bottom.
        for (int r = 0; r < 3; ++r) {
            engine::Label* row = engine::Label::createWithTTF("", font(), 26.f);
            row->setAnchorPoint(at(0.f, 0.5f));
            row->setPosition(at(392.f, 370.f - 130.f * static_cast<float>(r)));
            ResultCardRules::fitLabel(row, textOf("globalstr" + std::to_string(1274 + r)), font(), 26.f, 1080.f);
            row->setColor(pale);
            row->enableShadow(engine::Color4B::BLACK, engine::Size(2.f, -2.f));
            tips->addChild(row, 3);
        }
    }
    screenFlash = addSprite(this, "MainScene/light.png", -300.f, 0.f, 999, at(0.f, 0.f));
    screenFlash->setScale(2.f);

    // A loss has nothing to reveal, so it starts in the state a win ends in: phase 5 lets the
    // close button and the back key work at once. A titleScale of exactly 1 also makes
    // winnameFunction turn the light from the first frame.
    if (lost()) {
        phase = 5;
        closeButton->setVisible(true);
        titleScale = 1.f;
        titleSprite->setScale(1.f);
        counterLabel->setVisible(false);
        counterFrame->setVisible(false);
        light->setVisible(true);
        screenFlash->setVisible(false);
        titleSprite->setPosition(at(640.f, 655.f));
        light->setPosition(at(640.f, 655.f));
    }
    // Comes last because the frame function uses the title, the light, the counter and the flash
    // without checking them; started in an earlier part it would meet nodes not yet made.
    schedule(&MirrorLoseEndScene::scheduleFunction);
}

void MirrorLoseEndScene::showCounter(int value) {
    counterLabel->initWithTTF(std::to_string(value), "fonts/nanum.otf", 26.f);
}

void MirrorLoseEndScene::winnameFunction() {
    if (phase == 0) {
        // Shrinks by 0.3 a frame and is clamped once it passes below 1: 1.5 goes to 1.2, then 0.9
        // becomes 1. Reaching phase 1 is what lets the card backs begin to fade in.
        titleScale -= 0.3f;
        if (titleScale < 1.f) {
            light->setVisible(true);
            titleScale = 1.f;
            phase = 1;
        }
    }
    // The exact comparison holds because the value is assigned as 1 and not reached by
    // subtraction. From then on the light turns one degree a frame.
    if (titleScale == 1.f) {
        ++winLightTurn;
        light->setRotation(static_cast<float>(winLightTurn));
    }
    titleSprite->setScale(titleScale);
}

void MirrorLoseEndScene::dressCard(int i) {
    ResultCardNodes& card = cards[i];
    card.fillFrame();
    card.name->initWithTTF(textOf("globalstr548"), font(), 18.f);
    card.face->setTexture("Popup/gamexp.png");
    card.face->setAnchorPoint(at(0.f, 0.f));
    // For slot 0 this is the same amount that buildTitle has already added to the stored
    // experience.
    card.amount->initWithTTF("+" + std::to_string(cardAmount[i]), "fonts/nanum.otf", 18.f);
}

void MirrorLoseEndScene::cardaniFunction() {
    if (phase != 1) return;
    const int before = backOpacity;
    backOpacity += 8;
    // Tests the opacity before the step, since 247 + 8 is the last sum that fits a byte. Counting
    // from 0, the value 248 would become 256 and wrap to 0 in the cast below, so it is set to 255
    // instead.
    if (before >= 247) {
        // Every face is completed before the cards are dealt, because from the next lines on a
        // card can be opened and must have its content ready.
        faces.finish();
        backOpacity = 255;
        phase = 2;
        openAllButton->setVisible(true);
        for (int i = 0; i < cardCount; ++i) {
            effectsOn = 1;
            cards[i].deal();
            // State 1 is a card lying face down that can be opened, and 2 is an opened one.
            // Touches and openAll both check for 1, so nothing opens during the fade.
            cardState[i] = 1;
        }
    }
    for (int i = 0; i < cardCount; ++i) cards[i].back->setOpacity(static_cast<uint8_t>(backOpacity));
}

// All cards share one spin angle and one glow, so they move in step, while each has its own flash.
// Opened cards leave the face-down animation but still run their flash.
void MirrorLoseEndScene::effectFunction() {
    --spinAngle;
    ResultCardRules::glowStep(glowOpacity, glowPhase, glowHold);
    for (int i = 0; i < cardCount; ++i) {
        if (cardState[i] == 1) cards[i].faceDownFrame(spinAngle, glowOpacity);
        cards[i].flashFrame(cardFlashState[i], cardFlashHold[i], cardFlashOpacity[i]);
    }
}

void MirrorLoseEndScene::scheduleFunction(float) {
    BackKeyGuard::countDown();
    winnameFunction();
    if (won()) {
        faces.step();
        cardaniFunction();
        if (effectsOn == 1) effectFunction();
    }
    if (counterPulse == 1) {
        ResultCardRules::counterPulseStep(counterScale, counterPulse, counterShrinking);
        counterLabel->setScale(counterScale);
    }
    if (screenFlashOpacity > 0) {
        // Anything under 10 goes straight to 0: 25, 15, 5, 0. Without this, 5 would become -5 and
        // the cast to a byte would turn it into nearly full brightness.
        screenFlashOpacity = screenFlashOpacity < 10 ? 0 : screenFlashOpacity - 10;
        screenFlash->setOpacity(static_cast<uint8_t>(screenFlashOpacity));
    }
    ScreenRequests::retryWhenAsked(this);
    ScreenRequests::reloadWhenGivenUp(this);
    // The second half of leaving. leaveThroughTicketReread only starts the wait; here its number
    // is recognised and, once the loaded count reaches the full count, the lobby replaces this
    // scene.
    if (savedata.getwhatserverloading() == kTicketReread && savedata.getnowloadingcnt() >= savedata.getfullloadingcnt()) {
        ServerWait::clear();
        ResultLinks::replaceWithLobby();
    }
}

// Leaves cardsLeft, the counter and the phase to its callers, which differ: a touch takes one card
// off, openAll sets the count to zero. State 2 keeps the card from being opened and flashed again.
void MirrorLoseEndScene::openCard(int i) {
    faces.finish();
    sound.card2sound();
    cards[i].turn();
    cardState[i] = 2;
    cardFlashState[i] = 1;
}

void MirrorLoseEndScene::openAll() {
    sound.normalbuttonsound();
    // The counter drops straight to 0 however many cards were still closed. openedCount is not
    // raised, which does not matter, as the phase and the buttons are already set to their final
    // state here.
    cardsLeft = 0;
    showCounter(0);
    counterScale = 1.f;
    counterShrinking = 0;
    counterPulse = 1;
    phase = 5;
    openAllButton->setVisible(false);
    closeButton->setVisible(true);
    // Slots that hold no card never reach state 1, so running over all slots does not touch a card
    // without nodes.
    for (int i = 0; i < kSlots; ++i)
        if (cardState[i] == 1) openCard(i);
}

bool MirrorLoseEndScene::inside(int button, float x, float y) const {
    const float left = static_cast<float>(tipShift) + 340.f;
    switch (button) {
        case OPEN_ALL:
        // There is no lower limit on y, so the area reaches down to the bottom edge. Both buttons
        // answer the same box, and the callers tell them apart by phase or by the button already
        // pressed.
        case CLOSE: return x >= 519.f && x <= 761.f && y <= 100.f;
        case TIP1: return x >= left && x <= left + 125.f && y >= 387.f && y <= 524.f;
        case TIP2: return x >= left && x <= left + 125.f && y >= 255.f && y <= 386.f;
        case TIP3: return x >= left && x <= left + 125.f && y >= 120.f && y <= 254.f;
        default: return false;
    }
}

void MirrorLoseEndScene::tintButtons(const engine::Color3B& color) {
    // White means untinted for the buttons, but the labels' resting colour is 235 grey, so white
    // is translated for them. Both pairs are coloured, so a reset need not know which one was
    // pressed.
    const engine::Color3B label = color == engine::Color3B::WHITE ? engine::Color3B(235, 235, 235) : color;
    openAllButton->setColor(color);
    openAllLabel->setColor(label);
    closeButton->setColor(color);
    closeLabel->setColor(label);
}

bool MirrorLoseEndScene::onTouchBegan(engine::Touch* touch, engine::Event*) {
    const engine::Vec2 point = touch->getLocation();
    const float x = point.x - static_cast<float>(GameManager::getInstance()->winWidthOffset);
    const float y = point.y;
    // 80 and 89 are half of a card's 160 by 178. Because cardRect holds the centre, the shift
    // lines the two up: touches from x 560 to 720 around a card at 640 become 640 to 800, the span
    // that begins at the stored x. Changing the card size means changing these too.
    touchRect = ScrollRect{static_cast<int>(x) + 80, static_cast<int>(y) + 89, 0, 0};
    if (won()) {
        for (int i = 0; i < cardCount; ++i) {
            if (cardState[i] != 1 || !collision(cardRect[i], touchRect)) continue;
            openCard(i);
            --cardsLeft;
            showCounter(cardsLeft);
            counterScale = 1.f;
            counterShrinking = 0;
            counterPulse = 1;
            ++openedCount;
        }
        // Opening the last card by hand ends in the same state as openAll. The check for more than
        // zero cards keeps 0 opened of 0 from counting as finished. Later touches may repeat this
        // without further effect.
        if (cardCount > 0 && openedCount == cardCount) {
            openAllButton->setVisible(false);
            closeButton->setVisible(true);
            phase = 5;
        }
    }
    const engine::Color3B grey(130, 130, 130);
    if (won() && phase == 2 && inside(OPEN_ALL, x, y)) {
        pressedButton = OPEN_ALL;
        openAllButton->setColor(grey);
        openAllLabel->setColor(grey);
    } else if (phase >= 5 && inside(CLOSE, x, y)) {
        pressedButton = CLOSE;
        closeButton->setColor(grey);
        closeLabel->setColor(grey);
    }
    if (lost()) {
        static const char* const covers[3] = {"ButtonCover/gameovertipcover1.png", "ButtonCover/gameovertipcover2.png",
                                              "ButtonCover/gameovertipcover3.png"};
        for (int k = 0; k < 3; ++k) {
            // Adding k to TIP1 relies on the three tip values being consecutive and in the order
            // of the covers.
            if (!inside(TIP1 + k, x, y)) continue;
            tipCover->setTexture(covers[k]);
            tipCover->setAnchorPoint(at(0.f, 0.f));
            tipCover->setVisible(true);
            pressedButton = TIP1 + k;
        }
    }
    // Claiming the touch is needed for its moves and its end to be delivered here.
    return true;
}

void MirrorLoseEndScene::onTouchMoved(engine::Touch* touch, engine::Event*) {
    const engine::Vec2 point = touch->getLocation();
    const float x = point.x - static_cast<float>(GameManager::getInstance()->winWidthOffset);
    // Sliding off a button only removes its highlight; it stays the pressed one, so sliding back
    // lights it again. Whether it acts is decided on release.
    const bool in = inside(pressedButton, x, point.y);
    if (pressedButton == OPEN_ALL || pressedButton == CLOSE) {
        engine::Sprite* button = pressedButton == OPEN_ALL ? openAllButton : closeButton;
        engine::Label* label = pressedButton == OPEN_ALL ? openAllLabel : closeLabel;
        button->setColor(in ? engine::Color3B(130, 130, 130) : engine::Color3B::WHITE);
        label->setColor(in ? engine::Color3B(130, 130, 130) : engine::Color3B(235, 235, 235));
    } else if (pressedButton >= TIP1 && pressedButton <= TIP3) {
        tipCover->setVisible(in);
    }
}

void MirrorLoseEndScene::onTouchEnded(engine::Touch* touch, engine::Event*) {
    const engine::Vec2 point = touch->getLocation();
    const float x = point.x - static_cast<float>(GameManager::getInstance()->winWidthOffset);
    tintButtons(engine::Color3B::WHITE);
    const int button = pressedButton;
    // Cleared before anything is done, with the value kept in a local, so a release outside the
    // box or an action that leaves the scene does not leave a button pressed.
    pressedButton = NONE;
    if (button == NONE || !inside(button, x, point.y)) return;
    switch (button) {
        case OPEN_ALL: openAll(); break;
        case CLOSE:
            sound.normalbuttonsound();
            leaveThroughTicketReread();
            break;
        case TIP1:
            savedata.setbackmainsoundonoff(1);
            sound.backmainsound();
            sound.normalbuttonsound();
            savedata.setgearbackbuttononoff(1);
            ResultLinks::openGearScreen();
            break;
        case TIP2:
            sound.normalbuttonsound();
            // Stored before leaving; this tip then takes the same way through the ticket wait and
            // the lobby as the close button, which leaves the value alone.
            savedata.setgameovermovecnt(1);
            leaveThroughTicketReread();
            break;
        case TIP3:
            savedata.setbackmainsoundonoff(1);
            sound.backmainsound();
            sound.normalbuttonsound();
            // Unlike the second tip, this one changes the scene at once, without the server wait,
            // so the frame function's check plays no part in it.
            savedata.setgameovermovecnt(2);
            engine::Director::getInstance()->replaceScene(ResultLinks::gachaHall());
            break;
        default: break;
    }
}

void MirrorLoseEndScene::onKeyReleased(engine::KeyCode key, engine::Event*) {
    // Ignored until phase 5, so a win cannot be left before its cards are open, just as the close
    // button is not available earlier. A backbuttoncnt other than 0 also blocks it, and setting 3
    // below makes an immediate second press do nothing.
    if (key != engine::KeyCode::KEY_BACK || savedata.getbackbuttoncnt() != 0 || phase < 5) return;
    sound.normalbuttonsound();
    savedata.setbackbuttoncnt(3);
    leaveThroughTicketReread();
}

// Returns at once with the scene still in place. The popup lies at z 100000, above everything else
// this scene adds, and the change of scene follows from scheduleFunction when the wait is
// complete.
void MirrorLoseEndScene::leaveThroughTicketReread() {
    ServerWait::start(kTicketReread, 1);
    if (ServerLoadingPopup* runner = ServerLoadingPopup::create()) {
        toOrigin(runner);
        addChild(runner, 100000);
    }
}
