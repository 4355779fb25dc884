// The town scene and its layout: creation, the per-visit values, the town picture with its
// buildings, the bars, the side buttons, and what happens on entering and leaving.
#include <cstdio>
#include <string>
#include <vector>

#include "battle/LabelFit.h"
#include "core/DailyRewardManager.h"
#include "core/GameManager.h"
#include "engine/Engine.h"
#include "lobby/MainScene.h"
#include "lobby/TicketClock.h"
#include "lobby/TownContent.h"
#include "lobby/TownPicturesAhead.h"
#include "lobby/TownStreet.h"
#include "skeleton/SkeletonAnimation.h"

using engine::Color3B;
using engine::Color4B;
using engine::Vec2;

namespace {

const Color3B kGrey(105, 105, 105);
const Color3B kWhite(255, 255, 255);
const Color3B kPressTint(130, 130, 130);
const Color4B kBlack(0, 0, 0, 255);
const Color4B kPlateText(235, 235, 235, 255);
constexpr float kTownWidth = 2724.f;
constexpr float kTownHeight = 720.f;

Vec2 corner(int content, float dx = 0.f, float dy = 0.f) {
    const ScrollRect& r = TownContent::of(content).rect;
    return Vec2(static_cast<float>(r.x) + dx, static_cast<float>(r.y) + dy);
}

std::string numbered(const char* format, int n) {
    char text[96];
    std::snprintf(text, sizeof text, format, n);
    return text;
}

// The pictures every town entry names, written once: the contents (four show their shadow
// picture) and the frames of the two animated contents.
const std::string& contentPicture(int n) {
    static const std::vector<std::string> pictures = [] {
        std::vector<std::string> names;
        for (int k = 1; k <= MainScene::kContents; ++k) {
            const bool shadow = k == 2 || k == 4 || k == 5 || k == 6;
            names.push_back(shadow ? numbered("MainScene/conshadow%i.png", k - 1) : numbered("MainScene/contens%i.png", k));
        }
        return names;
    }();
    return pictures[static_cast<std::size_t>(n - 1)];
}

std::vector<std::string> numberedFrom1(const char* format, int count) {
    std::vector<std::string> names;
    for (int k = 1; k <= count; ++k) names.push_back(numbered(format, k));
    return names;
}

// Frame n (from 1) of content 1's three or content 7's four.
const std::string& animationFrame(int content, int n) {
    static const std::vector<std::string> first = numberedFrom1("MainScene/contensani1-%i.png", 3);
    static const std::vector<std::string> seventh = numberedFrom1("MainScene/contensani7-%i.png", 4);
    return (content == 1 ? first : seventh)[static_cast<std::size_t>(n - 1)];
}

engine::Action* turning(float degreesPerSecond) {
    return engine::RepeatForever::create(engine::RotateBy::create(1.f, degreesPerSecond));
}

engine::Action* breathing(float low) {
    return engine::RepeatForever::create(
        engine::Sequence::create(engine::ScaleTo::create(0.7f, low), engine::ScaleTo::create(0.7f, 1.f)));
}

engine::Action* blinking() {
    return engine::RepeatForever::create(
        engine::Sequence::create(engine::FadeOut::create(0.8f), engine::FadeIn::create(0.8f)));
}

}  // namespace

MainScene* MainScene::createScene() { return engine::createNode<MainScene>(); }

MainScene::MainScene() { setName("MainScene"); }

MainScene::~MainScene() {
    starPackageButton = nullptr;
    GameManager* manager = GameManager::getInstance();
    if (manager->liveMainScene == this) manager->liveMainScene = nullptr;
    retainedNodes.clear();
}

bool MainScene::init() {
    if (!engine::Scene::init()) return false;
    GameManager* manager = GameManager::getInstance();
    initTime = engine::Clock::wallSeconds() * 1000000000;
    manager->getWindowResolution();
    manager->liveMainScene = this;
    promoPollDelay = 2.0f;

    startEventCheck();
    startChat();
    savedata.setbackbuttoninapponoff(0);
    repairTutorial();
    startMusicAndResets();
    initFunction();
    checkGuildAlarm();

    buildTown();
    adCheck();
    buildPlateDotsCaveAndGate();
    buildBottomBar();
    buildTopBar();
    buildAnimations();

    valueFunction();
    contentsonoffFunction();
    newredFunction();
    engine::TextureCache::getInstance().removeUnusedTextures();
    schedule(&MainScene::buildStep);
    schedule(&MainScene::scheduleFunction);
    schedule(&MainScene::schedule5Min, 60.f);

    contentRefreshAndReturn();
    banLookupAndConsume();
    return true;
}

