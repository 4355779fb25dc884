// A difficulty's reward table (request 113 and IllusionRewardPopup) and the start of the
// illusion battle from the difficulty row.
#include <gtest/gtest.h>

#include "IllusionTestFixture.h"
#include "battle/BattleScene.h"
#include "battle/LoadingPopup.h"
#include "contents/IllusionRewardPopup.h"
#include "contents/IllusionRewardRules.h"

using namespace illusion_test;

namespace {

// Each test starts from a stored run with its six offers and a code chosen for every slot, so the
// tests can go straight to the difficulty rows. Slot k holds code 20 + k at level k - 1: slot 1
// holds 21 at level 0, slot 6 holds 26 at level 5.
class IllusionRewards : public IllusionTest {
protected:
    void SetUp() override {
        // Must come first: the base set-up replaces the whole text table and clears the run, so
        // texts or choices stored before it would be lost.
        IllusionTest::SetUp();
        // Real format strings stand in for the key names here, so a label shows which numbers were
        // put into it and in what order.
        gm()->textTable["globalstr1617"]["en"] = "step %d to %d";
        gm()->textTable["globalstr1793"]["en"] = "step %d";
        storeOffers(kOffers);
        for (int k = 1; k <= 6; ++k) storeChoice(k, 20 + k, k - 1);
    }
    // Element 1 of the reply: type, value and the four markers of each of the five stages.
    static std::string table(const std::vector<std::array<int, 6>>& columns, int verdict = 0) {
        // Keys carry the column's index from 0, so {4, 4, 0, 0, 0, 1} as first column gives type0
        // 4, value0 4, 1gear0 to 3gear0 0 and 4gear0 1. Stages past the end of the list get no
        // keys at all.
        std::string rows;
        for (std::size_t i = 0; i < columns.size(); ++i) {
            const auto& c = columns[i];
            const std::string n = std::to_string(i);
            rows += (i ? "," : "") + std::string("\"type") + n + "\":" + std::to_string(c[0]) + ",\"value" + n +
                    "\":" + std::to_string(c[1]) + ",\"1gear" + n + "\":" + std::to_string(c[2]) + ",\"2gear" + n +
                    "\":" + std::to_string(c[3]) + ",\"3gear" + n + "\":" + std::to_string(c[4]) + ",\"4gear" + n +
                    "\":" + std::to_string(c[5]);
        }
        return R"([{"return":)" + std::to_string(verdict) + "},{" + rows + "}]";
    }
    IllusionRewardPopup* rewardPopup() const { return h().find<IllusionRewardPopup>(); }
    // The table, run until its panel and columns are made and it shows.
    IllusionRewardPopup* shownTable() const {
        // The result is null when no table opened, and the expectation below does not stop the
        // test, so callers assert on the pointer before using it.
        IllusionRewardPopup* popup = rewardPopup();
        if (popup) {
            EXPECT_TRUE(h().stepUntil([popup] { return popup->isBuilt(); }, 8)) << "made over eight frames";
        }
        return popup;
    }
};

TEST(IllusionRewardRules, MaterialPicturesFollowTheBagsRule) {
    // Pictures run five to a row: the row is (n - 1) / 5 + 1 and the place in it (n - 1) % 5 + 1,
    // so 7 gives 2-2. Numbers outside 1 to 35 give an empty path.
    const struct {
        int material;
        const char* picture;
    } cases[] = {{1, "Item/5/1-1.png"}, {5, "Item/5/1-5.png"}, {6, "Item/5/2-1.png"}, {7, "Item/5/2-2.png"},
                 {35, "Item/5/7-5.png"}, {0, ""}, {36, ""}};
    for (const auto& c : cases) EXPECT_EQ(IllusionRewardRules::materialPicture(c.material), c.picture) << c.material;
}

TEST(IllusionRewardRules, TheTopStepTakesTheHighestMarkedStep) {
    // The base step is 2 throughout. The highest marker decides, not how many are set: {1, 0, 1}
    // gives 2 + 3 = 5 although b + 2 is unmarked, and no marker leaves the base.
    const struct {
        int markers[3];  // of b + 1, b + 2, b + 3
        int top;
    } cases[] = {{{0, 0, 0}, 2}, {{1, 0, 0}, 3}, {{0, 1, 0}, 4}, {{1, 1, 0}, 4}, {{0, 0, 1}, 5}, {{1, 0, 1}, 5}};
    for (const auto& c : cases)
        EXPECT_EQ(IllusionRewardRules::topStep(2, c.markers[0], c.markers[1], c.markers[2]), c.top);
    // Adding 3 to the largest int would overflow, which is undefined for signed numbers, so the
    // result has to stay at the limit.
    EXPECT_EQ(IllusionRewardRules::topStep(2147483647, 0, 0, 1), 2147483647) << "saturated";
}

TEST_F(IllusionRewards, EachDifficultyShowsItsFiveStagesAndRewards) {
    // Stage rows: experience; material 5; gear from step 2 up to 4; a crystal of step 4 alone;
    // gold.
    answer("illusion_reward_info", table({{1, 0, 0, 0, 0, 0}, {2, 5, 0, 0, 0, 0}, {3, 2, 1, 1, 1, 0},
                                          {4, 4, 1, 0, 0, 0}, {5, 0, 0, 0, 0, 0}}),
           1);
    IllusionPopup* s = openScreen();
    ASSERT_TRUE(h().isShown(s->difficultyButtons[0]));
    tapDifficulty(0);
    settle();
    h().step();
    // The request counts difficulties from 1 while the buttons count from 0.
    EXPECT_EQ(lastBodyOf("illusion_reward_info").find("step=1") != std::string::npos, true);
    IllusionRewardPopup* popup = shownTable();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->shownStep, 1);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(pictureOf(popup->stageNumbers[i]), "Popup/romaNumber/" + std::to_string(1 + i) + ".png");
    EXPECT_EQ(pictureOf(popup->rewardIcons[0]), "Popup/gamexp.png");
    EXPECT_EQ(popup->rewardLabels[0]->getString(), "globalstr548");
    EXPECT_EQ(pictureOf(popup->rewardIcons[1]), "Item/5/1-5.png");
    EXPECT_EQ(popup->rewardLabels[1]->getString(), "material5");
    EXPECT_EQ(pictureOf(popup->rewardIcons[2]), "Button/gearIcon.png");
    // The value 2 is the lowest step. 1gear stands for that step itself, 2gear for 3, 3gear for 4
    // and 4gear for 5, so the markers 1, 1, 1, 0 end the range at 4.
    EXPECT_EQ(popup->rewardLabels[2]->getString(), "step 2 to 4") << "row 4 marks b + 2; row 5 is 0";
    EXPECT_EQ(popup->rewardLabels[3]->getString(), "globalstr1767 step 4");
    EXPECT_EQ(pictureOf(popup->rewardIcons[4]), "Popup/gamegold.png");
    EXPECT_EQ(pictureOf(popup->stepArrows[3]), "MainScene/arrowGold.png");

