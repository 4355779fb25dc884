/*
 * Shows the rewards of a sweep as cards to turn over and lets the player sweep again, by hand or
 * on repeat. The rewards are credited from savedata when a result is loaded, before a card is
 * turned, so the reveal is display alone. The tick moves phase from 0, the title, through 1, the
 * cards fading in, to 2, cards that can be opened, and 3, the closing buttons. A new sweep sends
 * the requests 22, 60, 100 and 12 in turn, each started by the answer to the one before, and the
 * last answer resets the scene in place.
 */
#include "battle/SotangScene.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "battle/ResultCardRules.h"
#include "battle/ResultLinks.h"
#include "core/GameManager.h"
#include "core/LayerListeners.h"
#include "core/REWARD_KIND.h"
#include "engine/base/Clock.h"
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

constexpr int kMaterials = 35;
constexpr int kRefused = 10000;
constexpr int kSweepGranted = 20;
// The repeat's pause before the next sweep and before the new cards open, in frames.
constexpr int kRepeatFrames = 70;

engine::Vec2 at(float x, float y) { return engine::Vec2(x, y); }

std::string textOf(const std::string& key) { return GameManager::getInstance()->getLanguageString(key); }
std::string font() { return GameManager::getInstance()->getLanguageString3(); }

// For example "Item/5/", 2 and 3 give "Item/5/2-3.png".
std::string picture(const std::string& head, int a, int b, const char* tail = ".png") {
    return head + std::to_string(a) + "-" + std::to_string(b) + tail;
}

engine::Sprite* addSprite(engine::Node* parent, const std::string& file, float x, float y, int z,
                          engine::Vec2 anchor = engine::Vec2(0.5f, 0.5f)) {
    engine::Sprite* sprite = engine::Sprite::create(file);
    sprite->setAnchorPoint(anchor);
    sprite->setPosition(at(x, y));
    parent->addChild(sprite, z);
    return sprite;
}

engine::Label* addLabel(engine::Node* parent, const std::string& text, const std::string& fontFile, float size,
                        float x, float y, int z) {
    engine::Label* label = engine::Label::createWithTTF(text, fontFile, size);
    label->setPosition(at(x, y));
    label->enableShadow(engine::Color4B::BLACK, engine::Size(2.f, -2.f));
    parent->addChild(label, z);
    return label;
}

// True once the request under way has this code and its loading count has reached the full count.
bool answered(const SaveData& savedata, int code) {
    return savedata.getwhatserverloading() == code && savedata.getnowloadingcnt() >= savedata.getfullloadingcnt();
}

}  // namespace

SotangScene* SotangScene::createScene() { return create(); }

SotangScene::~SotangScene() = default;

