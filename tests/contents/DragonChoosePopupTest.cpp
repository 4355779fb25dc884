// The dragon raid's grade picker over its hub: the grades the opened raid stage allows and the
// page it opens on, the lock texts, the 0.6 s slide during which only the back key acts, a grade
// entered into its battle, and the refusals that leave the picker open.
#include <gtest/gtest.h>

#include "DungeonTestFixture.h"
#include "battle/LoadingPopup.h"
#include "contents/DragonChoosePopup.h"
#include "engine/ui/Button.h"
#include "testing/ScreenQueries.h"

using namespace dungeon_test;

namespace {

// Drives the picker with touches on the raid hub and reads the result back from the scene, the
// saved counts and the scripted server's requests. Opening it leaves the hub in a field; tests
// that open it several times hand that hub to dropHub at the end of each pass, so the next search
// meets the new picker. Buttons and panels are found by tag or name, and a panel counts as shown
// by where its centre lies. Checks on the shown page therefore have to wait until the slide has
// ended.
class Picker : public DungeonTest {
protected:
    // Two raid entries (content 3) make the hub's main button enter instead of buy. The result is
    // null if the touch opened no picker.
    DragonChoosePopup* openPicker(int raidStage) {
        gm()->raidStage = raidStage;
        savedata.settodaycontentsuse(3, 2);
        hub = openHub(true);
        h().touch(mainButton());
        h().step();
        return h().find<DragonChoosePopup>();
    }
    // The open grade's button (tag g, named by its key), or null.
    engine::ui::Button* grade(int g) const {
        // Tag and name must both match, so another button carrying the same number is not taken
        // for a grade; a locked grade gives null.
        for (engine::ui::Button* b : h().findAllOf<engine::ui::Button>())
            if (b->getTag() == g && b->getName() == DragonChoosePopup::gradeNameKey(g)) return b;
        return nullptr;
    }
    // The panel of page 1 or 2 stands in the window.
    bool pageShown(int page) const {
        // The panels carry tags 111 and 112. The one slid away still exists, so its position
        // decides, not its presence.
        engine::Node* panel = h().findByTag(110 + page);
        const float x = centreOf(panel).x;
        return x > 0.f && x < static_cast<float>(gm()->winWidth);
    }
    engine::Node* arrow(int tag) const { return h().findByTag(DragonChoosePopup::kArrowMenuTag)->getChildByTag(tag); }
    // The leading space picks texts in which globalstr1563 follows another key. Labels of both
    // pages are gathered, including the page outside the window.
    std::vector<std::string> lockTexts() const {
        std::vector<std::string> out;
        for (const std::string& text : h().labelTexts())
            if (text.find(" globalstr1563") != std::string::npos) out.push_back(text);
        return out;
    }
    // A touch of an open grade's button.
    void touchGrade(int g) { h().touch(centreOf(grade(g))); }