    // The OK button closes it; the hard table then numbers XI to XV.
    tapCentre(h().findByName("okButton", popup));
    h().step();
    EXPECT_EQ(rewardPopup(), nullptr);
    // One column is enough here: the stage numbers come from the difficulty, 5 x 2 + 1 to 5 x 2 +
    // 5, and reach XV without rewards for the later stages.
    answer("illusion_reward_info", table({{4, 4, 0, 0, 0, 1}}));
    tapDifficulty(2);
    settle();
    h().step();
    ASSERT_NE(shownTable(), nullptr);
    EXPECT_NE(lastBodyOf("illusion_reward_info").find("step=3"), std::string::npos);
    EXPECT_EQ(pictureOf(rewardPopup()->stageNumbers[0]), "Popup/romaNumber/11.png");
    EXPECT_EQ(pictureOf(rewardPopup()->stageNumbers[4]), "Popup/romaNumber/15.png");
    // The lowest step is the value even with 1gear at 0; 4gear alone puts the top at 4 + 3 = 7.
    EXPECT_EQ(rewardPopup()->rewardLabels[0]->getString(), "globalstr1767 4~7");
    EXPECT_EQ(gm()->selectedTag, 2);
}

TEST_F(IllusionRewards, ARefusedTableOpensNothing) {
    for (int verdict : {10000, 1, 3}) {
        SCOPED_TRACE(verdict);
        savedata.setalarmnew(0);
        // A marker value: the refused reply holds no 5 in its table, so writing that table over
        // the stored one would show.
        savedata.setrecgameover(0, 0, 5);
        answer("illusion_reward_info", table({{1, 0, 0, 0, 0, 0}}, verdict), 1);
        IllusionPopup* s = openScreen();
        tapDifficulty(1);
        settle();
        h().step();
        EXPECT_EQ(rewardPopup(), nullptr);
        // Comparing the whole list also catches a second banner. Verdict 10000 has a text of its
        // own; 1 and 3 share one.
        EXPECT_EQ(bannerTexts(), std::vector<std::string>{verdict == 10000 ? "globalstr1972" : "globalstr71"});
        EXPECT_EQ(savedata.getrecgameover(0, 0), 5) << "the stored table stays";
        // Opening a screen does not remove the one before, and the tap helpers look the screen up
        // by type, so the old one has to go before the next verdict.
        s->removeFromParent();
        h().step();
    }
}

