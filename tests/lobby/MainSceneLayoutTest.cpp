// The town as it stands after building: the window width, the side buttons, the tower, the
// tutorial pointers, the portrait, and the town scene as the way back from a battle.
#include "LobbyTestFixture.h"
#include "support/TreeDescription.h"
#include "guild/GuildScene.h"
#include "skeleton/SkeletonAnimation.h"
#include "boot/IntroScene.h"
#include "ui/HomeOkPopup.h"

namespace {

class TownLayout : public LobbyTestFixture {};

TEST_F(TownLayout, SideButtonsStandAtTheirXOnNormalAndWideWindows) {
    struct Case {
        float width;
        float equipVideoX;
        float dailyVideoX;
        float packageY;
        float levelPassY;
    };
    const Case cases[] = {{1280.f, 185.f, 65.f, 360.f + 190.f, 360.f + 90.f},
                          {1520.f, 325.f, 205.f, 360.f + 260.f, 360.f + 160.f}};
    DailyRewardManager::getInstance()->setDailyEnable(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        openTown(c.width);
        EXPECT_EQ(GameManager::getInstance()->liveMainScene, town);
        EXPECT_FLOAT_EQ(town->getTownScroll()->getContentSize().width, c.width);
        EXPECT_FLOAT_EQ(town->getTownScroll()->getInnerContainerSize().width, 2724.f);
        ASSERT_NE(button("videoEquipButton"), nullptr);
        ASSERT_NE(button("videoButton"), nullptr);
        EXPECT_FLOAT_EQ(button("videoEquipButton")->getPosition().x, c.equipVideoX);
        EXPECT_FLOAT_EQ(button("videoButton")->getPosition().x, c.dailyVideoX);
        EXPECT_FLOAT_EQ(button("videoButton")->getPosition().y, 530.f);
        // The package button keeps to the window's right edge.
        const std::vector<const engine::DrawItem*> package = h().drawnWithTexture("MainScene/ticketbutton.png");
        ASSERT_FALSE(package.empty());
        EXPECT_FLOAT_EQ(package.front()->rect.origin.x, c.width - 110.f);
        EXPECT_FLOAT_EQ(package.front()->rect.origin.y, c.packageY);
        const std::vector<const engine::DrawItem*> levelPass = h().drawnWithTexture("Button/levelpass.png");
        ASSERT_FALSE(levelPass.empty());
        EXPECT_FLOAT_EQ(levelPass.front()->rect.origin.x, c.width - 110.f);
        EXPECT_FLOAT_EQ(levelPass.front()->rect.origin.y, c.levelPassY);
        // The daily rewards button shares the daily video's column.
        engine::Node* daily = h().findByName("dailyRewards", town);
        ASSERT_NE(daily, nullptr);
        EXPECT_FLOAT_EQ(daily->getPosition().x, c.dailyVideoX);
        EXPECT_FLOAT_EQ(daily->getPosition().y, 415.f);
    }
}

// The captions under the left column's buttons stay on the window: on a window of 1280 the
// column's middle is 65 from its edge, and English captions at size 20 are wider than 130.
TEST_F(TownLayout, TheLeftColumnsCaptionsStayOnTheWindow) {
    struct Case {
        float width;
        float middle;      // the column's middle
        bool fullSize;     // the caption keeps its size 20
    };
    DailyRewardManager::getInstance()->setDailyEnable(true);
    for (const Case& c : {Case{1280.f, 65.f, false}, Case{1520.f, 205.f, true}}) {
        SCOPED_TRACE(c.width);
        TextTable& texts = GameManager::getInstance()->textTable;
        texts["globalstr1910"]["en"] = "Daily rewards";
        texts["globalstr672"]["en"] = "Free diamonds";
        openTown(c.width);
        for (const char* caption : {"Daily rewards", "Free diamonds"}) {
            SCOPED_TRACE(caption);
            const engine::DrawItem* drawn = nullptr;
            for (const engine::DrawItem& item : h().drawList())
                if (item.kind == engine::DrawKind::LABEL && item.text == caption) drawn = &item;
            ASSERT_NE(drawn, nullptr);
            EXPECT_GE(drawn->rect.getMinX(), 0.f);
            EXPECT_NEAR(drawn->rect.getMidX(), c.middle, 0.01f);
            EXPECT_EQ(static_cast<const engine::Label*>(drawn->node)->getRenderingFontSize() == 20.f, c.fullSize);
        }
    }
}

TEST_F(TownLayout, DailyRewardButtonOnlyWhileTheDailyRewardsAreOn) {
    for (const bool enabled : {false, true}) {
        SCOPED_TRACE(enabled);
        DailyRewardManager::getInstance()->setDailyEnable(enabled);
        openTown();
        EXPECT_EQ(h().drawnWithTexture("Button/ticketpackage.png").empty(), !enabled);
    }
}

TEST_F(TownLayout, TheTowerIsLitFromStage41) {
    struct Case {
        int stage;
        bool lit;
    };
    for (const Case c : {Case{40, false}, Case{41, true}}) {
        SCOPED_TRACE(c.stage);
        save.setnowstage(c.stage);
        openTown();
        engine::Node* tower = h().findByTag(MainScene::kTowerTag, town->getTownLayer());
        ASSERT_NE(tower, nullptr);
        EXPECT_EQ(tower->getColor().r, c.lit ? 255 : 105);
        for (int light : {1000, 10000}) {
            engine::Node* node = tower->getChildByTag(light);
            ASSERT_NE(node, nullptr);
            EXPECT_EQ(node->isVisible(), c.lit);
            EXPECT_EQ(node->getNumberOfRunningActions() > 0, c.lit);
        }
    }
}

TEST_F(TownLayout, TheTowerLightsUpOnceTheStageIsReachedWhileTheTownIsUp) {
    save.setnowstage(40);
    openTown();
    engine::Node* tower = h().findByTag(MainScene::kTowerTag, town->getTownLayer());
    save.setnowstage(41);
    h().step();
    EXPECT_EQ(tower->getColor().r, 255);
    EXPECT_TRUE(tower->getChildByTag(MainScene::kTowerTag)->isVisible());
    EXPECT_GT(tower->getChildByTag(1000)->getNumberOfRunningActions(), 0u);
}

TEST_F(TownLayout, TutorialPointersExistOnlyDuringTheTutorial) {
    for (const int step : {999, 3}) {
        SCOPED_TRACE(step);
        save.settutorialcnt(step);
        openTown();
        const std::size_t hands = h().findAll([](const engine::Node* n) {
                                         auto* s = dynamic_cast<const engine::Sprite*>(n);
                                         return s && s->getTexture() &&
                                                s->getTexture()->getPath() == "Tutorial/tutorialhand.png";
                                     }).size();
        EXPECT_EQ(hands, step == 999 ? 0u : 3u);
    }
}

TEST_F(TownLayout, ThePortraitFollowsTheEquippedMainItem) {
    struct Case {
        int code;
        int language;
        const char* picture;
    };
    const Case cases[] = {{28, 1, "Face/28_2.png"}, {28, 0, "Face/28.png"}, {5, 1, "Face/5.png"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        GameManager::getInstance()->language = c.language;
        save.setwhatitemgearing1(c.code);
        openTown();
        EXPECT_FALSE(h().drawnWithTexture(c.picture).empty());
    }
    // A new item equipped while the town is up shows at the next frame.
    save.setwhatitemgearing1(7);
    h().step();
    EXPECT_FALSE(h().drawnWithTexture("Face/7.png").empty());
}

TEST_F(TownLayout, TheSkyDriftsAPixelEveryFourthFrameAndWrapsAround) {
    openTown();
    std::vector<engine::Sprite*> sky;
    for (engine::Node* node : town->getChildren()) {
        auto* sprite = dynamic_cast<engine::Sprite*>(node);
        if (sprite && sprite->getTexture() && sprite->getTexture()->getPath() == "MainScene/backgroundsky.png") {
            sky.push_back(sprite);
        }
    }
    ASSERT_EQ(sky.size(), 3u);
    const float start = sky[0]->getPosition().x;
    h().step(8);
    EXPECT_FLOAT_EQ(sky[0]->getPosition().x, start - 2.f);
    // The first tile reaches -1340 after 1340 pixels and comes back at 2680.
    const int framesToWrap = (static_cast<int>(start) + 1340 - 2) * 4;
    h().step(framesToWrap);
    EXPECT_FLOAT_EQ(sky[0]->getPosition().x, 2680.f);
}

TEST_F(TownLayout, TheEntryCoverFadesOut) {
    enterTown();
    const std::vector<const engine::DrawItem*> cover = h().drawnWithTexture("Popup/popupblackcover.png");
    ASSERT_FALSE(cover.empty());
    EXPECT_EQ(cover.front()->opacity, 255);
    h().step();
    EXPECT_EQ(h().drawnWithTexture("Popup/popupblackcover.png").front()->opacity, 235);
    h().step(12);
    EXPECT_TRUE(h().drawnWithTexture("Popup/popupblackcover.png").empty() ||
                h().drawnWithTexture("Popup/popupblackcover.png").front()->opacity == 0);
}

// The top bar's, the side and the bottom bar's buttons come a few at a time on the frames after
// the entry, while the cover fades, in the state the town's entry asked for.
TEST_F(TownLayout, TheButtonsComeOnTheEntryFramesUnderTheCover) {
    struct Step {
        int frame;  // after the entry frame
        std::vector<std::string> sideButtons;
        std::vector<int> barTags;  // top bar 1 to 5, bottom bar 6 to 11
        int coverOpacity;
        bool values;  // the top bar's balances shown
    };
    const std::vector<std::string> equipVideo = {"videoEquipButton"};
    const std::vector<std::string> videoAndDaily = {"videoEquipButton", "dailyRewards"};
    std::vector<std::string> package = videoAndDaily;
    package.push_back("package");
    std::vector<std::string> levelPass = package;
    levelPass.push_back("levelPass");
    std::vector<std::string> side = levelPass;
    side.push_back("videoButton");
    std::vector<std::string> sideAndEvent = side;
    sideAndEvent.push_back("eventButton");
    std::vector<std::string> all = sideAndEvent;
    all.push_back("starPackage");
    const Step steps[] = {
        {0, {}, {}, 255, false},
        {2, {}, {}, 215, false},
        {3, {}, {1, 2, 3, 4, 5}, 195, false},
        {4, {}, {1, 2, 3, 4, 5}, 175, true},
        {5, equipVideo, {1, 2, 3, 4, 5}, 155, true},
        {6, videoAndDaily, {1, 2, 3, 4, 5}, 135, true},
        {7, package, {1, 2, 3, 4, 5}, 115, true},
        {8, levelPass, {1, 2, 3, 4, 5}, 95, true},
        {9, side, {1, 2, 3, 4, 5}, 75, true},
        {10, side, {1, 2, 3, 4, 5}, 55, true},
        {11, sideAndEvent, {1, 2, 3, 4, 5, 6}, 35, true},
        {12, sideAndEvent, {1, 2, 3, 4, 5, 6, 7, 8}, 15, true},
        {13, sideAndEvent, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 0, true},
        {14, all, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, 0, true},
    };
    DailyRewardManager::getInstance()->setDailyEnable(true);
    // Red dots due on the first and the fifth bottom buttons and on the portrait before the
    // buttons are made.
    save.setnewredonoff(0, 1);
    save.setnewredonoff(4, 1);
    save.setnewredonoff(6, 1);
    save.setmygoldvalue(12345.0);
    enterTown();
    // Gold the town is not told of shows with its next refresh, not when the bar is made.
    save.setmygoldvalue(99999.0);
    int frame = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message() << "frame " << step.frame);
        h().step(step.frame - frame);
        frame = step.frame;
        // A clear cover may be left out of the draw list.
        const std::vector<const engine::DrawItem*> cover = h().drawnWithTexture("Popup/popupblackcover.png");
        EXPECT_EQ(cover.empty() ? 0 : static_cast<int>(cover.front()->opacity), step.coverOpacity);
        if (step.coverOpacity > 0) {
            EXPECT_FALSE(cover.empty());
        }
        for (const std::string& name : all) {
            const bool made = std::find(step.sideButtons.begin(), step.sideButtons.end(), name) != step.sideButtons.end();
            EXPECT_EQ(h().findByName(name, town) != nullptr, made) << name;
        }
        for (int tag = 1; tag <= 11; ++tag) {
            const bool made = std::find(step.barTags.begin(), step.barTags.end(), tag) != step.barTags.end();
            EXPECT_EQ(barButton(tag) != nullptr, made) << tag;
        }
        EXPECT_EQ(h().showsText("12,345"), step.values);
        EXPECT_EQ(town->isBuilt(), step.frame == 14);
    }
    EXPECT_FALSE(h().showsText("99,999"));
    for (int tag : {1, 6, 7, 8, 9, 10, 11}) {
        SCOPED_TRACE(tag);
        const std::vector<engine::Sprite*> sprites = h().findAllOf<engine::Sprite>(barButton(tag));
        const auto dot = std::find_if(sprites.begin(), sprites.end(),
                                      [](engine::Sprite* s) { return s->getLocalZOrder() == 9900; });
        ASSERT_NE(dot, sprites.end());
        EXPECT_EQ(h().isShown(*dot), tag == 1 || tag == 6 || tag == 10);
    }
    save.setmainvaluenew(1);
    h().step();
    EXPECT_TRUE(h().showsText("99,999"));
}

