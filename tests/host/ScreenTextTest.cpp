// What the host tells of a run: the scenes it enters, the screen as text, the player's state.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "NodeClassName.h"
#include "PlayerSummary.h"
#include "SceneTracker.h"
#include "TreeDump.h"
#include "core/SaveData.h"
#include "engine/base/CreateNode.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionFade.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "testing/Harness.h"
#include "testing/TemporarySettingsStore.h"

namespace host_test {

// The scenes stand in a named namespace because the tests compare qualified names such as
// host_test::TitleScene. Moving or renaming one changes the expected strings below.
class TitleScene final : public engine::Scene {
public:
    ENGINE_CREATE_FUNC(TitleScene)
};

class TownScene final : public engine::Scene {
public:
    ENGINE_CREATE_FUNC(TownScene)
};

}  // namespace host_test

namespace {

// Rewinds first, since the writer leaves the position at the end of what it wrote. A line longer
// than 255 characters arrives in several chunks and is joined again. The caller still owns the
// file and closes it.
std::string readAll(std::FILE* file) {
    std::rewind(file);
    std::string text;
    char chunk[256];
    while (std::fgets(chunk, sizeof chunk, file)) text += chunk;
    return text;
}

TEST(SceneTracker, PrintsEachSceneItEntersOnceByClassFromTheFrameItStarts) {
    engine::testkit::Harness h;
    std::FILE* out = std::tmpfile();
    // Stops the test here, so that the tracker and readAll never get a null file.
    ASSERT_NE(out, nullptr);
    SceneTracker tracker(out);
    h.run(host_test::TitleScene::create());
    tracker.afterFrame(h.director(), 0);
    for (long frame = 1; frame < 100; ++frame) {
        // The one-second fade starts before frame 10 is stepped, and the loop runs on to frame 99,
        // well past its end. A tracker that waited for the fade to finish, or reported the town
        // again then, would fail the comparison below.
        if (frame == 10) h.director().replaceScene(engine::TransitionFade::create(1.f, host_test::TownScene::create()));
        h.step(1);
        tracker.afterFrame(h.director(), frame);
    }
    EXPECT_EQ(readAll(out), "scene host_test::TitleScene at frame 0\nscene host_test::TownScene at frame 10\n");
    EXPECT_EQ(tracker.entered(), (std::vector<std::string>{"host_test::TitleScene", "host_test::TownScene"}));
    std::fclose(out);
}

TEST(NodeClassName, NamesTheMostDerivedClass) {
    engine::testkit::Harness h;
    // Both are held as plain nodes, so the name has to come from the object itself and not from
    // the pointer's type. The RefPtr keeps them alive, as no parent does.
    engine::RefPtr<engine::Node> scene = host_test::TownScene::create();
    engine::RefPtr<engine::Node> sprite = engine::Sprite::create("Button/ok.png");
    EXPECT_EQ(nodeClassName(scene.get()), "host_test::TownScene");
    EXPECT_EQ(nodeClassName(sprite.get()), "engine::Sprite");
    EXPECT_EQ(nodeClassName(nullptr), "");
}

TEST(NodeClassName, TellsAPopupsClassNumberedOrNot) {
    // Digits at the end are set aside and the rest must end in Popup: GearInformationPopup2
    // counts, PopupScene does not, and "2" leaves nothing to match.
    const struct {
        const char* name;
        bool popup;
    } cases[] = {
        {"AlarmPopup", true},        {"GearInformationPopup2", true}, {"BookGearInformationPopup3", true},
        {"Popup", true},             {"GearScene", false},            {"PopupScene", false},
        {"engine::Sprite", false},   {"2", false},                    {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(isPopupClass(c.name), c.popup);
    }
}

TEST(TreeDump, WritesTheTreeAndTheDrawListOnALineEachWithTextsEscaped) {
    engine::testkit::Harness h;
    engine::Scene* scene = host_test::TitleScene::create();
    engine::Sprite* panel = engine::Sprite::create("Popup/panel.png");
    // Values chosen for the rounding to one decimal: 640.25 prints as 640.2, and -0.01 must print
    // as 0, not -0.
    panel->setPosition(engine::Vec2(640.25f, -0.01f));
    panel->setTag(7);
    scene->addChild(panel, 2);
    engine::Label* label = engine::Label::createWithTTF("Say \"hi\"\nthen go", "fonts/nanum.otf", 20.f);
    label->setName("greeting");
    label->setOpacity(128);
    panel->addChild(label, -1);
    engine::Sprite* hidden = engine::Sprite::create("Popup/hidden.png");
    hidden->setVisible(false);
    scene->addChild(hidden, 3);
    h.run(scene);

    const std::string tree = TreeDump::sceneTree(h.scene());
    // What is at its default is left out: the panel has a tag but no name, the label a name but no
    // tag.
    EXPECT_EQ(tree,
              "host_test::TitleScene z=0 at (0, 0) size 1280 x 720\n"
              "  engine::Sprite tag=7 z=2 at (640.2, 0) size 64 x 64 picture \"Popup/panel.png\"\n"
              "    engine::Label name=\"greeting\" z=-1 at (0, 0) size 83.8 x 50 opacity 128 text \"Say \\\"hi\\\"\\nthen go\"\n"
              "  engine::Sprite z=3 at (0, 0) size 64 x 64 hidden picture \"Popup/hidden.png\"\n");
    const std::string drawn = TreeDump::drawList(h.director());
    EXPECT_NE(drawn.find("LABEL Label \"Say \\\"hi\\\"\\nthen go\""), std::string::npos) << drawn;
    // The tree gives the node's position, the draw list the corner of its quad: 640.25 less half
    // of 64 is 608.25, printed 608.2, and -0.01 less 32 prints as -32.
    EXPECT_NE(drawn.find("QUAD Sprite tag=7 picture \"Popup/panel.png\" (608.2, -32, 64 x 64)"), std::string::npos) << drawn;
    EXPECT_EQ(drawn.find("hidden.png"), std::string::npos) << "what is hidden is not drawn";
    EXPECT_EQ(TreeDump::screen(h.director()), "# scene tree\n" + tree + "# draw list\n" + drawn);
}

TEST(PlayerSummary, TellsGoldDiamondsStagesTutorialAndAccount) {
    engine::testkit::Harness h;
    // Declared before the save data, so it is in place when that is constructed and outlives it.
    engine::testkit::TemporarySettingsStore store;
    SaveData data;
    // Before the title's full load the device holds no balances: no zeros that read as lost gold.
    EXPECT_EQ(PlayerSummary::line(),
              "player: no balances on the device yet (the title's full load has not run), tutorial 0, account no");
    // An account alone does not count as balances: only the last word of the line changes.
    data.setuuidonoff(99);
    EXPECT_EQ(PlayerSummary::line(),
              "player: no balances on the device yet (the title's full load has not run), tutorial 0, account yes");
    // The fraction is cut, not rounded: 12345.9 reads 12345.
    data.setmygoldvalue(12345.9);
    data.setmydiavalue(88);
    data.setnowstage(3);
    data.setnowstage_2(2);
    data.setnowstage_3(1);
    data.settutorialcnt(999);
    data.setuuidonoff(99);
    EXPECT_EQ(PlayerSummary::line(), "player: gold 12345, diamonds 88, stages 3/2/1, tutorial 999, account yes");
}

}  // namespace