TEST_F(IllusionRewards, TheBackKeyClosesOnlyTheTopmostOnce) {
    answer("illusion_reward_info", table({{1, 0, 0, 0, 0, 0}}));
    openScreen();
    tapDifficulty(0);
    settle();
    h().step();
    ASSERT_NE(rewardPopup(), nullptr);
    // While this count is above zero the back key does nothing; two frames run it out.
    savedata.setbackbuttoncnt(2);
    h().backKey();
    EXPECT_NE(rewardPopup(), nullptr) << "the guard still counts down";
    h().step(2);
    h().backKey();
    EXPECT_EQ(rewardPopup(), nullptr);
    EXPECT_NE(screen(), nullptr) << "the same press leaves the trial standing";
    // Closing the table starts the guard again at 3, so three more frames must pass before a press
    // can close the trial.
    EXPECT_EQ(savedata.getbackbuttoncnt(), 3);
    h().step(3);
    h().backKey();
    EXPECT_EQ(screen(), nullptr);
}

TEST_F(IllusionRewards, TouchesOnTheTableDoNotReachTheTrial) {
    answer("illusion_reward_info", table({{1, 0, 0, 0, 0, 0}}));
    IllusionPopup* s = openScreen();
    tapDifficulty(0);
    settle();
    h().step();
    ASSERT_NE(rewardPopup(), nullptr);
    // This touches the place of a start button lying under the table.
    tapStart(1);
    h().step(30);
    EXPECT_EQ(h().find<IllusionPopup>(), s);
    // Set-up leaves the entry at 0 and a start would write slot 1's code, 21, so 0 shows that the
    // touch was stopped.
    EXPECT_EQ(gm()->illusionEntry[0], 0) << "no start";
}