bool SotangScene::init() {
    if (!engine::Scene::init()) return false;
    setName("SotangScene");
    GameManager* manager = GameManager::getInstance();
    setPosition(at(static_cast<float>(manager->winWidthOffset), manager->getWindowCenterOffset().y - 360.f));
    for (int i = 0; i < kSlots; ++i) cardFlashOpacity[i] = 255;

    // The card count, the chapter and the stage item have to be known before serverFunction, which
    // reads as many rewards as there are cards and works out materials from the chapter.
    countCards(savedata.getboxeatcnt());
    chapter = savedata.getrealtempvalue8();
    whatstageFunction();
    savedata.setrealtempvalue21(1);
    serverFunction();
    if (savedata.gettrainingxxxonoff() == 0) savedata.settrainingxxxonoff(1);
    countQuests();

    LayerListeners::keys(this);
    LayerListeners::touches(this, true);
    manager->blackSpriteCreate(this, 150);

    const bool textTitle = ResultCardRules::textTitleLanguage(manager->language);
    titleSprite = addSprite(this, manager->getLanguageString2("Popup", "charsotang.png"), 640.f, 635.f, 100);
    titleSprite->setScale(titleScale);
    // In these languages a label replaces the title picture. The sprite is hidden but still made,
    // since winnameFunction goes on scaling it.
    if (textTitle) {
        titleSprite->setVisible(false);
        titleLabel = addLabel(this, textOf("globalstr1229"), font(), 45.f, 640.f, 645.f, 100);
        titleLabel->setColor(engine::Color3B(255, 234, 0));
        titleLabel->enableOutline(engine::Color4B::BLACK, 2);
        titleLabel->enableGlow(engine::Color4B::BLACK);
    }
    winLight = addSprite(this, "Popup/winlight.png", 640.f, 635.f, 1);
    winLight->setVisible(false);

    // Needs the card kinds read by serverFunction, and has to come before whatitemFunction, which
    // fills in the nodes made here.
    layoutCards();

    engine::Sprite* counterFrame = addSprite(this, "Ingame/boxframe.png", 64.f, 30.f, 1, at(0.f, 0.f));
    counterLabel = addLabel(counterFrame, "", "fonts/nanum.otf", 26.f, 103.f, 25.f, 1);
    showCounter(cardsLeft);
    addSprite(this, "Popup/gachasun.png", 540.f, 114.f, 1);

    const engine::Color3B light(235, 235, 235);
    closeButton = addSprite(this, "Button/closebutton.png", 414.f, 18.f, 1, at(0.f, 0.f));
    closeButton->setVisible(false);
    closeLabel = addLabel(closeButton, textOf("globalstr1130"), font(), 26.f, 101.f, 37.f, 3);
    closeLabel->setColor(light);
    sweepButton = addSprite(this, "Button/sotangbutton.png", 664.f, 25.f, 1, at(0.f, 0.f));
    sweepButton->setVisible(false);
    sweepLabel = addLabel(sweepButton, "", font(), 24.f, 142.f, 53.f, 3);
    ResultCardRules::fitLabel(sweepLabel, textOf("globalstr1151"), font(), 24.f, 90.f);
    sweepLabel->setColor(light);
    // Leaves its result in numberText, which the next line reads.
    numbercommaFunction(sweepTickets);
    sweepCountLabel = addLabel(sweepButton, numberText, "fonts/nanum.otf", 26.f, 142.f, 22.f, 1);
    openAllButton = addSprite(this, "Button/allcheckbutton.png", 549.f, 18.f, 1, at(0.f, 0.f));
    openAllButton->setVisible(false);
    openAllLabel = addLabel(openAllButton, textOf("globalstr1120"), font(), 26.f, 101.f, 37.f, 3);
    openAllLabel->setColor(light);
    repeatBox = addSprite(this, "Button/checkbox.png", 916.f, 41.f, 1, at(0.f, 0.f));
    repeatBox->setVisible(false);
    engine::Label* boxLabel = addLabel(repeatBox, textOf("globalstr1662"), font(), 25.f, 70.f, 22.f, 1);
    boxLabel->setAnchorPoint(at(0.f, 0.5f));
    checkMark = addSprite(this, "Button/checkImg.png", 914.f, 48.f, 1, at(0.f, 0.f));
    checkMark->setVisible(false);

    whatitemFunction();
    const int difficulty = savedata.getnormalstrongcnt();
    char far[64];
    // Difficulty 2 has its own set of backgrounds; the others, 3 included, share set 1.
    std::snprintf(far, sizeof far, "MainScene/storybackground%d_%i.png", difficulty == 2 ? 2 : 1, chapter);
    addSprite(this, far, 640.f, 720.f, -4, at(0.5f, 1.f));
    // The scene itself is shifted right by winWidthOffset, so the negative offset brings these two
    // pictures back to the left edge of the window.
    const float left = static_cast<float>(-manager->winWidthOffset);
    addSprite(this, "MainScene/story1.png", left, 0.f, -3, at(0.f, 0.f));
    addSprite(this, "MainScene/story3.png", left, 720.f, -2, at(0.f, 1.f));
    schedule(&SotangScene::scheduleFunction);
    return true;
}

// The boxes of the sweep and the event card, within the ten cards the scene holds.
void SotangScene::countCards(int boxes) {
    // The card arrays hold kSlots entries, so a larger count is logged and cut, and a negative one
    // becomes 0. With 12 boxes the last 2 get no card.
    if (boxes > kSlots) {
        engine::log("!!!! sweep result of %d boxes: the last %d have no card", boxes, boxes - kSlots);
        boxes = kSlots;
    }
    cardCount = std::max(boxes, 0);
    eventCard = ResultCardRules::addEventCard(cardCount, kSlots);
    // Taken after the event card is dealt with, so that the counter starts from the final number
    // of cards.
    cardsLeft = cardCount;
}

// Counts one sweep towards quests 0 and 7, so it runs once for each result. Their marks are set
// from the 10th and the 5th sweep on, as long as the quest's flag for today is still 0.
void SotangScene::countQuests() {
    savedata.setquestvalue(0, savedata.getquestvalue(0) + 1);
    if (savedata.getquestvalue(0) > 9 && savedata.getquesttodayonoff(0) == 0) savedata.setnewredonoff(3, 1);
    savedata.setquestvalue(7, savedata.getquestvalue(7) + 1);
    if (savedata.getquestvalue(7) > 4 && savedata.getquesttodayonoff(7) == 0) {
        savedata.setnewredonoff(3, 1);
        savedata.setmainvaluenew(7);
    }
}

