// The two-button dialog the exit, battle-leave and repeat confirmations share, driven as a player
// drives it: taps on the drawn buttons, slides, the back key, on normal and wide windows.
#include <gtest/gtest.h>

#include <functional>

#include "DialogTestFixture.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Sprite.h"
#include "net/ServerWait.h"
#include "ui/EndPopup.h"
#include "ui/HomeOkPopup.h"
#include "ui/RepeatOkPopup.h"

using engine::Vec2;

namespace {

// One kind of dialog as the shared tests see it. Opening takes both the scene and the layer
// because EndPopup is added to the scene and the other two to the layer. As confirmed() looks at
// lasting state, a test has to reset that state before it goes on to another dialog.
struct DialogKind {
    const char* name;
    // Opens the dialog where its openers put it.
    std::function<TwoButtonPopup*(engine::Scene* scene, engine::Layer* layer)> open;
    // Whether the confirm button's action has happened.
    std::function<bool(const SaveData& save)> confirmed;
};

// The order matters: the exit test takes entry 0 as EndPopup, and the text test pairs its cases
// with these entries by position.
const DialogKind kDialogs[] = {
    {"EndPopup",
     [](engine::Scene* scene, engine::Layer*) {
         auto* dialog = EndPopup::create();
         scene->addChild(dialog, 99999);
         return static_cast<TwoButtonPopup*>(dialog);
     },
     [](const SaveData&) { return engine::Director::getInstance()->isEnded(); }},
    {"HomeOkPopup",
     [](engine::Scene*, engine::Layer* layer) {
         auto* dialog = HomeOkPopup::create();
         layer->addChild(dialog, 99);
         return static_cast<TwoButtonPopup*>(dialog);
     },
     [](const SaveData& save) { return save.getwhatserverloading() != 0; }},
    {"RepeatOkPopup",
     [](engine::Scene*, engine::Layer* layer) {
         auto* dialog = RepeatOkPopup::create();
         layer->addChild(dialog, 99999);
         return static_cast<TwoButtonPopup*>(dialog);
     },
     [](const SaveData& save) { return save.getautoreonoff() == 1; }},
};

// A screen beneath that opens an exit dialog on the back key, like the title scene and the lobby,
// and counts the back key down every frame like every screen.
class ExitingScreen : public engine::Layer {
public:
    ENGINE_CREATE_FUNC(ExitingScreen)
    bool init() override {
        if (!engine::Layer::init()) return false;
        auto* keys = engine::EventListenerKeyboard::create();
        keys->onKeyReleased = [this](engine::KeyCode key, engine::Event*) {
            // While the counter is above 0 the key is ignored, so one that has just been acted on
            // cannot open a second dialog.
            if (key != engine::KeyCode::KEY_BACK || save.getbackbuttoncnt() != 0) return;
            save.setbackbuttoncnt(3);
            auto* dialog = EndPopup::create();
            addChild(dialog, 99999);
            ++opened;
        };
        getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
        schedule([this](float) {
            // Drops by one per call and stops at 0, the value at which the back key works again.
            if (save.getbackbuttoncnt() > 0) save.setbackbuttoncnt(save.getbackbuttoncnt() - 1);
        }, "countdown");
        return true;
    }
    SaveData save;
    int opened = 0;
};

class TwoButtonDialogs : public DialogTestFixture {
protected:
    // The dialog is held so that it can be looked at after it has closed.
    engine::RefPtr<TwoButtonPopup> openDialog(const DialogKind& kind) {
        engine::RefPtr<TwoButtonPopup> dialog = kind.open(scene, layer);
        // Runs a frame so that the dialog is on screen before a finger or key reaches it.
        h().step();
        return dialog;
    }
    // Half of the extra width: (1520 - 1280) / 2 = 120. Points given in design coordinates need it
    // added to their x.
    float offset() const { return static_cast<float>(GameManager::getInstance()->winWidthOffset); }
};

}  // namespace

