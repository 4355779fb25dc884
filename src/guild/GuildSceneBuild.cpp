// The hub scene and its layout: creation and teardown, the set-up of each town, the buildings,
// the top bar, the side buttons, the redraws and what happens on entering.
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <string>

#include "boot/TutorialGirlPopup.h"
#include "core/GameManager.h"
#include "core/GameSharing.h"
#include "core/HostActivity.h"
#include "core/LayerListeners.h"
#include "engine/Engine.h"
#include "engine/storage/SettingsStore.h"
#include "core/WholeNumberText.h"
#include "guild/GuildBarPicture.h"
#include "guild/GuildButtons.h"
#include "guild/GuildMembership.h"
#include "guild/GuildScene.h"
#include "guild/GuildSceneOpeners.h"
#include "host/JavaBridge.h"
#include "guild/GuildStreetPicture.h"
#include "lobby/ChattingPopup.h"
#include "lobby/TicketClock.h"
#include "lobby/TownEntryResets.h"
#include "lobby/TownStreet.h"
#include "net/ServerHelper.h"
#include "net/ServerLoadingPopup.h"
#include "net/ServerWait.h"

using engine::Color3B;
using engine::Color4B;
using engine::Vec2;

namespace {

const Color4B kBlack(0, 0, 0, 255);
const Color3B kLevelColour(255, 60, 0);

std::string numbered(const char* format, int n) {
    char text[96];
    std::snprintf(text, sizeof text, format, n);
    return text;
}

// The top bar's numbers are written every time a reply touches the balance: without printf's
// format parsing, to the same digits.
std::string decimal(int n) {
    char text[16];
    const std::to_chars_result end = std::to_chars(text, text + sizeof text, n);
    return std::string(text, end.ptr);
}

// A whole amount as "%.0f" writes it into 64 bytes (cut to 63 characters).
std::string wholeAmount(double amount) {
    std::string text = WholeNumberText::of(amount);
    if (text.size() > 63) text.resize(63);
    return text;
}

}  // namespace

GuildScene* GuildScene::createScene() { return engine::createNode<GuildScene>(); }

void GuildScene::createOverFrames(std::function<void(GuildScene*)> show) {
    engine::RefPtr<GuildScene> hub = engine::createNodeWith<GuildScene>([](GuildScene* made) { return made->makeFirstPart(); });
    if (!hub) {
        show(nullptr);
        return;
    }
    // The last part runs in the show's frame, just before the hub goes on screen, as it ran just
    // before the opener's change of scene: what it starts (the quest shortcut's screens) meets
    // the same scene stack. It is small: the show's frame also enters the hub and draws it.
    engine::Director::getInstance()->buildOverFrames(
        [hub] { return hub->makeNextPart() && hub->nextMakePart < kLastMakePart; },
        [hub, show = std::move(show)] {
            while (hub->makeNextPart()) {
            }
            show(hub.get());
        });
}

GuildScene::GuildScene() { setName("GuildScene"); }

GuildScene::~GuildScene() { goneAtOnce.go(); }

void GuildScene::goneFunction() {
    GameManager* manager = GameManager::getInstance();
    // Hubs overlap when one replaces another: only the one still named lets go of the pointer.
    if (manager->liveGuildScene == this) manager->liveGuildScene = nullptr;
    if (manager->lobbyMode != 3) manager->endBattleAtStart = 0;
    popupStack.clear();
    // Where its members went with it: the pictures, then the guarded and the hub's own replies.
    bar.reset();
    street.reset();
    replyGuard.withdraw();
    serverApi->dropCallbacks();
}

bool GuildScene::init() {
    if (!makeFirstPart()) return false;
    while (makeNextPart()) {
    }
    return true;
}

// What the rest of the opener's frame and every screen reach through the game manager: the
// hub's mode is settled and the live pointer names the new hub from the opener's frame on.
bool GuildScene::makeFirstPart() {
    if (!engine::Scene::init()) return false;
    GameManager* manager = GameManager::getInstance();
    savedata.setloadingcnt(0);
    manager->getWindowResolution();
    if (manager->lobbyMode != 1 && manager->lobbyMode != 3) manager->lobbyMode = 0;
    if (!GuildMembership::stored().inGuild()) savedata.setTempVsSangdae(0);
    manager->liveGuildScene = this;

    LayerListeners::keys(this);
    savedata.setbackbuttoninapponoff(0);
    nextMakePart = 1;
    return true;
}