void SotangScene::whatstageFunction() {
    const int number = ResultCardRules::stageItemNumber(savedata.getrealtempvalue9());
    // A stage without an item number leaves stageItem as it was.
    if (number > 0) stageItem = number;
}

// Adds experience and carries the rest over a level: 90 held plus 25 with 100 needed leaves 15 and
// opens the level popup. One requirement is taken off per call, and it is taken off even when no
// popup can be made.
void SotangScene::applyExperience(int amount) {
    savedata.setmainxp(savedata.getmainxp() + amount);
    const int need = valuedata.xpfullvalueFunction(savedata.getmainlv());
    if (savedata.getmainxp() < need) return;
    savedata.setmainxp(savedata.getmainxp() - need);
    if (engine::Node* popup = ResultLinks::levelUpPopup()) {
        popup->setAnchorPoint(at(0.f, 0.f));
        popup->setPosition(at(static_cast<float>(-GameManager::getInstance()->winWidthOffset), 0.f));
        addChild(popup, 99999);
    }
}

// Copies the rewards into the card arrays and adds them to the bag, gold, diamonds and experience.
// It has to run exactly once for each sweep result: a second call, for a redraw say, would credit
// the same rewards again.
void SotangScene::serverFunction() {
    const int difficulty = savedata.getnormalstrongcnt();
    const int stage = savedata.getrealtempvalue9();
    const bool gearStage = ResultCardRules::isGearStage(stage);
    const int offset = ResultCardRules::materialOffset(stage);
    for (int i = 0; i < cardCount; ++i) {
        cardKind[i] = savedata.getrecgameover(0, i);
        cardAmount[i] = savedata.getrecgameover(1, i);
        cardCategory[i] = 0;
        // The third record is read only for a material card on a gear stage, or at difficulty 3
        // with a material offset. Elsewhere the category stays 0, which whatitemFunction treats as
        // a plain material.
        if (cardKind[i] == REWARD_KIND_MATERIAL && (gearStage || (difficulty == 3 && offset >= 0)))
            cardCategory[i] = savedata.getrecgameover(2, i);
        switch (cardKind[i]) {
            case REWARD_KIND_MATERIAL: {
                if (offset < 0) break;
                // The bag holds five materials for each chapter, one chapter after another:
                // chapter 3 with offset 2 gives 15 - 5 + 2 = 12. The range check below guards the
                // bag against a chapter outside its 35 entries.
                const int material = 5 * chapter - 5 + offset;
                if (material < 0 || material >= kMaterials) {
                    engine::log("!!!! sweep material of chapter %d: no such material", chapter);
                    break;
                }
                // Difficulties 1 and 2 have separate bags. At difficulty 3 nothing is added to
                // either.
                if (difficulty == 1) savedata.setbagvalue(material, savedata.getbagvalue(material) + cardAmount[i]);
                if (difficulty == 2) savedata.setbagvalue_2(material, savedata.getbagvalue_2(material) + cardAmount[i]);
                break;
            }
            case REWARD_KIND_GOLD: savedata.setmygoldvalue(savedata.getmygoldvalue() + cardAmount[i]); break;
            case REWARD_KIND_DIAMOND: savedata.setmydiavalue(savedata.getmydiavalue() + cardAmount[i]); break;
            case REWARD_KIND_EXP: applyExperience(cardAmount[i]); break;
            default: break;
        }
    }
    // These copies are what sotangStart tests and what the sweep button shows, so they are read
    // again with each result.
    sweepTickets = savedata.getmysotangvalue();
    tickets = savedata.getmyticketvalue();
}

