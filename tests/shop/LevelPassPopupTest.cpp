#include <gtest/gtest.h>

#include <set>

#include "RewardsTestFixture.h"
#include "engine/Engine.h"
#include "shop/DiaOkPopup.h"
#include "shop/LevelPassPopup.h"
#include "ui/ConformPopup.h"

namespace {

struct Row {
    int idx;
    int level;
    int type;
    int cnt;
    int itemid;
};

// The state reply: the head, then the free and the paid line (special 0 and 1).
std::string stateReply(int bought, int idx, int buyIdx, int freeWaiting, int paidWaiting, const std::vector<Row>& free,
                       const std::vector<Row>& paid) {
    auto line = [](const std::vector<Row>& rows, int special) {
        std::string text = "{";
        for (std::size_t k = 0; k < rows.size(); ++k) {
            const std::string n = std::to_string(k);
            const Row& r = rows[k];
            if (k) text += ",";
            text += "\"idx" + n + "\":" + std::to_string(r.idx) + ",\"level" + n + "\":" + std::to_string(r.level) +
                    ",\"type" + n + "\":" + std::to_string(r.type) + ",\"cnt" + n + "\":" + std::to_string(r.cnt) +
                    ",\"itemid" + n + "\":" + std::to_string(r.itemid) + ",\"special" + n +
                    "\":" + std::to_string(special);
        }
        return text + "}";
    };
    return "[{\"return\":1,\"levelpass_buy\":" + std::to_string(bought) + ",\"levelpass_idx\":" + std::to_string(idx) +
           ",\"levelpass_buy_idx\":" + std::to_string(buyIdx) + ",\"total_normal_lv\":5,\"total_special_lv\":5" +
           ",\"total_normal_cnt\":" + std::to_string(freeWaiting) + ",\"total_special_cnt\":" +
           std::to_string(paidWaiting) + "}," + line(free, 0) + "," + line(paid, 1) + "]";
}

const std::vector<Row> kFive = {{1, 1, 8, 1, 10}, {2, 2, 2, 500, 0}, {3, 3, 3, 20, 0}, {4, 4, 6, 5, 0}, {5, 5, 7, 5, 0}};

class LevelPass : public RewardsTestFixture {
public:
    LevelPassPopup* openWith(const std::string& reply) {
        answer("levelpassmyinfo", Reply::ok(reply), 1);
        openTown();
        tap(button("levelPass"));
        h().stepSeconds(0.6f);
        EXPECT_TRUE(settle());
        h().step();
        whole();
        return popup();
    }
    // Steps to the frame that takes the state reply and starts its grid.
    bool untilTheReply() {
        return h().stepUntil([this] { return popup() && !popup()->isBuilt(); }, 120);
    }
    // Steps the frames the grid of a state reply takes.
    void whole() { EXPECT_TRUE(h().stepUntil([this] { return popup() && popup()->isBuilt(); }, 10)); }
    LevelPassPopup* popup() const { return dynamic_cast<LevelPassPopup*>(town->getChildByTag(12355)); }
    // The tags of the claim buttons shown.
    std::set<int> buttonTags() const {
        std::set<int> tags;
        for (engine::ui::Button* b : h().findAllOf<engine::ui::Button>(popup()->getPanel())) {
            if (b->getTag() >= 0 && b->getTag() <= LevelPassPopup::kAllRewards) tags.insert(b->getTag());
        }
        return tags;
    }
    int marksIn(int column) const {
        int marks = 0;
        for (int j = 1; j <= 5; ++j) marks += h().findByName("claimedMark", popup()->getCell(column, j)) ? 1 : 0;
        return marks;
    }
    engine::ui::Button* buttonTagged(int tag) const {
        for (engine::ui::Button* b : h().findAllOf<engine::ui::Button>(popup()->getPanel())) {
            if (b->getTag() == tag) return b;
        }
        return nullptr;
    }
    void press(int tag) {
        engine::ui::Button* b = buttonTagged(tag);
        ASSERT_NE(b, nullptr) << "no button " << tag;
        tap(b);
        h().step();
    }
};

TEST_F(LevelPass, TheTownOpensItAndItsStateRequestFollowsTheLoadingCover) {
    answer("levelpassmyinfo", Reply::ok(stateReply(0, 0, 0, 1, 0, kFive, kFive)), 1);
    openTown();
    tap(button("levelPass"));
    ASSERT_NE(popup(), nullptr);
    EXPECT_EQ(popup()->getLocalZOrder(), 100000);
    EXPECT_NE(popup()->getChildByName("loading"), nullptr);
    h().stepSeconds(0.4f);
    EXPECT_EQ(sent("levelpassmyinfo"), 0u);
    h().stepSeconds(0.2f);
    EXPECT_EQ(popup()->getChildByName("loading"), nullptr);
    EXPECT_TRUE(settle());
    EXPECT_EQ(sent("levelpassmyinfo"), 1u);
}

// What the rows offer, as the state reply has it: only the next row of a track, a claimed mark
// on the rows before, nothing on an empty row, the paid line's buttons only with the pass.
TEST_F(LevelPass, TheRowsFollowTheStateReply) {
    std::vector<Row> emptyFirst = kFive;
    emptyFirst[0].level = 0;
    struct Case {
        const char* name;
        std::string reply;
        std::set<int> tags;
        int freeMarks;
        int paidMarks;
        bool offer;
    };
    const Case cases[] = {
        {"nothing claimed", stateReply(0, 0, 0, 1, 0, kFive, kFive), {0, LevelPassPopup::kAllFree}, 0, 0, true},
        {"one claimed", stateReply(0, 1, 0, 1, 0, kFive, kFive), {1, LevelPassPopup::kAllFree}, 1, 0, true},
        {"bought", stateReply(1, 1, 2, 1, 1, kFive, kFive), {1, 1000002, LevelPassPopup::kAllRewards}, 1, 2, false},
        {"an empty next row", stateReply(0, 0, 0, 0, 0, emptyFirst, kFive), {LevelPassPopup::kAllFree}, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(openWith(c.reply), nullptr);
        EXPECT_EQ(buttonTags(), c.tags);
        EXPECT_EQ(marksIn(1), c.freeMarks);
        EXPECT_EQ(marksIn(3), c.paidMarks);
        EXPECT_EQ(h().findByName("passOffer", popup()) != nullptr, c.offer);
        popup()->removeFromParent();
        h().step();
    }
}

// The grids of the popup, the one in view first.
std::vector<engine::Node*> grids(engine::Node* popup) {
    std::vector<engine::Node*> out;
    for (engine::Node* child : popup->getChildren()) {
        if (dynamic_cast<engine::Scale9Sprite*>(child) && child->getContentSize().width == 1030.f) out.push_back(child);
    }
    return out;
}

// The state reply's grid is made hidden over seven frames (the level column, a reward column in
// halves, the other level column, the other reward column, the claim buttons) while the empty
// grid of the opening stays in view; on the seventh the old grid goes and the new one shows.
TEST_F(LevelPass, TheRepliedGridIsMadeHiddenOverSevenFrames) {
    answer("levelpassmyinfo", Reply::ok(stateReply(0, 0, 0, 1, 0, kFive, kFive)), 1);
    openTown();
    tap(button("levelPass"));
    ASSERT_TRUE(untilTheReply());
    struct Frame {
        std::size_t grids;
        int columns;  // of the new grid
        bool newShown;
        bool claimAll;
    };
    const Frame frames[] = {{2, 0, false, false}, {2, 1, false, false}, {2, 1, false, false}, {2, 2, false, false},
                            {2, 3, false, false}, {2, 4, false, false}, {2, 4, false, true},  {1, 4, true, true}};
    engine::Node* opening = nullptr;
    for (std::size_t k = 0; k < std::size(frames); ++k) {
        SCOPED_TRACE(k);
        if (k > 0) h().step();
        const Frame& f = frames[k];
        const std::vector<engine::Node*> shown = grids(popup());
        ASSERT_EQ(shown.size(), f.grids);
        if (k == 0) opening = shown.front();
        if (f.grids == 2) {
            EXPECT_EQ(shown.front(), opening);
            EXPECT_TRUE(opening->isVisible());
        }
        EXPECT_EQ(popup()->getPanel(), shown.back());
        EXPECT_EQ(shown.back()->isVisible(), f.newShown);
        int columns = 0;
        for (int c = 0; c < 4; ++c) columns += popup()->getCell(c, 5) ? 1 : 0;
        EXPECT_EQ(columns, f.columns);
        EXPECT_EQ(buttonTagged(LevelPassPopup::kAllFree) != nullptr, f.claimAll);
        EXPECT_EQ(popup()->isBuilt(), k + 1 == std::size(frames));
    }
}

// A finger on the frames of the build meets the whole new grid: the claim button under it takes
// the touch, as it would have had the grid been made on the reply's frame.
TEST_F(LevelPass, ATouchWhileTheGridIsMadeReachesTheNewGrid) {
    openWith(stateReply(0, 0, 0, 1, 0, kFive, kFive));
    const engine::Vec2 claim = worldCentre(buttonTagged(0));
    popup()->removeFromParent();
    h().step();
    http->clearRequests();
    answer("levelpassget", Reply::ok("[{\"return\":10000}]"), 1);
    answer("levelpassmyinfo", Reply::ok(stateReply(0, 0, 0, 1, 0, kFive, kFive)), 1);
    tap(button("levelPass"));
    ASSERT_TRUE(untilTheReply());
    h().step();
    ASSERT_FALSE(popup()->isBuilt());
    h().touch(claim);
    EXPECT_TRUE(popup()->isBuilt());
    EXPECT_EQ(grids(popup()).size(), 1u);
    ASSERT_EQ(bodies("levelpassget").size(), 1u);
    EXPECT_NE(bodies("levelpassget")[0].find("special=0&idx=1"), std::string::npos);
}

// A reply that comes while the grid of the one before is still being made: that grid is made
// whole and replaced in turn; one grid is left, the last reply's.
TEST_F(LevelPass, AReplyDuringTheBuildLeavesOneGridTheLast) {
    answer("levelpassmyinfo", Reply::ok(stateReply(0, 0, 0, 1, 0, kFive, kFive)), 1);
    openTown();
    tap(button("levelPass"));
    ASSERT_TRUE(untilTheReply());
    answer("levelpassmyinfo", Reply::ok(stateReply(1, 0, 0, 1, 1, kFive, kFive)), 1);
    save.setdiapopuprefrash(1);
    ASSERT_TRUE(settle());
    EXPECT_EQ(sent("levelpassmyinfo"), 2u);
    ASSERT_FALSE(popup()->isBuilt()) << "the second reply came within the first build";
    whole();
    ASSERT_EQ(grids(popup()).size(), 1u);
    EXPECT_TRUE(grids(popup()).front()->isVisible());
    EXPECT_EQ(h().findByName("passOffer", popup()), nullptr);
    EXPECT_EQ(buttonTags(), (std::set<int>{0, 1000000, LevelPassPopup::kAllRewards}));
}

TEST_F(LevelPass, ARowShowsItsLevelAndItsRewardAndAnEmptyRowNothing) {
    std::vector<Row> rows = kFive;
    rows[1].level = 0;
    openWith(stateReply(0, 0, 0, 1, 0, rows, kFive));
    auto labels = [this](engine::Node* cell) {
        std::vector<std::string> texts;
        for (engine::Label* l : h().findAllOf<engine::Label>(cell)) texts.push_back(l->getString());
        return texts;
    };
    EXPECT_EQ(labels(popup()->getCell(0, 1)), std::vector<std::string>{"Lv.1"});
    // Gear code 10 of type 8: item 5, star 2.
    engine::Sprite* rewardCell = popup()->getCell(1, 1);
    bool gearShown = false;
    for (engine::Sprite* s : h().findAllOf<engine::Sprite>(rewardCell)) gearShown |= endsWith(pictureOf(s), "Item/1/5-2.png");
    EXPECT_TRUE(gearShown);
    const std::vector<std::string> texts = labels(rewardCell);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "weapon 2* x1"), texts.end());
    EXPECT_EQ(labels(popup()->getCell(0, 2)), std::vector<std::string>{""});
    EXPECT_EQ(h().findAllOf<engine::Sprite>(popup()->getCell(1, 2)).size(), 1u) << "the cell alone: no picture";
    EXPECT_EQ(labels(popup()->getCell(1, 2)), std::vector<std::string>{""});
}

