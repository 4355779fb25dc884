// The stage result as a player meets it after a campaign battle: the stage-end report answered by
// the scripted server, the cards it shows and turns, the rewards and progress it books, and every
// way out (main, back key, tips, retry, next stage) with the requests that lead there.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "ResultTestFixture.h"
#include "battle/GameOverScene.h"
#include "engine/scene/Label.h"
#include "support/PicturesInScene.h"
#include "support/UnreadableTexts.h"
#include "ui/AlarmPopup.h"

using namespace result_test;

namespace {

// The stage-end reply of ten reward rows: kinds, amounts and gear categories.
std::string stageReply(const std::vector<int>& kinds, const std::vector<int>& amounts, const std::vector<int>& codes) {
    std::string head = "{";
    std::string values = "{";
    std::string gear = "{";
    for (size_t i = 0; i < kinds.size(); ++i) {
        const std::string sep = i ? "," : "";
        head += sep + "\"whatcode" + std::to_string(i) + "\":" + std::to_string(kinds[i]);
        values += sep + "\"givevalue" + std::to_string(i) + "\":" + std::to_string(amounts[i]);
        gear += sep + "\"whatgearcode" + std::to_string(i) + "\":" + std::to_string(i < codes.size() ? codes[i] : 0);
    }
    return "[" + head + "}," + values + "}," + gear + "}]";
}

const char* stagePage(int difficulty) { return difficulty == 1 ? "gameover" : difficulty == 2 ? "gameover2" : "gameover3"; }

class StageResult : public ResultTest {
protected:
    // The values a won (or lost) campaign battle leaves for its result.
    void battleEnded(int outcome, int difficulty, int chapter, int stage, int boxes) {
        savedata.setwhatcontentcnt(77);
        savedata.setgameovercnt(outcome);
        savedata.setnormalstrongcnt(difficulty);
        savedata.setrealtempvalue8(chapter);
        savedata.setrealtempvalue9(stage);
        savedata.setboxeatcnt(boxes);
    }

    // A won battle: its report goes out and the result opens on the answer.
    GameOverScene* winWith(int difficulty, int chapter, int stage, const std::string& reply, int boxes) {
        battleEnded(1, difficulty, chapter, stage, boxes);
        answer(stagePage(difficulty), reply);
        reportEnd(12);
        return open(GameOverScene::createScene());
    }
    GameOverScene* lose(int difficulty = 1, int chapter = 2, int stage = 3) {
        battleEnded(2, difficulty, chapter, stage, 0);
        return open(GameOverScene::createScene());
    }