// The entry steps make the town that making them all at once makes: the same nodes, and the
// daily video's count and cool-down texts its first checks set.
TEST_F(TownLayout, ItsEntryStepsMakeTheTownMadeAtOnce) {
    DailyRewardManager::getInstance()->setDailyEnable(true);
    save.setnowstage(3);
    GameManager::getInstance()->dailyVideoCount = 3;
    const auto townAfterItsFrames = [this](bool atOnce) {
        enterTown();
        if (atOnce) town->finishBuild();
        h().step(kTownBuildFrames);
        EXPECT_TRUE(town->isBuilt());
        std::string tree;
        TreeDescription::describe(town, 0, tree);
        return tree;
    };
    const std::string overFrames = townAfterItsFrames(false);
    EXPECT_EQ(overFrames, townAfterItsFrames(true));
    // The fourth video of the day pays 7 diamonds.
    EXPECT_NE(overFrames.find("x7@"), std::string::npos);
}

TEST_F(TownLayout, ATouchOnTheEntryFramesMeetsTheWholeTown) {
    enterTown();
    h().step();
    ASSERT_FALSE(town->isBuilt());
    h().touch(640.f, 400.f);
    EXPECT_TRUE(town->isBuilt());
    for (int tag = 6; tag <= 11; ++tag) EXPECT_NE(barButton(tag), nullptr) << tag;
    EXPECT_NE(h().findByName("starPackage", town), nullptr);
    EXPECT_NE(h().findByName("levelPass", town), nullptr);
    // Nothing is made twice on the frames that follow.
    h().step(10);
    EXPECT_EQ(h().findAll([](const engine::Node* n) { return n->getName() == "levelPass"; }, town).size(), 1u);
}