// The claim's answers: 1 claimed (and the state read again), the refusals by their messages.
TEST_F(LevelPass, ClaimAnswersShowTheirMessages) {
    struct Case {
        int verdict;
        int kind;
    };
    for (const Case c : {Case{1, 201}, Case{10000, 191}, Case{2, 200}, Case{3, 198}, Case{4, 199}, Case{7, 70}}) {
        SCOPED_TRACE(c.verdict);
        http->clearRequests();
        // A collect comes with the balances it changed; a refusal with its verdict alone.
        const std::string balances = c.verdict == 1 ? R"(,"gold":500,"ticket":5,"dia":110,"sotang":3,"xp":0,"lv":10)" : "";
        answer("levelpassget", Reply::ok("[{\"return\":" + std::to_string(c.verdict) + balances + "}]"), 1);
        openWith(stateReply(0, 0, 0, 1, 0, kFive, kFive));
        if (c.verdict == 1) answer("levelpassmyinfo", Reply::ok(stateReply(0, 1, 0, 0, 0, kFive, kFive)), 1);
        press(0);
        ASSERT_EQ(bodies("levelpassget").size(), 1u);
        EXPECT_NE(bodies("levelpassget")[0].find("special=0&idx=1"), std::string::npos);
        EXPECT_TRUE(settle());
        h().step();
        whole();
        EXPECT_TRUE(showsKind(c.kind));
        EXPECT_EQ(GameManager::getInstance()->levelPassPressState, 0);
        EXPECT_EQ(sent("levelpassmyinfo"), c.verdict == 1 ? 2u : 1u);
        if (c.verdict == 1) {
            EXPECT_EQ(buttonTags(), (std::set<int>{1, LevelPassPopup::kAllFree})) << "rebuilt";
        }
        popup()->removeFromParent();
        h().step();
    }
}

