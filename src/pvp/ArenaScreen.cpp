// The arena screen's creation, its composition and the player's arena state.
#include "pvp/ArenaScreen.h"

#include <algorithm>

#include "battle/ResultCardRules.h"
#include "core/GameManager.h"
#include "core/Saturate.h"
#include "engine/base/Clock.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "pvp/SkillPower.h"
#include "skeleton/SkeletonAnimation.h"
#include "ui/FighterScreenFrame.h"
#include "ui/LayerListeners.h"

namespace {

using engine::Vec2;

const engine::Color3B kCaptionText(235, 235, 235);
constexpr int kWorldTown = 1;
constexpr int kWorldBuys = 5;

std::string text(const char* key) { return GameManager::getInstance()->getLanguageString(key); }
std::string font() { return GameManager::getInstance()->getLanguageString3(); }

engine::Sprite* picture(const char* file, float x, float y, const Vec2& anchor) {
    engine::Sprite* sprite = engine::Sprite::create(file);
    sprite->setAnchorPoint(anchor);
    sprite->setPosition(Vec2(x, y));
    return sprite;
}

engine::Label* emptyLabel(float size, float x, float y, const Vec2& anchor, const std::string& fontFile = font()) {
    engine::Label* label = engine::Label::createWithTTF("", fontFile, size);
    label->setAnchorPoint(anchor);
    label->setPosition(Vec2(x, y));
    return label;
}

// A caption in the panels' style, fitted into a width.
engine::Label* caption(engine::Node* parent, int z, const std::string& words, float size, float width, float x,
                       float y, const Vec2& anchor = Vec2(0.5f, 0.5f)) {
    engine::Label* label = engine::Label::createWithTTF("", font(), size);
    label->enableShadow(engine::Color4B::BLACK, engine::Size(2.f, -2.f));
    label->setColor(kCaptionText);
    parent->addChild(label, z);
    ResultCardRules::fitLabel(label, words, font(), size, width);
    label->setAnchorPoint(anchor);
    label->setPosition(Vec2(x, y));
    return label;
}

}  // namespace

ArenaScreen::ArenaScreen(const ArenaVariant& variant) : arena(variant) {}

ArenaScreen::~ArenaScreen() = default;

bool ArenaScreen::worldMode() const { return GameManager::getInstance()->lobbyMode == kWorldTown; }

float ArenaScreen::offset() const { return static_cast<float>(GameManager::getInstance()->winWidthOffset); }

engine::Vec2 ArenaScreen::windowOrigin() const { return Vec2(-offset(), 0.f); }

int ArenaScreen::cooldownLengthAt(int vipLevel) { return std::max(0, 500 - 50 * vipLevel); }

int ArenaScreen::cooldownLeftAt(int storedStart, int64_t now, int length) {
    const int64_t left = static_cast<int64_t>(storedStart) + kClockBase + length - now;
    return static_cast<int>(std::clamp<int64_t>(left, 0, std::max(0, length)));
}

int ArenaScreen::worldEntryPrice(int buysLeft) {
    if (buysLeft >= 5) return 30;
    switch (buysLeft) {
        case 4: return 50;
        case 3: return 70;
        case 2: return 90;
        default: return 110;
    }
}

bool ArenaScreen::init() {
    if (!engine::Scene::init()) return false;
    setName(arena.screen);
    GameManager* manager = GameManager::getInstance();
    setPosition(Vec2(offset(), manager->getWindowCenterOffset().y - 360.f));

    manager->worldPendingFight = 0;
    saveData.setloadingcnt(0);
    saveData.setwhatsendtouchcnt(arena.purchaseCode);
    saveData.setvspuretouchcnt(arena.arena);
    saveData.setwhatserverloading(0);
    saveData.setrealtempvalue2(0);
    saveData.setrealtempvalue17(0);

    refreshWaitFrames = 0;
    touchedButton = NONE;
    pulseTarget = 0;
    pulsePhase = 0;
    pulseScale = 1.f;
    cooldownFrames = 0;
    petSlotX = 40;
    petSlotY = 455;
    cooldownTotal = cooldownLengthAt(valueData.vipcntFunction(saveData.getmyvippoint(), 1));
    nowTime = engine::Clock::wallSeconds();
    // A new screen goes on with the cool-down the last fight started, as the fight wrote it.
    cooldownLeft = cooldownLeftAt((saveData.*arena.cooldownStart)(), nowTime, cooldownTotal);
    coverAlpha = 255;
    saveData.setrealtempvalue4(cooldownLeft);
    for (int i = 0; i < kOpponents; ++i) {
        for (int j = 0; j < kSlots; ++j) {
            opponentMiniX[i][j] = j < 5 ? 695 + 63 * j : 978;
            opponentMiniY[i][j] = (j < 5 ? 478 : 541) - 180 * i;
        }
    }

    buildEmptyPlaces();
    serverFunction();
    opponentsJustRead = true;
    LayerListeners::keys(this);
    LayerListeners::touches(this, true);
    buildComposition();

    numbervalueFunction();
    opponentsJustRead = false;
    // Nothing has changed the state serverFunction read above: it is not read again.
    showPrice();
    sangdeminiFunction();
    myminiFunction();
    manager->wearFunction(myGearCodes, myFighter);
    return true;
}

