// The town scene and its layout: creation, the per-visit values, the town picture with its
// buildings, the bars, the side buttons, and what happens on entering and leaving.
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "battle/LabelFit.h"
#include "core/DailyRewardManager.h"
#include "core/GameManager.h"
#include "engine/director/NodeBuild.h"
#include "engine/Engine.h"
#include "guild/GuildBarPicture.h"
#include "guild/GuildStreetPicture.h"
#include "lobby/ChattingPopup.h"
#include "lobby/MainScene.h"
#include "lobby/TicketClock.h"
#include "lobby/TownContent.h"
#include "lobby/TownPicture.h"
#include "lobby/TownPicturesAhead.h"
#include "lobby/TownStreet.h"
#include "net/ServerHelper.h"
#include "pvp/ArenaScreenPicture.h"
#include "skeleton/SkeletonAnimation.h"

using engine::Color3B;
using engine::Color4B;
using engine::Vec2;

namespace {

const Color3B kGrey(105, 105, 105);
const Color3B kPressTint(130, 130, 130);
const Color4B kBlack(0, 0, 0, 255);
const Color4B kPlateText(235, 235, 235, 255);

std::string numbered(const char* format, int n) {
    char text[96];
    std::snprintf(text, sizeof text, format, n);
    return text;
}

engine::Action* blinking() {
    return engine::RepeatForever::create(
        engine::Sequence::create(engine::FadeOut::create(0.8f), engine::FadeIn::create(0.8f)));
}

}  // namespace

MainScene* MainScene::createScene() { return engine::createNode<MainScene>(); }

void MainScene::buildOverFrames(std::function<void(MainScene*)> show) {
    if (!show) return;
    engine::buildNodeOverFrames<MainScene>(
        [](MainScene* town) {
            if (!town->engine::Scene::init()) return false;
            town->makeInitPart();
            return true;
        },
        [](MainScene* town) { return town->makeInitPart(); }, std::move(show));
}

void MainScene::replaceRunningScene(std::function<engine::Scene*(MainScene*)> present) {
    buildOverFrames([present = std::move(present)](MainScene* town) {
        engine::Scene* next = present ? present(town) : town;
        // The new town takes the place of every scene beneath too: a screen pushed over the town
        // (the tower, an arena) whose fight and result replaced it leaves the old town under them,
        // and a town under a town is never shown again.
        if (next) engine::Director::getInstance()->replaceSceneAt(1, next);
    });
}

MainScene::MainScene() { setName("MainScene"); }

MainScene::~MainScene() {
    starPackageButton = nullptr;
    GameManager* manager = GameManager::getInstance();
    if (manager->liveMainScene == this) manager->liveMainScene = nullptr;
    retainedNodes.clear();
}

bool MainScene::init() {
    if (!engine::Scene::init()) return false;
    while (makeInitPart()) {
    }
    return true;
}

// Made over frames, the first part runs in the opener's frame: it reads the clock and takes the
// town's place in the game manager at the moment the town is asked for.
bool MainScene::makeInitPart() {
    switch (nextInitPart++) {
        case 0: {
            GameManager* manager = GameManager::getInstance();
            initTime = engine::Clock::wallSeconds() * 1000000000;
            manager->getWindowResolution();
            manager->liveMainScene = this;
            TicketClock::followOnEveryScreen();
            promoPollDelay = 2.0f;
            break;
        }
        case 1:
            startEventCheck();
            startChat();
            break;
        case 2:
            ChattingPopup::connectOn(this);
            // The guide's dialogue, when the tutorial resumes, is a screen's making of its own.
            savedata.setbackbuttoninapponoff(0);
            repairTutorial();
            break;
        case 3:
            startMusicAndResets();
            initFunction();
            checkGuildAlarm();
            break;
        case 4:
            buildTown();
            adCheck();
            showPlateDots();
            break;
        case 5:
            buildBottomBar();
            buildTopBar();
            valueFunction();
            contentsonoffFunction();
            newredFunction();
            engine::TextureCache::getInstance().removeUnusedTextures();
            break;
        case 6:
            schedule(&MainScene::buildStep);
            schedule(&MainScene::scheduleFunction);
            schedule(&MainScene::schedule5Min, 60.f);
            schedule(&MainScene::pictureAheadStep);
            contentRefreshAndReturn();
            banLookupAndConsume();
            break;
        default: break;
    }
    return nextInitPart < kInitParts;
}