// Builds nodes for the ten slots and resets their state. Slots past cardCount are built as well
// but are never dealt, so they stay in state 0 and take no touch.
void SotangScene::layoutCards() {
    const int stage = savedata.getrealtempvalue9();
    for (int i = 0; i < kSlots; ++i) {
        // A repeated sweep comes through here with the cards of the last one still on screen, and
        // they have to leave before new ones take their place.
        if (cards[i].back) {
            for (engine::Node* node : {static_cast<engine::Node*>(cards[i].back), static_cast<engine::Node*>(cards[i].frame),
                                       static_cast<engine::Node*>(cards[i].spin), static_cast<engine::Node*>(cards[i].glow)})
                node->removeFromParent();
        }
        float x;
        float y;
        if (cardCount <= 5) {
            // Up to five cards stand in one row around x = 650, 200 apart: three cards stand at
            // 450, 650 and 850. More than five fill two rows of five from x = 250.
            x = 750.f - 100.f * static_cast<float>(cardCount) + 200.f * static_cast<float>(i);
            y = 344.f;
        } else {
            x = 250.f + 200.f * static_cast<float>(i < 5 ? i : i - 5);
            y = i < 5 ? 454.f : 234.f;
        }
        cardRect[i] = ScrollRect{static_cast<int>(x), static_cast<int>(y), 160, 178};
        cardState[i] = 0;
        cardFlashState[i] = 0;
        cardFlashHold[i] = 0;
        cardFlashOpacity[i] = 255;
        cardGearLight[i] = 0;
        ResultCardNodes::Look look;
        look.star = "Gear/star" + std::to_string(chapter) + ".png";
        // The test against cardCount comes first because cardKind past it can still hold values of
        // an earlier, larger result.
        if (i < cardCount && cardKind[i] == REWARD_KIND_MATERIAL && chapter > 2 && ResultCardRules::isGearStage(stage)) {
            cardGearLight[i] = 1;
            look.flash = "Effect/gearlight" + std::to_string(chapter) + ".png";
        }
        cards[i] = ResultCardNodes::build(this, at(x, y), look);
    }
}

// Writes the name and its font size into itemName and itemNameSize, which the caller uses before
// asking for the next card.
void SotangScene::whatnameFunction(int star, int itemNumber, int category) {
    ResultCardRules::stageItemName(savedata.getnormalstrongcnt(), star, itemNumber, category, itemName, itemNameSize);
}

// Fills the face, name and amount of each card and records newly found items in the book. It works
// on the nodes of layoutCards and the arrays of serverFunction, so both have to run before it.
void SotangScene::whatitemFunction() {
    const int difficulty = savedata.getnormalstrongcnt();
    const int stage = savedata.getrealtempvalue9();
    const bool cn = GameManager::getInstance()->language == 1 && chapter == 6;
    for (int i = 0; i < cardCount; ++i) {
        ResultCardNodes& card = cards[i];
        if (card.cover) card.cover->setVisible(true);
        card.amount->setVisible(true);
        static const char* const pictures[3] = {"Popup/gamegold.png", "Popup/gamedia.png", "Popup/gamexp.png"};
        static const char* const names[3] = {"globalstr460", "globalstr547", "globalstr548"};
        // Relies on gold, diamond and experience being consecutive kinds in this order, as the
        // difference from gold indexes both tables.
        if (cardKind[i] >= REWARD_KIND_GOLD && cardKind[i] <= REWARD_KIND_EXP) {
            card.face->setTexture(pictures[cardKind[i] - REWARD_KIND_GOLD]);
            card.name->initWithTTF(textOf(names[cardKind[i] - REWARD_KIND_GOLD]), font(), 18.f);
        }
        card.amount->initWithTTF("+" + std::to_string(cardAmount[i]), "fonts/nanum.otf", 18.f);
        card.face->setAnchorPoint(at(0.f, 0.f));
        if (cardKind[i] != REWARD_KIND_MATERIAL) continue;

        const int category = cardCategory[i];
        whatnameFunction(chapter, stageItem, category);
        // Categories 1 to 3 are gear, with pictures in the folder of their number. Category 5 has
        // its pictures in Item/8, and other categories use the plain material picture of the
        // difficulty.
        const bool gear = category >= 1 && category <= 3;
        if (!gear && (difficulty == 1 || difficulty == 2)) {
            card.face->setTexture(picture(difficulty == 1 ? "Item/5/" : "Item/7/", chapter, stageItem));
            card.face->setAnchorPoint(at(0.f, 0.f));
        }
        if (gear) {
            // Gear items count from 6 in stageItem and from 1 in the file names. Item 8 of
            // category 1 in chapter 6 is "Item/1/3-6.png", or "Item/1/3-6_cn.png" when the
            // language is 1.
            card.face->setTexture(cn && category == 1 && (stageItem == 8 || stageItem == 10)
                                      ? picture("Item/" + std::to_string(category) + "/", stageItem - 5, 6, "_cn.png")
                                      : picture("Item/" + std::to_string(category) + "/", stageItem - 5, chapter));
        } else if (category == 5) {
            card.face->setTexture(cn && (stageItem == 3 || stageItem == 5) ? picture("Item/8/", stageItem, 6, "_cn.png")
                                                                            : picture("Item/8/", stageItem, chapter));
        }
        // Gear and category 5 are single items, so the amount is hidden and the star shown. The
        // face hangs from its top left corner here, unlike the other cards.
        if (gear || category == 5) {
            if (card.cover) card.cover->setVisible(false);
            card.amount->setVisible(false);
            if (card.star) card.star->setVisible(true);
            card.face->setPosition(at(4.f, 170.f));
            card.face->setAnchorPoint(at(0.f, 1.f));
        }
        ResultCardRules::fitLabel(card.name, itemName, font(), static_cast<float>(itemNameSize), 140.f);

        // -1 means the card has no entry in the book. The indices count from 0: gear item 8 of
        // chapter 3 is star 2, item 2.
        int star = -1;
        int item = -1;
        if ((difficulty == 1 || difficulty == 2) && ResultCardRules::isGearStage(stage)) {
            star = chapter - 1;
            item = stageItem - 6;
        } else if (difficulty == 3 && ResultCardRules::materialOffset(stage) >= 0) {
            star = chapter - 1;
            item = stageItem - 1;
        }
        // The entry is marked at once, so a second card of the same item in this result raises no
        // new mark.
        if (star >= 0 && savedata.getbooknewonoff(category, star, item) == 0) {
            savedata.setbooknewonoff(category, star, item, 1);
            savedata.setnewredonoff(1, 1);
            savedata.setmainvaluenew(9);
        }
    }
}