void ArenaScreen::buildEmptyPlaces() {
    for (int i = 0; i < kOpponents; ++i) {
        const float d = 180.f * static_cast<float>(i);
        opponentFaces[i] = engine::Sprite::create();
        opponentFaces[i]->setPosition(Vec2(606.f, 524.f - d));
        addChild(opponentFaces[i], 3);
    }
}

// The covers of empty places, all three together (in their order) when a place is first empty:
// most screens never show one.
void ArenaScreen::buildEmptyCards() {
    if (emptyOpponentCards[0]) return;
    const std::string words = text("globalstr1377");
    for (int i = 0; i < kOpponents; ++i) {
        const float d = 180.f * static_cast<float>(i);
        emptyOpponentCards[i] = picture("Popup/vssangdeno.png", 601.f, 471.f - d, Vec2(0.f, 0.f));
        emptyOpponentCards[i]->setVisible(false);
        addChild(emptyOpponentCards[i], 99);
        emptyCardTexts[i] = caption(emptyOpponentCards[i], 3, words, 26.f, 650.f, 328.f, 85.f);
    }
}

void ArenaScreen::buildComposition() {
    FighterScreenFrame::Options frame;
    frame.title = text(worldMode() ? arena.worldTitle : arena.title);
    frame.fadeAlpha = coverAlpha;
    frame.backdropCentred = arena.backdropCentred;
    const FighterScreenFrame::Parts parts = FighterScreenFrame::build(this, frame);
    fadeCover = parts.fadeCover;
    myFighter = parts.fighter;
    panel = parts.panel;
    pressCover = parts.pressCover;
    titleLabel = parts.title;

    buildMyCard();
    buildSeals();
    currencyFrame = picture("Popup/golddiaframe.png", 772.f, 653.f, Vec2(0.f, 0.f));
    addChild(currencyFrame, 10);
    buildMyNumbers();
    buildCaptions();
    buildEntryArea();
}

void ArenaScreen::buildMyCard() {
    addChild(picture("Gear/petminicover.png", static_cast<float>(petSlotX), static_cast<float>(petSlotY), Vec2(0.f, 0.f)),
             1);
    for (int k = 0; k < kSlots; ++k) {
        myGear[k] = MiniGearSlot::create("Gear/gearingframe2.png");
        myGear[k].addBadge(saveData.getserverganghwa(k));
        myGear[k].frame->setPosition(k < 5 ? Vec2(16.f + 113.f * static_cast<float>(k), 150.f)
                                           : Vec2(static_cast<float>(petSlotX + 6), static_cast<float>(petSlotY + 6)));
        addChild(myGear[k].frame, 2);
    }
    goldLabel = emptyLabel(27.f, 995.f, 684.f, Vec2(1.f, 0.5f));
    addChild(goldLabel, 11);
    diaLabel = emptyLabel(27.f, 1218.f, 684.f, Vec2(1.f, 0.5f));
    addChild(diaLabel, 11);
}

void ArenaScreen::buildSeals() {
    struct Seal {
        engine::Sprite** member;
        float x, y;
        int z;
        const char* key;
        int openFromStage;
    };
    const Seal seals[3] = {{&auxSealA, 355.f, 150.f, 5, "globalstr1160", 10},
                           {&auxSealB, 468.f, 150.f, 5, "globalstr1180", 20},
                           {&sixthSeal, 46.f, 461.f, 11, "globalstr1161", 26}};
    // A seal stands or not by the stage the screen is built at; one already open would stay
    // hidden for the screen's life, so it is not made at all.
    const int stage = saveData.getnowstage();
    for (const Seal& s : seals) {
        if (stage >= s.openFromStage) continue;
        engine::Sprite* seal = picture("Gear/bojobongin1.png", s.x, s.y, Vec2(0.f, 0.f));
        addChild(seal, s.z);
        caption(seal, 3, text(s.key), 18.f, 100.f, 53.f, 22.f);
        *s.member = seal;
    }
}

