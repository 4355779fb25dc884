// The rune's material popup: its one- and two-row layouts, held against needed, the checks of
// its upgrade in their order, the drop stages its materials lead to, the rune request and its
// answers, and the counts read again after a sweep.
#include <gtest/gtest.h>

#include "SkillScreenFixture.h"
#include "battle/StageTouchPopup.h"
#include "support/CountedNode.h"
#include "support/ReloadRetry.h"

using namespace skill_test;

namespace {

class RunePopup : public SkillScreenTest {
protected:
    // The popup as the skill screen opens it for a skill's rune slot, over the empty scene.
    GaginPopup* openFor(int skill, int grade, int tier, int slot) {
        savedata.setrealtempvalue2(skill);
        savedata.settouchwhatskillLv(grade);
        savedata.setskillupcnt(tier);
        savedata.setwhatluncnt(slot);
        return addAtOrigin(GaginPopup::create());
    }
    // A point of the popup, from its background's lower left corner (361 + x-offset, basey).
    engine::Vec2 at(float x, float y) const {
        return {361.f + offset() + x, static_cast<float>(runePopup()->getBasey()) + y};
    }
    // Skill 1 rune 6 at grade 1 with more than its three materials and its 1,000 gold, the server
    // taking the upgrade.
    GaginPopup* openFillableRune() {
        savedata.setbagvalue(3, 7);
        savedata.setbagvalue(2, 5);
        savedata.setbagvalue(0, 6);
        savedata.setmygoldvalue(2500.0);
        answer("skilllunupgrade", R"([{"return":1}])");
        return openFor(1, 1, 1, 6);
    }
    engine::Vec2 upgradeButton() const { return at(280.f, 60.f); }
    engine::Vec2 material(int slot) const {
        const float y = runePopup()->getRowcnt() == 2 && slot < 3 ? 420.f : 230.f;
        return at(110.f + 166.f * static_cast<float>(slot % 3), y);
    }
    std::string countOf(int slot) const { return labelText("materialCount", named("material" + std::to_string(slot))); }
    engine::Color3B colourOf(int slot) const {
        return namedAs<engine::Label>("materialCount", named("material" + std::to_string(slot)))->getColor();
    }
};

// Skill 1 rune 6 at grade 1: 2 of material 4, 5 of 3, 5 of 1, 1,000 gold. Rune 1 at grade 4:
// six materials at two and a half times the table's counts (16 x 12, 12 x 17, 1 x 30, 8 x 20,
// 9 x 15, 17 x 10), 15,000 gold.
TEST_F(RunePopup, OneToThreeMaterialsTakeOneRowFourToSixTwo) {
    GaginPopup* popup = openFor(1, 1, 1, 6);
    EXPECT_EQ(popup->getRowcnt(), 1);
    EXPECT_EQ(popup->getBasey(), 142);
    EXPECT_EQ(picture("background"), "Popup/gaginpopup1.png");
    for (int i = 0; i < 6; ++i) EXPECT_EQ(shown("material" + std::to_string(i)), i < 3) << i;
    EXPECT_FLOAT_EQ(named("material2")->getPosition().x, 367.f);
    EXPECT_FLOAT_EQ(named("material2")->getPosition().y, 147.f);
    EXPECT_FLOAT_EQ(named("title")->getPosition().y, 404.f);
    EXPECT_EQ(labelText("price"), "1,000");
    EXPECT_EQ(picture("runePicture"), "Popup/lun1-6.png");
    EXPECT_EQ(labelText("materialName", named("material1")), "material3");
    // The request's parameters are stored at opening.
    EXPECT_EQ(savedata.getsendskilllun(0, 0), 4);
    EXPECT_EQ(savedata.getsendskilllun(1, 1), 5);
    EXPECT_EQ(savedata.getsendskilllun(0, 3), 0);
    popup->removeFromParent();

    openWindow(1520.f);
    popup = openFor(1, 4, 1, 1);
    EXPECT_EQ(popup->getRowcnt(), 2);
    EXPECT_EQ(popup->getBasey(), 38);
    EXPECT_EQ(picture("background"), "Popup/gaginpopup2.png");
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(shown("material" + std::to_string(i))) << i;
    EXPECT_FLOAT_EQ(named("material0")->getPosition().y, 331.f);
    EXPECT_FLOAT_EQ(named("material4")->getPosition().y, 147.f);
    EXPECT_FLOAT_EQ(named("background")->getPosition().x, 361.f + 120.f);
    EXPECT_FLOAT_EQ(named("title")->getPosition().y, 585.f);
    EXPECT_EQ(countOf(0), "0/12");
    EXPECT_EQ(countOf(2), "0/30");
    EXPECT_EQ(labelText("price"), "15,000");
}

TEST_F(RunePopup, HeldAgainstNeededAndTheChecksOfTheUpgrade) {
    struct CheckCase {
        const char* what;
        int held4, held3, held1;
        double gold;
        int message;  // 0: the rune is sent
    };
    const CheckCase cases[] = {
        {"materials and gold short", 2, 4, 5, 999.0, 11},
        {"one material one short", 2, 5, 4, 1e6, 11},
        {"gold one short", 2, 5, 5, 999.0, 4},
        {"all held, gold exact", 2, 5, 5, 1000.0, 0},
    };
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(c.what);
        openWindow(1280.f);
        http->clearRequests();
        savedata.setbagvalue(3, c.held4);
        savedata.setbagvalue(2, c.held3);
        savedata.setbagvalue(0, c.held1);
        savedata.setmygoldvalue(c.gold);
        openFor(1, 1, 1, 6);
        EXPECT_EQ(colourOf(0), engine::Color3B(0, 255, 0)) << "held equal to needed";
        EXPECT_EQ(colourOf(1), c.held3 >= 5 ? engine::Color3B(0, 255, 0) : engine::Color3B(255, 0, 0));
        EXPECT_EQ(namedAs<engine::Label>("price")->getColor(),
                  c.gold < 1000.0 ? engine::Color3B(255, 0, 0) : engine::Color3B(255, 255, 255));
        tap(upgradeButton());
        if (c.message) {
            EXPECT_TRUE(showsAlarm(c.message));
            EXPECT_FALSE(showsAlarm(c.message == 11 ? 4 : 11));
        } else {
            EXPECT_FALSE(anyAlarm());
        }
        EXPECT_TRUE(settle());
        EXPECT_EQ(sent("skilllunupgrade"), c.message ? 0u : 1u);
    }
}

