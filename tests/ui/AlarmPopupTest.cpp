// The banner as the engine drives it: frames of 1/59 s, the stored hand-over values, the
// scripted HTTP transport for kind 96's request, and what the banner's nodes show.
#include <gtest/gtest.h>
#include <json/value.h>

#include <string>
#include <vector>

#include "UiTestFixture.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "net/ServerAddresses.h"
#include "net/ServerLoadingPopup.h"
#include "ui/AlarmKind.h"
#include "ui/AlarmPopup.h"

namespace {

using Reply = engine::testkit::ScriptedReply;

class AlarmPopupTest : public UiTestFixture {
protected:
    engine::RefPtr<AlarmPopup> raise(int kind, int z = 99999) {
        save.setalarmcnt(kind);
        return add(AlarmPopup::create(), z);
    }
    engine::RefPtr<AlarmPopup> add(AlarmPopup* banner, int z = 99999) {
        banner->setAnchorPoint(engine::Vec2(0.f, 0.f));
        banner->setPosition(engine::Vec2(0.f, 0.f));
        scene->addChild(banner, z);
        return banner;
    }
    static bool up(const engine::RefPtr<AlarmPopup>& banner) { return banner->getParent() != nullptr; }
    engine::Label* labelOf(AlarmPopup* banner) { return harness().find<engine::Label>(banner); }
    engine::Scale9Sprite* panelOf(AlarmPopup* banner) { return harness().find<engine::Scale9Sprite>(banner); }
    // Frames until the banner leaves its parent (at most `limit`).
    int framesToLive(const engine::RefPtr<AlarmPopup>& banner, int limit = 2000) {
        int frames = 0;
        while (up(banner) && frames < limit) {
            harness().step();
            ++frames;
        }
        return frames;
    }
    static std::string serverTimePage() { return ServerAddresses::gameServerBase() + "/current_servertime.php"; }
};

TEST_F(AlarmPopupTest, GrowsInTenFramesHoldsThenFadesOutAndGoes) {
    auto banner = raise(3);
    engine::Scale9Sprite* panel = panelOf(banner.get());
    engine::Label* text = labelOf(banner.get());
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(save.getalarmcnt(), 0);
    EXPECT_EQ(save.getalarmnew(), 1);
    EXPECT_FLOAT_EQ(panel->getScale(), 0.f);
    EXPECT_EQ(panel->getTexture()->getPath(), "MainScene/alarmpopup3.png");
    EXPECT_EQ(panel->getTextureRect(), engine::Rect(0.f, 0.f, 300.f, 55.f));
    EXPECT_EQ(panel->getCapInsets(), engine::Rect(6.f, 6.f, 294.f, 48.f));
    EXPECT_EQ(panel->getLocalZOrder(), 1);
    EXPECT_EQ(text->getLocalZOrder(), 20);

    const float growth[] = {0.06f, 0.13f, 0.21f, 0.30f, 0.40f, 0.51f, 0.63f, 0.76f, 0.90f, 1.0f};
    for (float expected : growth) {
        harness().step();
        EXPECT_NEAR(panel->getScale(), expected, 1e-4) << expected;
        EXPECT_NEAR(text->getScale(), expected, 1e-4);
    }
    // Centred in the window while it grows.
    EXPECT_FLOAT_EQ(panel->getPositionX(), 640.f);
    EXPECT_FLOAT_EQ(panel->getPositionY(), 360.f);

    // Frame 10 was the first hold frame; the fade starts when 100 are counted.
    harness().step(98);
    EXPECT_EQ(panel->getOpacity(), 255);
    harness().step();
    EXPECT_EQ(panel->getOpacity(), 245);
    EXPECT_EQ(text->getOpacity(), 245);
    harness().step(24);
    EXPECT_EQ(panel->getOpacity(), 5);
    EXPECT_TRUE(up(banner));
    harness().step();
    EXPECT_FALSE(up(banner));
    EXPECT_EQ(save.getalarmnew(), 0);
    EXPECT_EQ(harness().frames() > 0, true);
}

TEST_F(AlarmPopupTest, EveryKindShowsItsTextPlaysItsSoundAndLivesItsTime) {
    const std::string warning = "Sound/warning.mp3", warning2 = "Sound/warning2.mp3", passive = "Sound/passive25.mp3";
    for (int kind = 1; kind <= 210; ++kind) {
        if (kind == 41 || kind == 122 || kind == AlarmKind::kServerTimeKind) continue;
        save.setconformcnt2(2);
        const AlarmKind::Setup expected = AlarmKind::apply(kind);
        save.setconformcnt2(2);
        audioRecording().clear();
        auto banner = raise(kind);
        EXPECT_EQ(labelOf(banner.get())->getString(), expected.text) << kind;
        const std::vector<std::string> sound = {expected.sound == AlarmKind::Sound::Warning2    ? warning2
                                                : expected.sound == AlarmKind::Sound::Passive25 ? passive
                                                                                                : warning};
        EXPECT_EQ(effectsPlayed(), sound) << kind;
        EXPECT_EQ(framesToLive(banner), expected.holdtime + 34) << kind;
    }
}

TEST_F(AlarmPopupTest, NumbersThatNameNoKindKeepTheFirstTextAndPlayNothing) {
    for (int kind : {0, 41, 122, 211, 9999}) {
        audioRecording().clear();
        auto banner = raise(kind);
        EXPECT_EQ(labelOf(banner.get())->getString(), "1") << kind;
        EXPECT_TRUE(effectsPlayed().empty()) << kind;
        EXPECT_EQ(save.getalarmcnt(), 0) << kind;
        EXPECT_EQ(framesToLive(banner), 134) << kind;
    }
}

TEST_F(AlarmPopupTest, KindThirtyIsYellow) {
    auto yellow = raise(30);
    EXPECT_EQ(labelOf(yellow.get())->getColor(), engine::Color3B(255, 255, 0));
    auto white = raise(31);
    EXPECT_EQ(labelOf(white.get())->getColor(), engine::Color3B(255, 255, 255));
}

TEST_F(AlarmPopupTest, ANewBannerSendsTheShowingOneAway) {
    auto first = raise(3);
    harness().step(40);
    auto second = raise(4);
    EXPECT_EQ(save.getalarmremove(), 1);
    EXPECT_EQ(save.getalarmnew(), 1);
    harness().step();
    EXPECT_FALSE(up(first));
    EXPECT_TRUE(up(second));
    EXPECT_EQ(save.getalarmremove(), 0);
    EXPECT_EQ(save.getalarmnew(), 0);
    // The new one lives its whole time (one frame of it has run).
    EXPECT_EQ(framesToLive(second), 133);
}

TEST_F(AlarmPopupTest, DismissingSendsTheBannerAwayInAnyState) {
    for (int frames : {0, 5, 50, 115, 130}) {  // growing, growing, shown, fading, fading
        auto banner = raise(3);
        harness().step(frames);
        ASSERT_TRUE(up(banner)) << frames;
        save.setalarmcnt(9999);
        save.setalarmnew(0);
        save.setalarmremove(0);
        harness().step();
        EXPECT_FALSE(up(banner)) << frames;
        EXPECT_EQ(save.getalarmnew(), 0);
        EXPECT_EQ(save.getalarmremove(), 0);
    }
    // With no banner up the values simply stay.
    save.setalarmcnt(9999);
    harness().step(3);
    EXPECT_EQ(save.getalarmcnt(), 9999);
}

TEST_F(AlarmPopupTest, AFlagLeftByAnEarlierRunSendsTheFirstBannerAway) {
    save.setalarmnew(1);
    reopen();
    auto banner = raise(5);
    EXPECT_EQ(save.getalarmremove(), 1);
    harness().step();
    EXPECT_FALSE(up(banner));
    EXPECT_EQ(save.getalarmremove(), 0);
}

TEST_F(AlarmPopupTest, FreeTextsTakeTheirColourAndFrames) {
    audioRecording().clear();
    auto banner = add(AlarmPopup::create());
    banner->setNameLabel("Saved", engine::Color3B(255, 85, 95), 400);
    engine::Label* text = labelOf(banner.get());
    EXPECT_EQ(text->getString(), "Saved");
    EXPECT_EQ(text->getColor(), engine::Color3B(255, 85, 95));
    EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"Sound/warning.mp3"});
    EXPECT_EQ(framesToLive(banner), 434);
}