bool GuildScene::makeNextPart() {
    GameManager* manager = GameManager::getInstance();
    switch (nextMakePart++) {
        case 1:
            startChat();
            repairTutorial();
            startMusicAndResets();
            initFunction();
            checkGuildAlarm();
            break;
        case 2:
            ChattingPopup::connectOn(this);
            buildTown();
            break;
        case 3:
            buildTopBar();
            buildTicketClock();
            valueFunction();
            newredFunction();
            break;
        case 4: {
            schedule(&GuildScene::scheduleFunction);
            schedule(&GuildScene::schedule5Min, 60.f);
            schedule(&GuildScene::dressStep);
            schedule(&GuildScene::streetAheadStep);
            serverApi->serverCheck([this](bool finished) { dataUpdate(finished); });
            battleEndHandoff();
            buildSideButtons();

            engine::log("server index: %d", savedata.getrealphoneservercnt());
            const int server = engine::SettingsStore::getInstance().getInt("savsetrealphoneservercnt", 0);
            char user[48];
            std::snprintf(user, sizeof user, "%c%d", static_cast<char>(96 + server), savedata.getrecaccessindex());
            engine::log("user id: %s", user);

            setSkeleton();
            banLookupAndConsume();
            break;
        }
        case kLastMakePart:
            questShortcut();

            worldTower = worldGate = arenaHall = templeHall = raidGate = hellHall = worldGuildGate = nullptr;
            if (manager->lobbyMode == 1) applyWorldTown();
            if (manager->lobbyMode == 3) applyWorldGuildTown();
            engine::TextureCache::getInstance().removeUnusedTextures();
            break;
        default: nextMakePart = kLastMakePart + 1; return false;
    }
    return nextMakePart <= kLastMakePart;
}

// The entry frame makes what runs (buildings, animated pictures, the tick's and the touches'
// nodes); the plates and captions follow while the black cover still hides the street. They wait
// two frames: the one after the entry takes the ban lookup's reply, the next makes the chat
// window. Then one step a frame from the cover at 195 of 255 (the World town's four steps end at
// 135). A touch, or anything that adds to a building, finishes them first.
void GuildScene::runDressStep() {
    // The World town: its own plates first, two buildings' worth a frame (its street is the
    // heaviest to draw), then those of the guild town's buildings that stand hidden there.
    using Plates = GuildStreetPicture::Plates;
    static constexpr Plates kWorldTown[] = {GuildStreetPicture::kWorldGateAndArena,
                                            GuildStreetPicture::kWorldTempleAndGates,
                                            GuildStreetPicture::kRankHallAndHouses, GuildStreetPicture::kShopAndVersus};
    const int step = nextDressStep++;
    if (worldTower) {
        street->showPlates(kWorldTown[step]);
    } else {
        street->showPlates(GuildStreetPicture::kRankHallAndHouses);
        street->showPlates(GuildStreetPicture::kShopAndVersus);
    }
    if (isBuilt()) street.reset();
}

void GuildScene::dressStep(float) {
    if (dressWait > 0) {
        --dressWait;
        return;
    }
    runDressStep();
    if (isBuilt()) unschedule(&GuildScene::dressStep);
}

// The streets, then the bars, then the chat overlay of the next hub or town, and last the
// envelope of the next town's ban lookup. Quiet means the hub alone on screen (no transition
// drawing another scene with it), no popup or banner come or gone and no wait for the server,
// for a few frames.
void GuildScene::streetAheadStep(float) {
    if (!isBuilt() || engine::Director::getInstance()->getRunningScene() != this) return;
    if (!quiet.tick(*this)) return;
    const int mode = GameManager::getInstance()->lobbyMode;
    if (GuildStreetPicture::makeAheadFor(mode) || GuildBarPicture::makeAheadFor(mode) || ChattingPopup::makeAheadPart())
        return;
    ServerHelper::getInstance()->sealBanLookupAhead();
    unschedule(&GuildScene::streetAheadStep);
}

void GuildScene::finishBuild() {
    // A hub still being made (named live from its first part on) dresses its street after it.
    if (isBuilt() || nextMakePart <= kLastMakePart) return;
    while (!isBuilt()) runDressStep();
    unschedule(&GuildScene::dressStep);
}