void SotangScene::numbercommaFunction(int value) { numberText = ResultCardRules::commaText(value); }

void SotangScene::showCounter(int value) {
    if (counterLabel) counterLabel->initWithTTF(std::to_string(value), "fonts/nanum.otf", 26.f);
}

void SotangScene::addAtOrigin(engine::Node* node, int z) {
    node->setAnchorPoint(at(0.f, 0.f));
    node->setPosition(at(0.f, 0.f));
    addChild(node, z);
}

// The kind is stored before the popup is made.
void SotangScene::showAlarm(int kind) {
    savedata.setalarmcnt(kind);
    if (AlarmPopup* alarm = AlarmPopup::create()) addAtOrigin(alarm, 99999);
}

// Starts a wait for one reply; scheduleFunction recognises it later by the same code.
void SotangScene::startRequest(int code) {
    ServerWait::start(code, 1);
    if (ServerLoadingPopup* runner = ServerLoadingPopup::create()) addAtOrigin(runner, 100000);
}

// The countdowns may keep their values, because the tick counts them down only while autoRepeat is
// on.
void SotangScene::stopAutoRepeat() {
    autoRepeat = false;
    checkMark->setVisible(false);
}

// ----- The reveal ------------------------------------------------------------------------------

void SotangScene::winnameFunction() {
    if (phase == 0) {
        titleScale = static_cast<float>(static_cast<double>(titleScale) - 0.3);
        if (titleScale >= 1.f) {
            titleSprite->setScale(titleScale);
            return;
        }
        sound.wintitlesound();
        winLight->setVisible(true);
        titleScale = 1.f;
        phase = 1;
    }
    if (winLightTurn == 20) sound.winsound();
    ++winLightTurn;
    winLight->setRotation(static_cast<float>(winLightTurn));
    titleSprite->setScale(titleScale);
}

// Fades the card backs in by 15 a frame. The 17th call finds 240, sets 255 and deals the cards,
// which opens phase 2.
void SotangScene::cardaniFunction() {
    if (phase != 1) return;
    const int before = backOpacity;
    backOpacity += 15;
    if (before >= 240) {
        backOpacity = 255;
        phase = 2;
        openAllButton->setVisible(true);
        for (int i = 0; i < cardCount; ++i) {
            // Switched on with the first card dealt, so without cards effectFunction never runs.
            // The open-all button is then the one way on to phase 3.
            effectsOn = 1;
            cards[i].deal();
            // State 1 is a dealt card still face down; only such cards glow, take a touch or are
            // opened by allRight.
            cardState[i] = 1;
            cards[i].face->setScale(1.f);
        }
        GameManager* manager = GameManager::getInstance();
        // The event card is always the last one. Its picture, amount and name are written here,
        // over what whatitemFunction put there from the reward record.
        if (eventCard && manager->periodicEventGoods > 0 && cardCount > 0) {
            ResultCardNodes& card = cards[cardCount - 1];
            card.face->setTexture("MainScene/Event/eventIcon" + std::to_string(manager->periodicEventId) + ".png");
            card.face->setAnchorPoint(at(0.f, 0.f));
            card.face->setPosition(at(30.f, 42.f));
            card.face->setScale(0.7f);
            card.amount->initWithTTF("+" + std::to_string(manager->periodicEventGoods), "fonts/nanum.otf", 18.f);
            card.name->initWithTTF(textOf("globalstr1601"), font(), 18.f);
        }
    }
    for (int i = 0; i < cardCount; ++i) cards[i].back->setOpacity(static_cast<uint8_t>(backOpacity));
}