// A collect answered without its diamonds is a failed reply: it is sent again (its re-send is
// answered whole) and the town beneath shows the diamonds the server holds, ten more than the
// device had; the player is told the reward was claimed once, after the whole answer.
TEST_F(LevelPass, AClaimAnsweredWithoutItsDiamondsIsSentAgainAndTheTownShowsTheServersBalance) {
    save.setmydiavalue(4321);
    answer("levelpassget", Reply::ok(R"([{"return":1,"gold":500,"ticket":5,"sotang":3,"xp":0,"lv":10}])"), 1);
    answer("levelpassget", Reply::ok(R"([{"return":1,"gold":500,"ticket":5,"dia":4331,"sotang":3,"xp":0,"lv":10}])"),
           1);
    openWith(stateReply(0, 0, 0, 1, 0, kFive, kFive));
    ASSERT_EQ(townShows("4,321", popup()), 1u);
    answer("levelpassmyinfo", Reply::ok(stateReply(0, 1, 0, 0, 0, kFive, kFive)), 1);
    press(0);
    ASSERT_TRUE(h().stepUntil([this] { return sent("levelpassget") == 1u; }, 10));
    h().step(10);
    EXPECT_EQ(save.getmydiavalue(), 4321) << "the reply without its diamonds is not taken";
    EXPECT_FALSE(showsKind(201));
    ASSERT_TRUE(h().stepUntil([this] { return sent("levelpassget") == 2u; }, 59 * 3));
    EXPECT_TRUE(settle());
    h().step(3);
    EXPECT_EQ(save.getmydiavalue(), 4331);
    EXPECT_TRUE(showsKind(201));
    EXPECT_EQ(townShows("4,331", popup()), 1u) << "the town's top bar";
    EXPECT_EQ(townShows("4,321", popup()), 0u);
    EXPECT_EQ(sent("levelpassmyinfo"), 2u);
}