    // Until the backs are in and the cards lie face down.
    void dealt(GameOverScene* scene) { ASSERT_TRUE(h().stepUntil([&] { return scene->phase >= 2; }, 60)); }
    void openAll() { h().touch(540.f, 50.f); }
    void pressMain() { h().touch(1165.f, 150.f); }
    void pressRetry() { h().touch(1165.f, 430.f); }
    void pressNext() { h().touch(1165.f, 290.f); }
    void pressRepeat() { h().touch(1165.f, 570.f); }
};

struct WinCase {
    const char* name;
    int difficulty;
    int gearCode;  // the kind-1 row's category
    const char* itemPicture;
    const char* itemName;
    int bag1;
    int bag2;
    int progress[3];  // nowstage, nowstage_2, nowstage_3 afterwards (all 25 before)
    int notice;       // realtempvalue6 afterwards
};

class StageWin : public StageResult, public ::testing::WithParamInterface<WinCase> {};

// Chapter 3, stage 5 (index 25, a material stage): a material, gold, diamonds and experience.
TEST_P(StageWin, BooksTheRewardsAndShowsThemOnTheCards) {
    const WinCase& c = GetParam();
    savedata.setnowstage(25);
    savedata.setnowstage_2(25);
    savedata.setnowstage_3(25);
    savedata.setmainxp(180);
    savedata.setrealtempvalue6(0);
    GameOverScene* scene =
        winWith(c.difficulty, 3, 5, stageReply({1, 2, 3, 4}, {3, 500, 20, 50}, {c.gearCode, 0, 0, 0}), 4);

    EXPECT_EQ(http->requestsTo(page(stagePage(c.difficulty))).size(), 1u);
    // 180 + 50 passes the 210 of level 10: the level-up popup takes the level on, 20 is left, and
    // grants the level's 3,000 gold, 20 diamonds and 5 tickets on top of the cards' 500 and 20.
    EXPECT_DOUBLE_EQ(savedata.getmygoldvalue(), 1000.0 + 500.0 + 3000.0);
    EXPECT_EQ(savedata.getmydiavalue(), 100 + 20 + 20);
    EXPECT_EQ(savedata.getmainxp(), 20);
    EXPECT_EQ(savedata.getmainlv(), 11);
    EXPECT_NE(h().find<LvUpPopup>(), nullptr);
    EXPECT_EQ(savedata.getbagvalue(12), c.bag1);
    EXPECT_EQ(savedata.getbagvalue_2(12), c.bag2);
    EXPECT_EQ(savedata.getnowstage(), c.progress[0]);
    EXPECT_EQ(savedata.getnowstage_2(), c.progress[1]);
    EXPECT_EQ(savedata.getnowstage_3(), c.progress[2]);
    EXPECT_EQ(savedata.getrealtempvalue6(), c.notice);
    EXPECT_EQ(savedata.getquestvalue(0), 1);

    dealt(scene);
    EXPECT_EQ(drawn("Popup/cardbox.png"), 4u);
    // The level-up takes the touch meant for the cards until its OK button closes it.
    openAll();
    h().step();
    EXPECT_EQ(drawn("Popup/cardbox.png"), 4u);
    EXPECT_EQ(scene->phase, 2);
    closeNotices();
    EXPECT_EQ(h().find<LvUpPopup>(), nullptr);
    EXPECT_EQ(savedata.getmainvaluenew(), 4);
    openAll();
    h().step();
    EXPECT_EQ(drawn("Popup/cardbox.png"), 0u);
    EXPECT_EQ(scene->phase, 3);
    EXPECT_EQ(drawn(c.itemPicture), 1u);
    EXPECT_EQ(drawn("Popup/gamegold.png"), 1u);
    EXPECT_EQ(drawn("Popup/gamedia.png"), 1u);
    EXPECT_EQ(drawn("Popup/gamexp.png"), 1u);
    for (const char* text : {c.itemName, "Gold", "Diamonds", "Experience", "+500", "+20", "+50"})
        EXPECT_TRUE(sees(text)) << text;
    EXPECT_EQ(played("Sound/card2.mp3"), 4u);
}

INSTANTIATE_TEST_SUITE_P(
    Difficulties, StageWin,
    ::testing::Values(WinCase{"Normal", 1, 0, "Item/5/3-3.png", "Material 13", 3, 0, {26, 25, 25}, 20},
                      WinCase{"Hard", 2, 0, "Item/7/3-3.png", "Stone 13", 0, 3, {25, 26, 25}, 0},
                      WinCase{"Hell", 3, 5, "Item/8/3-3.png", "Item 153", 0, 0, {25, 25, 26}, 0}),
    [](const ::testing::TestParamInfo<WinCase>& info) { return std::string(info.param.name); });

struct CountCase {
    const char* name;
    int boxes;
    bool event;
    int cards;
    bool eventCard;
    int storedBoxes;
    bool logged;
};

class StageCardCount : public StageResult, public ::testing::WithParamInterface<CountCase> {};

// The scene has ten cards: boxes beyond them are not dealt, and the event card needs a free one.
TEST_P(StageCardCount, DealsNoMoreCardsThanItHolds) {
    const CountCase& c = GetParam();
    if (c.event) {
        gm()->periodicEventGoods = 7;
        gm()->periodicEventId = 3;
    }
    std::vector<int> kinds(10, 2);
    std::vector<int> amounts(10, 10);
    GameOverScene* scene = winWith(1, 1, 2, stageReply(kinds, amounts, {}), c.boxes);
    EXPECT_EQ(scene->cardCount, c.cards);
    EXPECT_EQ(savedata.getboxeatcnt(), c.storedBoxes);
    EXPECT_EQ(h().logContains("have no card"), c.logged);
    dealt(scene);
    EXPECT_EQ(drawn("Popup/cardbox.png"), static_cast<size_t>(c.cards));
    openAll();
    h().step();
    EXPECT_EQ(drawn("MainScene/Event/eventIcon3.png"), c.eventCard ? 1u : 0u);
    EXPECT_EQ(sees("+7"), c.eventCard);
    EXPECT_DOUBLE_EQ(savedata.getmygoldvalue(), 1000.0 + 10.0 * c.cards);
}

INSTANTIATE_TEST_SUITE_P(Boxes, StageCardCount,
                         ::testing::Values(CountCase{"NoBoxGivesOneCard", 0, false, 1, false, 1, false},
                                           CountCase{"EventAddsACard", 3, true, 4, true, 3, false},
                                           CountCase{"EventTakesTheLastFreeCard", 9, true, 10, true, 9, false},
                                           CountCase{"NoCardLeftForTheEvent", 10, true, 10, false, 10, true},
                                           CountCase{"BoxesBeyondTen", 12, false, 10, false, 12, true}),
                         [](const ::testing::TestParamInfo<CountCase>& info) { return std::string(info.param.name); });

// Only the cards dealt have nodes, and their faces are made while the backs fade in, out of
// sight: each frame holds its face, star, name, cover, amount and flash once the cards are dealt.
TEST_F(StageResult, CardFacesAreMadeUnseenBeforeTheDeal) {
    for (int boxes : {1, 4, 10}) {
        SCOPED_TRACE(testing::Message() << boxes << " boxes");
        GameOverScene* scene = winWith(1, 1, 2, stageReply(std::vector<int>(10, 2), std::vector<int>(10, 10), {}), boxes);
        EXPECT_FALSE(sees("+10"));
        expectFacesMadeUnseenUntilTheDeal([&] { return scene->phase >= 2; }, static_cast<size_t>(boxes), 6u);
        openAll();
        h().step();
        EXPECT_EQ(drawn("Popup/gamegold.png"), static_cast<size_t>(boxes));
        EXPECT_TRUE(sees("+10"));
    }
}

// A report of a hostile server's amounts onto balances at their ends: the sums saturate at the
// int range (the sanitizer build stops at any overflow) instead of wrapping.
TEST_F(StageResult, HugeAmountsSaturateTheBalances) {
    savedata.setnowstage(25);
    savedata.setmydiavalue(2147483600);
    savedata.setbagvalue(12, 2147483000);
    savedata.setmainlv(11);
    savedata.setmainxp(0);
    winWith(1, 3, 5, stageReply({3, 3, 1}, {2147483647, 2147483647, 2147483647}, {0, 0, 0}), 3);
    EXPECT_EQ(savedata.getmydiavalue(), 2147483647);
    EXPECT_EQ(savedata.getbagvalue(12), 2147483647);
}

TEST_F(StageResult, CardsLieInOneRowUpToFiveAndInTwoRowsFromSix) {
    struct Case {
        int boxes;
        std::vector<engine::Vec2> centres;
    };
    const Case cases[] = {{1, {{540, 344}}},
                          {4, {{240, 344}, {440, 344}, {640, 344}, {840, 344}}},
                          {5, {{140, 344}, {340, 344}, {540, 344}, {740, 344}, {940, 344}}},
                          {6, {{140, 454}, {340, 454}, {540, 454}, {740, 454}, {940, 454}, {140, 234}}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.boxes << " boxes");
        GameOverScene* scene = winWith(1, 1, 1, stageReply(std::vector<int>(10, 2), std::vector<int>(10, 1), {}), c.boxes);
        dealt(scene);
        std::vector<engine::Vec2> centres = centresOf("Popup/cardbox.png");
        ASSERT_EQ(centres.size(), c.centres.size());
        for (size_t i = 0; i < centres.size(); ++i) {
            EXPECT_FLOAT_EQ(centres[i].x, c.centres[i].x);
            EXPECT_FLOAT_EQ(centres[i].y, c.centres[i].y);
        }
    }
}

// The count of boxes still face down stands whole on the screen beside its frame: before the
// first card is turned, through its pulse after each turn (up to one and a half times its size)
// and at 0 when all are open. Its frame's corner is at (64, 30), the count at (103, 25) in it.
TEST_F(StageResult, TheBoxCountStandsWholeOnTheScreen) {
    GameOverScene* scene = winWith(1, 1, 1, stageReply({2, 3}, {5, 6}, {}), 2);
    dealt(scene);
    // The counter's font's label that shows the two boxes (the tickets' shows its cap too).
    const engine::Label* count = nullptr;
    for (const engine::Label* label : h().findAllOf<engine::Label>(scene)) {
        if (label->getTTFConfig().fontFilePath == "fonts/nanum.otf" && label->getString() == "2") count = label;
    }
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->getParent()->convertToWorldSpace(count->getPosition()), engine::Vec2(167.f, 55.f));
    // Its box on the screen (its frame is not scaled).
    const auto onScreen = [&] {
        const engine::Rect own = count->getBoundingBox();
        const engine::Rect box(count->getParent()->convertToWorldSpace(own.origin), own.size);
        return box.getMinX() >= 0.f && box.getMinY() >= 0.f && box.getMaxX() <= 1280.f && box.getMaxY() <= 720.f;
    };
    EXPECT_TRUE(onScreen());
    EXPECT_EQ(unreadableTexts(h(), {count}), std::vector<std::string>());
    for (const float x : {440.f, 640.f}) {
        h().touch(x, 344.f);
        float largest = 0.f;
        for (int frame = 0; frame < 30; ++frame) {
            h().step();
            largest = std::max(largest, count->getScale());
            EXPECT_TRUE(onScreen()) << "frame " << frame << " at scale " << count->getScale();
        }
        EXPECT_GE(largest, 1.4f);
        EXPECT_EQ(unreadableTexts(h(), {count}), std::vector<std::string>());
    }
    EXPECT_EQ(count->getString(), "0");
}

