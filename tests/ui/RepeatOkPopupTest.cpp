/*
 * Opens the repeat confirmation over stored stage values and checks its text, what its two ways
 * out do to the saved switches, and how it covers the screen. Each test goes through
 * openOnResult(), which stores the stage, shows the dialog and runs a frame; the test then taps or
 * presses a key and reads the save data back.
 */
#include <gtest/gtest.h>

#include "DialogTestFixture.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Label.h"
#include "ui/RepeatOkPopup.h"

namespace {

class RepeatingStage : public DialogTestFixture {
protected:
    RepeatOkPopup* openOnResult(int difficulty, int chapter, int stage) {
        // Stored before create(), so that the values are in place whenever the dialog reads them
        // for its text.
        save.setnormalstrongcnt(difficulty);
        save.setrealtempvalue8(chapter);
        save.setrealtempvalue9(stage);
        dialog = show(RepeatOkPopup::create(), layer);
        h().step();
        return dialog.get();
    }
    // Holds a reference, so the dialog can still be asked for its parent after it has closed.
    engine::RefPtr<RepeatOkPopup> dialog;
};

}  // namespace

TEST_F(RepeatingStage, TheBodyNamesTheDifficultyChapterAndStageInThatOrder) {
    struct Case {
        int difficulty, chapter, stage;
        const char* body;
    };
    // Difficulties 1 to 3 have a wording; 0 and 4 lie just outside that range and give an empty
    // body, while the note below it stays.
    const Case cases[] = {{1, 1, 5, "Repeat normal stage 1-5?"},
                          {2, 3, 7, "Repeat hard stage 3-7?"},
                          {3, 7, 10, "Repeat hell stage 7-10?"},
                          {4, 3, 7, ""},
                          {0, 3, 7, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "difficulty " << c.difficulty);
        openOnResult(c.difficulty, c.chapter, c.stage);
        EXPECT_EQ(dialog->getBodyLabel()->getString(), c.body);
        EXPECT_TRUE(h().showsText("Repeating goes on until the tickets run out."));
        EXPECT_EQ(dialog->getNoteLabel()->getColor(), engine::Color3B(255, 30, 30));
        dialog->removeFromParent();
    }
}

TEST_F(RepeatingStage, ConfirmingSwitchesRepeatAndAutoBattleOnEvenWhenAutoWasOn) {
    for (int autoBefore : {0, 1}) {
        SCOPED_TRACE(testing::Message() << "auto battle was " << autoBefore);
        save.setrealtempvalue13(0);
        save.setautoreonoff(0);
        save.setautoonoff(autoBefore);
        openOnResult(2, 3, 7);
        // This point lies on the right, confirming button.
        h().touch(700.f, 170.f);
        EXPECT_EQ(save.getrealtempvalue13(), 1);
        EXPECT_EQ(save.getautoreonoff(), 1);
        EXPECT_EQ(save.getautoonoff(), 1);
        EXPECT_EQ(dialog->getParent(), nullptr);
        EXPECT_EQ(effectsPlayed().back(), "Sound/normalbutton.mp3");
    }
}

TEST_F(RepeatingStage, ClosingLeavesTheRepeatValuesAsTheyWere) {
    struct Case {
        const char* name;
        bool backKey;
    };
    for (const Case& c : {Case{"left button", false}, Case{"back key", true}}) {
        SCOPED_TRACE(c.name);
        // The counter must be 0 or the back key would be ignored.
        save.setbackbuttoncnt(0);
        save.setrealtempvalue13(0);
        save.setautoreonoff(0);
        // Auto battle starts switched on, so that a close which cleared it would be noticed.
        save.setautoonoff(1);
        openOnResult(1, 2, 3);
        if (c.backKey)
            h().backKey();
        else
            h().touch(500.f, 170.f);
        EXPECT_EQ(dialog->getParent(), nullptr);
        EXPECT_EQ(save.getrealtempvalue13(), 0);
        EXPECT_EQ(save.getautoreonoff(), 0);
        EXPECT_EQ(save.getautoonoff(), 1);
    }
}

TEST_F(RepeatingStage, ItDarkensWhatLiesBehindWithItsOwnCover) {
    openOnResult(1, 1, 1);
    const auto covers = h().drawnWithTexture("Popup/popupblackcover.png");
    ASSERT_EQ(covers.size(), 1u);
    EXPECT_EQ(covers[0]->rect, engine::Rect(-300.f, 0.f, 1280.f, 720.f));
    EXPECT_EQ(covers[0]->opacity, 150);
    // Behind the panel.
    const auto panels = h().drawnWithTexture("Popup/okpopup.png");
    ASSERT_EQ(panels.size(), 1u);
    // The entries are compared by address, which tells the drawing order only while both belong to
    // one list; the lower one is drawn first and so lies underneath.
    EXPECT_LT(covers[0], panels[0]);
}