void GuildScene::initFunction() {
    touchStart = Vec2();
    const int level = savedata.getmainlv();
    ticketMax = level > 95 ? 99 : level + 4;
    topButtonHeld = 0;
    ticketFullShown = 0;
    stripX[0] = 0;
    stripX[1] = 1280;
    stripX[2] = 2560;
    stripFrameCount = 0;
    coverOpacity = 255;
    shownFaceCode = savedata.getwhatitemgearing1();
    tutorialScale = 0.8f;
    tutorialPhase = 0;
    tutorialOffset[0] = tutorialOffset[1] = 0;
    tutorialHandHidden = 0;
    static const int points[16] = {-1, -1, 1, 1, 0, 215, 256, 218, 286, 151, 288, 224, 622, 230, 162, 232};
    for (int i = 0; i < 16; ++i) tutorialPoints[i] = points[i];
}

void GuildScene::serverFunction() { nickname = engine::SettingsStore::getInstance().getString("savsetmyidchar", ""); }

void GuildScene::startChat() {
    if (GameManager::getInstance()->chattingBlock != 0 || savedata.getnowstage() < 5) return;
    GuildSceneOpeners::openChattingPopup(this);
}

void GuildScene::repairTutorial() {
    if (savedata.gettutorialcnt() != 999) {
        const int a = savedata.getwhatitemgearing1();
        const int b = savedata.getwhatitemgearing2();
        const int c = savedata.getwhatitemgearing3();
        if (a == 2 && b == 1 && c == 1) savedata.settutorialcnt(10);
        if (a == 2 && b == 2 && c == 1) savedata.settutorialcnt(11);
        if (a == 2 && b == 2 && c == 2 && savedata.gettutorialcnt() < 13) savedata.settutorialcnt(12);
        if (savedata.getskilllunonoff(1, 0) == 1) savedata.settutorialcnt(15);
    }
    const int step = savedata.gettutorialcnt();
    if (step == 1 || step == 2 || step == 5 || step == 13 || step == 15) GuildSceneOpeners::openTutorialGirlPopup(this);
}

void GuildScene::startMusicAndResets() {
    if (savedata.getbackmainsoundonoff() == 0) sound.backguildsound();
    TownEntryResets::apply(savedata);
    serverFunction();
}

void GuildScene::checkGuildAlarm() {
    if (!GuildMembership::stored().unseenChange()) return;
    sound.normalbuttonsound();
    send(86);
}

void GuildScene::battleEndHandoff() {
    if (savedata.getgameovermovecnt() != 1) return;
    savedata.setgameovermovecnt(0);
    resetMessageValues();
    // The acknowledgement sent just before keeps the wait values: no request overwrites it.
    if (startsNothing()) return;
    send(47);
}

void GuildScene::banLookupAndConsume() {
    // The desktop host has no such method: the bridge skips the call.
    host::JavaBridge::getInstance().callStaticVoid(HostActivity::kClassName, "consumeIAPWithGivingDiaAway", "()V");
    // The next lookup's envelope is sealed once the hub is quiet (streetAheadStep): sealed now,
    // it would weigh on the entry frame, the heaviest of the hub.
    ServerHelper::getInstance()->sendBanLookup();
}

void GuildScene::questShortcut() {
    const int quest = savedata.getquestmovecnt();
    if ((quest == 23 || quest == 24) && startsNothing()) {
        savedata.setquestmovecnt(0);
        return;
    }
    if (quest == 24 && shopHall) {
        GuildButtons::tintWhite(shopHall);
        onGuildShopBtn();
    } else if (quest == 23 && towerHall) {
        GuildButtons::tintWhite(towerHall);
        onGuildDefTopBtn();
    }
    if (quest >= 1) savedata.setquestmovecnt(0);
}

// ----- the street ----------------------------------------------------------------------------