TEST_F(LevelPass, ClaimAllAsksFirstAndOnlyWhenSomethingWaits) {
    struct Case {
        int bought;
        int freeWaiting;
        int paidWaiting;
        int kind;  // 0: message 206 instead
    };
    for (const Case c : {Case{0, 0, 3, 0}, Case{0, 2, 0, 9}, Case{1, 0, 0, 0}, Case{1, 0, 1, 10}}) {
        SCOPED_TRACE(testing::Message() << c.bought << " " << c.freeWaiting << " " << c.paidWaiting);
        openWith(stateReply(c.bought, 0, 0, c.freeWaiting, c.paidWaiting, kFive, kFive));
        press(c.bought ? LevelPassPopup::kAllRewards : LevelPassPopup::kAllFree);
        auto* confirm = dynamic_cast<ConformPopup*>(popup()->getChildByTag(LevelPassPopup::kConfirmTag));
        if (c.kind == 0) {
            EXPECT_EQ(confirm, nullptr);
            EXPECT_TRUE(showsKind(206));
        } else {
            ASSERT_NE(confirm, nullptr);
            EXPECT_EQ(confirm->getKind(), c.kind);
        }
        EXPECT_EQ(sent("levelpassget"), 0u);
        popup()->removeFromParent();
        h().step();
    }
}

