// The callback confirmation, as the boot, lobby, guild and settings screens open it: taps on its
// buttons, slides off them, the back key with and without the lock, and the request of the
// screen beneath that fails while it is open.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "DialogTestFixture.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "net/ReloadCode.h"
#include "net/ReloadPopup.h"
#include "net/ServerAddresses.h"
#include "net/ServerLoadingPopup.h"
#include "net/ServerWait.h"
#include "ui/CheckPopup.h"

using engine::Vec2;
using Reply = engine::testkit::ScriptedReply;

namespace {

// The fixture keeps the last opened dialog in a RefPtr, so a popup that has removed itself from
// the scene can still be asked for its parent and buttons. The callbacks write into `calls`, which
// a test that loops has to reset itself for each case.
class Confirming : public DialogTestFixture {
protected:
    struct Calls {
        int confirm = 0;
        int second = 0;
        bool lastValue = false;
    };

    // Opening replaces `dialog` but does not take an earlier popup off the scene, so a test that
    // opens several either closes each one first or holds its own reference to the lower one.
    CheckPopup* openCheck(bool oneButton, const std::string& secondKey = "globalstr463", bool withSecond = false) {
        dialog = CheckPopup::create();
        show(dialog.get(), scene);
        // Left empty, this std::function means that there is no second callback, which the dialog
        // treats differently from one that is set: see the alarm values in the table of the back
        // key test.
        CheckPopup::Callback second;
        if (withSecond) {
            second = [this](bool value) {
                ++calls.second;
                calls.lastValue = value;
            };
        }
        dialog->conformPopup(
            "Server move", "Move to the chosen server?",
            [this](bool value) {
                ++calls.confirm;
                calls.lastValue = value;
            },
            oneButton, "globalstr464", secondKey, second);
        h().step();
        return dialog.get();
    }
    // Half the content size is a point in the node's own space; the conversion adds the positions
    // of all parents, so taps follow the layout and the wide-screen offset without fixed numbers.
    static Vec2 centreOf(const engine::Node* node) {
        const engine::Size size = node->getContentSize();
        return node->convertToWorldSpace(Vec2(size.width / 2.f, size.height / 2.f));
    }
    // Gives the first direct child that is a label, or nullptr. The callers use the result
    // unchecked, so a button whose text sits deeper in the tree would stop the test run.
    static engine::Label* textOf(engine::ui::Button* button) {
        for (engine::Node* child : button->getChildren())
            if (auto* label = dynamic_cast<engine::Label*>(child)) return label;
        return nullptr;
    }
    // Closed means detached from the parent. The object itself is still alive here because the
    // fixture holds a reference.
    bool closed() const { return dialog->getParent() == nullptr; }

    Calls calls;
    engine::RefPtr<CheckPopup> dialog;
};

}  // namespace

TEST_F(Confirming, ButtonsSitWhereTheyAreDrawnOnWideWindowsAndReportTrue) {
    for (float width : {1280.f, 1520.f}) {
        SCOPED_TRACE(testing::Message() << "window " << width);
        open(width);
        calls = Calls();
        // Read after open(), because the offset belongs to the window width that was just set.
        const float offset = static_cast<float>(GameManager::getInstance()->winWidthOffset);
        openCheck(false);
        EXPECT_EQ(dialog->getPanel()->convertToWorldSpace(Vec2()), Vec2(offset + 322.f, 110.f));
        // Confirm on the right, the other on the left, both standing on y 28 of the panel.
        const Vec2 confirm = centreOf(dialog->getConfirmButton());
        const Vec2 second = centreOf(dialog->getSecondButton());
        // With an offset of 0 the middle is 322 + 320 = 642, so confirm is centred on x 762 and
        // the second button on 522.
        EXPECT_FLOAT_EQ(confirm.x, offset + 322.f + 320.f + 120.f);
        EXPECT_FLOAT_EQ(second.x, offset + 322.f + 320.f - 120.f);
        // Converting the button's own origin gives its lower edge, 138 in the window, and not its
        // centre as above.
        EXPECT_FLOAT_EQ(dialog->getConfirmButton()->convertToWorldSpace(Vec2()).y, 110.f + 28.f);
        h().touch(confirm);
        EXPECT_EQ(calls.confirm, 1);
        EXPECT_TRUE(calls.lastValue);
        EXPECT_TRUE(closed());
    }
}

TEST_F(Confirming, WithOneButtonOnlyTheConfirmButtonShowsInTheMiddle) {
    openCheck(true);
    EXPECT_FALSE(dialog->getSecondButton()->isVisible());
    // The lone button moves to the middle, x 642, instead of keeping its place at 762.
    EXPECT_FLOAT_EQ(centreOf(dialog->getConfirmButton()).x, 322.f + 320.f);
    // Where the second button would be, nothing reacts.
    h().touch(322.f + 320.f - 120.f, 110.f + 28.f + 20.f);
    // The tap landed on x 522, y 158, inside the place of the hidden button. A button that was
    // only made invisible but still took touches would have closed the dialog.
    EXPECT_FALSE(closed());
    h().backKey();
    EXPECT_TRUE(closed());
    EXPECT_EQ(calls.confirm, 0);
}