// The street, made ahead by an earlier hub or made now; its plates follow in the dress steps.
void GuildScene::buildTown() {
    street = GuildStreetPicture::take(GameManager::getInstance()->lobbyMode);
    const TownStreet town = TownStreet::build(this, kGuildTownWidth, 720.f, street->layer.get());
    townScroll = town.scroll;
    townLayer = town.layer;

    redDot = engine::Sprite::create("MainScene/newred.png");
    redDot->setAnchorPoint(Vec2(0.f, 0.f));
    redDot->setVisible(false);

    cover = TownStreet::addBlackCover(this);

    background = street->background;
    for (int i = 0; i < 2; ++i) backgroundCopies[i] = street->backgroundCopies[i];
    for (int i = 0; i < 5; ++i) backLayerCopies[i] = street->backLayerCopies[i];
    farLayer = street->farLayer;
    nearLayer = street->nearLayer;
    for (int i = 0; i < 3; ++i) {
        strips[i] = street->strips[i].get();
        addChild(strips[i], -5);
    }
}

// The first-place guild's mark in its place on the rank hall, or the place taken away.
void GuildScene::dressFirstGuildMark() {
    GameManager* manager = GameManager::getInstance();
    engine::Sprite* place = street->markPlace;
    if (manager->topGuildMark < 1) {
        place->removeFromParent();
        return;
    }
    place->initWithFile(numbered("GuildScene/mark/mark%i.png", manager->topGuildMark));
    place->setAnchorPoint(Vec2(0.5f, 0.f));
    place->setPosition(0.f, 75.f);
    place->setScale(1.7f);
    place->setVisible(true);
    firstGuildMarkSprite = place;
}

void GuildScene::setSkeleton() {
    markHall = street->markHall;
    interstitialRule();
    dressFirstGuildMark();
    infoHall = street->infoHall;
    towerHall = street->towerHall;
    shopHall = street->shopHall;
    shopLight = street->shopLight;
    vsHall = street->vsHall;
    vsRankHall = street->vsRankHall;
}

void GuildScene::interstitialRule() {
    GameManager* manager = GameManager::getInstance();
    if (!manager->contentLeftFlag || savedata.getmainlv() < 2) return;
    // Unsigned, as the rule has always compared it.
    const uint32_t since = static_cast<uint32_t>(manager->currentServerTime - manager->lobbyTimeMark);
    if (since <= 180000u) return;
    manager->contentLeftFlag = 0;
    manager->lobbyTimeMark = manager->currentServerTime;
    if (manager->totalCash <= 0) GameSharing::showAdmob();
}

void GuildScene::markChange(const std::string& picture) {
    finishBuild();
    // A hub built without a first-place mark makes the sprite as the street would have.
    if (!firstGuildMarkSprite) {
        if (!markHall) return;
        firstGuildMarkSprite = engine::Sprite::create(picture);
        markHall->addChild(firstGuildMarkSprite);
    } else {
        firstGuildMarkSprite->setTexture(picture);
    }
    firstGuildMarkSprite->setAnchorPoint(Vec2(0.5f, 0.f));
    firstGuildMarkSprite->setPosition(0.f, 75.f);
    firstGuildMarkSprite->setScale(1.7f);
}

// ----- the World town and the world-guild town -------------------------------------------------
// Their buildings stand on the street as it was made for them; the hub sets its own width.

void GuildScene::applyWorldTown() {
    redDot->setVisible(false);
    backButton->setVisible(false);
    townScroll->setInnerContainerSize(engine::Size(kWorldTownWidth, 720.f));
    townLayer->setContentSize(engine::Size(kWorldTownWidth, 720.f));
    worldGate = street->worldGate;
    arenaHall = street->arenaHall;
    worldTower = street->worldTower;
    templeHall = street->templeHall;
    raidGate = street->raidGate;
    worldGuildGate = street->worldGuildGate;
}

void GuildScene::applyWorldGuildTown() {
    townScroll->setInnerContainerSize(engine::Size(kWorldGuildTownWidth, 720.f));
    townLayer->setContentSize(engine::Size(kWorldGuildTownWidth, 720.f));
}

// ----- the top bar, the ticket clock, the side buttons -----------------------------------------