// On a 1520-wide window every dialog stands 120 further right and its buttons react exactly
// where they are drawn: rectangles x 400..620 and 660..880, y 120..233 of the design, edges in.
TEST_F(TwoButtonDialogs, TheButtonsReactWhereTheyAreDrawnOnNormalAndWideWindows) {
    struct Tap {
        float x, y;  // in design points; the window adds the offset
        bool closes;
    };
    // The first two taps hit opposite corners of the left button, which still count as inside. The
    // four that must not close it lie half a point beyond its left, right, lower and upper edges.
    const Tap leftTaps[] = {{400.f, 120.f, true},   {620.f, 233.f, true},  {509.f, 176.f, true},
                            {399.5f, 176.f, false}, {620.5f, 176.f, false}, {509.f, 119.5f, false},
                            {509.f, 233.5f, false}};
    for (float width : {1280.f, 1520.f}) {
        for (const DialogKind& kind : kDialogs) {
            // Opened afresh for each kind. Confirming EndPopup ends the director, yet on the
            // second width the dialog is expected to start out unconfirmed again.
            open(width);
            for (const Tap& tap : leftTaps) {
                SCOPED_TRACE(testing::Message() << kind.name << " on " << width << " at " << tap.x << ", " << tap.y);
                engine::RefPtr<TwoButtonPopup> dialog = openDialog(kind);
                // The panel shifts together with the touch areas: its corner is at x 322 on the
                // normal window and at 442 on the wide one.
                EXPECT_EQ(dialog->getPanel()->convertToWorldSpace(Vec2()), Vec2(offset() + 322.f, 110.f));
                h().touch(offset() + tap.x, tap.y);
                EXPECT_EQ(dialog->getParent() == nullptr, tap.closes);
                EXPECT_FALSE(kind.confirmed(save));
                // A tap that missed leaves the dialog open; it is taken away so that the next tap
                // does not meet two of them.
                if (dialog->getParent()) dialog->removeFromParent();
            }
            SCOPED_TRACE(testing::Message() << kind.name << " confirmed on " << width);
            engine::RefPtr<TwoButtonPopup> dialog = openDialog(kind);
            // Half a point short of the right button's edge at 660, in the gap between the two
            // buttons.
            h().touch(offset() + 659.5f, 120.f);
            h().step();
            EXPECT_FALSE(kind.confirmed(save)) << "just left of the confirm button";
            // The far corner of the right button, again counted as inside.
            h().touch(offset() + 880.f, 233.f);
            h().step();
            EXPECT_TRUE(kind.confirmed(save));
            dialog = nullptr;
            // Clears what a confirmation leaves behind, since confirmed() would otherwise be true
            // from the start for a later dialog.
            ServerWait::clear();
            save.setautoreonoff(0);
        }
    }
}

// Only a press and a release inside the same button act; the cover follows the finger.
TEST_F(TwoButtonDialogs, AButtonActsOnlyWhenPressedAndReleasedInsideItself) {
    // One finger's way across the dialog. points and coverShown must be equally long, because
    // entry i of one is checked against entry i of the other.
    struct Path {
        const char* name;
        std::vector<Vec2> points;  // down at the first, moves, up at the last
        std::vector<bool> coverShown;  // after the down and after each move
        bool closes;
        bool confirms;
    };
    // The press belongs to the button it began on. Sliding from 500 to 700 hides the cover instead
    // of moving it to the other button, and a press begun outside stays without effect even when
    // it ends on a button. In the third path height 300 is above the button's top at 233, so the
    // cover goes, and it returns at 180, where the lift confirms.
    const Path paths[] = {
        {"left to right", {{500, 170}, {700, 170}}, {true, false}, false, false},
        {"right to left", {{700, 170}, {500, 170}}, {true, false}, false, false},
        {"out and back in", {{700, 170}, {700, 300}, {710, 180}}, {true, false, true}, false, true},
        {"left and out", {{500, 170}, {500, 100}}, {true, false}, false, false},
        {"outside the panel", {{100, 600}, {500, 170}}, {false, false}, false, false},
        {"left", {{500, 170}, {505, 175}}, {true, true}, true, false},
    };
    for (const DialogKind& kind : kDialogs) {
        for (const Path& path : paths) {
            SCOPED_TRACE(testing::Message() << kind.name << ", " << path.name);
            open(1280.f);
            engine::RefPtr<TwoButtonPopup> dialog = openDialog(kind);
            h().touchDown(path.points[0].x, path.points[0].y);
            EXPECT_EQ(dialog->getPressCover()->isVisible(), path.coverShown[0]);
            for (std::size_t i = 1; i < path.points.size(); ++i) {
                h().touchMove(path.points[i].x, path.points[i].y);
                EXPECT_EQ(dialog->getPressCover()->isVisible(), path.coverShown[i]) << "move " << i;
            }
            // The finger lifts where the last move left it, so the release itself adds no new
            // position.
            h().touchUp(path.points.back().x, path.points.back().y);
            h().step();
            EXPECT_FALSE(dialog->getPressCover()->isVisible());
            // The remembered press must be cleared however the path ended, even on a dialog that
            // has just closed.
            EXPECT_EQ(dialog->getPressState(), 0);
            // A confirmation may close the dialog too: that is each dialog's own business.
            if (!path.confirms) {
                EXPECT_EQ(dialog->getParent() == nullptr, path.closes);
            }
            EXPECT_EQ(kind.confirmed(save), path.confirms);
            dialog = nullptr;
            ServerWait::clear();
            save.setautoreonoff(0);
        }
    }
}

TEST_F(TwoButtonDialogs, EveryTouchIsSwallowedWhileTheDialogIsOpen) {
    // Counts the touches that get past the dialog. The listener sits on the layer, which lies
    // beneath the dialog whether that was added to the scene or to the layer itself.
    int behind = 0;
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&behind](engine::Touch*, engine::Event*) {
        ++behind;
        return true;
    };
    scene->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, layer);
    for (const DialogKind& kind : kDialogs) {
        SCOPED_TRACE(kind.name);
        engine::RefPtr<TwoButtonPopup> dialog = openDialog(kind);
        // One touch near the corner of the window and one at its centre; neither is on a button,
        // so the dialog stays open for both.
        h().touch(50.f, 650.f);
        h().touch(640.f, 360.f);
        EXPECT_EQ(behind, 0);
        dialog->removeFromParent();
    }
}