TEST_F(LevelPass, TwoButtonsHeldTogetherDoNothing) {
    openWith(stateReply(0, 0, 0, 1, 0, kFive, kFive));
    const engine::Vec2 row = worldCentre(buttonTagged(0));
    const engine::Vec2 all = worldCentre(buttonTagged(LevelPassPopup::kAllFree));
    h().touchDown(row.x, row.y, 0);
    h().touchDown(all.x, all.y, 1);
    h().touchUp(row.x, row.y, 0);
    h().touchUp(all.x, all.y, 1);
    h().step();
    EXPECT_EQ(sent("levelpassget"), 0u);
    EXPECT_EQ(popup()->getChildByTag(LevelPassPopup::kConfirmTag), nullptr);
}

// Every local refusal frees the press guard: the next press, once the refusal's cause is gone,
// acts.
TEST_F(LevelPass, APressAfterALocalRefusalActs) {
    struct Case {
        const char* name;
        int kind;
        int tag;
        std::function<void()> refuse;
        std::function<void()> allow;
    };
    GameManager* manager = GameManager::getInstance();
    const Case cases[] = {
        {"level too low", 198, 0, [this] { save.setmainlv(0); }, [this] { save.setmainlv(30); }},
        {"row already claimed", 199, 0, [manager] { manager->levelPassIdx = 1; }, [manager] { manager->levelPassIdx = 0; }},
        {"pass not bought", 200, 1000000, [manager] { manager->levelPassBought = 0; },
         [manager] { manager->levelPassBought = 1; }},
        {"nothing waiting", 206, LevelPassPopup::kAllRewards,
         [manager] { manager->levelPassTotalNormalCnt = manager->levelPassTotalSpecialCnt = 0; },
         [manager] { manager->levelPassTotalSpecialCnt = 1; }},
    };
    // The claim, once it goes, is answered as a collect: the verdict and the balances.
    answer("levelpassget", Reply::ok(R"([{"return":1,"gold":500,"ticket":5,"dia":110,"sotang":3,"xp":0,"lv":30}])"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        http->clearRequests();
        openWith(stateReply(1, 0, 0, 1, 1, kFive, kFive));
        c.refuse();
        press(c.tag);
        EXPECT_TRUE(showsKind(c.kind));
        EXPECT_EQ(manager->levelPassPressState, 0);
        c.allow();
        press(c.tag);
        const bool asked = popup()->getChildByTag(LevelPassPopup::kConfirmTag) != nullptr;
        EXPECT_TRUE(sent("levelpassget") == 1u || asked);
        EXPECT_TRUE(settle());
        popup()->removeFromParent();
        h().step();
    }
}

TEST_F(LevelPass, AFinishedPurchaseOfThePassReloadsTheTable) {
    openWith(stateReply(0, 0, 0, 1, 0, kFive, kFive));
    engine::Node* buy = h().findByName("passBuyButton", popup());
    ASSERT_NE(buy, nullptr);
    tap(buy);
    h().step();
    EXPECT_NE(h().find<DiaOkPopup>(popup()), nullptr);
    EXPECT_EQ(save.getpopuptouchcnt(), 34);
    h().find<DiaOkPopup>(popup())->removeFromParent();
    answer("levelpassmyinfo", Reply::ok(stateReply(1, 0, 0, 1, 1, kFive, kFive)), 1);
    save.setdiapopuprefrash(1);
    EXPECT_TRUE(settle());
    h().step();
    whole();
    EXPECT_EQ(sent("levelpassmyinfo"), 2u);
    EXPECT_EQ(h().findByName("passOffer", popup()), nullptr);
    EXPECT_EQ(buttonTags(), (std::set<int>{0, 1000000, LevelPassPopup::kAllRewards}));
}

TEST_F(LevelPass, ARefusedStateReadSaysSoOverThePanel) {
    openWith("[{\"return\":10000}]");
    EXPECT_NE(h().findByName("passStateFailed", popup()), nullptr);
    EXPECT_TRUE(showsKind(191));
    EXPECT_TRUE(buttonTags().empty());
}

// It neither counts the guard down nor raises it.
TEST_F(LevelPass, TheBackKeyClosesOnlyWhileItsGuardIsDown) {
    openWindow();
    LevelPassPopup* shown = LevelPassPopup::create();
    h().scene()->addChild(shown, 100000);
    save.setbackbuttoncnt(2);
    h().step(3);
    EXPECT_EQ(save.getbackbuttoncnt(), 2);
    h().backKey();
    EXPECT_NE(h().find<LevelPassPopup>(), nullptr);
    save.setbackbuttoncnt(0);
    h().backKey();
    h().step();
    EXPECT_EQ(h().find<LevelPassPopup>(), nullptr);
    EXPECT_EQ(save.getbackbuttoncnt(), 0);
}

}  // namespace