// The bar made ahead by an earlier hub, or made now: the hub binds its buttons, dresses the face
// and keeps the labels it writes.
void GuildScene::buildTopBar() {
    GameManager* manager = GameManager::getInstance();
    bar = GuildBarPicture::take(manager->lobbyMode);
    manager->addChild_WindowCenterOffset(this, bar->bar.get(), 99, -620, 290);
    for (engine::ui::Button* frame : bar->frames)
        frame->addTouchEventListener([this](engine::Ref* sender, TouchEventType event) { onClickBtn(sender, event); });

    const bool secondFace = shownFaceCode == 28 && manager->language == 1;
    faceSprite = bar->face;
    faceSprite->initWithFile(numbered(secondFace ? "Face/%i_2.png" : "Face/%i.png", shownFaceCode));
    faceSprite->setAnchorPoint(Vec2(0.f, 0.f));
    faceSprite->setVisible(true);
    levelLabel = bar->levelLabel;
    nicknameLabel = bar->nicknameLabel;
    xpBar = bar->xpBar;
    xpPercentLabel = bar->xpPercentLabel;
    redDot->setPosition(0.f, 68.f);
    bar->frames[0]->addChild(redDot.get(), 9900);
    ticketLabel = bar->values[0];
    goldLabel = bar->values[1];
    diaLabel = bar->values[2];
}

void GuildScene::buildTicketClock() { ticketInfoPanel = TicketClock::buildPanel(this, 9999, &ticketInfoLabel); }

void GuildScene::buildSideButtons() {
    backButton = bar->backButton.get();
    backButton->addTouchEventListener([this](engine::Ref* sender, TouchEventType event) { buttonMainScene(sender, event); });
    addChild(backButton, 100);
    packageButton = bar->packageButton.get();
    packageButton->addTouchEventListener([this](engine::Ref* sender, TouchEventType event) { onPackagePopup(sender, event); });
    addChild(packageButton, 100);
    guideButton = bar->guideButton.get();
    guideButton->addTouchEventListener([this](engine::Ref* sender, TouchEventType event) { onGuidePopup(sender, event); });
    addChild(guideButton, 100);
    if (bar->gatePlate) {
        addChild(bar->gatePlate.get(), 101);
        addChild(bar->gatePlateLabel.get(), 101);
    }
    bar.reset();
}

// ----- redraws ---------------------------------------------------------------------------------

void GuildScene::setNicknameLabel(float size) {
    nicknameLabel->initWithTTF(nickname, "fonts/nicknamefont.otf", size);
    nicknameLabel->enableOutline(Color4B(0, 0, 0, 130), 2);
    nicknameLabel->enableShadow(kBlack, engine::Size(2.f, -2.f));
}

void GuildScene::valueFunction() {
    // Before its part the top bar is not there; that part writes the values as they are then.
    if (!xpBar) return;
    GameManager* manager = GameManager::getInstance();
    const int level = savedata.getmainlv();
    const int experience = savedata.getmainxp();
    const int need = std::max(1, valuedata.xpfullvalueFunction(level));
    const float width = experience < need ? 155.f * static_cast<float>(experience) / static_cast<float>(need) : 155.f;
    xpBar->initWithFile("MainScene/xpbar.png", engine::Rect(0.f, 0.f, width, 17.f));
    xpBar->setFlippedX(true);
    xpBar->setAnchorPoint(Vec2(0.f, 0.f));
    int percent = static_cast<int>(static_cast<float>(experience) / static_cast<float>(need) * 100.f);
    if (percent > 100) percent = 100;
    xpPercentLabel->initWithTTF(decimal(percent) + "%", "fonts/nanum.otf", 14.f);
    xpPercentLabel->enableOutline(Color4B(26, 54, 109, 255), 1);
    xpPercentLabel->enableShadow(Color4B(26, 54, 109, 255), engine::Size(2.f, -2.f));
    levelLabel->initWithTTF(decimal(level), "fonts/nanum.otf", 24.f);
    levelLabel->setColor(kLevelColour);
    levelLabel->enableOutline(Color4B(0, 0, 0, 130), 2);
    setNicknameLabel(nickname.size() > 8 ? 22.f : 25.f);

    if (savedata.getmainvaluenew() == 111) return;
    ticketMax = level > 95 ? 99 : level + 4;
    std::string tickets;
    if (manager->lobbyMode == 3) {
        tickets = manager->insert_separator(decimal(manager->worldGuildPoint), ',', 3);
    } else {
        const std::string count = manager->insert_separator(decimal(std::max(savedata.getmyticketvalue(), 0)), ',', 3);
        tickets = count + "/" + std::to_string(ticketMax);
    }
    const std::string gold = manager->insert_separator(wholeAmount(savedata.getmygoldvalue()), ',', 3);
    const std::string diamonds = manager->insert_separator(decimal(savedata.getmydiavalue()), ',', 3);
    engine::log("my dia: %d", savedata.getmydiavalue());
    ticketLabel->initWithTTF(tickets, "fonts/nanum.otf", 27.f);
    goldLabel->initWithTTF(gold, "fonts/nanum.otf", 27.f);
    diaLabel->initWithTTF(diamonds, "fonts/nanum.otf", 27.f);
    for (engine::Label* label : {ticketLabel, goldLabel, diaLabel}) label->enableShadow(kBlack, engine::Size(2.f, -2.f));
}