// One glow value and one angle drive the face-down cards, so they pulse together. Gear light
// follows its own value and shows only on cards whose cardGearLight has become 2.
void SotangScene::effectFunction() {
    --spinAngle;
    ResultCardRules::glowStep(glowOpacity, glowPhase, glowHold);
    ResultCardRules::gearGlowStep(gearGlowOpacity, gearGlowPhase, gearGlowHold);
    for (int i = 0; i < kSlots; ++i) {
        ResultCardNodes& card = cards[i];
        if (cardState[i] == 1) card.faceDownFrame(spinAngle, glowOpacity);
        if (cardGearLight[i] == 2) card.glow->setOpacity(static_cast<uint8_t>(gearGlowOpacity));
        card.flashFrame(cardFlashState[i], cardFlashHold[i], cardFlashOpacity[i]);
    }
}

// Callers check for state 1 first, so that a card is not turned twice.
void SotangScene::openCard(int i) {
    cards[i].turnOver(cardState[i], cardFlashState[i], cardGearLight[i], sound, chapter);
}

// Opens phase 3, in which the buttons other than open-all and the back key start to work. It may
// be called again while the cards lie open, since it sets the same values.
void SotangScene::showOpenButtons() {
    openAllButton->setVisible(false);
    sweepButton->setVisible(true);
    repeatBox->setVisible(true);
    closeButton->setVisible(true);
    checkMark->setVisible(autoRepeat);
    phase = 3;
}

// Opens what is still face down, for the open-all button and for the repeat. Cards already turned
// by hand are skipped.
void SotangScene::allRight() {
    cardsLeft = 0;
    showCounter(0);
    counterScale = 1.f;
    counterShrinking = 0;
    counterPulse = 1;
    showOpenButtons();
    for (int i = 0; i < kSlots; ++i)
        if (cardState[i] == 1) openCard(i);
    // On repeat this arms the pause before the next sweep. The tick calls here when openAllDelay
    // has just reached 0, so the test passes then.
    if (autoRepeat && openAllDelay <= 0) repeatDelay = kRepeatFrames;
}

// ----- Sweeping again --------------------------------------------------------------------------

void SotangScene::sotangStart() {
    savedata.setserversotangonoff(1);
    if (tickets < 1) {
        showAlarm(sweepTickets < 1 ? 45 : 44);
        stopAutoRepeat();
        return;
    }
    if (sweepTickets < 1) {
        showAlarm(42);
        stopAutoRepeat();
        return;
    }
    // A request still under way is left alone, so that a second tap cannot send a second sweep.
    if (savedata.getwhatserverloading() != 0) return;
    repeatDelay = 0;
    sound.normalbuttonsound();
    savedata.setsendticketcnt(3);
    savedata.setsendvalue1(103);
    startRequest(22);
}

void SotangScene::boxvalueFunction() {
    const int stage = savedata.getrealtempvalue9();
    // rand() % 8 + 3 gives 3 to 10 boxes and rand() % 5 + 1 gives 1 to 5. Difficulty 3 always uses
    // the smaller range.
    int count = (stage == 1 || stage == 3 || stage == 5 || stage == 7) ? std::rand() % 8 + 3 : std::rand() % 5 + 1;
    if (savedata.getnormalstrongcnt() == 3) count = std::rand() % 5 + 1;
    // Ten boxes would leave no slot for the event card, so the count stops at 9 while an event is
    // running.
    if (GameManager::getInstance()->periodicEventGoods > 0 && count > 9) count = 9;
    savedata.setboxeatcnt(count);
}

// The tickets are spent: their clock moves on, the popup below re-reads the sweep count, and the
// stage result of this sweep goes out.
void SotangScene::onSweepAnswered() {
    const int level = savedata.getmainlv();
    const int now = savedata.getmyticketvalue();
    // At level 20, 23 tickets start the clock at 600 seconds from now, 22 or fewer push the
    // running clock 600 seconds further, and 24 or more leave it alone.
    if (now == level + 3) {
        savedata.setticketstarttime(static_cast<int>(engine::Clock::wallSeconds()) + 600);
    } else if (now < level + 4) {
        savedata.setticketstarttime(savedata.getticketstarttime() + 600);
    }
    startRequest(12);
}