// The top bar's buttons, the side buttons and the bottom bar's buttons come on the frames after
// the entry, while the cover still hides the town: each step is a few buttons, so that no frame
// makes them all. What the town asked of them before shows when they are made.
void MainScene::runBuildStep() {
    switch (nextBuildStep++) {
        case 0: buildTopBarButtons(); break;
        case 1: buildTopBarValues(); break;
        case 2: buildEquipVideoButton(); break;
        case 3: buildDailyButton(); break;
        case 4: buildPackageButton(); break;
        case 5:
            buildLevelPassButton();
            buildTestMarks();
            break;
        case 6: buildVideoButton(); break;
        case 7: buildVideoCaptions(); break;
        case 8:
            buildEventButton();
            buildBottomButtons(1, 1);
            break;
        case 9: buildBottomButtons(2, 3); break;
        case 10: buildBottomButtons(4, 5); break;
        case 11:
            buildBottomButtons(6, 6);
            buildStarPackageButton();
            break;
        default: break;
    }
}

void MainScene::buildStep(float) {
    if (buildWait > 0) {
        --buildWait;
        return;
    }
    runBuildStep();
    if (isBuilt()) unschedule(&MainScene::buildStep);
}

void MainScene::finishBuild() {
    if (isBuilt()) return;
    while (!isBuilt()) runBuildStep();
    unschedule(&MainScene::buildStep);
}

// Once made and quiet for a while (no popup or banner come or gone, no wait for the server), the
// town makes the next town's picture, a part a frame, and then its chat overlay. On the first of
// those frames it also has the next lobby's ban lookup envelope sealed: every town and hub sends
// that lookup as it is built, and sealed there it would weigh on the entry frame.
void MainScene::pictureAheadStep(float) {
    if (!isBuilt()) return;
    if (!quiet.tick(*this)) return;
    if (!banLookupSealed) {
        banLookupSealed = true;
        ServerHelper::getInstance()->sealBanLookupAhead();
    }
    // Then the guild hall's and the World gate's towns, then the arenas.
    if (!TownPicture::makeAheadPart() && !ChattingPopup::makeAheadPart() && !GuildStreetPicture::makeAheadFor(0) &&
        !GuildBarPicture::makeAheadFor(0) && !ArenaScreenPicture::makeAheadPart())
        unschedule(&MainScene::pictureAheadStep);
}

void MainScene::initFunction() {
    bagRequested = 0;
    touchStart = Vec2();
    tutorialHandHidden = 0;
    const int level = savedata.getmainlv();
    ticketCap = level > 95 ? 99 : level + 4;
    tutorialScale = 0.8f;
    tutorialPhase = 0;
    tutorialOffset[0] = tutorialOffset[1] = 0;
    skyX[0] = 0;
    skyX[1] = 1340;
    skyX[2] = 2680;
    skyTick = 0;
    heldTopButton = 0;
    ticketFullShown = 0;
    pressedContent = 0;
    doubleTouchGuard = 0;
    ani1State = ani1Opacity = ani1Index = ani1Target = ani1Count = 0;
    for (int k = 0; k < 4; ++k) ani7State[k] = ani7Opacity[k] = ani7Count[k] = 0;
    ani10Opacity = ani10Phase = 0;
    touchRect = ScrollRect{-1, -1, 1, 1};
    for (int n = 1; n <= kContents; ++n) contentRects[n - 1] = TownContent::of(n).rect;
}

void MainScene::onEnterTransitionDidFinish() {
    engine::log("MainScene::onEnterTransitionDidFinish");
    GameManager::getInstance()->lobbyMode = 0;
    // Back on top, the bar shows what is stored: a screen pushed over the town may have changed
    // a balance and left without asking for a redraw (the compose screen's back button), and the
    // ticket clock went on meanwhile.
    if (TicketClock::overdue()) TicketClock::follow(ticketCap);
    valueFunction();
    if (getChildByTag(kArenaChoiceTag)) createVsPopupOverFrames();
}