void GuildScene::newredFunction() {
    if (!redDot) return;
    redDot->setVisible(false);
    if (savedata.getnewredonoff(6) == 1) redDot->setVisible(true);
    if (savedata.gettutorialcnt() != 999) redDot->setVisible(false);
}

// ----- entering, popups, the members nothing calls ------------------------------------------

void GuildScene::onEnterTransitionDidFinish() {
    engine::Scene::onEnterTransitionDidFinish();
    // The ticket clock went on while a screen stood over the hub.
    if (TicketClock::overdue()) TicketClock::follow(ticketMax);
    GameManager* manager = GameManager::getInstance();
    if (manager->guildPendingAction == 3010 && savedata.getwhatserverloading() == 0) {
        manager->guildPendingAction = 0;
        if (!GuildMembership::stored().inGuild()) {
            alarm(136);
        } else {
            send(159);
        }
        return;
    }
    if (savedata.getwhatserverloading() == kWarEndRequest) {
        // The battle left the war's end report waiting: its spinner sends it.
        addAtOrigin(ServerLoadingPopup::create(), 100000);
    }
}

void GuildScene::createWorldVsEndPopup() { GuildSceneOpeners::openGuildDollVsEndPopup(this); }
void GuildScene::createWorldGuildVsPopup() { GuildSceneOpeners::openGuildDollVsPopup(this); }

void GuildScene::refreshDollPopup() {
    if (getChildByTag(kGuildInfoTag)) GuildSceneOpeners::refreshGuildInfoDoll(this);
}

void GuildScene::closePopup() {
    if (popupStack.empty()) return;
    sound.normalbuttonsound();
    engine::RefPtr<engine::Node> top = popupStack.back();
    popupStack.pop_back();
    top->removeFromParent();
}

void GuildScene::functionNewLog() {
    finishBuild();
    GameManager* manager = GameManager::getInstance();
    struct Dot {
        engine::Node* hall;
        bool shown;
        float scale;
        Vec2 at;
    };
    const Dot dots[2] = {{arenaHall, manager->worldVsNewMark != 0, 1.3f, Vec2(130.f, 250.f)},
                         {templeHall, manager->worldPureNewMark != 0, 1.f, Vec2(120.f, 300.f)}};
    for (const Dot& dot : dots) {
        if (!dot.hall) continue;
        dot.hall->removeChildByTag(kNewRecordDotTag, true);
        if (!dot.shown) continue;
        engine::Sprite* red = engine::Sprite::create("MainScene/newred.png");
        red->setScale(dot.scale);
        red->setPosition(dot.at);
        red->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::FadeTo::create(0.8f, 90), engine::DelayTime::create(0.1f),
                                     engine::FadeIn::create(0.5f), engine::DelayTime::create(0.2f))));
        dot.hall->addChild(red, 100, kNewRecordDotTag);
    }
}

void GuildScene::onGuildBufPopup(engine::Ref*, TouchEventType) {}

void GuildScene::enableButtonAgain(engine::Ref* widget) {
    if (auto* button = dynamic_cast<engine::ui::Widget*>(widget)) button->setEnabled(true);
}

engine::Node* GuildScene::getTicketInfoPanel() const { return ticketInfoPanel; }

engine::Node* GuildScene::building(int tag) const {
    for (engine::Node* hall : {markHall, infoHall, towerHall, shopHall, vsHall, vsRankHall, worldTower, worldGate,
                               arenaHall, templeHall, raidGate, hellHall, worldGuildGate}) {
        if (hall && hall->getTag() == tag) return hall;
    }
    return nullptr;
}