// The top bar's buttons, the side buttons and the bottom bar's buttons come on the frames after
// the entry, while the cover still hides the town: each step is a few buttons, so that no frame
// makes them all. What the town asked of them before shows when they are made.
void MainScene::runBuildStep() {
    switch (nextBuildStep++) {
        case 0: buildTopBarButtons(); break;
        case 1:
            buildVideoAndDailyButtons();
            buildShopSideButtons();
            break;
        case 2: buildBottomButtonsLeft(); break;
        case 3: buildBottomButtonsRight(); break;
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
    if (getChildByTag(kArenaChoiceTag)) createVsPopup();
}

void MainScene::onExit() {
    engine::Scene::onExit();
    TownPicturesAhead::release();
}

float MainScene::sideX(float wide, float normal) const {
    return GameManager::getInstance()->wideScreenFlag == 2 ? wide : normal;
}

// ----- helpers -------------------------------------------------------------------------------

skeleton::SkeletonAnimation* MainScene::makeBuilding(const std::string& name, const Vec2& at,
                                                     const std::string& animation, float scale, int z, bool grey) {
    skeleton::SkeletonAnimation* building =
        skeleton::SkeletonAnimation::createWithJsonFile(name + ".json", name + ".atlas", 1.f);
    building->setScale(scale);
    building->setPosition(at);
    if (grey) building->setColor(kGrey);
    building->setAnimation(0, animation, true);
    townLayer->addChild(building, z);
    return building;
}

// The plates and captions fit the same texts on every town entry: a fit found before makes the
// label once, at its size.
engine::Label* MainScene::makePlateLabel(engine::Node* plate, const std::string& key, float startSize) {
    GameManager* manager = GameManager::getInstance();
    engine::Label* label = engine::Label::create();
    LabelFit::fitToWidth(label, manager->getLanguageString(key), manager->getLanguageString3(), startSize, 250.f);
    label->enableShadow(kBlack, engine::Size(2.f, -2.f));
    label->setTextColor(kPlateText);
    label->setPosition(125.f, 33.f);
    plate->addChild(label, 3);
    label->enableOutline(kBlack, 2);
    return label;
}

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

// ----- the town ------------------------------------------------------------------------------

void MainScene::buildTown() {
    const TownStreet street = TownStreet::build(this, kTownWidth, kTownHeight);
    townScroll = street.scroll;
    townLayer = street.layer;

    blackCover = TownStreet::addBlackCover(this);

    buildBackgrounds();
    buildBuildings();
    buildTower();
    buildTutorialPointers();
    buildContents();
}

void MainScene::buildBackgrounds() {
    for (int i = 0; i < 3; ++i) {
        skySprites[i] = engine::Sprite::create("MainScene/backgroundsky.png");
        skySprites[i]->setAnchorPoint(Vec2(0.f, 1.f));
        skySprites[i]->setPosition(static_cast<float>(skyX[i]), 720.f);
        if (i == 1) skySprites[i]->setFlippedX(true);
        addChild(skySprites[i], -5);
    }
    mountainSprite = engine::Sprite::create("MainScene/backgroundmount.png");
    mountainSprite->setAnchorPoint(Vec2(0.f, 1.f));
    mountainSprite->setPosition(0.f, 720.f);
    addChild(mountainSprite, -3);
    citySprite = engine::Sprite::create("MainScene/backgroundcity.png");
    citySprite->setAnchorPoint(Vec2(0.f, 1.f));
    citySprite->setPosition(0.f, 720.f);
    addChild(citySprite, -1);

    engine::Sprite* ground = engine::Sprite::create("MainScene/background.png");
    ground->setAnchorPoint(Vec2(0.f, 0.f));
    townLayer->addChild(ground, 0);
    engine::Sprite* back = engine::Sprite::create("MainScene/background4.png");
    back->setAnchorPoint(Vec2(0.f, 0.f));
    townLayer->addChild(back, -4);
}

void MainScene::buildBuildings() {
    mirrorSpine = makeBuilding("MainScene/mirror", corner(5, 115.f, 17.f), "idle", 0.88f, 2, true);
    sixSpine = makeBuilding("MainScene/6", corner(2, 143.f, 31.f), "idle", 0.77f, 2, false);
    trainingSpine = makeBuilding("MainScene/training", corner(3, 83.f, 0.f), "idle", 1.05f, 1, true);
    treasureSpine = makeBuilding("MainScene/treasurebox", corner(4, 120.f, 30.f), "idle", 0.85f, 2, true);
    guildSpine = makeBuilding("GuildScene/spine/1", Vec2(2150.f, 210.f), "1", 0.8f, 7, false);
    guildSpine->setTag(kGuildHallTag);

    guildPlate = engine::Sprite::create("MainScene/contentsname.png");
    guildPlate->setAnchorPoint(Vec2(0.5f, 0.f));
    guildPlate->setPosition(0.f, -35.f);
    guildPlate->setScale(1.1f);
    guildSpine->addChild(guildPlate);
    makePlateLabel(guildPlate, "globalstr655", 24.f);
}

void MainScene::buildTower() {
    towerSprite = engine::Sprite::create("MainScene/contens23.png");
    towerSprite->setAnchorPoint(Vec2(0.f, 0.f));
    towerSprite->setPosition(2300.f, 180.f);
    towerSprite->setTag(kTowerTag);
    townLayer->addChild(towerSprite, 7);

    const engine::Size tower = towerSprite->getContentSize();
    engine::Sprite* plate = engine::Sprite::create("MainScene/contentsname.png");
    plate->setAnchorPoint(Vec2(0.5f, 0.f));
    plate->setPosition(tower.width / 2.f, -35.f);
    plate->setScale(0.9f);
    plate->setTag(kTowerTag);
    towerSprite->addChild(plate);
    makePlateLabel(plate, "globalstr1738", 24.f);

    engine::Sprite* lightA = engine::Sprite::create("MainScene/contens24.png");
    lightA->setPosition(tower.width / 2.f, tower.height / 2.f);
    towerSprite->addChild(lightA, 2, 1000);
    engine::Sprite* lightB = engine::Sprite::create("MainScene/contens25.png");
    lightB->setPosition(tower.width / 2.f, tower.height / 2.f);
    towerSprite->addChild(lightB, 2, 10000);

    if (savedata.getnowstage() <= 40) {
        towerSprite->setColor(kGrey);
        plate->setVisible(false);
        lightA->setVisible(false);
        lightB->setVisible(false);
    } else {
        lightA->runAction(blinking());
        lightB->runAction(blinking());
    }
}

void MainScene::buildTutorialPointers() {
    if (savedata.gettutorialcnt() == 999) return;
    const Vec2 hands[2] = {corner(3, 107.f, 130.f), corner(4, 150.f, 96.f)};
    const Vec2 marks[2] = {corner(3, 87.f, 155.f), corner(4, 130.f, 121.f)};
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

void MainScene::buildContents() {
    for (int n = 1; n <= kContents; ++n) {
        contentOpen[n - 1] = 0;
        engine::Sprite* picture = engine::Sprite::create(contentPicture(n));
        picture->setAnchorPoint(Vec2(0.f, 0.f));
        picture->setPosition(corner(n));
        picture->setColor(kGrey);
        townLayer->addChild(picture, n == 9 || n == 10 ? -2 : 1);
        if (n == 8) {
            picture->setPosition(corner(8, 123.f, 115.f));
            picture->setAnchorPoint(Vec2(0.5f, 0.5f));
            picture->setScale(content8Scale);
        } else if (n == 11) {
            picture->setPosition(corner(11, -10.f, -10.f));
            picture->setScale(0.8f);
        }
        contentSprites[n - 1] = picture;

        engine::Sprite* plate = engine::Sprite::create();
        plate->setVisible(n == 2);
        townLayer->addChild(plate, 3);
        contentPlates[n - 1] = plate;
        contentLabels[n - 1] = makePlateLabel(plate, TownContent::of(n).nameKey, 20.f);
    }
}

void MainScene::buildPlateDotsCaveAndGate() {
    const float arenaLabel = contentLabels[1]->getContentSize().width;
    arenaNewDot = engine::Sprite::create("MainScene/newred.png");
    arenaNewDot->setScale(0.7f);
    arenaNewDot->setPosition(68.f - (arenaLabel - 76.f) / 2.f, 33.f);
    arenaNewDot->setVisible(savedata.getvsnewonoff() == 1 || savedata.getpurenewonoff() == 1);
    contentPlates[1]->addChild(arenaNewDot, 10);

    const float mineLabel = contentLabels[6]->getContentSize().width;
    goldMineNewDot = engine::Sprite::create("MainScene/newred.png");
    goldMineNewDot->setScale(0.7f);
    goldMineNewDot->setPosition(65.f - (mineLabel - 82.f) / 2.f, 33.f);
    goldMineNewDot->setVisible(savedata.getgoldmakenewonoff() == 1);
    contentPlates[6]->addChild(goldMineNewDot, 10);

    caveSpine = makeBuilding("MainScene/cave", corner(9, 120.f, 8.f), "animation", 1.f, -2, true);

    engine::Sprite* gateLight = engine::Sprite::create("MainScene/world/light.png");
    gateLight->setPosition(corner(6, 132.f, 80.f));
    townLayer->addChild(gateLight, 0);
    gateLight->runAction(turning(120.f));
    worldGate = engine::Sprite::create("MainScene/world/woldgate.png");
    worldGate->setColor(kGrey);
    worldGate->setPosition(corner(6, 132.f, 80.f));
    worldGate->setTag(kWorldGateTag);
    townLayer->addChild(worldGate, 1);
    worldGate->runAction(turning(-120.f));
    worldGate->runAction(breathing(0.8f));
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

void MainScene::buildBottomButtonsLeft() {
    buildEventButton();
    buildBottomButtons(1, 3);
}

void MainScene::buildBottomButtonsRight() {
    buildBottomButtons(4, 6);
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

void MainScene::buildAnimations() {
    for (int i = 0; i < 3; ++i) {
        ani1Frames[i] = engine::Sprite::create(animationFrame(1, i + 1));
        ani1Frames[i]->setAnchorPoint(Vec2(0.f, 0.f));
        ani1Frames[i]->setOpacity(0);
        ani1Frames[i]->setColor(kGrey);
        contentSprites[0]->addChild(ani1Frames[i], 3);
    }
    for (int i = 0; i < 4; ++i) {
        ani7Frames[i] = engine::Sprite::create(animationFrame(7, i + 1));
        ani7Frames[i]->setAnchorPoint(Vec2(0.f, 0.f));
        ani7Frames[i]->setOpacity(0);
        ani7Frames[i]->setColor(kGrey);
        contentSprites[6]->addChild(ani7Frames[i], 3);
    }
    light8 = engine::Sprite::create("MainScene/contens8light.png");
    light8->setPosition(corner(8, 123.f, 110.f));
    light8->setColor(kGrey);
    townLayer->addChild(light8, 0);
    light8->runAction(turning(120.f));
    contentSprites[7]->runAction(turning(-120.f));
    contentSprites[7]->runAction(breathing(0.8f));

    ani10 = engine::Sprite::create("MainScene/contensani10.png");
    ani10->setAnchorPoint(Vec2(0.f, 0.f));
    ani10->setPosition(corner(10));
    ani10->setColor(kGrey);
    ani10->setOpacity(0);
    townLayer->addChild(ani10, -1);

    light11 = engine::Sprite::create("MainScene/contens11light.png");
    light11->setPosition(corner(11, 95.f, 110.f));
    light11->setColor(kGrey);
    light11->setScale(0.8f);
    townLayer->addChild(light11, 0);
    light11->runAction(turning(90.f));
    light11b = engine::Sprite::create("MainScene/contens11light2.png");
    light11b->setPosition(corner(11, 100.f, 110.f));
    light11b->setColor(kGrey);
    light11b->setScale(0.7f);
    townLayer->addChild(light11b, 10);
    light11b->runAction(breathing(0.8f));
}

void MainScene::buildVideoAndDailyButtons() {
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

    if (DailyRewardManager::getInstance()->getDailyEnable()) {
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
        engine::Label* caption = makeCaption("globalstr1910", 20.f, 0.f);
        caption->setPosition(size.width / 2.f, 8.f);
        daily->addChild(caption);
    }
}

void MainScene::buildShopSideButtons() {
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

    engine::ui::Button* levelPass = makeButton("Button/levelpass.png");
    levelPass->setName("levelPass");
    levelPass->setAnchorPoint(Vec2(0.f, 0.f));
    levelPass->setPosition(right - 110.f, middle + (wide ? 160.f : 90.f));
    addChild(levelPass, 100);
    levelPass->addTouchEventListener([this](engine::Ref* sender, TouchEventType event) { onGuidePopup(sender, event); });
    engine::Label* passCaption = makeCaption("globalstr2055", 20.f, 0.f);
    passCaption->setPosition(levelPass->getContentSize().width / 2.f, 8.f);
    levelPass->addChild(passCaption);

    buildTestMarks();

    if (manager->videoRewardsEnabled) {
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
        videoTimeLabel = makeCaption("globalstr672", 20.f, 0.f);
        videoTimeLabel->setPosition(size.width / 2.f, 8.f);
        video->addChild(videoTimeLabel);
        engine::Label* count = makeCaption("globalstr673", 20.f, 0.f);
        count->setName("lblCount");
        count->setAnchorPoint(Vec2(1.f, 0.5f));
        count->setPosition(size.width - 2.f, 34.f);
        video->addChild(count);
    }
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