// Puts the scene back to its opening state for the next result without leaving it. The order is
// that of init: count, rewards, nodes, then their contents.
void SotangScene::initsotangFunction() {
    gearGlowOpacity = 255;
    gearGlowPhase = gearGlowHold = 0;
    glowOpacity = glowPhase = glowHold = 0;
    counterPulse = counterShrinking = 0;
    counterScale = 1.f;
    titleScale = 5.f;
    backOpacity = 0;
    phase = 0;
    winLightTurn = 0;
    // Keeps effectFunction off until cardaniFunction has dealt the new cards.
    effectsOn = 0;
    spinAngle = 0;
    // Has to go back to 0, or onTouchBegan would compare the new card count with the cards opened
    // last time.
    openedCount = 0;
    winLight->setVisible(false);
    titleSprite->setScale(titleScale);
    countCards(savedata.getboxeatcnt());
    serverFunction();
    countQuests();
    layoutCards();
    showCounter(cardsLeft);
    openAllButton->setVisible(false);
    closeButton->setVisible(false);
    sweepButton->setVisible(false);
    repeatBox->setVisible(false);
    checkMark->setVisible(false);
    numbercommaFunction(sweepTickets);
    sweepCountLabel->setString(numberText);
    whatitemFunction();
    // The title and the fade take about 30 frames, so 70 leave the cards face down for a while
    // before they open. A pause shorter than the intro would reach allRight before a card is dealt
    // and move past the deal.
    if (autoRepeat) openAllDelay = kRepeatFrames;
}

// ----- The tick --------------------------------------------------------------------------------

void SotangScene::scheduleFunction(float) {
    BackKeyGuard::countDown();
    ScreenRequests::retryWhenAsked(this);
    ScreenRequests::reloadWhenGivenUp(this);

    // The repeat's countdowns run before the answers, so that a count set by an answer lasts its
    // full number of frames.
    if (autoRepeat) {
        bool stopped = false;
        if (repeatDelay > 0 && --repeatDelay == 0) {
            sotangStart();
            // sotangStart may have ended the repeat for want of tickets, and then the cards must
            // not be opened for it either.
            stopped = !autoRepeat;
        }
        if (!stopped && openAllDelay > 0 && --openAllDelay == 0) allRight();
    }

    // One answer at most is handled in a tick, and a request started here is looked at in the next
    // tick at the earliest.
    if (answered(savedata, 22)) {
        ServerWait::clear();
        const int verdict = savedata.getserverreturnvalue();
        if (verdict == 0 || verdict == 10) {
            showAlarm(70);
            stopAutoRepeat();
        } else if (verdict == kRefused) {
            showAlarm(191);
        } else if (verdict == kSweepGranted) {
            // The new count is the next result's: the one on screen keeps its cards until then.
            boxvalueFunction();
            // The count is stored before this request starts, and initsotangFunction reads it once
            // the chain has ended.
            startRequest(60);
        }
    } else if (answered(savedata, 60)) {
        ServerWait::clear();
        savedata.setsendvalue1(103);
        startRequest(100);
    } else if (answered(savedata, 100)) {
        ServerWait::clear();
        if (savedata.getserverreturnvalue() == kRefused) showAlarm(191);
        else onSweepAnswered();
    } else if (answered(savedata, 12)) {
        ServerWait::clear();
        savedata.setrealtempvalue12(1);
        initsotangFunction();
    }

    winnameFunction();
    cardaniFunction();
    // Runs after cardaniFunction, so newly dealt cards get their first glow in the same frame.
    if (effectsOn == 1) effectFunction();
    if (counterPulse == 1) {
        ResultCardRules::counterPulseStep(counterScale, counterPulse, counterShrinking);
        counterLabel->setScale(counterScale);
    }
}

// ----- Touches and the back key -----------------------------------------------------------------

bool SotangScene::insideButton(int button, float x, float y) const {
    if (y > 100.f) return false;
    switch (button) {
        case OPEN_ALL: return x >= 529.f && x <= 771.f;
        case CLOSE: return x >= 374.f && x <= 639.f;
        case SWEEP: return x >= 640.f && x <= 870.f;
        case AUTO_REPEAT: return x >= 890.f && x <= 1256.f;
        default: return false;
    }
}

void SotangScene::setButtonTint(int button, const engine::Color3B& color) {
    const bool white = color == engine::Color3B::WHITE;
    // White stands for the untouched state. The captions then go back to their light grey of 235
    // instead of pure white, while the sweep count takes the colour as given.
    const engine::Color3B label = white ? engine::Color3B(235, 235, 235) : color;
    switch (button) {
        case OPEN_ALL:
            openAllButton->setColor(color);
            openAllLabel->setColor(label);
            break;
        case CLOSE:
            closeButton->setColor(color);
            closeLabel->setColor(label);
            break;
        case SWEEP:
            sweepButton->setColor(color);
            sweepLabel->setColor(label);
            sweepCountLabel->setColor(color);
            break;
        case AUTO_REPEAT: repeatBox->setColor(color); break;
        default: break;
    }
}