TEST_F(StageResult, ATouchTurnsTheCardUnderItEdgesIncluded) {
    GameOverScene* scene = winWith(1, 1, 1, stageReply({2, 3}, {5, 6}, {}), 2);
    dealt(scene);
    // Two cards at x 440 and 640, y 344: 81 right of the first is outside both.
    h().touch(440.f + 81.f, 344.f - 89.f);
    EXPECT_EQ(scene->cardsLeft, 2);
    h().touch(440.f + 80.f, 344.f - 89.f);
    EXPECT_EQ(scene->cardsLeft, 1);
    EXPECT_EQ(scene->cardState[0], 2);
    EXPECT_EQ(scene->cardState[1], 1);
    h().step();
    EXPECT_TRUE(sees("1"));
    EXPECT_EQ(played("Sound/card2.mp3"), 1u);
    // Touching the open card again changes nothing; the last card ends the deal.
    h().touch(440.f, 344.f);
    EXPECT_EQ(scene->cardsLeft, 1);
    h().touch(640.f, 344.f);
    EXPECT_EQ(scene->cardsLeft, 0);
    EXPECT_EQ(scene->phase, 3);
}

// From chapter 3 on, a gear stage's item card carries its star's light and glows once open.
TEST_F(StageResult, AGearCardOfChapterThreeOnPlaysItsOwnSoundAndGlows) {
    GameOverScene* scene = winWith(1, 3, 4, stageReply({1, 2}, {1, 9}, {2, 0}), 2);
    EXPECT_EQ(scene->cardGearLight[0], 1);
    EXPECT_EQ(scene->cardGearLight[1], 0);
    dealt(scene);
    openAll();
    h().step(2);
    EXPECT_EQ(played("Sound/card3.mp3"), 1u);
    EXPECT_EQ(played("Sound/card2.mp3"), 1u);
    EXPECT_EQ(drawn("Effect/gear3.png"), 1u);
    // Stage 4 of chapter 3 on difficulty 1 is item number 7: category 2's picture and name.
    EXPECT_EQ(drawn("Item/2/2-3.png"), 1u);
    EXPECT_TRUE(sees("Armour No.570"));
    EXPECT_EQ(savedata.getbooknewonoff(2, 2, 1), 1);
}

}  // namespace