// Material n drops in chapter ceil(n / 5) at stage 1, 3, 5, 7 or 10; a stage past the progress
// names the one before it.
TEST_F(RunePopup, MaterialsLeadToTheirDropStages) {
    struct DropCase {
        const char* what;
        int skill, grade, tier, slot, place, progress;
        bool opens;
        int chapter, stage;
        const char* message;
    };
    const DropCase cases[] = {
        // Skill 1 rune 5 at tier 3: 250 of material 4 and 10 of material 35.
        {"material 35 at the progress stage", 1, 1, 3, 5, 1, 70, true, 7, 10, nullptr},
        // Skill 2 rune 5 at grade 1: 3 of material 6 (chapter 2 stage 1).
        {"material 6 past the progress", 2, 1, 1, 5, 0, 5, false, 1, 10, "clear 1-10"},
        // Skill 2 rune 1 at grade 1: materials 3, 7 and 1; 7 drops in chapter 2 stage 3.
        {"material 7 past the progress", 2, 1, 1, 1, 1, 5, false, 2, 2, "clear 2-2"},
        {"material 7 behind the progress", 2, 1, 1, 1, 1, 30, true, 2, 3, nullptr},
    };
    for (const DropCase& c : cases) {
        SCOPED_TRACE(c.what);
        openWindow(1280.f);
        savedata.setnowstage(c.progress);
        savedata.setskilljeryucnt(10);
        savedata.setrealtempvalue10(-1);
        GaginPopup* popup = openFor(c.skill, c.grade, c.tier, c.slot);
        tap(material(c.place));
        h().step();
        EXPECT_EQ(savedata.getrealtempvalue8(), c.chapter);
        EXPECT_EQ(savedata.getrealtempvalue9(), c.stage);
        StageTouchPopup* stage = h().find<StageTouchPopup>();
        if (c.opens) {
            ASSERT_NE(stage, nullptr);
            EXPECT_EQ(stage->getParent(), popup);
            EXPECT_EQ(savedata.getskilljeryucnt(), 11);
            EXPECT_FALSE(anyAlarm());
        } else {
            EXPECT_EQ(stage, nullptr);
            const auto texts = bannerTexts();
            EXPECT_NE(std::find(texts.begin(), texts.end(), c.message), texts.end());
            EXPECT_EQ(savedata.getskilljeryucnt(), 10);
            EXPECT_EQ(savedata.getrealtempvalue10(), -1);
        }
    }
}