void MainScene::onExit() {
    engine::Scene::onExit();
    TownPicturesAhead::release();
}

float MainScene::sideX(float wide, float normal) const {
    return GameManager::getInstance()->wideScreenFlag == 2 ? wide : normal;
}

// ----- helpers -------------------------------------------------------------------------------

engine::ui::Button* MainScene::makeButton(const std::string& picture) {
    engine::ui::Button* button = engine::ui::Button::create(picture, picture);
    button->setPressedActionEnabled(false);
    if (engine::Scale9Sprite* pressed = button->getRendererClicked()) pressed->setColor(kPressTint);
    return button;
}

engine::Label* MainScene::makeCaption(const std::string& key, float size, float widest) {
    GameManager* manager = GameManager::getInstance();
    const std::string text = manager->getLanguageString(key);
    engine::Label* label = nullptr;
    if (widest > 0.f) {
        label = engine::Label::create();
        LabelFit::fitToWidth(label, text, manager->getLanguageString3(), size, widest);
    } else {
        label = engine::Label::createWithTTF(text, manager->getLanguageString3(), size);
    }
    label->enableShadow(kBlack, engine::Size(2.f, -2.f));
    label->setTextColor(kPlateText);
    return label;
}

// The widest a caption centred under a button of the window's left column may be and stay on the
// window: on a window of 1280 the column's middle is 65 from the edge, and English captions at
// their size run past it.
float MainScene::onWindowWidth(const engine::Node* button) { return 2.f * button->getPosition().x; }

// ----- the town ------------------------------------------------------------------------------

// The picture comes made (see TownPicture); what depends on the player is set here: the tower's
// lights, the unlocked colours (contentsonoffFunction) and the red dots.
void MainScene::buildTown() {
    const std::unique_ptr<TownPicture> picture = TownPicture::take();
    const TownStreet street = TownStreet::build(this, TownPicture::kWidth, TownPicture::kHeight, picture->layer.get());
    townScroll = street.scroll;
    townLayer = street.layer;

    blackCover = TownStreet::addBlackCover(this);

    takePicture(*picture);
    buildTutorialPointers();
}

void MainScene::takePicture(const TownPicture& picture) {
    for (int i = 0; i < 3; ++i) {
        skySprites[i] = picture.sky[i].get();
        addChild(skySprites[i], -5);
    }
    mountainSprite = picture.mountain.get();
    addChild(mountainSprite, -3);
    citySprite = picture.city.get();
    addChild(citySprite, -1);

    street = picture;

    // Scheduled anew, in the order a town that made them would have scheduled them.
    for (skeleton::SkeletonAnimation* building :
         {street.mirrorSpine, street.sixSpine, street.trainingSpine, street.treasureSpine, street.guildSpine}) {
        building->scheduleUpdate();
    }

    if (savedata.getnowstage() <= 40) {
        street.tower->setColor(kGrey);
        picture.towerPlate->setVisible(false);
        for (engine::Sprite* light : picture.towerLights) light->setVisible(false);
    } else {
        for (engine::Sprite* light : picture.towerLights) light->runAction(blinking());
    }

    for (int& open : contentOpen) open = 0;
}

