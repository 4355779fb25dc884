// The arena screen's creation, its composition and the player's arena state.
#include "pvp/ArenaScreen.h"

#include <algorithm>

#include "core/GameManager.h"
#include "core/LayerListeners.h"
#include "core/Saturate.h"
#include "engine/base/Clock.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "pvp/ArenaScreenPicture.h"
#include "pvp/SkillPower.h"
#include "skeleton/SkeletonAnimation.h"

namespace {

using engine::Vec2;

constexpr int kWorldTown = 1;
constexpr int kWorldBuys = 5;

std::string text(const char* key) { return GameManager::getInstance()->getLanguageString(key); }

engine::Sprite* picture(const char* file, float x, float y, const Vec2& anchor) {
    return ArenaScreenPicture::picture(file, x, y, anchor);
}

}  // namespace

ArenaScreen::ArenaScreen(const ArenaVariant& variant) : arena(variant) {}

ArenaScreen::~ArenaScreen() = default;

bool ArenaScreen::worldMode() const { return GameManager::getInstance()->lobbyMode == kWorldTown; }

float ArenaScreen::offset() const { return static_cast<float>(GameManager::getInstance()->winWidthOffset); }

engine::Vec2 ArenaScreen::windowOrigin() const { return Vec2(-offset(), 0.f); }

int ArenaScreen::cooldownLengthAt(int vipLevel) { return std::max(0, 500 - 50 * vipLevel); }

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
    if (!makeFirstPart()) return false;
    while (makeNextPart()) {
    }
    return true;
}

bool ArenaScreen::makeFirstPart() {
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
    // A screen opens with no fight cool-down running, whatever start the last fight stored: a
    // cool-down runs only after a fight entered while this screen is open.
    cooldownLeft = 0;
    coverAlpha = 255;
    saveData.setrealtempvalue4(0);
    for (int i = 0; i < kOpponents; ++i) {
        for (int j = 0; j < kSlots; ++j) {
            const Vec2 at = ArenaScreenPicture::opponentMiniPlace(i, j);
            opponentMiniX[i][j] = static_cast<int>(at.x);
            opponentMiniY[i][j] = static_cast<int>(at.y);
        }
    }

    buildEmptyPlaces();
    facesHeld = true;
    serverFunction();
    facesHeld = false;
    opponentsJustRead = true;
    LayerListeners::keys(this);
    LayerListeners::touches(this, true);
    return true;
}

bool ArenaScreen::makeNextPart() {
    if (entryPart++ == 0) {
        for (int i = 0; i < kOpponents; ++i) showFace(i, heldFaces[i]);
        buildComposition();
        return true;
    }
    numbervalueFunction();
    opponentsJustRead = false;
    // Nothing has changed the state serverFunction read above: it is not read again.
    showPrice();
    sangdeminiFunction();
    // The fighter and the player's small gear came dressed in what serverFunction read.
    return false;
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
        emptyCardTexts[i] = ArenaScreenPicture::caption(emptyOpponentCards[i], 3, words, 26.f, 650.f, 328.f, 85.f);
    }
}