void SotangScene::restoreButtons() {
    for (int button : {OPEN_ALL, CLOSE, SWEEP, AUTO_REPEAT}) setButtonTint(button, engine::Color3B::WHITE);
}

bool SotangScene::onTouchBegan(engine::Touch* touch, engine::Event*) {
    const engine::Vec2 point = touch->getLocation();
    // Takes the shift of the scene out, so that x can be compared with card and button places.
    const float x = point.x - static_cast<float>(GameManager::getInstance()->winWidthOffset);
    // 80 and 89 are half of the 160 by 178 given to cardRect in layoutCards, so the two places
    // have to change together.
    touchRect = ScrollRect{static_cast<int>(x) + 80, static_cast<int>(point.y) + 89, 0, 0};
    for (int i = 0; i < kSlots; ++i) {
        if (cardState[i] != 1 || !collision(cardRect[i], touchRect)) continue;
        openCard(i);
        --cardsLeft;
        showCounter(cardsLeft);
        counterScale = 1.f;
        counterShrinking = 0;
        counterPulse = 1;
        ++openedCount;
    }
    // With no cards both counts are 0, and the first test keeps the buttons from opening before
    // the deal.
    if (cardCount > 0 && openedCount == cardCount) showOpenButtons();

    for (int button : {OPEN_ALL, CLOSE, SWEEP, AUTO_REPEAT}) {
        // Open-all works only in phase 2 and the other three only in phase 3, which also settles
        // the overlap of their areas.
        if (!insideButton(button, x, point.y) || phase != (button == OPEN_ALL ? 2 : 3)) continue;
        pressedButton = button;
        setButtonTint(button, engine::Color3B(130, 130, 130));
    }
    return true;
}

void SotangScene::onTouchMoved(engine::Touch* touch, engine::Event*) {
    if (pressedButton == NONE) return;
    const engine::Vec2 point = touch->getLocation();
    const float x = point.x - static_cast<float>(GameManager::getInstance()->winWidthOffset);
    // The tint follows the finger: it goes when the finger slides off the pressed button and
    // returns when it slides back.
    setButtonTint(pressedButton,
                  insideButton(pressedButton, x, point.y) ? engine::Color3B(130, 130, 130) : engine::Color3B::WHITE);
}

void SotangScene::onTouchEnded(engine::Touch* touch, engine::Event*) {
    const engine::Vec2 point = touch->getLocation();
    const float x = point.x - static_cast<float>(GameManager::getInstance()->winWidthOffset);
    restoreButtons();
    // The pressed button is copied and cleared before acting, so no press is left over whichever
    // way the method ends.
    const int button = pressedButton;
    pressedButton = NONE;
    // Acts only when the finger is lifted over the button it went down on.
    if (button == NONE || !insideButton(button, x, point.y)) return;
    switch (button) {
        case OPEN_ALL:
            // While the repeat is on, the tick opens the cards and starts the sweeps, so these two
            // buttons do nothing.
            if (!autoRepeat) allRight();
            break;
        case CLOSE: leave(); break;
        case SWEEP:
            if (!autoRepeat) sotangStart();
            break;
        case AUTO_REPEAT:
            if (autoRepeat) {
                autoRepeat = false;
            } else {
                // Set before sotangStart, which switches it off again when tickets are short. The
                // check mark below then shows what came of it.
                autoRepeat = true;
                sotangStart();
            }
            checkMark->setVisible(autoRepeat);
            break;
        default: break;
    }
}

void SotangScene::onKeyReleased(engine::KeyCode key, engine::Event*) {
    // Works only when the closing buttons are shown and the guard count is 0. Setting the count to
    // 3 makes a further release ignored while it lasts.
    if (key != engine::KeyCode::KEY_BACK || savedata.getbackbuttoncnt() != 0 || phase != 3) return;
    savedata.setbackbuttoncnt(3);
    leave();
}

void SotangScene::leave() {
    sound.normalbuttonsound();
    savedata.setrealtempvalue16(9);
    savedata.setalarmcnt(9999);
    savedata.setalarmnew(0);
    savedata.setalarmremove(0);
    savedata.setmainvaluenew(1);
    // Left to the end, after the values for the screen underneath are stored, since popping gives
    // up this scene.
    engine::Director::getInstance()->popScene();
}