void MainScene::buildTutorialPointers() {
    if (savedata.gettutorialcnt() == 999) return;
    const Vec2 hands[2] = {TownContent::of(3).corner(107.f, 130.f), TownContent::of(4).corner(150.f, 96.f)};
    const Vec2 marks[2] = {TownContent::of(3).corner(87.f, 155.f), TownContent::of(4).corner(130.f, 121.f)};
    for (int i = 0; i < 2; ++i) {
        tutorialHands[i] = engine::Sprite::create("Tutorial/tutorialhand.png");
        tutorialHands[i]->setPosition(hands[i]);
        tutorialHands[i]->setVisible(false);
        townLayer->addChild(tutorialHands[i], 101);
        tutorialMarks[i] = engine::Sprite::create("Tutorial/tutorialone2.png");
        tutorialMarks[i]->setPosition(marks[i]);
        tutorialMarks[i]->setScale(tutorialScale);
        tutorialMarks[i]->setVisible(false);
        townLayer->addChild(tutorialMarks[i], 100);
    }
    tutorialHandTop = engine::Sprite::create("Tutorial/tutorialhand.png");
    tutorialHandTop->setVisible(false);
    addChild(tutorialHandTop, 10001);
    tutorialMarkTop = engine::Sprite::create("Tutorial/tutorialone1.png");
    tutorialMarkTop->setVisible(false);
    tutorialMarkTop->setScale(0.8f);
    addChild(tutorialMarkTop, 10000);
}

void MainScene::showPlateDots() {
    street.arenaNewDot->setVisible(savedata.getvsnewonoff() == 1 || savedata.getpurenewonoff() == 1);
    street.goldMineNewDot->setVisible(savedata.getgoldmakenewonoff() == 1);
    street.caveSpine->scheduleUpdate();
}

void MainScene::buildBottomBar() {
    bottomBar = engine::Sprite::create("MainScene/dummy.png");
    bottomBar->setOpacity(1);
    GameManager::getInstance()->addChild_WindowCenterOffset(this, bottomBar, 99, -420, -355);
}

void MainScene::buildEventButton() {
    GameManager* manager = GameManager::getInstance();
    eventButton = makeButton("Button/btnBackImg.png");
    eventButton->setName("eventButton");
    eventButton->setVisible(false);
    manager->addChild_LayerLeftOffset(bottomBar, eventButton, 100, -142, 0, 0.f, 0.f);
    eventButton->addTouchEventListener(
        [this](engine::Ref* sender, TouchEventType event) { onEventPopup(sender, event); });
    engine::Label* eventCaption = makeCaption("globalstr1601", 23.f, 0.f);
    eventCaption->setPosition(62.f, 25.f);
    eventButton->addChild(eventCaption);
    const engine::Size eventSize = eventButton->getContentSize();
    engine::Sprite* icon = engine::Sprite::create("Button/eventIbtn.png");
    icon->setPosition(eventSize.width / 2.f, eventSize.height / 2.f + 23.f);
    eventButton->addChild(icon, 100);
    eventTimeLabel = engine::Label::createWithTTF("60:00", manager->getLanguageString3(), 20.f);
    eventTimeLabel->enableOutline(kBlack, 5);
    eventTimeLabel->setTextColor(Color4B(204, 255, 255, 255));
    eventTimeLabel->setPosition(eventSize.width / 2.f, eventSize.height / 2.f - 12.f);
    eventButton->addChild(eventTimeLabel, 120);
    showEventState();
}

void MainScene::buildBottomButtons(int first, int last) {
    GameManager* manager = GameManager::getInstance();
    for (int d = first; d <= last; ++d) {
        engine::ui::Button* button = makeButton(numbered("MainScene/bottombutton_%d.png", d));
        button->setTag(5 + d);
        manager->addChild_LayerLeftOffset(bottomBar, button, 100, 142 * (d - 1), 0, 0.f, 0.f);
        button->addTouchEventListener([this](engine::Ref* sender, TouchEventType event) { onClickBtn(sender, event); });
        const engine::Size size = button->getContentSize();
        bottomLabels[d - 1] = makeCaption(numbered("globalstr120%d", d), 23.f, 90.f);
        bottomLabels[d - 1]->setAnchorPoint(Vec2(0.5f, 0.5f));
        bottomLabels[d - 1]->setPosition(size.width / 2.f, 25.f);
        button->addChild(bottomLabels[d - 1], 3);
        newRedDots[d - 1] = engine::Sprite::create("MainScene/newred.png");
        newRedDots[d - 1]->setAnchorPoint(Vec2(0.f, 0.f));
        newRedDots[d - 1]->setPosition(5.f, 108.f);
        newRedDots[d - 1]->setVisible(redDotShown[d - 1]);
        button->addChild(newRedDots[d - 1], 9900);
    }
}