// The parts come made ahead where a quiet screen made them, dressed in what the player wears now;
// the seals and the record mark follow the state read now.
void ArenaScreen::buildComposition() {
    madeAhead = ArenaScreenPicture::take(arena);
    const ArenaScreenPicture& made = *madeAhead;
    for (std::size_t k = 0; k < made.sealsAt; ++k) addChild(made.screenParts[k].node.get(), made.screenParts[k].z);
    buildSeals();
    for (std::size_t k = made.sealsAt; k < made.screenParts.size(); ++k) {
        addChild(made.screenParts[k].node.get(), made.screenParts[k].z);
    }
    fadeCover = made.frame.fadeCover;
    fadeCover->setOpacity(static_cast<uint8_t>(coverAlpha));
    myFighter = made.frame.fighter;
    panel = made.frame.panel;
    pressCover = made.frame.pressCover;
    titleLabel = made.frame.title;
    for (int k = 0; k < kSlots; ++k) myGear[k] = made.myGear[k];
    goldLabel = made.goldLabel;
    diaLabel = made.diaLabel;
    currencyFrame = made.currencyFrame;
    myRankLabel = made.myRankLabel;
    myGearPowerLabel = made.myGearPowerLabel;
    mySkillPowerLabel = made.mySkillPowerLabel;
    myBestRankLabel = made.myBestRankLabel;
    entryActionButton = made.entryActionButton;
    for (int k = 0; k < 2; ++k) actionCaptionLabels[k] = made.actionCaptionLabels[k];
    buyPriceLabel = made.buyPriceLabel;
    cooldownLabel = made.cooldownLabel;
    entriesLabel = made.entriesLabel;
    miniPressCover = made.miniPressCover;
    helpButton = made.helpButton;
    buyCountLabel = made.buyCountLabel;
    recordButton = made.recordButton;
    recordCaption = made.recordCaption;
    recordNewMark = made.recordNewMark;
    recordNewMark->setVisible((saveData.*arena.newRecord)() == 1);
    refreshWaitLabel = made.refreshWaitLabel;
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
        ArenaScreenPicture::caption(seal, 3, text(s.key), 18.f, 100.f, 53.f, 22.f);
        *s.member = seal;
    }
}

// One opponent's card: its frames, labels, mini gear and captions, then what they show.
void ArenaScreen::buildOpponentCard(int i) {
    while (!madeAhead->cardMade(i)) madeAhead->makeNext();
    const ArenaScreenPicture::Card& card = madeAhead->cards[i];
    for (const ArenaScreenPicture::Placed& part : card.beforeName) addChild(part.node.get(), part.z);
    const float d = 180.f * static_cast<float>(i);
    // A long name is drawn smaller; the size is the one the card gets when it is built.
    const float nameSize = opponentNames[i].size() > 8 ? 22.f : 25.f;
    opponentNameLabels[i] = engine::Label::createWithTTF(opponentNames[i], "fonts/nicknamefont.otf", nameSize);
    opponentNameLabels[i]->setAnchorPoint(Vec2(0.5f, 0.f));
    opponentNameLabels[i]->setPosition(Vec2(823.f, 577.f - d));
    addChild(opponentNameLabels[i], 5);
    for (const ArenaScreenPicture::Placed& part : card.afterName) addChild(part.node.get(), part.z);
    opponentIdFrames[i] = card.idFrame;
    opponentLevelLabels[i] = card.levelLabel;
    opponentLevelFrames[i] = card.levelFrame;
    opponentRankLabels[i] = card.rankLabel;
    for (int j = 0; j < kSlots; ++j) opponentGear[i][j] = card.gear[j];
    opponentPowerLabels[i] = card.powerLabel;
    ++opponentsBuilt;
    // The card's numbers come from the table as its name and gear did, as serversangdeFunction
    // last read it: a refresh that stores another table redraws every card when it is taken.
    const bool wasRead = opponentsJustRead;
    opponentsJustRead = true;
    drawOpponentNumbers(i);
    opponentsJustRead = wasRead;
    for (int s = 0; s < kSlots; ++s) opponentGear[i][s].dress(s, opponentGearCodes[i][s], 0.54f);
    // The screen holds the nodes now.
    if (isBuilt()) madeAhead.reset();
}

// The opponents' cards are made one a frame after the screen's own, while the entry cover still
// hides them: each stands apart from the rest, so it is drawn as when made with them.
void ArenaScreen::buildNextOpponent() {
    if (opponentsBuilt < kOpponents) buildOpponentCard(opponentsBuilt);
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
    myGearCodes = ArenaScreenPicture::wornCodes();
    for (int s = 0; s < kSkills; ++s) {
        skillLevels[s] = saveData.getskilllv(s + 1);
        skillRuneCounts[s] = SkillPower::playerRunes(s + 1);
    }
}