namespace {

// ----- Ways out -------------------------------------------------------------------------------

TEST_F(StageResult, WithEveryCardOpenMainAndTheBackKeyGoToTownThroughTheFullLoad) {
    answerUserLoad();
    for (const bool backKey : {false, true}) {
        SCOPED_TRACE(backKey ? "back key" : "main button");
        http->clearRequests();
        GameOverScene* scene = winWith(1, 1, 1, stageReply({2}, {5}, {}), 1);
        dealt(scene);
        openAll();
        h().step();
        if (backKey) h().backKey();
        else pressMain();
        EXPECT_EQ(savedata.getwhatserverloading(), 36);
        EXPECT_TRUE(stepUntilRunning("MainScene"));
        EXPECT_EQ(sent("userallvalue9"), 1u);
        EXPECT_EQ(savedata.getwhatserverloading(), 0);
        EXPECT_EQ(savedata.getfullloadingcnt(), 0);
    }
}

TEST_F(StageResult, AskingToLeaveWithCardsFaceDownOpensThemAndLeavesNinetyFramesLater) {
    answerUserLoad();
    GameOverScene* scene = winWith(1, 1, 1, stageReply({2, 3, 4}, {5, 6, 7}, {}), 3);
    dealt(scene);
    pressMain();
    EXPECT_EQ(savedata.getwhatserverloading(), 0);
    h().step();
    EXPECT_EQ(scene->phase, 3);
    EXPECT_EQ(scene->cardsLeft, 0);
    EXPECT_EQ(scene->openedCount, 0);
    EXPECT_EQ(played("Sound/card2.mp3"), 3u);
    // The back key is held while the continuation runs.
    h().backKey();
    EXPECT_EQ(savedata.getwhatserverloading(), 0);
    h().step(87);
    EXPECT_EQ(savedata.getwhatserverloading(), 0);
    h().step();
    EXPECT_EQ(savedata.getwhatserverloading(), 36);
    EXPECT_TRUE(stepUntilRunning("MainScene"));
    EXPECT_EQ(sent("userallvalue9"), 1u);
}

struct TipCase {
    const char* name;
    float y;
    const char* scene;
    const char* later;  // the screen not in the game yet that the tip names; nullptr none
    std::vector<const char*> pages;
    int moveMode;  // gameovermovecnt afterwards (the town takes its 1 at once and reads the bag)
    int gearBack;  // gearbackbuttononoff afterwards
};

class LostStageTip : public StageResult, public ::testing::WithParamInterface<TipCase> {};

// The three tips of a defeat: the gear screen (gear list and full load), the town with the skill
// screen, the gacha hall.
TEST_P(LostStageTip, LeadsToItsScreen) {
    const TipCase& c = GetParam();
    answerUserLoad();
    answer("gear2", fixtureFile("replies/gear2.json"));
    savedata.setgearbackbuttononoff(0);
    GameOverScene* scene = lose();
    ASSERT_NE(scene, nullptr);
    h().step(5);
    // English puts the tips 200 to the left: x 50..175.
    h().touchDown(120.f, c.y);
    h().step();
    EXPECT_EQ(drawn("ButtonCover/gameovertipcover" + std::string(c.name).substr(3, 1) + ".png"), 1u);
    h().touchUp(120.f, c.y);
    EXPECT_TRUE(stepUntilRunning(c.scene));
    if (c.later) {
        EXPECT_TRUE(laterScreen(c.later));
    } else {
        EXPECT_FALSE(anyLaterScreen());
    }
    h().step(2);
    for (const char* p : c.pages) EXPECT_EQ(sent(p), 1u) << p;
    EXPECT_EQ(savedata.getgameovermovecnt(), c.moveMode);
    EXPECT_EQ(savedata.getgearbackbuttononoff(), c.gearBack);
}

INSTANTIATE_TEST_SUITE_P(Tips, LostStageTip,
                         ::testing::Values(TipCase{"Tip1Gear", 380.f, "GearScene", nullptr, {"gear2", "userallvalue9"}, 0, 1},
                                           TipCase{"Tip2Skills", 240.f, "MainScene", nullptr, {"userallvalue9", "bag"}, 0, 0},
                                           TipCase{"Tip3Gacha", 100.f, "GachaBoxScene", nullptr, {"userallvalue9"}, 2, 0}),
                         [](const ::testing::TestParamInfo<TipCase>& info) { return std::string(info.param.name); });

TEST_F(StageResult, ADefeatShowsOnlyMainAndTheTipsAndIgnoresTheBackKey) {
    savedata.setautoonoff(1);
    GameOverScene* scene = lose();
    h().step(30);
    EXPECT_EQ(scene->phase, 1);
    EXPECT_EQ(drawn("Button/en/gameoverbutton4.png"), 1u);
    for (const char* hidden : {"Button/en/gameoverbutton1.png", "Button/en/gameoverbutton2.png",
                               "Button/en/gameoverbutton3.png", "Popup/cardbox.png", "Ingame/boxframe.png"})
        EXPECT_EQ(drawn(hidden), 0u) << hidden;
    EXPECT_EQ(drawn("Popup/gameovertip.png"), 1u);
    EXPECT_TRUE(sees("Gear up"));
    EXPECT_EQ(drawn("Popup/en/losechar.png"), 1u);
    EXPECT_EQ(savedata.getautoonoff(), 0);
    h().backKey();
    h().step();
    EXPECT_EQ(savedata.getwhatserverloading(), 0);
    pressMain();
    EXPECT_EQ(savedata.getwhatserverloading(), 36);
}

TEST_F(StageResult, DuringTheTutorialKeysAndTipsShowMessage65) {
    savedata.settutorialcnt(4);
    GameOverScene* scene = lose(1, 1, 2);
    ASSERT_NE(scene, nullptr);
    h().key(engine::KeyCode::KEY_BACK);
    h().step();
    EXPECT_TRUE(sees(alarm(65)));
    h().step(300);
    h().touch(120.f, 380.f);
    h().step();
    EXPECT_TRUE(sees(alarm(65)));
    EXPECT_EQ(savedata.getwhatserverloading(), 0);
    // The lost tutorial battle moves the tutorial on; the tickets are kept at five while it runs.
    EXPECT_EQ(savedata.gettutorialcnt(), 4);
    EXPECT_EQ(savedata.getmyticketvalue(), 5);
}

// ----- Retry and next stage -------------------------------------------------------------------

struct StageChoiceCase {
    const char* name;
    bool next;  // else retry
    int difficulty;
    int chapter;
    int stage;
    int tickets;
    int tutorial;
    int progress;  // of the difficulty played (the normal one is 30 unless it is played)
    int repeat;
    int alarm;  // 0: the stage popup opens
    int chapterAfter;
    int stageAfter;
    int sweepable;  // realtempvalue10 handed to the popup
};

class StageChoice : public StageResult, public ::testing::WithParamInterface<StageChoiceCase> {};

TEST_P(StageChoice, OpensTheStagePopupOrSaysWhyNot) {
    const StageChoiceCase& c = GetParam();
    savedata.setnowstage(c.difficulty == 1 ? c.progress : 30);
    if (c.difficulty == 2) savedata.setnowstage_2(c.progress);
    if (c.difficulty == 3) savedata.setnowstage_3(c.progress);
    GameOverScene* scene = winWith(c.difficulty, c.chapter, c.stage, stageReply({2}, {5}, {}), 1);
    savedata.settutorialcnt(c.tutorial);
    savedata.setmyticketvalue(c.tickets, false);
    savedata.setautoreonoff(c.repeat);
    savedata.setrealtempvalue10(7);
    if (c.repeat) {
        // With the repeat switch on the scene runs its continuation; next stays out of it.
        scene->onNextClick();
    } else {
        dealt(scene);
        openAll();
        h().step();
        if (c.next) pressNext();
        else pressRetry();
    }
    h().step();
    if (c.alarm) {
        EXPECT_TRUE(sees(alarm(c.alarm)));
        EXPECT_EQ(named("StageTouchPopup"), nullptr);
    } else if (c.repeat) {
        EXPECT_EQ(named("StageTouchPopup"), nullptr);
        EXPECT_EQ(savedata.getrealtempvalue9(), c.stage);
        return;
    } else {
        EXPECT_NE(named("StageTouchPopup"), nullptr);
        EXPECT_EQ(savedata.getrealtempvalue16(), 1);
        EXPECT_EQ(savedata.getrealtempvalue10(), c.sweepable);
    }
    EXPECT_EQ(savedata.getrealtempvalue8(), c.chapterAfter);
    EXPECT_EQ(savedata.getrealtempvalue9(), c.stageAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Stages, StageChoice,
    ::testing::Values(
        StageChoiceCase{"RetryOpensTheSameStage", false, 1, 2, 3, 5, 999, 30, 0, 0, 2, 3, 1},
        StageChoiceCase{"RetryWithoutTickets", false, 1, 2, 3, 0, 999, 30, 0, 44, 2, 3, 0},
        StageChoiceCase{"RetryDuringTheTutorial", false, 1, 1, 2, 5, 4, 30, 0, 65, 1, 2, 0},
        StageChoiceCase{"RetryOfAOnceOnlyStage", false, 2, 2, 4, 5, 999, 12, 0, 102, 2, 4, 0},
        StageChoiceCase{"RetryOfAnItemStageOfHard", false, 2, 2, 5, 5, 999, 16, 0, 0, 2, 5, 1},
        StageChoiceCase{"NextInTheChapter", true, 1, 2, 3, 5, 999, 30, 0, 0, 2, 4, 1},
        StageChoiceCase{"NextBeyondTheProgress", true, 1, 2, 3, 5, 999, 14, 0, 0, 2, 4, 0},
        StageChoiceCase{"NextAfterStageTen", true, 1, 6, 10, 5, 999, 80, 0, 0, 7, 1, 1},
        StageChoiceCase{"NextAfterTheLastChapter", true, 1, 7, 10, 5, 999, 80, 0, 26, 7, 10, 0},
        StageChoiceCase{"NextWithoutTicketsKeepsTheTarget", true, 1, 2, 3, 0, 999, 30, 0, 44, 2, 4, 0},
        StageChoiceCase{"NextOntoAClearedOnceOnlyStage", true, 2, 2, 3, 5, 999, 16, 0, 102, 2, 4, 0},
        // The stage popup works out for itself whether the stage is cleared on its difficulty.
        StageChoiceCase{"NextOntoAnUnclearedOnceOnlyStage", true, 2, 2, 3, 5, 999, 14, 0, 0, 2, 4, 0},
        StageChoiceCase{"NextIsHeldByTheRepeat", true, 1, 2, 3, 5, 999, 30, 1, 0, 2, 3, 0},
        StageChoiceCase{"NextAtTutorialStepFive", true, 1, 1, 2, 5, 5, 30, 0, 65, 1, 2, 0}),
    [](const ::testing::TestParamInfo<StageChoiceCase>& info) { return std::string(info.param.name); });

}  // namespace

#include "battle/BattleScene.h"
#include "ui/RepeatOkPopup.h"

namespace {

// ----- The repeated stage ---------------------------------------------------------------------

bool isStageBattle(engine::testkit::Harness& h) {
    BattleScene* battle = h.find<BattleScene>();
    return battle && battle->battletype == BATTLE_TYPE_STAGE;
}

// Repeat asks, the confirmation switches the repeat on, the scene opens every card and the stage
// popup on the same stage, the popup hands the granted start back, and the scene fades into the
// next battle of the stage; that battle's result goes on by itself.
TEST_F(StageResult, TheRepeatRunsTheStageAgainAndAgain) {
    GameOverScene* scene = winWith(1, 2, 3, stageReply({2, 3}, {5, 6}, {}), 2);
    dealt(scene);
    openAll();
    h().step();
    pressRepeat();
    ASSERT_NE(h().find<RepeatOkPopup>(), nullptr);
    EXPECT_EQ(savedata.getrealtempvalue8(), 2);
    EXPECT_EQ(savedata.getrealtempvalue9(), 3);
    h().step(2);
    h().touch(770.f, 176.f);
    EXPECT_EQ(savedata.getautoreonoff(), 1);
    EXPECT_EQ(savedata.getautoonoff(), 1);
    h().step();
    EXPECT_EQ(savedata.getrealtempvalue13(), 0);
    EXPECT_EQ(drawn("Button/en/gameoverbutton7.png"), 1u);
    EXPECT_EQ(h().drawnWithTexture("Button/en/gameoverbutton2.png").front()->color, engine::Color3B(130, 130, 130));

    // All cards were open: the popup opens ten frames on.
    ASSERT_TRUE(h().stepUntil([&] { return named("StageTouchPopup") != nullptr; }, 20));
    EXPECT_EQ(scene->continueFrames, 130);
    EXPECT_EQ(savedata.getrealtempvalue16(), 1);

    // The stage popup's ticket check passed: it hands the start back.
    savedata.setrealtempvalue16(2);
    EXPECT_TRUE(h().stepUntil([&] { return isStageBattle(h()); }, 30));
    EXPECT_EQ(savedata.getrealtempvalue16(), 3);

    // The next win starts in repeat mode and needs no touch at all.
    GameOverScene* next = winWith(1, 2, 3, stageReply({2, 3}, {5, 6}, {}), 2);
    EXPECT_EQ(savedata.getrealtempvalue16(), 0);
    h().step();
    EXPECT_EQ(drawn("Button/en/gameoverbutton7.png"), 1u);
    EXPECT_EQ(drawn("Button/allcheckbutton.png"), 0u);
    dealt(next);
    h().step();
    EXPECT_EQ(next->phase, 3);
    EXPECT_EQ(next->openedCount, 0);
    ASSERT_TRUE(h().stepUntil([&] { return named("StageTouchPopup") != nullptr; }, 140));
    EXPECT_EQ(next->continueFrames, 130);
}

TEST_F(StageResult, TheRepeatButtonStopsTheRepeatWhileItRuns) {
    savedata.setautoreonoff(1);
    GameOverScene* scene = winWith(1, 2, 3, stageReply({2, 3}, {5, 6}, {}), 2);
    dealt(scene);
    h().step(5);
    EXPECT_GT(scene->continueFrames, 0);
    pressRepeat();
    EXPECT_EQ(savedata.getautoreonoff(), 0);
    EXPECT_EQ(scene->continueFrames, 0);
    h().step(200);
    EXPECT_EQ(named("StageTouchPopup"), nullptr);
    EXPECT_EQ(savedata.getwhatserverloading(), 0);
    EXPECT_EQ(drawn("Button/en/gameoverbutton1.png"), 1u);
    EXPECT_EQ(h().drawnWithTexture("Button/en/gameoverbutton2.png").front()->color, engine::Color3B::WHITE);
}

TEST_F(StageResult, AskingToRepeatSaysWhyNotWhereTheStageCannotRepeat) {
    struct Case {
        int difficulty;
        int stage;
        int tickets;
        int tutorial;
        int alarm;
    };
    const Case cases[] = {{1, 3, 0, 999, 44}, {1, 3, 5, 12, 65}, {2, 4, 5, 999, 102}, {3, 9, 5, 999, 102},
                          {2, 5, 0, 999, 44}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "difficulty " << c.difficulty << ", stage " << c.stage);
        GameOverScene* scene = winWith(c.difficulty, 2, c.stage, stageReply({2}, {5}, {}), 1);
        savedata.setmyticketvalue(c.tickets, false);
        savedata.settutorialcnt(c.tutorial);
        dealt(scene);
        pressRepeat();
        h().step();
        EXPECT_TRUE(sees(alarm(c.alarm)));
        EXPECT_EQ(h().find<RepeatOkPopup>(), nullptr);
        EXPECT_EQ(savedata.getautoreonoff(), 0);
    }
}

// A once-only stage of difficulty 2 or 3 that this win clears can not be repeated: the repeat
// and the auto battle go off and message 102 says why.
TEST_F(StageResult, WinningAOnceOnlyStageOfHardEndsTheRepeat) {
    savedata.setautoreonoff(1);
    savedata.setautoonoff(1);
    savedata.setnowstage_2(14);
    winWith(2, 2, 4, stageReply({1}, {1}, {3}), 1);
    EXPECT_EQ(savedata.getnowstage_2(), 15);
    EXPECT_EQ(savedata.getautoreonoff(), 0);
    EXPECT_EQ(savedata.getautoonoff(), 0);
    EXPECT_TRUE(sees(alarm(102)));
}

// ----- Bookkeeping of a win ---------------------------------------------------------------------

TEST_F(StageResult, EachExperienceRowCompletesAtMostOneLevelAgainstTheRaisedLevel) {
    // Level 10 needs 210, level 11 needs 230.
    savedata.setmainxp(0);
    winWith(1, 1, 1, stageReply({4, 4}, {500, 100}, {}), 2);
    EXPECT_EQ(h().findAll([](const engine::Node* n) { return n->getName() == "LvUpPopup"; }).size(), 2u);
    EXPECT_EQ(savedata.getmainlv(), 12);
    // 500 - 210 = 290, one level although 290 would finish level 11 too; 290 + 100 - 230 = 160.
    EXPECT_EQ(savedata.getmainxp(), 160);
}

TEST_F(StageResult, ANewContentIsAnnouncedOnceByTheProgressAfterTheWin) {
    struct Case {
        int progressBefore;  // the index of the stage won
        int onceFlag;
        int kind;
        bool again;  // announced again on the next such win
    };
    const Case cases[] = {{1, 1, 18, false}, {3, 2, 13, false}, {9, 5, 16, false},
                          {10, 6, 12, true}, {21, 0, 19, true}, {40, 7, 22, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "progress " << c.progressBefore);
        for (int n = 0; n < 2; ++n) {
            savedata.setnowstage(c.progressBefore);
            savedata.setrealtempvalue6(0);
            const int chapter = (c.progressBefore - 1) / 10 + 1;
            const int stage = (c.progressBefore - 1) % 10 + 1;
            winWith(1, chapter, stage, stageReply({2}, {5}, {}), 1);
            const bool shown = n == 0 || c.again;
            EXPECT_EQ(savedata.getrealtempvalue6(), shown ? c.kind : 0);
            EXPECT_EQ(named("NewContentsPopup") != nullptr, shown);
            if (c.onceFlag) {
                EXPECT_EQ(savedata.getskillbonginonoff(c.onceFlag), 1);
            }
        }
    }
}

TEST_F(StageResult, TheTicketCounterShowsTicketsOfTheCapAtLevelPlusFour) {
    struct Case {
        int level;
        int tickets;
        const char* text;
    };
    const Case cases[] = {{10, 7, "7/14"}, {95, 1200, "1,200/99"}, {97, 3, "3/99"}, {10, -4, "0/14"}};
    for (const Case& c : cases) {
        savedata.setmainlv(c.level);
        savedata.setmyticketvalue(c.tickets, false);
        lose();
        EXPECT_TRUE(sees(c.text)) << c.text;
    }
}

}  // namespace