void MainScene::buildStarPackageButton() {
    starPackageButton = makeButton("Button/starPackage.png");
    starPackageButton->setName("starPackage");
    GameManager::getInstance()->addChild_LayerLeftOffset(bottomBar, starPackageButton, 100, 852, 0, 0.f, 0.f);
    starPackageButton->addTouchEventListener(
        [this](engine::Ref* sender, TouchEventType event) { button6starPackage(sender, event); });
    engine::Label* starCaption = makeCaption("globalstr671", 23.f, 100.f);
    starCaption->setPosition(79.f, 25.f);
    starPackageButton->addChild(starCaption);
}

void MainScene::buildTopBar() {
    topBar = engine::Sprite::create("MainScene/dummy.png");
    topBar->setOpacity(1);
    GameManager::getInstance()->addChild_WindowCenterOffset(this, topBar, 99, -620, 290);
    ticketInfoBox = TicketClock::buildPanel(this, 99999, &ticketInfoLabel);
}

void MainScene::buildTopBarButtons() {
    GameManager* manager = GameManager::getInstance();
    engine::Sprite* bar = topBar;

    engine::ui::Button* frames[4] = {};
    const int frameX[4] = {0, 360, 600, 876};
    for (int i = 0; i < 4; ++i) {
        frames[i] = makeButton(numbered("MainScene/valueframe_%d.png", i + 1));
        frames[i]->setTag(i + 1);
        manager->addChild_LayerLeftOffset(bar, frames[i], 100, frameX[i], 60, 0.f, 1.f);
        frames[i]->addTouchEventListener(
            [this](engine::Ref* sender, TouchEventType event) { onClickBtn(sender, event); });
    }
    engine::ui::Button* rank = makeButton("Button/rankbutton3.png");
    rank->setTag(5);
    manager->addChild_LayerLeftOffset(bar, rank, 100, 1120, 54, 0.f, 1.f);
    rank->addTouchEventListener([this](engine::Ref* sender, TouchEventType event) { onClickBtn(sender, event); });
    engine::Label* rankCaption = makeCaption("globalstr1149", 22.f, 70.f);
    const bool eastAsian = manager->language == 20 || manager->language == 1;
    rankCaption->setPosition(77.f, eastAsian ? 24.f : 21.f);
    rank->addChild(rankCaption);
}

// What the top bar's frames hold (portrait, level, experience, nickname, balances), on the step
// after the frames: the values the town composed meanwhile show as they are made.
void MainScene::buildTopBarValues() {
    GameManager* manager = GameManager::getInstance();
    engine::ui::Button* frames[4] = {};
    for (int i = 0; i < 4; ++i) frames[i] = static_cast<engine::ui::Button*>(topBar->getChildByTag(i + 1));
    engine::ui::Button* profile = frames[0];
    const engine::Size profileSize = profile->getContentSize();
    expBar = engine::Sprite::create();
    expBar->setAnchorPoint(Vec2(0.f, 0.f));
    expBar->setPosition(130.f, profileSize.height / 2.f - 20.f);
    profile->addChild(expBar, 100);

    faceCode = savedata.getwhatitemgearing1();
    const bool secondFace = faceCode == 28 && manager->language == 1;
    faceSprite = engine::Sprite::create(numbered(secondFace ? "Face/%i_2.png" : "Face/%i.png", faceCode));
    faceSprite->setAnchorPoint(Vec2(0.f, 0.f));
    profile->addChild(faceSprite, 100);
    engine::Sprite* levelFrame = engine::Sprite::create("MainScene/lvframe.png");
    levelFrame->setAnchorPoint(Vec2(0.f, 0.f));
    levelFrame->setPosition(85.f, 23.f);
    profile->addChild(levelFrame, 101);
    newRedDots[6] = engine::Sprite::create("MainScene/newred.png");
    newRedDots[6]->setPosition(0.f, 68.f);
    newRedDots[6]->setVisible(false);
    profile->addChild(newRedDots[6], 9900);

    for (engine::Label*& label : valueLabels) label = engine::Label::create();
    unwrittenLabels = kEveryValueLabel;
    valueLabels[0]->setAnchorPoint(Vec2(0.5f, 0.5f));
    valueLabels[0]->setPosition(24.f, levelFrame->getContentSize().height / 2.f);
    levelFrame->addChild(valueLabels[0], 102);
    valueLabels[1]->setPosition(222.f, 82.f);
    profile->addChild(valueLabels[1], 102);
    const Vec2 valueAt[3] = {Vec2(168.f, 26.f), Vec2(216.f, 28.f), Vec2(164.f, 27.f)};
    for (int i = 0; i < 3; ++i) {
        valueLabels[2 + i]->setAnchorPoint(Vec2(1.f, 0.5f));
        valueLabels[2 + i]->setPosition(valueAt[i]);
        frames[1 + i]->addChild(valueLabels[2 + i], 102);
    }
    valueLabels[5]->setPosition(200.f, 43.f);
    profile->addChild(valueLabels[5], 102);
    newRedDots[6]->setVisible(redDotShown[6]);
    showValues(shownValues.balances);
}