TEST_F(RunePopup, AFilledRuneIsPaidOnTheDeviceAndThePopupIsGoneInTheSameTick) {
    openFillableRune();
    tap(upgradeButton());
    ASSERT_TRUE(h().stepUntil([this] { return runePopup() == nullptr; }, 240));
    EXPECT_EQ(savedata.getrealtempvalue(), 77);
    EXPECT_EQ(savedata.getwhatserverloading(), 0);
    EXPECT_EQ(savedata.getbagvalue(3), 5);
    EXPECT_EQ(savedata.getbagvalue(2), 0);
    EXPECT_EQ(savedata.getbagvalue(0), 1);
    EXPECT_DOUBLE_EQ(savedata.getmygoldvalue(), 1500.0);
    EXPECT_EQ(savedata.getmainvaluenew(), 2);
    const std::string body = lastBodyOf("skilllunupgrade");
    EXPECT_NE(body.find("code=1&luncode=6&whatitem1=4&whatitem2=3&whatitem3=1&whatitem4=0&whatitem5=0&whatitem6=0&"
                        "whatitemvalue1=2&whatitemvalue2=5&whatitemvalue3=5&whatitemvalue4=0&whatitemvalue5=0&"
                        "whatitemvalue6=0"),
              std::string::npos)
        << body;
}

// The popup leaves the screen in the reply's tick; its nodes are freed over the frames after,
// not in that one.
TEST_F(RunePopup, AFilledRunesPopupIsFreedOverTheFramesAfterTheReply) {
    constexpr int kNodes = 60;
    GaginPopup* popup = openFillableRune();
    CountedNode::freed = 0;
    for (int i = 0; i < kNodes; ++i) popup->addChild(CountedNode::create());
    tap(upgradeButton());
    ASSERT_TRUE(h().stepUntil([this] { return runePopup() == nullptr; }, 240));
    EXPECT_TRUE(h().findAllOf<CountedNode>().empty());
    EXPECT_EQ(CountedNode::freed, 0) << "none in the reply's frame";
    h().step(2);
    EXPECT_LT(CountedNode::freed, kNodes) << "not all in one frame after";
    h().step(30);
    EXPECT_EQ(CountedNode::freed, kNodes) << "and none left behind";
}

TEST_F(RunePopup, ARefusalShowsItsMessageAndTakesNothing) {
    savedata.setbagvalue(3, 2);
    savedata.setbagvalue(2, 5);
    savedata.setbagvalue(0, 5);
    savedata.setmygoldvalue(1000.0);
    answer("skilllunupgrade", R"([{"return":0}])");
    GaginPopup* popup = openFor(1, 1, 1, 6);
    tap(upgradeButton());
    EXPECT_TRUE(settle());
    h().step(2);
    EXPECT_EQ(runePopup(), popup);
    EXPECT_TRUE(showsAlarm(70));
    EXPECT_EQ(savedata.getbagvalue(2), 5);
    EXPECT_DOUBLE_EQ(savedata.getmygoldvalue(), 1000.0);
    EXPECT_EQ(savedata.getrealtempvalue(), 0);
}