// 73 Latin letters at size 26 stay on one line with 15 pixels of panel on each side; one more
// passes 1101 and the text wraps in the fixed box.
TEST_F(AlarmPopupTest, PanelsFitOneLineAndWrapWideTexts) {
    struct Case {
        int letters;
        float labelWidth, labelHeight;
        float panelWidth, panelHeight;
    };
    const float one = 26.f * 9.f / 16.f;
    const Case cases[] = {
        {5, 5 * one, 32.5f, static_cast<float>(static_cast<int>(5 * one + 30)), 48.f},
        {73, 73 * one, 32.5f, static_cast<float>(static_cast<int>(73 * one + 30)), 48.f},
        {74, 1050.f, 150.f, 1080.f, 210.f},
    };
    for (const Case& c : cases) {
        auto banner = add(AlarmPopup::create());
        banner->setNameLabel(std::string(static_cast<std::size_t>(c.letters), 'x'), engine::Color3B(255, 255, 255), 100);
        engine::Label* text = labelOf(banner.get());
        EXPECT_FLOAT_EQ(text->getContentSize().width, c.labelWidth) << c.letters;
        EXPECT_FLOAT_EQ(text->getContentSize().height, c.labelHeight) << c.letters;
        EXPECT_EQ(panelOf(banner.get())->getContentSize(), engine::Size(c.panelWidth, c.panelHeight)) << c.letters;
        EXPECT_EQ(text->getHorizontalAlignment(),
                  c.letters > 73 ? engine::TextHAlignment::CENTER : engine::TextHAlignment::LEFT);
    }
}