// The equipment video's button and the daily rewards' button, on a step each: four buttons with
// their captions and icons.
void MainScene::buildEquipVideoButton() {
    engine::ui::Button* equipVideo = makeButton("Button/videobutton.png");
    equipVideo->setName("videoEquipButton");
    equipVideo->setPosition(sideX(325.f, 185.f), 530.f);
    addChild(equipVideo, 100);
    equipVideo->addClickEventListener([this](engine::Ref* sender) { onVideoEquipStart(sender); });
    const engine::Size equipSize = equipVideo->getContentSize();
    engine::ui::Button* equipHelp = makeButton("videoRewardPopup/mulumbutton.png");
    equipHelp->setPosition(9.f, equipSize.height - 5.f);
    equipVideo->addChild(equipHelp);
    equipHelp->addClickEventListener([this](engine::Ref* sender) { onVideoInfoEquipClick(sender); });
    equipVideoTimeLabel = makeCaption("globalstr1613", 20.f, 0.f);
    equipVideoTimeLabel->enableOutline(Color4B(0, 0, 0, 130), 2);
    equipVideoTimeLabel->setPosition(equipSize.width / 2.f, 8.f);
    equipVideo->addChild(equipVideoTimeLabel);
}

void MainScene::buildDailyButton() {
    if (!DailyRewardManager::getInstance()->getDailyEnable()) return;
    engine::ui::Button* daily = makeButton("Button/ticketpackage.png");
    daily->setName("dailyRewards");
    daily->setPosition(sideX(205.f, 65.f), 415.f);
    addChild(daily, 100);
    daily->addClickEventListener([this](engine::Ref* sender) { onDailyPopupStart(sender); });
    const engine::Size size = daily->getContentSize();
    engine::Sprite* icon = engine::Sprite::create("MainScene/daily_popup_icon.png");
    icon->setPosition(size.width / 2.f, size.height / 2.f);
    daily->addChild(icon, 10);
    engine::ui::Button* help = makeButton("videoRewardPopup/mulumbutton.png");
    help->setPosition(9.f, size.height - 5.f);
    daily->addChild(help, 11);
    help->addClickEventListener([this](engine::Ref* sender) { onDailyMul(sender); });
    engine::Label* caption = makeCaption("globalstr1910", 20.f, onWindowWidth(daily));
    caption->setPosition(size.width / 2.f, 8.f);
    daily->addChild(caption);
}

// The side buttons on the right (the package, the level pass) and the daily video's button, one
// a step (the video's captions on one more): two buttons with their captions in one frame weigh
// on it.
void MainScene::buildPackageButton() {
    GameManager* manager = GameManager::getInstance();
    const bool wide = manager->wideScreenFlag == 2;
    const float right = static_cast<float>(manager->winWidth);
    const float middle = static_cast<float>(manager->winHeight) / 2.f;
    engine::ui::Button* package = makeButton("MainScene/ticketbutton.png");
    package->setName("package");
    package->setAnchorPoint(Vec2(0.f, 0.f));
    package->setPosition(right - 110.f, middle + (wide ? 260.f : 190.f));
    addChild(package, 100);
    package->addTouchEventListener([this](engine::Ref* sender, TouchEventType event) { onPackagePopup(sender, event); });
    engine::Label* packageCaption = makeCaption("globalstr779", 20.f, 0.f);
    packageCaption->setPosition(package->getContentSize().width / 2.f, 8.f);
    package->addChild(packageCaption);
}

