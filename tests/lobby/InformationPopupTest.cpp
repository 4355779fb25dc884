// The help popup: the body's box and scroll for short and long texts, the topic table, the link
// to a second popup and the back key, the crystal pages, and the line spacing of Chinese.
#include <gtest/gtest.h>

#include <string>

#include "SettingsTestFixture.h"
#include "engine/extension/ScrollView.h"
#include "lobby/HelpTopic.h"

namespace {

class InformationPopupTest : public SettingsTestFixture {};

// The body box follows the line count (lines of 24 points: height 30 and spacing 8 make a step
// of 38), the container is one step taller, and the view starts at the text's top.
TEST_F(InformationPopupTest, TheBodyBoxFollowsItsLinesAndTheViewStartsAtTheTop) {
    struct Case {
        const char* name;
        std::string body;
        float box;        // n x 38 + 30
        float container;  // 38 + box
        float offset;     // 318 - container
    };
    std::string longBody = "1";
    for (int line = 2; line <= 20; ++line) longBody += "\n" + std::to_string(line);
    const Case cases[] = {
        {"one line", "Only one line", 68.f, 106.f, 212.f},
        {"five lines", "a\nb\nc\nd\ne", 220.f, 258.f, 60.f},
        {"twenty lines", longBody, 790.f, 828.f, -510.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openWindow();
        InformationPopup* popup = InformationPopup::openTextOn(h().scene(), "Title", c.body);
        ASSERT_NE(popup, nullptr);
        h().step();
        engine::Label* body = popup->getBodyLabel();
        EXPECT_EQ(body->getString(), c.body);
        EXPECT_FLOAT_EQ(body->getContentSize().height, c.box);
        EXPECT_FLOAT_EQ(body->getContentSize().width, 600.f);
        EXPECT_EQ(body->getPosition(), engine::Vec2(10.f, 20.f));
        EXPECT_FLOAT_EQ(popup->getScrollContainer()->getContentSize().height, c.container);
        EXPECT_FLOAT_EQ(popup->getScrollView()->getContentOffset().y, c.offset);
        // The body's first line stands at the top of the 318-high window.
        const engine::Vec2 top = body->convertToWorldSpace(engine::Vec2(0.f, c.box));
        const engine::Vec2 window = popup->getScrollView()->convertToWorldSpace(engine::Vec2(0.f, 318.f));
        EXPECT_FLOAT_EQ(top.y - window.y, 20.f - 38.f) << "the text's top sits just below the window's top";
        // A given title is 28 points and not fitted.
        EXPECT_FLOAT_EQ(popup->getTitleLabel()->getTTFConfig().fontSize, 28.f);
    }
}

TEST_F(InformationPopupTest, ChineseSetsTheLinesCloser) {
    for (int language : {1, 20}) {
        GameManager::getInstance()->language = language;
        openWindow();
        InformationPopup* popup = InformationPopup::openTextOn(h().scene(), "T", "a\nb");
        EXPECT_FLOAT_EQ(popup->getBodyLabel()->getLineSpacing(), -4.f) << language;
        // Two lines of a step of 30 - 4: 2 x 26 + 30.
        EXPECT_FLOAT_EQ(popup->getBodyLabel()->getContentSize().height, 82.f) << language;
    }
    GameManager::getInstance()->language = 8;
    openWindow();
    EXPECT_FLOAT_EQ(InformationPopup::openTextOn(h().scene(), "T", "a\nb")->getBodyLabel()->getLineSpacing(), 8.f);
}

// The topics as the player reads them (every key reads as itself, a few formats carry the reset
// time): the town's variants, row 12's joined body, row 20's two reset times, no row.
TEST_F(InformationPopupTest, TopicsShowTheirTextsForTheTown) {
    struct Case {
        int topic;
        int lobbyMode;
        const char* title;
        const char* body;
        bool link;
    };
    const Case cases[] = {
        {1, 0, "globalstr702", "daily reset 04:00(GMT+9)", false},
        {4, 0, "globalstr708", "arena reset 04:00(GMT+9)", false},
        {4, 2, "globalstr708", "arena reset 04:00(GMT+9)", false},
        {4, 1, "globalstr1953", "world arena 04:00(GMT+9)", false},
        {4, 3, "globalstr708", "arena reset 04:00(GMT+9)", false},
        {11, 0, "globalstr722", "globalstr723", true},
        {12, 0, "globalstr734", "globalstr725\n\nglobalstr1664", false},
        {12, 1, "globalstr734", "globalstr1962", false},
        {12, 3, "globalstr734", "globalstr725\n\nglobalstr1664", false},
        {17, 0, "globalstr734", "weekly 24:00(GMT+9)", false},
        {18, 1, "globalstr1474", "globalstr1475", false},
        {18, 3, "globalstr2114", "globalstr2115", false},
        {20, 0, "globalstr1482", "donate 24:00(GMT+9), count 24:00(GMT+9)", false},
        {32, 3, "globalstr2111", "globalstr2112", false},
        {34, 0, "globalstr2108", "globalstr2109", false},
        {0, 0, "", "", false},
        {9999, 1, "", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("topic " + std::to_string(c.topic) + " in lobby mode " + std::to_string(c.lobbyMode));
        GameManager::getInstance()->lobbyMode = c.lobbyMode;
        InformationPopup* popup = openHelp(c.topic);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->getTitleLabel()->getString(), c.title);
        EXPECT_EQ(popup->getBodyLabel()->getString(), c.body);
        EXPECT_EQ(h().isShown(popup->getLinkButton()), c.link);
        EXPECT_EQ(popup->getPosition(), engine::Vec2(0.f, 0.f));
    }
    GameManager::getInstance()->lobbyMode = 0;
}

TEST_F(InformationPopupTest, ALongTitleIsFittedFromTwentySixAndStopsAtItsSmallestSize) {
    GameManager::getInstance()->textTable["globalstr702"]["en"] = std::string(40, 'W');
    InformationPopup* popup = openHelp(1);
    // 40 letters of 0.5625 em: 22.5 points a point of size; 24 points is the largest within 560.
    EXPECT_FLOAT_EQ(popup->getTitleLabel()->getTTFConfig().fontSize, 24.f);
    GameManager::getInstance()->textTable["globalstr702"]["en"] = std::string(400, 'W');
    popup = openHelp(1);
    EXPECT_FLOAT_EQ(popup->getTitleLabel()->getTTFConfig().fontSize, 12.f);
}

// A link opens the next topic as a second popup on the first; one back key closes only it.
TEST_F(InformationPopupTest, ALinkOpensTheNextTopicOverTheFirstAndTheBackKeyClosesOnlyIt) {
    InformationPopup* first = openHelp(16, 1520.f);
    EXPECT_EQ(first->getPosition(), engine::Vec2(120.f, 0.f));
    ASSERT_TRUE(h().isShown(first->getLinkButton()));
    // Pressed on the link, moved off and back: grey only while on it.
    downAt(350.f, 500.f);
    EXPECT_EQ(first->getLinkButton()->getColor(), engine::Color3B(130, 130, 130));
    moveTo(600.f, 500.f);
    EXPECT_EQ(first->getLinkButton()->getColor(), engine::Color3B(255, 255, 255));
    moveTo(350.f, 500.f);
    upAt(350.f, 500.f);
    h().step();
    EXPECT_EQ(save.getwhatpopupcnt(), 17);
    const auto popups = h().findAllOf<InformationPopup>();
    ASSERT_EQ(popups.size(), 2u);
    InformationPopup* second = popups.back();
    EXPECT_EQ(second->getParent(), first);
    EXPECT_EQ(second->getTitleLabel()->getString(), "globalstr734");
    EXPECT_FALSE(h().isShown(second->getLinkButton()));
    EXPECT_EQ(first->getLinkButton()->getColor(), engine::Color3B(255, 255, 255));

    h().backKey();
    h().step();
    EXPECT_EQ(h().findAllOf<InformationPopup>().size(), 1u);
    EXPECT_EQ(save.getwhatpopupcnt(), 17);
    h().step(3);
    h().backKey();
    h().step();
    EXPECT_TRUE(h().findAllOf<InformationPopup>().empty());
}

TEST_F(InformationPopupTest, TheCloseAreaClosesOnAReleaseInsideItAndTopicsWithoutALinkIgnoreTheLinkArea) {
    InformationPopup* popup = openHelp(2);
    // The link area of a topic without a link does nothing.
    tapAt(350.f, 500.f);
    h().step();
    EXPECT_EQ(h().findAllOf<InformationPopup>().size(), 1u);
    // Off the close area and back before the release still closes.
    downAt(900.f, 500.f);
    EXPECT_TRUE(popup->getCloseCover()->isVisible());
    moveTo(700.f, 300.f);
    EXPECT_FALSE(popup->getCloseCover()->isVisible());
    moveTo(1012.f, 615.f);
    EXPECT_TRUE(popup->getCloseCover()->isVisible());
    upAt(1012.f, 615.f);
    h().step();
    EXPECT_TRUE(h().findAllOf<InformationPopup>().empty());
}

// Topic 28: ten, ten and five crystal cells of the selected category, stars 10 or 20 points left
// of a cell's middle (cells are 64 wide here), paging clamped at both ends.
TEST_F(InformationPopupTest, TheCrystalPagesStepAndStayAtTheirEnds) {
    save.setgeardeptouchcnt(7);
    InformationPopup* popup = openHelp(28);
    engine::Sprite* panel = popup->getPanel();
    auto cellTags = [&] {
        std::vector<int> tags;
        for (engine::Node* child : panel->getChildren()) {
            if (child->getTag() >= 122 && child->getTag() <= 146) tags.push_back(child->getTag() - 122 + 1);
        }
        return tags;
    };
    EXPECT_EQ(popup->getTitleLabel()->getString(), "globalstr1789");
    EXPECT_EQ(cellTags(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(h().drawnWithTexture("Item/9/2-1.png").size(), 1u);
    EXPECT_FLOAT_EQ(panel->getChildByTag(122)->getChildByTag(500)->getPosition().x, 22.f);
    EXPECT_FLOAT_EQ(panel->getChildByTag(131)->getChildByTag(500)->getPosition().x, 12.f);
    EXPECT_EQ(panel->getChildByTag(127)->getPosition(), engine::Vec2(80.f, 160.f));
    EXPECT_EQ(popup->getCloseCover()->getPosition(), engine::Vec2(957.f, 558.f));

    audio::AudioEngine::getInstance()->getRecording()->clear();
    tapAt(500.f, 150.f);  // previous on page 0
    EXPECT_EQ(popup->getPage(), 0);
    tapAt(800.f, 150.f);
    tapAt(800.f, 150.f);
    tapAt(800.f, 150.f);  // next on page 2 stays and redraws
    h().step();
    EXPECT_EQ(popup->getPage(), 2);
    EXPECT_EQ(cellTags(), (std::vector<int>{21, 22, 23, 24, 25}));
    EXPECT_FLOAT_EQ(panel->getChildByTag(142)->getChildByTag(500)->getPosition().x, 12.f);
    // Leaving a page button and coming back does nothing.
    downAt(500.f, 150.f);
    moveTo(500.f, 300.f);
    moveTo(500.f, 150.f);
    upAt(500.f, 150.f);
    EXPECT_EQ(popup->getPage(), 2);
    tapAt(500.f, 150.f);
    EXPECT_EQ(popup->getPage(), 1);
    EXPECT_EQ(cellTags().front(), 11);
    EXPECT_TRUE(effectsPlayed().empty()) << "page steps play no sound";
}

TEST_F(InformationPopupTest, CrystalCellsOfAnotherCategoryHaveNoPictureButKeepTheirStars) {
    save.setgeardeptouchcnt(3);
    InformationPopup* popup = openHelp(28);
    engine::Node* cell = popup->getPanel()->getChildByTag(122);
    ASSERT_NE(cell, nullptr);
    EXPECT_FLOAT_EQ(cell->getContentSize().width, 0.f);
    EXPECT_NE(cell->getChildByTag(500), nullptr);
}

TEST_F(InformationPopupTest, TheTownsDailyRewardHelpOpensTopicThirtyOne) {
    MainScene* scene = openTown();
    scene->onDailyMul(nullptr);
    h().step();
    InformationPopup* popup = h().find<InformationPopup>(scene);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getParent(), scene);
    EXPECT_EQ(popup->getLocalZOrder(), 99999);
    EXPECT_EQ(popup->getTitleLabel()->getString(), "globalstr1874");
    EXPECT_FALSE(named("InformationPopup"));
}

}  // namespace