TEST_F(AlarmPopupTest, AWideKindTextWrapsInTheKindBox) {
    GameManager::getInstance()->language = 8;  // the fixture's Korean text of kind 3 is long
    auto banner = raise(3);
    engine::Label* text = labelOf(banner.get());
    EXPECT_EQ(text->getDimensions(), engine::Size(1050.f, 110.f));
    EXPECT_EQ(panelOf(banner.get())->getContentSize(), engine::Size(1080.f, 110.f));
}

// What the banner's label is laid out as, for each way its text is set: the kind's text on one
// line, the kind's text wrapped, no text (the first one stays), and a free text over it.
TEST_F(AlarmPopupTest, TheLabelIsLaidOutForTheTextItShows) {
    struct Case {
        const char* what;
        int kind;
        int language;
        const char* freeText;
        engine::Size dimensions;
        engine::TextHAlignment h;
        engine::TextVAlignment v;
        engine::Size label;
        engine::Size panel;
    };
    using H = engine::TextHAlignment;
    using V = engine::TextVAlignment;
    const Case cases[] = {
        // "text 3": five letters of 26 * 9 / 16 and a space of 26 / 4; 15 pixels each side, 8 above and below.
        {"kind text", 3, 0, nullptr, {}, H::LEFT, V::TOP, {79.625f, 32.5f}, {109.f, 48.f}},
        {"wide kind text", 3, 8, nullptr, {1050.f, 110.f}, H::CENTER, V::CENTER, {1050.f, 110.f}, {1080.f, 110.f}},
        // The first text keeps its box, centred; the panel fits around the box.
        {"no kind", 0, 0, nullptr, {1050.f, 150.f}, H::CENTER, V::CENTER, {1050.f, 150.f}, {1080.f, 166.f}},
        {"known kind without text", 103, 0, nullptr, {1050.f, 150.f}, H::CENTER, V::CENTER, {1050.f, 150.f}, {1080.f, 166.f}},
        {"free text over a kind", 3, 0, "Saved", {}, H::LEFT, V::TOP, {73.125f, 32.5f}, {103.f, 48.f}},
    };
    for (const Case& c : cases) {
        GameManager::getInstance()->language = c.language;
        auto banner = raise(c.kind);
        if (c.freeText) banner->setNameLabel(c.freeText, engine::Color3B(255, 255, 255), 100);
        engine::Label* text = labelOf(banner.get());
        ASSERT_EQ(banner->getChildrenCount(), 2u) << c.what;
        EXPECT_EQ(banner->getChildren()[0], panelOf(banner.get())) << c.what;
        EXPECT_EQ(text->getDimensions(), c.dimensions) << c.what;
        EXPECT_EQ(text->getHorizontalAlignment(), c.h) << c.what;
        EXPECT_EQ(text->getVerticalAlignment(), c.v) << c.what;
        EXPECT_EQ(text->getMaxLineWidth(), c.dimensions.width) << c.what;
        EXPECT_EQ(text->getContentSize(), c.label) << c.what;
        EXPECT_EQ(panelOf(banner.get())->getContentSize(), c.panel) << c.what;
        save.setalarmcnt(9999);
        harness().step();
    }
}