void MainScene::buildLevelPassButton() {
    GameManager* manager = GameManager::getInstance();
    const bool wide = manager->wideScreenFlag == 2;
    const float right = static_cast<float>(manager->winWidth);
    const float middle = static_cast<float>(manager->winHeight) / 2.f;
    engine::ui::Button* levelPass = makeButton("Button/levelpass.png");
    levelPass->setName("levelPass");
    levelPass->setAnchorPoint(Vec2(0.f, 0.f));
    levelPass->setPosition(right - 110.f, middle + (wide ? 160.f : 90.f));
    addChild(levelPass, 100);
    levelPass->addTouchEventListener([this](engine::Ref* sender, TouchEventType event) { onGuidePopup(sender, event); });
    engine::Label* passCaption = makeCaption("globalstr2055", 20.f, 0.f);
    passCaption->setPosition(levelPass->getContentSize().width / 2.f, 8.f);
    levelPass->addChild(passCaption);
}

void MainScene::buildVideoButton() {
    if (!GameManager::getInstance()->videoRewardsEnabled) return;
    engine::ui::Button* video = makeButton("videoRewardPopup/ticketbutton.png");
    video->setName("videoButton");
    video->setPosition(sideX(205.f, 65.f), 530.f);
    addChild(video, 200);
    video->addClickEventListener([this](engine::Ref* sender) { onVideoClick(sender); });
    const engine::Size size = video->getContentSize();
    engine::ui::Button* help = makeButton("videoRewardPopup/mulumbutton.png");
    help->setPosition(9.f, size.height - 5.f);
    video->addChild(help);
    help->addClickEventListener([this](engine::Ref* sender) { onVideoInfoClick(sender); });
}

// The town's frames show the video's count and cool-down from the step its captions come on,
// when the button is whole.
void MainScene::buildVideoCaptions() {
    auto* video = static_cast<engine::ui::Button*>(getChildByName("videoButton"));
    if (!video) return;
    const engine::Size size = video->getContentSize();
    videoTimeLabel = makeCaption("globalstr672", 20.f, onWindowWidth(video));
    videoTimeLabel->setPosition(size.width / 2.f, 8.f);
    video->addChild(videoTimeLabel);
    engine::Label* count = makeCaption("globalstr673", 20.f, 0.f);
    count->setName("lblCount");
    count->setAnchorPoint(Vec2(1.f, 0.5f));
    count->setPosition(size.width - 2.f, 34.f);
    video->addChild(count);
    videoButton = video;
}

void MainScene::buildTestMarks() {
    GameManager* manager = GameManager::getInstance();
    if (!manager->developerBuild) return;
    char text[128];
    std::snprintf(text, sizeof text, manager->marketCode == 2 ? "one(%s)" : "gpg(%s)", manager->clientVersion.c_str());
    std::string mark = text;
    if (manager->testServer) mark += "TestServer";
    engine::Label* version = engine::Label::createWithTTF(mark, manager->getLanguageString3(), 20.f);
    version->setAnchorPoint(Vec2(0.f, 0.5f));
    version->setPosition(10.f, 153.f);
    addChild(version);

    engine::ui::Button* test = makeButton("GuildScene/redbutton.png");
    test->setName("testButton");
    test->setPosition(110.f, 220.f);
    addChild(test, 200);
    test->addTouchEventListener([this](engine::Ref* sender, TouchEventType event) { onClickTestBtn(sender, event); });
    engine::Label* caption = engine::Label::createWithTTF("Cheat Popup!!", manager->getLanguageString3(), 22.f);
    caption->setTextColor(Color4B(222, 222, 20, 255));
    caption->setPosition(76.f, 26.f);
    test->addChild(caption);
}