TEST_F(TwoButtonDialogs, TheBackKeyClosesWithTheButtonSoundAndThenRestsThreeFrames) {
    for (const DialogKind& kind : kDialogs) {
        SCOPED_TRACE(kind.name);
        engine::RefPtr<TwoButtonPopup> first = openDialog(kind);
        // Two dialogs of the same kind lie on top of each other, so that one key press closing
        // both would be noticed.
        engine::RefPtr<TwoButtonPopup> second = openDialog(kind);
        // Taken after opening, so that only the sound of closing is counted.
        const std::size_t soundsBefore = effectsPlayed().size();
        h().backKey();
        EXPECT_EQ(second->getParent(), nullptr);
        EXPECT_NE(first->getParent(), nullptr);
        EXPECT_EQ(save.getbackbuttoncnt(), 3);
        ASSERT_EQ(effectsPlayed().size(), soundsBefore + 1);
        EXPECT_EQ(effectsPlayed().back(), "Sound/normalbutton.mp3");
        // Two of the three frames pass, which leaves the counter at 1 and the key still blocked.
        // The frame run after the next key brings it to 0.
        h().step(2);
        h().backKey();
        EXPECT_NE(first->getParent(), nullptr) << "within three frames";
        h().step();
        h().backKey();
        EXPECT_EQ(first->getParent(), nullptr);
        EXPECT_FALSE(kind.confirmed(save));
        // Lets the counter set by the last close run out, or the next kind's first key would be
        // ignored.
        h().step(3);
    }
}

TEST_F(TwoButtonDialogs, OtherKeysDoNothing) {
    for (const DialogKind& kind : kDialogs) {
        SCOPED_TRACE(kind.name);
        engine::RefPtr<TwoButtonPopup> dialog = openDialog(kind);
        // The dialog is open and idle here, so a key handler that did not check which key was
        // released would close it.
        h().key(engine::KeyCode::KEY_ENTER);
        EXPECT_NE(dialog->getParent(), nullptr);
        dialog->removeFromParent();
    }
}

TEST_F(TwoButtonDialogs, TwoQuickBackKeysOnAScreenOpenOneExitDialogAndCloseItOnceLater) {
    ExitingScreen* screen = ExitingScreen::create();
    scene->addChild(screen);
    h().step();
    h().backKey();
    // The first key opened the dialog and set the counter to 3. The second comes while it is above
    // 0, so the screen opens no further dialog and the new one does not close.
    h().backKey();
    EXPECT_EQ(screen->opened, 1);
    EXPECT_EQ(h().findAllOf<EndPopup>().size(), 1u);
    h().step(2);
    h().backKey();
    h().step();
    EXPECT_TRUE(h().findAllOf<EndPopup>().empty());
    // The key that closed the dialog must not reach the screen as well, where it could open
    // another.
    EXPECT_EQ(screen->opened, 1);
    EXPECT_FALSE(engine::Director::getInstance()->isEnded());
}

TEST_F(TwoButtonDialogs, TheExitDialogEndsTheAppSilentlyAndOnlyFromItsRightButton) {
    const DialogKind& exit = kDialogs[0];
    engine::RefPtr<TwoButtonPopup> dialog = openDialog(exit);
    // Counted once the dialog is open; the comparison at the end shows that neither the abandoned
    // press nor the confirmation played a sound.
    const std::size_t sounds = effectsPlayed().size();
    // Pressed on the right and slid off before the release: nothing.
    h().touchDown(700.f, 170.f);
    h().touchMove(700.f, 400.f);
    h().touchUp(700.f, 400.f);
    h().step();
    EXPECT_FALSE(engine::Director::getInstance()->isEnded());
    h().touch(700.f, 170.f);
    h().step();
    EXPECT_TRUE(engine::Director::getInstance()->isEnded());
    EXPECT_EQ(effectsPlayed().size(), sounds);
}

TEST_F(TwoButtonDialogs, ThePanelCarriesItsTitleBodyAndButtonTexts) {
    struct Case {
        const char* name;
        std::vector<std::string> texts;
    };
    // Each text is looked for anywhere on screen, so its place is not checked. RepeatOkPopup is
    // the one with a title of its own; the other two share theirs.
    const Case cases[] = {
        {"EndPopup", {"Close", "OK", "Notice", "Do you want to quit the game?"}},
        {"HomeOkPopup", {"Close", "OK", "Notice", "Leave the battle and go back to town?"}},
        {"RepeatOkPopup", {"Close", "OK", "Repeat battle", "Repeating goes on until the tickets run out."}},
    };
    for (std::size_t i = 0; i < std::size(kDialogs); ++i) {
        SCOPED_TRACE(cases[i].name);
        engine::RefPtr<TwoButtonPopup> dialog = openDialog(kDialogs[i]);
        for (const std::string& text : cases[i].texts) EXPECT_TRUE(h().showsText(text)) << text;
        dialog->removeFromParent();
    }
}