// What a raised banner is made of and how long it lives, kind by kind. A Latin letter of the
// fixture's texts is 26 * 9 / 16 = 14.625 wide and a space 26 / 4 = 6.5; a line is 32.5 high. The
// panel is the text's width + 30 and its height + 16 (cut to whole pixels) on one line, the wrap
// box's size + 30 in width otherwise. A banner lives 10 frames of growth (the tenth counts as
// held), its hold time, then 25 frames of fading: hold time + 34.
TEST_F(AlarmPopupTest, EachKindShowsItsNodesAndLivesItsTime) {
    struct Case {
        const char* what;
        int kind;
        int language;
        const char* freeText;
        const char* text;
        engine::Size label;
        engine::Size panel;
        const char* sound;
        engine::Color3B colour;
        int frames;
    };
    const engine::Color3B white(255, 255, 255), yellow(255, 255, 0), red(255, 85, 95);
    const Case cases[] = {
        // "text 1": 5 letters and a space = 79.625; 109.625 and 48.5 cut.
        {"plain text, second warning", 1, 0, nullptr, "text 1", {79.625f, 32.5f}, {109.f, 48.f}, "Sound/warning2.mp3", white, 134},
        {"longer hold", 8, 0, nullptr, "text 8", {79.625f, 32.5f}, {109.f, 48.f}, "Sound/warning.mp3", white, 164},
        // "text 32": 6 letters = 87.75, and the space.
        {"yellow, four seconds", 30, 0, nullptr, "text 32", {94.25f, 32.5f}, {124.f, 48.f}, "Sound/warning2.mp3", yellow, 274},
        // "text 120": 7 letters = 102.375, and the space.
        {"passive sound", 115, 0, nullptr, "text 120", {108.875f, 32.5f}, {138.f, 48.f}, "Sound/passive25.mp3", white, 134},
        // "Normal 1-10": 10 letters = 146.25, and the space.
        {"filled in", 17, 0, nullptr, "Normal 1-10", {152.75f, 32.5f}, {182.f, 48.f}, "Sound/warning.mp3", white, 134},
        // "text 1622": 8 letters = 117, and the space.
        {"late key", 152, 0, nullptr, "text 1622", {123.5f, 32.5f}, {153.f, 48.f}, "Sound/warning.mp3", white, 234},
        // "ko text 1": 7 letters = 102.375, and two spaces.
        {"Korean", 1, 8, nullptr, "ko text 1", {115.375f, 32.5f}, {145.f, 48.f}, "Sound/warning2.mp3", white, 134},
        {"Korean too wide for a line", 3, 8, nullptr,
         "This Korean text of the third message is long enough to wrap inside the banner box for sure",
         {1050.f, 110.f}, {1080.f, 110.f}, "Sound/warning.mp3", white, 134},
        // No text in Japanese: an empty label, the panel its margins alone.
        {"no text in the language", 1, 9, nullptr, "", {0.f, 0.f}, {30.f, 16.f}, "Sound/warning2.mp3", white, 134},
        // "Saved": 5 letters = 73.125; its own frames, the warning of a free text only.
        {"free text", 0, 0, "Saved", "Saved", {73.125f, 32.5f}, {103.f, 48.f}, "Sound/warning.mp3", red, 94},
        // 74 letters pass 1101: the free text's box, 60 higher than the text.
        {"wide free text", 0, 0, "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx",
         "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx", {1050.f, 150.f},
         {1080.f, 210.f}, "Sound/warning.mp3", red, 94},
    };
    for (const Case& c : cases) {
        GameManager::getInstance()->language = c.language;
        save.setnormalstrongcnt(1);
        save.setrealtempvalue8(1);
        save.setrealtempvalue9(10);
        audioRecording().clear();
        auto banner = raise(c.kind);
        if (c.freeText) banner->setNameLabel(c.freeText, red, 60);
        engine::Label* text = labelOf(banner.get());
        engine::Scale9Sprite* panel = panelOf(banner.get());
        ASSERT_EQ(banner->getChildrenCount(), 2u) << c.what;
        EXPECT_EQ(banner->getChildren()[0], panel) << c.what;
        EXPECT_EQ(banner->getChildren()[1], text) << c.what;
        EXPECT_EQ(panel->getTexture()->getPath(), "MainScene/alarmpopup3.png") << c.what;
        EXPECT_EQ(panel->getCapInsets(), engine::Rect(6.f, 6.f, 294.f, 48.f)) << c.what;
        EXPECT_EQ(text->getString(), c.text) << c.what;
        EXPECT_EQ(text->getRenderedString(), c.text) << c.what;
        EXPECT_EQ(text->getContentSize(), c.label) << c.what;
        EXPECT_EQ(panel->getContentSize(), c.panel) << c.what;
        EXPECT_EQ(text->getColor(), c.colour) << c.what;
        EXPECT_EQ(effectsPlayed(), std::vector<std::string>{c.sound}) << c.what;
        EXPECT_FLOAT_EQ(panel->getScale(), 0.f) << c.what;
        EXPECT_FLOAT_EQ(text->getScale(), 0.f) << c.what;
        harness().step(10);
        EXPECT_FLOAT_EQ(panel->getScale(), 1.f) << c.what;
        EXPECT_EQ(panel->getPosition(), engine::Vec2(640.f, 360.f)) << c.what;
        EXPECT_EQ(text->getPosition(), engine::Vec2(640.f, 360.f)) << c.what;
        EXPECT_EQ(10 + framesToLive(banner), c.frames) << c.what;
        EXPECT_EQ(effectsPlayed().size(), 1u) << c.what << ": one sound in its whole life";
    }
}

