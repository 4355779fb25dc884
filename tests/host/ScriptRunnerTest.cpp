// The script played into a running game as the host plays it: input reaches the screen between
// frames, at the frames the lines name, and waits hold the script until the game is there.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "InputScript.h"
#include "host/DesktopActivity.h"
#include "host/JavaBridge.h"
#include "host/NativeCallbacks.h"
#include "testing/TemporaryDirectory.h"
#include "ScriptRunner.h"
#include "audio/AudioEngine.h"
#include "engine/base/CreateNode.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Log.h"
#include "engine/base/LogCapture.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionFade.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Keyboard.h"
#include "testing/Harness.h"

namespace host_test {

// A screen that notes the frame of every touch and key it gets.
class TapScene final : public engine::Scene {
public:
    ENGINE_CREATE_FUNC(TapScene)
    bool init() override {
        if (!Scene::init()) return false;
        auto* touches = engine::EventListenerTouchOneByOne::create();
        touches->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
            began.push_back({frame, touch->getLocation()});
            return true;
        };
        touches->onTouchMoved = [this](engine::Touch*, engine::Event*) { ++moves; };
        touches->onTouchEnded = [this](engine::Touch* touch, engine::Event*) { ended.push_back({frame, touch->getLocation()}); };
        getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, this);
        auto* keys = engine::EventListenerKeyboard::create();
        keys->onKeyReleased = [this](engine::KeyCode key, engine::Event*) {
            if (key == engine::KeyCode::KEY_BACK) backKeys.push_back(frame);
        };
        getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
        return true;
    }
    struct At {
        long frame;
        engine::Vec2 where;
    };
    long frame = 0;
    std::vector<At> began, ended;
    std::vector<long> backKeys;
    int moves = 0;
};

// A town of the game's own kind: its touch area is a rectangle it tests itself, and a touch
// inside it opens a sheet (a node of its own) or, for the second area, only plays a sound.
class PlateScene final : public engine::Scene {
public:
    ENGINE_CREATE_FUNC(PlateScene)
    bool init() override {
        if (!Scene::init()) return false;
        auto* touches = engine::EventListenerTouchOneByOne::create();
        touches->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
        touches->onTouchEnded = [this](engine::Touch* touch, engine::Event*) {
            const engine::Vec2 at = touch->getLocation();
            if (engine::Rect(600.f, 300.f, 200.f, 200.f).containsPoint(at)) addChild(engine::Node::create());
            if (engine::Rect(100.f, 300.f, 200.f, 200.f).containsPoint(at))
                audio::AudioEngine::getInstance()->playEffect("Sound/button.mp3");
        };
        getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, this);
        const struct {
            const char* text;
            float x, y;
        } labels[] = {{"Campaign", 700.f, 280.f}, {"Inside", 700.f, 400.f}, {"Sounding", 200.f, 400.f}};
        for (const auto& l : labels) {
            engine::Label* label = engine::Label::createWithTTF(l.text, "fonts/nanum.otf", 24.f);
            label->setPosition(engine::Vec2(l.x, l.y));
            addChild(label);
        }
        return true;
    }
};

class OtherScene final : public engine::Scene {
public:
    ENGINE_CREATE_FUNC(OtherScene)
};

// The game's two message popups as the runner knows them by their class's own name, and a popup
// of another kind; each shows the texts it is given.
template <class Popup>
Popup* showing(const std::vector<std::string>& texts) {
    Popup* popup = engine::createNode<Popup>();
    float y = 400.f;
    for (const std::string& text : texts) {
        engine::Label* label = engine::Label::createWithTTF(text, "fonts/nanum.otf", 24.f);
        label->setPosition(engine::Vec2(640.f, y -= 40.f));
        popup->addChild(label);
    }
    return popup;
}
class AlarmPopup final : public engine::Layer {};
class ReloadPopup final : public engine::Layer {};
class SheetPopup final : public engine::Layer {};

class SheetLayer final : public engine::Layer {
public:
    ENGINE_CREATE_FUNC(SheetLayer)
};

}  // namespace host_test

namespace {

using host_test::TapScene;

class ScriptRunnerTest : public ::testing::Test {
protected:
    ScriptRunner script(const std::string& text) {
        std::vector<ScriptLine> lines;
        std::string error;
        EXPECT_TRUE(InputScript::parse(text, lines, error)) << error;
        return ScriptRunner(std::move(lines));
    }