// The picture follows the text key given for the second button: globalstr464, the key that confirm
// also gets, brings okbutton, and globalstr463 brings closebutton. The confirm button keeps its
// picture in both cases.
TEST_F(Confirming, TheSecondButtonTakesTheConfirmPictureOnlyForTheConfirmWord) {
    struct Case {
        const char* key;
        const char* picture;
        const char* text;
    };
    for (const Case& c : {Case{"globalstr464", "Button/okbutton.png", "OK"},
                          Case{"globalstr463", "Button/closebutton.png", "Close"}}) {
        SCOPED_TRACE(c.key);
        openCheck(false, c.key);
        EXPECT_EQ(dialog->getSecondButton()->getNormalFile(), c.picture);
        // Pressed and normal state share one picture, so a press shows only in the colour of the
        // text, which the sliding finger test looks at.
        EXPECT_EQ(dialog->getSecondButton()->getPressedFile(), c.picture);
        EXPECT_EQ(textOf(dialog->getSecondButton())->getString(), c.text);
        EXPECT_EQ(dialog->getConfirmButton()->getNormalFile(), "Button/okbutton.png");
        // No button was tapped, so the dialog would otherwise stay in the scene under the next
        // case's one.
        dialog->removeFromParent();
    }
}

// What the left button and the back key do, with a second callback and without one.
TEST_F(Confirming, TheBackKeyClosesWithoutACallbackAndTheSecondButtonCallsItsOwn) {
    struct Case {
        const char* name;
        bool withSecond;
        bool backKey;
        int secondCalls;
        int alarm;
    };
    // Closing without running a second callback leaves 9999 in alarmcnt and 0 in the two other
    // alarm values. That covers the back key even when a second callback exists. When the callback
    // runs, the dialog leaves all three values to it.
    const Case cases[] = {
        {"second button with a callback", true, false, 1, 0},
        {"second button without one", false, false, 0, 9999},
        {"back key with a second callback", true, true, 0, 9999},
        {"back key without", false, true, 0, 9999},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calls = Calls();
        // The alarm values start as the opposite of what a closing dialog writes, 0 against 9999
        // and 1 against 0, so both a write and its absence can be seen.
        save.setalarmcnt(0);
        save.setalarmnew(1);
        save.setalarmremove(1);
        // A count left by an earlier back key would make the dialog ignore the next one.
        save.setbackbuttoncnt(0);
        openCheck(false, "globalstr463", c.withSecond);
        if (c.backKey)
            h().backKey();
        else
            h().touch(centreOf(dialog->getSecondButton()));
        EXPECT_TRUE(closed());
        EXPECT_EQ(calls.confirm, 0);
        EXPECT_EQ(calls.second, c.secondCalls);
        if (c.secondCalls > 0) {
            EXPECT_TRUE(calls.lastValue);
        }
        EXPECT_EQ(save.getalarmcnt(), c.alarm);
        EXPECT_EQ(save.getalarmnew(), c.alarm == 9999 ? 0 : 1);
        EXPECT_EQ(save.getalarmremove(), c.alarm == 9999 ? 0 : 1);
        EXPECT_EQ(effectsPlayed().back(), "Sound/normalbutton.mp3");
        h().step(3);
    }
}

// The lock concerns the back key only. Both buttons still close the dialog, and exactly one of the
// two callbacks runs.
TEST_F(Confirming, ALockedDialogIgnoresTheBackKeyButStillClosesThroughItsButtons) {
    for (bool confirmButton : {true, false}) {
        SCOPED_TRACE(confirmButton ? "confirm" : "second");
        calls = Calls();
        openCheck(false, "globalstr463", true);
        dialog->lockPopup(true);
        h().backKey();
        // Five frames are more than the three for which a handled back key blocks the next, so the
        // second press is ignored because of the lock and not because of that pause.
        h().step(5);
        h().backKey();
        EXPECT_FALSE(closed());
        // An ignored press must not start the pause either, or it would hold up the next back key
        // for nothing.
        EXPECT_EQ(save.getbackbuttoncnt(), 0);
        h().touch(centreOf(confirmButton ? dialog->getConfirmButton() : dialog->getSecondButton()));
        EXPECT_TRUE(closed());
        EXPECT_EQ(calls.confirm + calls.second, 1);
    }
}

TEST_F(Confirming, ABackKeyWithinThreeFramesOfAHandledOneIsIgnored) {
    CheckPopup* lower = openCheck(false);
    // The second openCheck() overwrites `dialog`, so the lower popup needs a reference of its own
    // to be asked for its parent after it has closed.
    engine::RefPtr<CheckPopup> below(lower);
    openCheck(false);
    h().backKey();
    EXPECT_TRUE(closed());
    // After two frames the press is still swallowed; one more frame ends the pause and the lower
    // dialog takes the key. Without the pause one long press could close both dialogs.
    h().step(2);
    h().backKey();
    EXPECT_NE(below->getParent(), nullptr);
    h().step();
    h().backKey();
    EXPECT_EQ(below->getParent(), nullptr);
}