// The texts of a language are read once and kept: a language chosen since must still reach the
// next banner, and the one before must come back as it was.
TEST_F(AlarmPopupTest, ALanguageChangeReachesTheNextBanner) {
    struct Step {
        int language;
        int kind;
        const char* text;
    };
    const Step steps[] = {
        {0, 1, "text 1"}, {0, 2, "text 2"},       {8, 1, "ko text 1"}, {8, 17, "ko Normal 2-5"},
        {1, 1, "cn text 1"}, {1, 2, "cn text 2"}, {0, 1, "text 1"},    {0, 17, "Normal 2-5"},
        {9, 1, ""},       {8, 2, "ko text 2"},    {8, 1, "ko text 1"},
    };
    save.setnormalstrongcnt(1);
    save.setrealtempvalue8(2);
    save.setrealtempvalue9(5);
    engine::RefPtr<AlarmPopup> showing;
    for (const Step& step : steps) {
        GameManager::getInstance()->language = step.language;
        showing = raise(step.kind);
        EXPECT_EQ(labelOf(showing.get())->getString(), step.text) << step.language << " " << step.kind;
        harness().step();
    }
}


// Kind texts are kept a language at a time: a table set anew or edited since must reach the next
// banner all the same.
TEST_F(AlarmPopupTest, ATextTableChangedSinceReachesTheNextBanner) {
    GameManager* manager = GameManager::getInstance();
    manager->language = 0;
    EXPECT_EQ(labelOf(raise(1).get())->getString(), "text 1");
    harness().step();

    manager->textTable.edit()["globalstr1"]["en"] = "edited 1";
    EXPECT_EQ(labelOf(raise(1).get())->getString(), "edited 1");
    harness().step();

    Json::Value table = manager->textTable.value();
    table["globalstr1"]["en"] = "set anew 1";
    manager->textTable = table;
    EXPECT_EQ(labelOf(raise(1).get())->getString(), "set anew 1");
    harness().step();

    // Unchanged since: the kept text.
    EXPECT_EQ(labelOf(raise(1).get())->getString(), "set anew 1");
}
TEST_F(AlarmPopupTest, ChineseTextsSitOnePixelHigher) {
    GameManager::getInstance()->language = 1;
    auto banner = raise(3);
    engine::Label* text = labelOf(banner.get());
    EXPECT_EQ(text->getLocalZOrder(), 2);
    harness().step(12);
    EXPECT_FLOAT_EQ(text->getPositionY(), 361.f);
    EXPECT_FLOAT_EQ(panelOf(banner.get())->getPositionY(), 360.f);
}