TEST_F(RunePopup, ASweepBeneathRefreshesTheCountsAndTheSkillScreen) {
    openScreen();
    tap(rune(6));
    ASSERT_NE(runePopup(), nullptr);
    EXPECT_EQ(countOf(1), "0/5");
    EXPECT_EQ(colourOf(1), engine::Color3B(255, 0, 0));
    // The sweep result closes over the popup with more of material 3.
    savedata.setbagvalue(2, 6);
    savedata.setrealtempvalue16(9);
    h().step();
    EXPECT_EQ(countOf(1), "6/5");
    EXPECT_EQ(colourOf(1), engine::Color3B(0, 255, 0));
    h().step();
    EXPECT_EQ(savedata.getrealtempvalue16(), 0) << "the skill screen redrew";
    EXPECT_EQ(labelText("runeCount6"), "5/12");
}

// The rune's request given up over the skill screen: while it stands at its reload popup the
// back key leaves the rune popup where it is (gone, it would leave the retry's answer to no
// screen: the server takes the gold and materials, the device keeps them), and the retry's answer
// pays the rune on the device.
TEST_F(RunePopup, TheBackKeyWaitsWhileTheRunesRequestStandsAtItsReloadPopup) {
    savedata.setbagvalue(3, 7);
    savedata.setbagvalue(2, 5);
    savedata.setbagvalue(0, 6);
    savedata.setmygoldvalue(2500.0);
    // One runner's sendings fail (it sends once and re-sends four times); the retry's is answered.
    http->on(engine::HttpMethod::POST, page("skilllunupgrade"), Reply::failure(), 5);
    answer("skilllunupgrade", R"([{"return":1}])");
    openScreen();
    tap(rune(6));
    ASSERT_NE(runePopup(), nullptr);
    tap(upgradeButton());
    ASSERT_TRUE(h().stepUntil([this] { return h().find<ReloadPopup>() != nullptr; }, 59 * 60));
    EXPECT_EQ(sent("skilllunupgrade"), 5u);
    h().step(5);
    h().backKey();
    h().step(5);
    ASSERT_NE(runePopup(), nullptr) << "the back key closed the rune popup under its request's reload popup";
    ASSERT_NE(h().find<ReloadPopup>(), nullptr);
    EXPECT_DOUBLE_EQ(savedata.getmygoldvalue(), 2500.0);

    ASSERT_TRUE(tapReloadRetry(h()));
    ASSERT_TRUE(h().stepUntil([this] { return runePopup() == nullptr; }, 240));
    h().step(2);
    EXPECT_EQ(sent("skilllunupgrade"), 6u);
    EXPECT_EQ(h().find<ReloadPopup>(), nullptr);
    EXPECT_EQ(savedata.getwhatserverloading(), 0);
    EXPECT_DOUBLE_EQ(savedata.getmygoldvalue(), 1500.0);
    EXPECT_EQ(savedata.getbagvalue(3), 5);
    EXPECT_EQ(savedata.getbagvalue(2), 0);
    EXPECT_EQ(savedata.getbagvalue(0), 1);
    EXPECT_EQ(savedata.getskilllunonoff(1, 5), 1) << "the skill screen lit the rune";
}

TEST_F(RunePopup, CloseAndTheBackKeyLeaveIt) {
    openFor(1, 1, 1, 1);
    tap(at(538.f, 435.f));
    EXPECT_EQ(runePopup(), nullptr);
    EXPECT_EQ(savedata.getalarmcnt(), 9999);
    openFor(1, 1, 1, 1);
    h().backKey();
    h().step();
    EXPECT_EQ(runePopup(), nullptr);
    EXPECT_EQ(savedata.getbackbuttoncnt(), 3);
    EXPECT_EQ(played("Sound/normalbutton.mp3"), 2u);
}

}  // namespace

namespace {

// The material hint shows at every opening until four drop stages were opened from the popup.
TEST_F(RunePopup, TheMaterialHintShowsUntilFourDropStagesWereOpened) {
    for (const auto& [opened, hint] : {std::pair{0, true}, std::pair{3, true}, std::pair{4, false}}) {
        SCOPED_TRACE(opened);
        openWindow(1280.f);
        savedata.setskilljeryucnt(opened);
        openFor(1, 1, 1, 1);
        EXPECT_EQ(showsAlarm(94), hint);
    }
}

}  // namespace