TEST_F(TownLayout, CaptionsAndPlatesTooWideShrinkToFitAlikeOnEveryEntry) {
    struct Case {
        const char* key;
        std::string text;
        float widest;
        float size;  // Latin letters are 0.5625 of the size wide
    };
    const Case cases[] = {
        {"globalstr1201", "Bag", 90.f, 23.f},                 // the first bottom button, from 23
        {"globalstr1201", std::string(16, 'w'), 90.f, 10.f},  // 9 a point: 90 at 10
        {"globalstr1201", std::string(20, 'w'), 90.f, 8.f},   // 11.25 a point: 90 at 8
        {"globalstr1149", std::string(10, 'r'), 70.f, 12.f},  // the ranking button, from 22
        {"globalstr655", std::string(40, 'w'), 250.f, 11.f},  // the guild hall's plate, from 24
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.key << " " << c.text);
        Json::Value table = texts();
        table[c.key]["en"] = c.text;
        GameManager::getInstance()->textTable = table;
        for (int entry = 1; entry <= 2; ++entry) {
            openTown();
            const std::vector<engine::Node*> found = h().findAll([&c](const engine::Node* node) {
                const auto* label = dynamic_cast<const engine::Label*>(node);
                return label && label->getString() == c.text;
            });
            ASSERT_EQ(found.size(), 1u) << "entry " << entry;
            const auto* label = static_cast<const engine::Label*>(found.front());
            EXPECT_FLOAT_EQ(label->getTTFConfig().fontSize, c.size) << "entry " << entry;
            EXPECT_LE(label->getContentSize().width, c.widest) << "entry " << entry;
            EXPECT_TRUE(label->isShadowEnabled());
        }
    }
}

TEST_F(TownLayout, LeavingABattleOrTheTitleBuildsTheTown) {
    openWindow();
    GameManager::getInstance()->lobbyMode = 0;
    engine::Scene* scene = HomeOkPopup::createTownScene();
    ASSERT_NE(dynamic_cast<MainScene*>(scene), nullptr);
    EXPECT_EQ(scene->getName(), "MainScene");
    // From the World town the way back is the World town's hub.
    GameManager::getInstance()->lobbyMode = 1;
    EXPECT_NE(dynamic_cast<GuildScene*>(HomeOkPopup::createTownScene()), nullptr);
    // The title hands over to the town as well.
    EXPECT_NE(dynamic_cast<MainScene*>(IntroScene::createLobbyScene()), nullptr);
}

TEST_F(TownLayout, ANewTownReplacesTheLiveOneAndTheOldOneLetsGo) {
    openTown();
    MainScene* first = town;
    openTown();
    EXPECT_EQ(GameManager::getInstance()->liveMainScene, town);
    EXPECT_NE(first, town);
}

}  // namespace