void ArenaScreen::buildMyNumbers() {
    myRankLabel = emptyLabel(24.f, 150.f, 100.f, Vec2(0.f, 0.5f));
    addChild(myRankLabel, 12);
    myGearPowerLabel = emptyLabel(24.f, 453.f, 100.f, Vec2(0.f, 0.5f));
    addChild(myGearPowerLabel, 15);
    const bool english = GameManager::getInstance()->language == 0;
    mySkillPowerLabel = emptyLabel(english ? arena.secondRowEnglishSize : 24.f, 453.f, 51.f, Vec2(0.f, 0.5f));
    addChild(mySkillPowerLabel, 15);
    myBestRankLabel = emptyLabel(24.f, 150.f, 51.f, Vec2(0.f, 0.5f));
    addChild(myBestRankLabel, 15);
}

// One opponent's card: its frames, labels, mini gear and captions, then what they show.
void ArenaScreen::buildOpponentCard(int i) {
    const float d = 180.f * static_cast<float>(i);
    opponentIdFrames[i] = picture("Popup/idvalueframe.png", 606.f, 524.f - d, Vec2(0.f, 0.f));
    addChild(opponentIdFrames[i], 2);
    // A long name is drawn smaller; the size is the one the card gets when it is built.
    const float nameSize = opponentNames[i].size() > 8 ? 22.f : 25.f;
    opponentNameLabels[i] = engine::Label::createWithTTF(opponentNames[i], "fonts/nicknamefont.otf", nameSize);
    opponentNameLabels[i]->setAnchorPoint(Vec2(0.5f, 0.f));
    opponentNameLabels[i]->setPosition(Vec2(823.f, 577.f - d));
    addChild(opponentNameLabels[i], 5);
    opponentLevelLabels[i] = engine::Label::createWithTTF("1", font(), 24.f);
    opponentLevelLabels[i]->setPosition(Vec2(708.f, 560.f - d));
    addChild(opponentLevelLabels[i], 5);
    opponentLevelFrames[i] = picture("MainScene/lvframe.png", 684.f, 537.f - d, Vec2(0.f, 0.f));
    addChild(opponentLevelFrames[i], 4);
    opponentRankLabels[i] = engine::Label::createWithTTF("1", font(), 18.f);
    opponentRankLabels[i]->setAnchorPoint(Vec2(0.f, 0.f));
    opponentRankLabels[i]->setPosition(Vec2(744.f, 548.f - d));
    addChild(opponentRankLabels[i], 3);
    for (int j = 0; j < kSlots; ++j) {
        opponentGear[i][j] = MiniGearSlot::create("");
        opponentGear[i][j].frame->setPosition(
            Vec2(static_cast<float>(opponentMiniX[i][j]), static_cast<float>(opponentMiniY[i][j])));
        addChild(opponentGear[i][j].frame, 5);
    }
    opponentPowerLabels[i] = engine::Label::createWithTTF("1", font(), 24.f);
    opponentPowerLabels[i]->setPosition(Vec2(1150.f, 580.f - d));
    addChild(opponentPowerLabels[i], 3);
    caption(this, 3, text(worldMode() ? arena.worldCaption : "globalstr1373"), 23.f, 180.f, 1150.f, 615.f - d);
    caption(this, 3, text("globalstr1376"), 25.f, 180.f, 1151.f, 516.f - d);
    ++opponentsBuilt;
    // The card's numbers come from the table as its name and gear did, as serversangdeFunction
    // last read it: a refresh that stores another table redraws every card when it is taken.
    const bool wasRead = opponentsJustRead;
    opponentsJustRead = true;
    drawOpponentNumbers(i);
    opponentsJustRead = wasRead;
    for (int s = 0; s < kSlots; ++s) opponentGear[i][s].dress(s, opponentGearCodes[i][s], 0.54f);
}

// The opponents' cards are made one a frame after the screen's own, while the entry cover still
// hides them: each stands apart from the rest, so it is drawn as when made with them.
void ArenaScreen::buildNextOpponent() {
    if (opponentsBuilt < kOpponents) buildOpponentCard(opponentsBuilt);
}