    DrahellHub* hub = nullptr;
};

TEST_F(Picker, TheOpenedStageOpensTheGradesAndChoosesThePage) {
    struct Case {
        int raidStage;
        int open;  // grades 1 to open
        int page;
        const char* firstLock;  // the lock text of the first locked grade
    };
    // Stage 0 counts as stage 1, and stage 12 opens all ten grades, which leaves no lock text to
    // look for. Stage 5 still opens on page 1; stage 6 is the first here to open on page 2.
    for (const Case c : {Case{0, 1, 1, "globalstr1555 globalstr1563"}, Case{5, 5, 1, "globalstr1559 globalstr1563"},
                         Case{6, 6, 2, "globalstr1818 globalstr1563"}, Case{12, 10, 2, nullptr}}) {
        SCOPED_TRACE(c.raidStage);
        DragonChoosePopup* picker = openPicker(c.raidStage);
        ASSERT_NE(picker, nullptr);
        EXPECT_EQ(picker->getParent(), hub);
        // topGrade has the lower bound of 1 but no upper one: stage 12 gives 12 although there are
        // ten grades.
        EXPECT_EQ(picker->topGrade, std::max(1, c.raidStage));
        for (int g = 1; g <= DragonChoosePopup::kGrades; ++g)
            EXPECT_EQ(grade(g) != nullptr, g <= c.open) << "grade " << g;
        const std::vector<std::string> locks = lockTexts();
        EXPECT_EQ(locks.size(), static_cast<size_t>(10 - c.open));
        if (c.firstLock) {
            ASSERT_FALSE(locks.empty());
            EXPECT_NE(std::find(locks.begin(), locks.end(), c.firstLock), locks.end());
        }
        // Outlasts the slide, so the panels are at rest when their centres are read.
        h().stepSeconds(0.7f);
        EXPECT_EQ(pageShown(1), c.page == 1);
        EXPECT_EQ(pageShown(2), c.page == 2);
        EXPECT_EQ(arrow(DragonChoosePopup::kNextArrowTag)->isVisible(), c.page == 1);
        EXPECT_EQ(arrow(DragonChoosePopup::kBackArrowTag)->isVisible(), c.page == 2);
        dropHub(hub);
    }
}

TEST_F(Picker, DuringTheSlideOnlyTheBackKeyActs) {
    DragonChoosePopup* picker = openPicker(10);  // opens sliding to page 2
    ASSERT_EQ(picker->pageSliding, 1);
    // 0.4 s move and 0.2 s pause: 35 frames are still within it.
    h().step(34);
    ASSERT_EQ(picker->pageSliding, 1);
    // Grade 7 is open at stage 10, so only the slide can keep this touch from sending a request.
    touchGrade(7);
    h().touch(centreOf(arrow(DragonChoosePopup::kBackArrowTag)));
    h().step();
    EXPECT_EQ(http->requests().size(), 0u);
    EXPECT_FALSE(arrow(DragonChoosePopup::kNextArrowTag)->isVisible()) << "the back arrow did nothing";
    // At 1/59 s a frame, 35 frames are 0.593 s and 36 are 0.610 s, so these two carry the slide
    // past its end.
    h().step(2);
    EXPECT_EQ(picker->pageSliding, 0);
    // Then the back arrow slides page 1 back in, and during that slide the back key closes.
    h().touch(centreOf(arrow(DragonChoosePopup::kBackArrowTag)));
    h().step();
    EXPECT_EQ(picker->pageSliding, 1);
    h().backKey();
    h().step();
    EXPECT_EQ(h().find<DragonChoosePopup>(), nullptr);
    EXPECT_NE(h().find<DragonPopup>(), nullptr);
}

TEST_F(Picker, AGradeEntersItsBattle) {
    openPicker(4);
    answer("contentsuse7", R"([{"return":1}])", 1);
    touchGrade(3);
    ASSERT_TRUE(h().stepUntil([&] { return h().find<LoadingPopup>() != nullptr; }, 60));
    // The raid is content 3, as hell is content 5 and sends code=5; the grade touched here is 3 as
    // well.
    EXPECT_NE(lastBodyOf("contentsuse7").find("code=3"), std::string::npos);
    EXPECT_EQ(savedata.getsendvalue1(), 3);
    EXPECT_EQ(savedata.gettodaycontentsuse(3), 1);
    EXPECT_EQ(gm()->guildSelectIndex, 3);
    EXPECT_EQ(gm()->selectedName, "globalstr1557");
    EXPECT_EQ(h().find<LoadingPopup>()->getParent(), h().find<DragonChoosePopup>());
    // The loading overlay is up by now; the pending texture loads are completed here so that it
    // can go on to the battle.
    engine::testkit::finishTextureLoads(h());
    ASSERT_TRUE(h().stepUntil([&] { return battleOf(BATTLE_TYPE_DRAGONRAID) != nullptr; }, LoadingPopup::kTickLimit + 30));
    EXPECT_EQ(battleOf(BATTLE_TYPE_DRAGONRAID)->dragonlevel, 3);
}

TEST_F(Picker, ARefusalKeepsThePickerOpenAndTheEntries) {
    for (const auto& [reply, kind] : {std::pair{R"([{"return":10000}])", 191}, std::pair{R"([{"return":0}])", 70}}) {
        SCOPED_TRACE(reply);
        openPicker(2);
        // The refusal is given once per pass, and openPicker sets the entries back to 2, so a
        // count of 2 afterwards means none was spent.
        answer("contentsuse7", reply, 1);
        touchGrade(1);
        settle();
        h().step();
        EXPECT_TRUE(showsMessage(kind));
        EXPECT_NE(h().find<DragonChoosePopup>(), nullptr);
        EXPECT_EQ(savedata.gettodaycontentsuse(3), 2);
        EXPECT_EQ(h().find<LoadingPopup>(), nullptr);
        dropHub(hub);
    }
}

TEST_F(Picker, TheEmptySixthCellAndTheCloseButton) {
    DragonChoosePopup* picker = openPicker(10);
    h().stepSeconds(0.7f);
    engine::Node* sixth = nullptr;
    // Ten grades at five a page leave the sixth cell of page 2 without one. Cells of that name are
    // filtered by the window, which needs the slide finished first.
    for (engine::Node* cell : h().findAll([](const engine::Node* n) { return n->getName() == "dragonLayer6"; }))
        if (pageShown(2) && centreOf(cell).x > 0.f && centreOf(cell).x < static_cast<float>(gm()->winWidth)) sixth = cell;
    ASSERT_NE(sixth, nullptr);
    h().touch(centreOf(sixth));
    h().step();
    EXPECT_EQ(http->requests().size(), 0u);
    EXPECT_EQ(h().find<DragonChoosePopup>(), picker);
    engine::Node* close = nullptr;
    // Several nodes may bear this name; the last one whose centre lies in the window is touched.
    for (engine::Node* button : h().findAll([](const engine::Node* n) { return n->getName() == "closeButton"; }))
        if (centreOf(button).x > 0.f && centreOf(button).x < static_cast<float>(gm()->winWidth)) close = button;
    ASSERT_NE(close, nullptr);
    h().touch(centreOf(close));
    h().step();
    EXPECT_EQ(h().find<DragonChoosePopup>(), nullptr);
    EXPECT_EQ(savedata.getalarmcnt(), 9999);
}

}  // namespace