TEST_F(AlarmPopupTest, KindNinetySixShowsTheTimeUntilTheResetOnceItsReplyIsIn) {
    http->on(engine::HttpMethod::POST, serverTimePage(),
             Reply::ok(R"([{"return":1,"current_servertime":1700000000,"remain_inittime04":3700,"remain_inittime12":99}])")
                 .after(20));
    save.setreloadonoff(0);
    audioRecording().clear();
    auto banner = raise(96);
    EXPECT_EQ(save.getwhatserverloading(), 1002);
    EXPECT_EQ(save.getfullloadingcnt(), 1);
    EXPECT_EQ(save.getnowloadingcnt(), 0);
    EXPECT_NE(harness().find<ServerLoadingPopup>(banner.get()), nullptr);
    EXPECT_EQ(harness().find<ServerLoadingPopup>(banner.get())->getLocalZOrder(), 100000);
    EXPECT_FALSE(panelOf(banner.get())->isVisible());
    EXPECT_FALSE(labelOf(banner.get())->isVisible());
    EXPECT_TRUE(effectsPlayed().empty());
    EXPECT_EQ(http->requestsTo(serverTimePage()).size(), 1u);

    ASSERT_TRUE(harness().stepUntil([&] { return panelOf(banner.get())->isVisible(); }, 60));
    GameManager* manager = GameManager::getInstance();
    EXPECT_EQ(labelOf(banner.get())->getString(), "Reset in " + manager->getRemainTime(3700));
    EXPECT_TRUE(labelOf(banner.get())->isVisible());
    EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"Sound/warning.mp3"});
    EXPECT_EQ(save.getwhatserverloading(), 0);
    EXPECT_EQ(save.getfullloadingcnt(), 0);
    EXPECT_EQ(save.getnowloadingcnt(), 0);
    EXPECT_EQ(save.getreloadonoff(), 0);
    EXPECT_EQ(harness().find<ServerLoadingPopup>(banner.get()), nullptr);
    // 200 frames at full size from then on: the reply's frame does no hold step.
    EXPECT_EQ(harness().frames() + framesToLive(banner), 1 + 235);
    banner = nullptr;
    EXPECT_EQ(manager->waitOverlayCount, 0);
}

// The reply comes after the banner has gone (with its request overlay): nothing may be left
// waiting for it.
TEST_F(AlarmPopupTest, KindNinetySixEndingBeforeItsReplyLeavesNoRequestBehind) {
    struct Case {
        const char* what;
        Reply reply;
        bool dismiss;
    };
    const Case cases[] = {
        {"slow reply", Reply::ok(R"([{"return":1,"remain_inittime04":50}])").after(400), false},
        {"failing server", Reply::failure(), false},
        {"dismissed while waiting", Reply::ok(R"([{"return":1,"remain_inittime04":50}])").after(400), true},
    };
    for (const Case& c : cases) {
        http->clearRequests();
        http->setUnmatchedReply(c.reply);
        save.setreloadonoff(0);
        auto banner = raise(96);
        if (c.dismiss) {
            harness().step(30);
            save.setalarmcnt(9999);
            save.setalarmnew(0);
            save.setalarmremove(0);
        }
        framesToLive(banner);
        banner = nullptr;  // what the scene graph held goes with it
        EXPECT_EQ(save.getwhatserverloading(), 0) << c.what;
        EXPECT_EQ(save.getfullloadingcnt(), 0) << c.what;
        EXPECT_EQ(save.getnowloadingcnt(), 0) << c.what;
        EXPECT_EQ(save.getreloadonoff(), 0) << c.what;
        EXPECT_EQ(harness().findAllOf<ServerLoadingPopup>().size(), 0u) << c.what;
        harness().step(400);  // a late reply changes nothing
        EXPECT_EQ(save.getwhatserverloading(), 0) << c.what;
        EXPECT_EQ(save.getfullloadingcnt(), 0) << c.what;
        EXPECT_EQ(GameManager::getInstance()->waitOverlayCount, 0) << c.what;
    }
}

}  // namespace