TEST_F(Confirming, AFingerThatLeavesTheButtonTurnsItsTextWhiteAndDoesNothing) {
    openCheck(false);
    engine::ui::Button* button = dialog->getConfirmButton();
    const Vec2 at = centreOf(button);
    h().touchDown(at.x, at.y);
    EXPECT_EQ(textOf(button)->getColor(), engine::Color3B(130, 130, 130));
    // Five units sideways is still on the button, so the pressed grey stays. The move of 200
    // upwards leaves it, and the release out there must not count as a tap.
    h().touchMove(at.x + 5.f, at.y);
    EXPECT_EQ(textOf(button)->getColor(), engine::Color3B(130, 130, 130));
    h().touchMove(at.x, at.y + 200.f);
    EXPECT_EQ(textOf(button)->getColor(), engine::Color3B::WHITE);
    h().touchUp(at.x, at.y + 200.f);
    EXPECT_FALSE(closed());
    EXPECT_EQ(calls.confirm, 0);
}

TEST_F(Confirming, TheBodySizeFollowsTheLanguage) {
    struct Case {
        int language;
        float size;
        float spacing;
    };
    // Nine of the listed languages use size 22 without extra line spacing, while 1, 8, 9 and 20
    // use 26 with a spacing of 8. The text box keeps the same 560 by 380 for both.
    const Case cases[] = {{0, 22.f, 0.f},  {2, 22.f, 0.f},  {4, 22.f, 0.f}, {5, 22.f, 0.f},  {7, 22.f, 0.f},
                          {11, 22.f, 0.f}, {21, 22.f, 0.f}, {23, 22.f, 0.f}, {24, 22.f, 0.f}, {1, 26.f, 8.f},
                          {8, 26.f, 8.f},  {9, 26.f, 8.f},  {20, 26.f, 8.f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "language " << c.language);
        // Set before opening, so that the body label is built for this language.
        GameManager::getInstance()->language = c.language;
        openCheck(false);
        EXPECT_EQ(dialog->getBodyLabel()->getFontSize(), c.size);
        EXPECT_EQ(dialog->getBodyLabel()->getLineSpacing(), c.spacing);
        EXPECT_EQ(dialog->getBodyLabel()->getDimensions(), engine::Size(560.f, 380.f));
        dialog->removeFromParent();
    }
}

// A request of the screen beneath fails for good while the dialog is open: the reload popup
// opens with the request still named, and the player's retry sends that request again.
TEST_F(Confirming, ARetryAfterTheRunnerGaveUpSendsTheSameRequest) {
    const std::string load = ServerAddresses::gameServerBase() + "/userallvalue9.php";
    http->setUnmatchedReply(Reply::failure());
    // Names request 36 with a count of 1, the two values that must still be there when the runner
    // has given up.
    ServerWait::start(36, 1);
    engine::RefPtr<ServerLoadingPopup> runner(ServerLoadingPopup::create());
    show(runner.get(), layer, 100000);
    openCheck(false);
    // The runner lies on the layer, yet the search starts at the dialog: the reload popup has to
    // open on the topmost dialog, where the player can reach it.
    ASSERT_TRUE(h().stepUntil([&] { return h().find<ReloadPopup>(dialog.get()) != nullptr; }, 1200));
    EXPECT_EQ(save.getreloadonoff(), RELOAD_POPUP_SHOWN);
    EXPECT_EQ(save.getwhatserverloading(), 36);
    EXPECT_EQ(save.getfullloadingcnt(), 1);
    // Taken once the runner has given up, so its own resends are already counted and the retry
    // must add exactly one. An automatic resend during the 40 frames below would break that sum
    // too.
    const std::size_t sent = http->requestsTo(load).size();

    std::ifstream in(std::string(THORNVEIL_FIXTURES) + "/replies/userallvalue9.json", std::ios::binary);
    std::stringstream body;
    body << in.rdbuf();
    // The answer changes from failure to success before the tap, since the retry has to find it in
    // place.
    http->on(engine::HttpMethod::POST, load, Reply::ok(body.str()));
    h().step(40);
    ReloadPopup* reload = h().find<ReloadPopup>(dialog.get());
    ASSERT_NE(reload, nullptr);
    h().touch(centreOf(reload->rightButton()));
    EXPECT_TRUE(h().stepUntil([&] { return save.getnowloadingcnt() >= 1; }, 120));
    EXPECT_EQ(http->requestsTo(load).size(), sent + 1);
    // The screen beneath sees its own request finish.
    EXPECT_EQ(save.getwhatserverloading(), 36);
    EXPECT_FALSE(closed());
}