    // Plays frames as the host does: the script before each frame, then the frame.
    ScriptRunner::State play(ScriptRunner& runner, long frames, const std::function<void(long)>& beforeFrame = {}) {
        for (; frame < frames; ++frame) {
            if (beforeFrame) beforeFrame(frame);
            if (tap) tap->frame = frame;
            const ScriptRunner::State state = runner.beforeFrame(h.director(), frame);
            if (state == ScriptRunner::State::Ended || state == ScriptRunner::State::Failed) return state;
            h.step(1);
        }
        return runner.state();
    }

    TapScene* runTapScene() {
        tap = TapScene::create();
        h.run(tap);
        return tap;
    }

    engine::testkit::Harness h;
    TapScene* tap = nullptr;
    long frame = 0;
};

TEST_F(ScriptRunnerTest, LinesRunAtTheirFramesAbsoluteOrAfterTheLineBefore) {
    runTapScene();
    ScriptRunner runner = script("5 touch 100 200\n+3 touch 300 400\n20 down 1 1\n+0 move 2 2\n+1 up 3 3\n+2 key back\n");
    EXPECT_EQ(play(runner, 40), ScriptRunner::State::Done);
    ASSERT_EQ(tap->began.size(), 3u);
    EXPECT_EQ(tap->began[0].frame, 5);
    EXPECT_EQ(tap->began[0].where, engine::Vec2(100.f, 200.f));
    EXPECT_EQ(tap->ended[0].frame, 5) << "a tap is down and up before the same frame";
    EXPECT_EQ(tap->began[1].frame, 8);
    EXPECT_EQ(tap->began[2].frame, 20);
    EXPECT_EQ(tap->moves, 1);
    ASSERT_EQ(tap->ended.size(), 3u);
    EXPECT_EQ(tap->ended[2].frame, 21);
    EXPECT_EQ(tap->ended[2].where, engine::Vec2(3.f, 3.f));
    EXPECT_EQ(tap->backKeys, std::vector<long>{23});
}

// A restart line stops the script where it stands, naming its line; the lines after it are the
// next process's (the host's --resume), and nothing after it is played in this one.
TEST_F(ScriptRunnerTest, ARestartLineStopsTheScriptAtItsLine) {
    for (const char* word : {"restart", "reinstall"}) {
        SCOPED_TRACE(word);
        runTapScene();
        frame = 0;
        ScriptRunner runner = script(std::string("5 touch 100 200\n+3 ") + word + "\n+1 touch 300 400\n");
        ScriptRunner::State state = ScriptRunner::State::Playing;
        for (; frame < 20 && state != ScriptRunner::State::Restart; ++frame) {
            state = runner.beforeFrame(h.director(), frame);
            h.step(1);
        }
        EXPECT_EQ(state, ScriptRunner::State::Restart);
        EXPECT_EQ(frame, 9) << "the restart comes in its own frame";
        EXPECT_EQ(runner.restartLine(), 2);
        EXPECT_EQ(runner.reinstall(), std::string(word) == "reinstall");
        EXPECT_EQ(tap->began.size(), 1u) << "the line after the restart is not played";
    }
}

TEST_F(ScriptRunnerTest, TapTextPressesWhatLiesUnderTheFrontMostLabelDrawn) {
    engine::Scene* scene = engine::Scene::create();
    // Three buttons captioned alike: behind, in front, and a hidden one in front of both.
    int clicks[3] = {};
    const float xs[3] = {300.f, 900.f, 600.f};
    for (int i = 0; i < 3; ++i) {
        engine::ui::Button* button = engine::ui::Button::create("Button/okbutton.png");
        button->setPosition(engine::Vec2(xs[i], 360.f));
        engine::Label* caption = engine::Label::createWithTTF("OK", "fonts/nanum.otf", 27.f);
        caption->setPosition(engine::Vec2(32.f, 32.f));
        button->addChild(caption);
        button->addClickEventListener([&clicks, i](engine::Ref*) { ++clicks[i]; });
        if (i == 2) button->setVisible(false);
        scene->addChild(button, i);
    }
    h.run(scene);
    ScriptRunner runner = script("+1 tap-text OK\n");
    EXPECT_EQ(play(runner, 5), ScriptRunner::State::Done);
    EXPECT_EQ(clicks[0], 0);
    EXPECT_EQ(clicks[1], 1);
    EXPECT_EQ(clicks[2], 0);
}

TEST_F(ScriptRunnerTest, TapTextOfATextNotDrawnFailsTheScript) {
    runTapScene();
    ScriptRunner runner = script("# nothing reads Start\n+2 tap-text Start\n+1 touch 1 1\n");
    EXPECT_EQ(play(runner, 10), ScriptRunner::State::Failed);
    EXPECT_EQ(runner.failure(), "line 2: no label reading \"Start\" was drawn");
    EXPECT_EQ(frame, 2);
    EXPECT_TRUE(tap->began.empty());
}

// A label drawn below the area that takes its touches, as the campaign building's name plate is:
// the tap reaches nothing, and the script says so instead of failing at a later wait.
TEST_F(ScriptRunnerTest, TapTextOnALabelOutsideAnyTouchAreaFailsTheScriptSayingSo) {
    h.run(host_test::PlateScene::create());
    ScriptRunner inside = script("+1 tap-text Inside\n+0 tap-text Sounding\n+5 touch 1 1\n");
    EXPECT_EQ(play(inside, 20), ScriptRunner::State::Done) << inside.failure();

    ScriptRunner outside = script("+1 tap-text Campaign\n+5 touch 1 1\n");
    EXPECT_EQ(play(outside, frame + 20), ScriptRunner::State::Failed);
    EXPECT_EQ(outside.failure(),
              "line 1: the label \"Campaign\" is drawn but outside any touch area (a tap on its middle, 700 280, "
              "did nothing); touch X Y inside the control it names");
}

TEST_F(ScriptRunnerTest, WaitPictureHoldsUntilThePictureIsDrawnAndTapPicturePressesTheFrontMost) {
    engine::Scene* scene = engine::Scene::create();
    h.run(scene);
    // Two arrows alike, the second in front; a third in front of both, hidden.
    int clicks[3] = {};
    const float xs[3] = {300.f, 900.f, 600.f};
    ScriptRunner runner = script("+0 wait-picture Button/nextbutton.png\n+0 tap-picture Button/nextbutton.png\n");
    play(runner, 30, [&](long at) {
        if (at != 12) return;
        for (int i = 0; i < 3; ++i) {
            engine::ui::Button* button = engine::ui::Button::create("Button/nextbutton.png");
            button->setPosition(engine::Vec2(xs[i], 360.f));
            button->addClickEventListener([&clicks, i](engine::Ref*) { ++clicks[i]; });
            if (i == 2) button->setVisible(false);
            scene->addChild(button, i);
        }
    });
    EXPECT_EQ(runner.state(), ScriptRunner::State::Done);
    EXPECT_EQ(clicks[0], 0);
    EXPECT_EQ(clicks[1], 1) << "drawn in frame 12, tapped before frame 13";
    EXPECT_EQ(clicks[2], 0);

    ScriptRunner missing = script("+0 tap-picture Button/closebutton.png\n");
    EXPECT_EQ(play(missing, frame + 3), ScriptRunner::State::Failed);
    EXPECT_EQ(missing.failure(), "line 1: no picture from \"Button/closebutton.png\" was drawn");
}

TEST_F(ScriptRunnerTest, TypeAndReturnGoToTheEditBoxTheKeyboardIsOpenFor) {
    engine::Scene* scene = engine::Scene::create();
    engine::ui::EditBox* box = engine::ui::EditBox::create(engine::Size(300.f, 45.f), engine::Scale9Sprite::create("Popup/box.png"));
    box->setPosition(engine::Vec2(640.f, 360.f));
    box->setInputMode(engine::ui::EditBox::InputMode::SINGLE_LINE);
    scene->addChild(box);
    h.run(scene);
    ScriptRunner closed = script("+1 type Ayla\n");
    EXPECT_EQ(play(closed, 5), ScriptRunner::State::Failed);
    EXPECT_EQ(closed.failure(), "line 1: the on-screen keyboard is not open");
    EXPECT_EQ(box->getText(), "");

    // A touch on the box opens the keyboard for it, as a player's would.
    ScriptRunner typing = script("+0 touch 640 360\n+1 type Ayla\n+1 type Vane\n+1 key return\n+1 type more\n");
    EXPECT_EQ(play(typing, frame + 10), ScriptRunner::State::Failed);
    EXPECT_EQ(box->getText(), "AylaVane");
    EXPECT_FALSE(engine::ui::Keyboard::getInstance().isOpen()) << "the return key closed it";
    EXPECT_EQ(typing.failure(), "line 5: the on-screen keyboard is not open");
}

// The nickname and guild-name rules turn on texts of blanks only: a quoted text types those.
TEST_F(ScriptRunnerTest, AQuotedTypeTypesBlanksOnlyAndNothing) {
    engine::Scene* scene = engine::Scene::create();
    engine::ui::EditBox* box = engine::ui::EditBox::create(engine::Size(300.f, 45.f), engine::Scale9Sprite::create("Popup/box.png"));
    box->setPosition(engine::Vec2(640.f, 360.f));
    scene->addChild(box);
    h.run(scene);
    ScriptRunner typing = script("+0 touch 640 360\n+1 type \"\"\n+1 type \"     \"\n+1 key return\n");
    EXPECT_EQ(play(typing, 10), ScriptRunner::State::Done) << typing.failure();
    EXPECT_EQ(box->getText(), "     ");
}

TEST_F(ScriptRunnerTest, WaitSceneHoldsUntilTheSceneRunsAndItsTransitionIsOver) {
    runTapScene();
    ScriptRunner runner = script("+0 wait-scene host_test::OtherScene\n+0 end\n");
    // A one-second fade starts in frame 10; the scene runs from its start, but takes touches
    // only once it is over.
    const ScriptRunner::State state = play(runner, 200, [this](long at) {
        if (at == 10) {
            h.director().replaceScene(engine::TransitionFade::create(1.f, host_test::OtherScene::create()));
            tap = nullptr;  // it goes when the fade is over
        }
    });
    EXPECT_EQ(state, ScriptRunner::State::Ended);
    EXPECT_GE(frame, 10 + 59);
    EXPECT_LE(frame, 10 + 61);
    EXPECT_EQ(h.director().getTransition(), nullptr);
}

TEST_F(ScriptRunnerTest, WaitNodeAndWaitGoneFollowAPopup) {
    runTapScene();
    engine::RefPtr<host_test::SheetLayer> sheet = host_test::SheetLayer::create();
    ScriptRunner runner = script("+0 wait-node host_test::SheetLayer\n+0 touch 1 1\n+0 wait-gone host_test::SheetLayer\n+0 touch 2 2\n");
    play(runner, 40, [&](long at) {
        if (at == 12) tap->addChild(sheet.get());
        if (at == 30) sheet->removeFromParent();
    });
    ASSERT_EQ(tap->began.size(), 2u);
    EXPECT_EQ(tap->began[0].frame, 12);
    EXPECT_EQ(tap->began[1].frame, 30);
}

TEST_F(ScriptRunnerTest, WaitTextAndWaitLogSeeWhatCameBeforeTheyBecameCurrent) {
    runTapScene();
    ScriptRunner runner = script("5 touch 1 1\n+10 wait-log road ends\n+0 wait-text Ready\n+0 touch 2 2\n");
    engine::Label* ready = nullptr;
    play(runner, 40, [&](long at) {
        // Written after the line before was done, before the wait was due.
        if (at == 7) runner.noteLog("!!!! the road ends here");
        if (at == 20) {
            ready = engine::Label::createWithTTF("Ready", "fonts/nanum.otf", 20.f);
            ready->setPosition(engine::Vec2(100.f, 100.f));
            tap->addChild(ready);
        }
    });
    EXPECT_EQ(runner.state(), ScriptRunner::State::Done);
    ASSERT_EQ(tap->began.size(), 2u);
    EXPECT_EQ(tap->began[1].frame, 21) << "drawn in frame 20, seen before frame 21";
}

// The text table as a device in one language or the other reads it.
ScriptRunner::TextOfKey textTable(bool korean) {
    return [korean](const std::string& key) -> std::string {
        if (key == "globalstr464") return korean ? "확인" : "OK";
        if (key == "globalstr1425") return korean ? "글로벌 1" : "Global 1";
        if (key == "globalstr1393") return korean ? "한국 1" : "Korea 1";
        return {};
    };
}

// The label showing a key's text in the device's language is waited for and tapped; of several
// keys, whichever's text is drawn.
TEST_F(ScriptRunnerTest, TextOfLinesWaitForAndTapTheLabelShowingTheKeysText) {
    const struct {
        bool korean;
        const char* caption;
        const char* script;
    } cases[] = {
        {false, "OK", "+0 wait-text-of globalstr464\n+0 tap-text-of globalstr464\n"},
        {true, "확인", "+0 wait-text-of globalstr464\n+0 tap-text-of globalstr464\n"},
        {true, "한국 1", "+0 wait-text-of globalstr1425 globalstr1393\n+0 tap-text-of globalstr1425 globalstr1393\n"},
        {false, "Global 1", "+0 wait-text-of globalstr1425 globalstr1393\n+0 tap-text-of globalstr1425 globalstr1393\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        frame = 0;
        engine::Scene* scene = engine::Scene::create();
        h.run(scene);
        int clicks = 0;
        ScriptRunner runner = script(c.script);
        runner.setTextOfKey(textTable(c.korean));
        play(runner, 30, [&](long at) {
            if (at != 12) return;
            engine::ui::Button* button = engine::ui::Button::create("Button/okbutton.png");
            button->setPosition(engine::Vec2(640.f, 360.f));
            engine::Label* caption = engine::Label::createWithTTF(c.caption, "fonts/nanum.otf", 27.f);
            caption->setPosition(engine::Vec2(32.f, 32.f));
            button->addChild(caption);
            button->addClickEventListener([&clicks](engine::Ref*) { ++clicks; });
            scene->addChild(button);
        });
        EXPECT_EQ(runner.state(), ScriptRunner::State::Done) << runner.failure();
        EXPECT_EQ(clicks, 1);
    }
}

TEST_F(ScriptRunnerTest, ATextOfLineFailsOnAKeyWithoutTextOrALabelNeverDrawn) {
    const struct {
        const char* script;
        bool table;
        long frames;
        const char* failure;
    } cases[] = {
        {"+3 wait-text-of globalstr9\n", true, 3,
         "line 1: the text table has no text under the key globalstr9 in the device's language"},
        {"+3 tap-text-of globalstr9 globalstr8\n", true, 3,
         "line 1: the text table has no text under any of the keys globalstr9 globalstr8 in the device's language"},
        {"+0 wait-text-of globalstr464\n", false, 0,
         "line 1: the text table has no text under the key globalstr464 in the device's language"},
        {"+0 wait-limit 20\n+0 wait-text-of globalstr9 globalstr464\n", true, 20,
         "line 2: wait-text-of globalstr9 globalstr464 (\"OK\") gave up after 20 frames"},
        {"+2 tap-text-of globalstr1425 globalstr1393\n", true, 2,
         "line 1: no label reading the text of globalstr1425 globalstr1393 (\"Global 1\" or \"Korea 1\") was drawn"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        frame = 0;
        runTapScene();
        ScriptRunner runner = script(c.script);
        if (c.table) runner.setTextOfKey(textTable(false));
        EXPECT_EQ(play(runner, 100), ScriptRunner::State::Failed);
        EXPECT_EQ(runner.failure(), c.failure);
        EXPECT_EQ(frame, c.frames);
        EXPECT_TRUE(tap->began.empty());
    }
}

TEST_F(ScriptRunnerTest, ALogLineBeforeTheLineBeforeDoesNotCount) {
    runTapScene();
    ScriptRunner runner = script("5 touch 1 1\n+0 wait-log road ends\n+0 touch 2 2\n");
    play(runner, 30, [&](long at) {
        if (at == 2) runner.noteLog("old: road ends");  // before line 1 was done
        if (at == 20) runner.noteLog("now the road ends");
    });
    ASSERT_EQ(tap->began.size(), 2u);
    EXPECT_EQ(tap->began[1].frame, 20);
}


// The text is looked for in each line: the end of one line and the start of the next do not
// make it.
TEST_F(ScriptRunnerTest, AWaitLogTextIsFoundWithinOneLine) {
    runTapScene();
    ScriptRunner runner = script("5 touch 1 1\n+0 wait-log road ends\n+0 touch 2 2\n");
    play(runner, 30, [&](long at) {
        if (at == 8) runner.noteLog("the road ");
        if (at == 9) runner.noteLog("ends here");
        if (at == 14) runner.noteLog("the road ends");
    });
    ASSERT_EQ(tap->began.size(), 2u);
    EXPECT_EQ(tap->began[1].frame, 14);
}
// A batch of log lines written at once (a reply's lines kept off the frame) is looked at as the
// same lines one by one: the wait-log ends on its first, middle or last line, not on a text that
// only the end of one line and the start of the next make, nor before the wait is current. A line
// logged alone at frame 20 ends the wait when the batch did not.
struct LogBatchCase {
    const char* name;
    long at;                         // the frame before which the batch is written
    std::vector<std::string> lines;  // the batch
    long tapped;                     // the frame of the touch after the wait
    friend void PrintTo(const LogBatchCase& c, std::ostream* os) { *os << c.name; }
};

class ScriptRunnerLogBatch : public ScriptRunnerTest, public ::testing::WithParamInterface<LogBatchCase> {};

TEST_P(ScriptRunnerLogBatch, AWaitLogLooksAtEachLineOfTheBatch) {
    const LogBatchCase& c = GetParam();
    engine::LogCapture batch;
    batch.start();
    for (const std::string& line : c.lines) engine::Log::write(line);
    batch.stop();
    runTapScene();
    ScriptRunner runner = script("5 touch 1 1\n+0 wait-log road ends\n+0 touch 2 2\n");
    play(runner, 30, [&](long at) {
        if (at == c.at) runner.noteLogs(batch);
        if (at == 20) runner.noteLog("the road ends");
    });
    ASSERT_EQ(tap->began.size(), 2u);
    EXPECT_EQ(tap->began[1].frame, c.tapped);
}

INSTANTIATE_TEST_SUITE_P(
    Batches, ScriptRunnerLogBatch,
    ::testing::Values(LogBatchCase{"first_line", 12, {"the road ends", "questValue: 0", "questValue: 12"}, 12},
                      LogBatchCase{"middle_line", 12, {"questValue: 0", "!!!! the road ends here", "questValue: 12"}, 12},
                      LogBatchCase{"last_line", 12, {"questValue: 0", "questValue: 12", "road ends"}, 12},
                      LogBatchCase{"split_over_two_lines", 12, {"the road ", "ends here"}, 20},
                      LogBatchCase{"no_line", 12, {"questValue: 0", "road end", "ends"}, 20},
                      LogBatchCase{"empty", 12, {}, 20},
                      LogBatchCase{"before_the_wait_is_current", 2, {"road ends"}, 20}),
    [](const ::testing::TestParamInfo<LogBatchCase>& info) { return std::string(info.param.name); });

TEST_F(ScriptRunnerTest, AWaitGivesUpAfterItsLimitAndFailsTheScript) {
    runTapScene();
    ScriptRunner runner = script("+0 wait-limit 50\n+10 wait-scene NoSuchScene\n+0 end\n");
    EXPECT_EQ(play(runner, 500), ScriptRunner::State::Failed);
    EXPECT_EQ(runner.failure(), "line 2: wait-scene NoSuchScene gave up after 50 frames");
    EXPECT_EQ(frame, 60);
}

TEST_F(ScriptRunnerTest, EndEndsAndAnEmptyScriptIsDoneAtOnce) {
    runTapScene();
    ScriptRunner ending = script("+4 end\n+1 touch 1 1\n");
    EXPECT_EQ(play(ending, 100), ScriptRunner::State::Ended);
    EXPECT_EQ(frame, 4);
    EXPECT_TRUE(tap->began.empty());
    ScriptRunner empty({});
    EXPECT_EQ(empty.state(), ScriptRunner::State::Done);
    EXPECT_EQ(empty.beforeFrame(h.director(), 0), ScriptRunner::State::Done);
}

TEST_F(ScriptRunnerTest, NativeAndAnswerLinesSpeakForTheActivity) {
    runTapScene();
    engine::testkit::TemporaryDirectory folder;
    host::DesktopActivity activity("test/Activity", folder.path());
    activity.install();
    std::vector<int> codes;
    host::NativeCallbacks::getInstance().define("test/Activity", "storeResult", [&codes](int code) { codes.push_back(code); });
    ScriptRunner runner = script("+2 native storeResult (I)V -97\n+0 answer getRecord {\"a\":1}\n+1 end\n");
    runner.setActivity(&activity);
    EXPECT_EQ(play(runner, 10), ScriptRunner::State::Ended);
    EXPECT_EQ(codes, std::vector<int>{-97}) << "delivered at the next frame, on the main thread";
    EXPECT_EQ(host::JavaBridge::getInstance().callStaticString("test/Activity", "getRecord", "()Ljava/lang/String;"),
              "{\"a\":1}");
    host::NativeCallbacks::getInstance().remove("test/Activity", "storeResult", "(I)V");
    activity.uninstall();

    ScriptRunner alone = script("+0 native storeResult (I)V 1\n");
    EXPECT_EQ(play(alone, frame + 2), ScriptRunner::State::Failed);
    EXPECT_EQ(alone.failure(), "line 1: no host activity");
}

// A wait that gives up names the message the game shows, or showed while it waited and took
// away since (a banner that fades), so that the failure says why the screen never came.
TEST_F(ScriptRunnerTest, AWaitThatGivesUpNamesTheMessageTheGameShowed) {
    const std::string gaveUp = "line 2: wait-node host_test::SheetLayer gave up after 50 frames";
    const struct {
        const char* name;
        std::function<engine::Node*()> make;
        long from, until;  // the frames the popup stands
        std::string failure;
    } cases[] = {
        {"a reload popup standing", [] { return host_test::showing<host_test::ReloadPopup>({"Connection lost", "Retry"}); }, 5, 1000,
         gaveUp + "; the screen shows the message \"Connection lost\" \"Retry\""},
        {"a banner gone before the end", [] { return host_test::showing<host_test::AlarmPopup>({"That name is already taken."}); }, 5,
         20, gaveUp + "; the screen showed the message \"That name is already taken.\" while it waited"},
        {"another popup", [] { return host_test::showing<host_test::SheetPopup>({"Choose your name"}); }, 5, 1000, gaveUp},
        {"a banner before the wait began", [] { return host_test::showing<host_test::AlarmPopup>({"Saved"}); }, 0, 1, gaveUp},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        runTapScene();
        frame = 0;
        ScriptRunner runner = script("+0 wait-limit 50\n+2 wait-node host_test::SheetLayer\n");
        engine::RefPtr<engine::Node> popup(c.make());
        const ScriptRunner::State state = play(runner, 200, [&](long at) {
            if (at == c.from) tap->addChild(popup.get(), 100);
            if (at == c.until) popup->removeFromParent();
        });
        EXPECT_EQ(state, ScriptRunner::State::Failed);
        EXPECT_EQ(runner.failure(), c.failure);
    }
}

// A screen none of whose parts takes a finger where the label is drawn (a caption over nothing
// that listens) fails the tap at once, saying so; one that takes it plays on.
TEST_F(ScriptRunnerTest, ATapThatNothingTakesFailsSayingSo) {
    engine::Scene* scene = engine::Scene::create();
    engine::Label* caption = engine::Label::createWithTTF("Caption", "fonts/nanum.otf", 24.f);
    caption->setPosition(engine::Vec2(400.f, 300.f));
    scene->addChild(caption);
    h.run(scene);
    ScriptRunner runner = script("+1 tap-text Caption\n+5 end\n");
    EXPECT_EQ(play(runner, 20), ScriptRunner::State::Failed);
    EXPECT_EQ(runner.failure(),
              "line 1: nothing on the screen took the tap on the label \"Caption\" (400 300): no part of the screen "
              "takes a finger there; touch X Y inside the control it names");
    EXPECT_EQ(frame, 1);
}

// While a transition runs the screen takes no touches: a tap then fails with that cause, and
// wait-touchable holds the script until the screen takes them.
TEST_F(ScriptRunnerTest, ATapBeforeTheScreenTakesTouchesNamesTheHoldAndWaitTouchableWaitsItOut) {
    runTapScene();
    auto fadeAt = [this](long at) {
        if (at == 10) {
            tap = nullptr;
            h.director().replaceScene(engine::TransitionFade::create(1.f, host_test::PlateScene::create()));
        }
    };
    ScriptRunner early = script("+45 tap-text Inside\n+5 end\n");
    EXPECT_EQ(play(early, 200, fadeAt), ScriptRunner::State::Failed);
    EXPECT_EQ(early.failure(), "line 1: the tap on the label \"Inside\" (700 400) came before the screen takes touches: "
                               "a scene transition runs; wait-touchable waits until it does");

    runTapScene();
    frame = 0;
    ScriptRunner waiting = script("+45 wait-touchable\n+0 tap-text Inside\n+0 wait-node engine::Node\n+0 end\n");
    EXPECT_EQ(play(waiting, 200, fadeAt), ScriptRunner::State::Ended) << waiting.failure();
    EXPECT_GE(frame, 10 + 59);
    EXPECT_LE(frame, 10 + 62);
}

}  // namespace