// The table opens hidden, makes its panel on the frame after, its OK button on the next, then its
// columns with their rewards over the five frames after that, one a frame, and shows whole on the
// eighth. Its OK button closes it on a frame before that.
TEST_F(IllusionRewards, TheColumnsAreMadeOneAFrameAndTheTableShowsWholeAfterThem) {
    answer("illusion_reward_info", table({{1, 0, 0, 0, 0, 0}, {5, 0, 0, 0, 0, 0}}));
    openScreen();
    tapDifficulty(0);
    // Stepping stops on the very frame the table appears, which makes that frame row 0 of the list
    // below.
    ASSERT_TRUE(h().stepUntil([this] { return rewardPopup() != nullptr; }, 60));
    IllusionRewardPopup* popup = rewardPopup();
    // Counting the buttons, rather than finding one, also catches a button made twice.
    const auto okButtons = [this, popup] {
        return h().findAll([](const engine::Node* n) { return n->getName() == "okButton"; }, popup).size();
    };
    const struct {
        bool panel;
        bool ok;
        int columns;
        bool shown;
    } frames[] = {{false, false, 0, false}, {true, false, 0, false}, {true, true, 0, false},
                  {true, true, 1, false},   {true, true, 2, false},  {true, true, 3, false},
                  {true, true, 4, false},   {true, true, 5, false},  {true, true, 5, true},
                  {true, true, 5, true}};
    // Row f is the state after f further frames, so row 0 is checked without a step. The second
    // column, whose reward is gold, arrives at f = 4.
    for (std::size_t f = 0; f < std::size(frames); ++f) {
        SCOPED_TRACE(f);
        if (f > 0) h().step();
        EXPECT_EQ(popup->panel != nullptr, frames[f].panel);
        EXPECT_EQ(okButtons(), frames[f].ok ? 1u : 0u);
        int made = 0;
        for (engine::Sprite* number : popup->stageNumbers) made += number != nullptr;
        EXPECT_EQ(made, frames[f].columns);
        EXPECT_EQ(popup->isVisible(), frames[f].shown);
        // Each column shows its reward as it is made: the gold of the second with it.
        EXPECT_EQ(popup->rewardLabels[1] && popup->rewardLabels[1]->getString() == "globalstr460", f >= 4);
    }
    EXPECT_EQ(okButtons(), 1u);

    // The first table must be gone, or the wait below would end at once on the old one.
    popup->removeFromParent();
    h().step();
    tapDifficulty(0);
    ASSERT_TRUE(h().stepUntil([this] { return rewardPopup() != nullptr; }, 60));
    EXPECT_EQ(h().findByName("okButton", rewardPopup()), nullptr) << "the opening's frame makes no panel";
    // Two frames make the panel and then the OK button, with no column yet, so the tap lands while
    // the table is still hidden.
    h().step(2);
    ASSERT_FALSE(rewardPopup()->isBuilt());
    tapCentre(h().findByName("okButton", rewardPopup()));
    h().step();
    EXPECT_EQ(rewardPopup(), nullptr) << "the OK button takes the touch of the hidden frame";
}

// ----- The start ---------------------------------------------------------------------------------

TEST_F(IllusionRewards, TheStartFightsWearingTheSetAtTheDifficultysStep) {
    for (int d = 0; d < 3; ++d) {
        SCOPED_TRACE(d);
        // The round before ends with a battle as the scene, so each difficulty needs its window
        // opened anew.
        openWindow(1280.f);
        IllusionPopup* s = openScreen();
        tapStart(d);
        EXPECT_EQ(gm()->guildSecondArg, d);
        // Entry k, counted from 0, takes the code of slot k + 1, which is 20 + (k + 1). It is
        // filled at the tap, before the scene changes.
        for (int k = 0; k < 6; ++k) EXPECT_EQ(gm()->illusionEntry[k], 21 + k);
        h().step(11);
        EXPECT_EQ(h().scene(), below) << "the cover still fades in";
        EXPECT_EQ(h().find<LoadingPopup>(), nullptr);
        // The battle is built over the frames after the fade.
        ASSERT_TRUE(h().stepUntil([&] { return h().scene() != below; }, 30));
        auto* battle = h().find<BattleScene>();
        ASSERT_NE(battle, nullptr);
        // The battle starts after the stages of the easier difficulties: 0, 5 or 10, in line with
        // the table's numbers beginning at I, VI and XI.
        EXPECT_EQ(savedata.getillusionStep(), 5 * d);
        for (int k = 0; k < 6; ++k) EXPECT_EQ(battle->mygear[k], 21 + k);
        (void)s;
    }
}

}  // namespace