void ArenaScreen::buildCaptions() {
    const bool world = worldMode();
    caption(this, 3, text("globalstr1207"), 23.f, 110.f, 41.f, 100.f, Vec2(0.f, 0.5f));
    caption(this, 3, text(world ? arena.worldCaption : "globalstr1375"), 23.f, world ? arena.worldBestCaptionWidth : 110.f,
            41.f, 51.f, Vec2(0.f, 0.5f));
    caption(this, 3, text("globalstr1373"), 23.f, 120.f, 321.f, 100.f, Vec2(0.f, 0.5f));
    caption(this, 3, text("globalstr1374"), 23.f, 120.f, 321.f, 51.f, Vec2(0.f, 0.5f));
    caption(this, 3, text("globalstr1251"), 25.f, 150.f, 685.f, 61.f);
}

void ArenaScreen::buildEntryArea() {
    entryActionButton = engine::Sprite::create();
    entryActionButton->setPosition(Vec2(776.f, 23.f));
    addChild(entryActionButton, 2);
    for (engine::Label*& line : actionCaptionLabels) {
        line = engine::Label::createWithTTF("1", font(), 24.f);
        line->enableShadow(engine::Color4B::BLACK, engine::Size(2.f, -2.f));
        line->setColor(kCaptionText);
        addChild(line, 3);
    }
    buyPriceLabel = emptyLabel(23.f, 1000.f, 60.f, Vec2(0.f, 0.5f));
    addChild(buyPriceLabel, 3);
    cooldownLabel = emptyLabel(21.f, 1173.f, 75.f, Vec2(0.5f, 0.5f));
    addChild(cooldownLabel, 3);
    entriesLabel = emptyLabel(21.f, 1173.f, 45.f, Vec2(0.5f, 0.5f));
    addChild(entriesLabel, 3);
    miniPressCover = engine::Sprite::create("ButtonCover/minigearframecover.png");
    miniPressCover->setVisible(false);
    miniPressCover->setScale(0.54f);
    addChild(miniPressCover, 10);
    helpButton = picture("Button/mulumbutton.png", titleLabel->getContentSize().width + 163.f, 664.f, Vec2(0.f, 0.f));
    addChild(helpButton, 10);
    buyCountLabel = emptyLabel(21.f, 885.f, 46.f, Vec2(0.5f, 0.5f));
    addChild(buyCountLabel, 1);
    recordButton = picture("Button/attackrecordbutton.png", 588.f, 656.f, Vec2(0.f, 0.f));
    addChild(recordButton, 10);
    recordCaption = caption(recordButton, 3, text("globalstr1121"), 23.f, 130.f, 68.f, 28.f);
    recordNewMark = picture("MainScene/newred.png", 0.f, 47.f, Vec2(0.5f, 0.5f));
    recordNewMark->setScale(0.7f);
    recordNewMark->setVisible((saveData.*arena.newRecord)() == 1);
    recordButton->addChild(recordNewMark, 10);
    refreshWaitLabel = emptyLabel(0.f, 933.f, 60.f, Vec2(0.5f, 0.5f));
    addChild(refreshWaitLabel, 12);
}

void ArenaScreen::serverFunction() {
    serversangdeFunction();
    currentRank = (saveData.*arena.nowRank)();
    saveData.setstartvsrank(currentRank);
    bestRank = (saveData.*arena.bestRank)();
    buysMade = saveData.gettodaycontentsbuyonoff(arena.contents);
    entriesLeft = saveData.gettodaycontentsuse(arena.contents);
    const int vip = valueData.vipcntFunction(saveData.getmyvippoint(), 1);
    buyLimit = valueData.vipaddbuycnt(vip, arena.contents);
    entryPrice = valueData.todaycontentsprice(arena.contents, buysMade);
    if (worldMode()) {
        const GameManager* manager = GameManager::getInstance();
        const int buysLeft = manager->*arena.worldBuysLeft;
        buyLimit = kWorldBuys;
        entriesLeft = manager->*arena.worldTickets;
        buysMade = Saturate::subtract(kWorldBuys, buysLeft);
        entryPrice = worldEntryPrice(buysLeft);
    }
    myGearCodes = {saveData.getwhatitemgearing1(), saveData.getwhatitemgearing2(),  saveData.getwhatitemgearing3(),
                   saveData.getwhatitemgearing4(), saveData.getwhatitemgearing5(),  saveData.getwhatitemgearing6(),
                   saveData.getwhatitemgearing7(), saveData.getwhatitemgearing8(),  saveData.getwhatitemgearing9(),
                   saveData.getwhatitemgearing10(), saveData.getwhatitemgearing11()};
    for (int s = 0; s < kSkills; ++s) {
        skillLevels[s] = saveData.getskilllv(s + 1);
        skillRuneCounts[s] = SkillPower::playerRunes(s + 1);
    }
}