namespace {

// The counter is made when the scene is built and read again when it enters: what changed in
// between (tickets or level) shows, and the count built stays when nothing did.
TEST_F(StageResult, TheTicketCounterShowsWhatChangedBetweenTheBuildAndTheEntry) {
    struct Case {
        int tickets;  // after the build; the fixture's player has 20 at level 10
        int level;
        const char* text;
    };
    const Case cases[] = {{20, 10, "20/14"}, {3, 10, "3/14"}, {20, 50, "20/54"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        savedata.setmainlv(10);
        savedata.setmyticketvalue(20, false);
        battleEnded(2, 1, 2, 3, 0);
        GameOverScene* scene = GameOverScene::createScene();
        ASSERT_NE(scene, nullptr);
        savedata.setmyticketvalue(c.tickets, false);
        savedata.setmainlv(c.level);
        open(scene);
        EXPECT_TRUE(sees(c.text));
    }
}

TEST_F(StageResult, TheBannerIsATextInSomeLanguagesAndAPictureInTheOthers) {
    struct Case {
        int language;
        int outcome;
        const char* text;
        const char* picture;
    };
    const Case cases[] = {{4, 1, "Sieg", nullptr},
                          {4, 2, "Niederlage", nullptr},
                          {0, 1, nullptr, "Popup/en/winchar.png"},
                          {9, 2, nullptr, "Popup/jp/losechar.png"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "language " << c.language << ", outcome " << c.outcome);
        gm()->language = c.language;
        if (c.outcome == 1) winWith(1, 1, 1, stageReply({2}, {5}, {}), 1);
        else lose();
        h().step(2);
        EXPECT_EQ(c.text != nullptr && sees(c.text), c.text != nullptr);
        EXPECT_EQ(c.picture != nullptr && drawn(c.picture) == 1u, c.picture != nullptr);
    }
}

// A first stage battle loads these ahead of its result: each is one the won result asks for, in a
// language whose title is a picture and in one whose title is a text.
TEST_F(StageResult, ThePicturesLoadedAheadOfAFirstWinAreOnesTheWinShows) {
    for (int language : {0, 4, 9}) {
        SCOPED_TRACE(testing::Message() << "language " << language);
        gm()->language = language;
        GameOverScene* scene = winWith(1, 1, 1, stageReply({2, 3}, {5, 1}, {}), 2);
        ASSERT_NE(scene, nullptr);
        dealt(scene);
        EXPECT_EQ(picturesNotInScene(h(), GameOverScene::picturesOfAWin(false)), std::vector<std::string>{});
    }
}

}  // namespace
