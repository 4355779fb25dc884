// The cave's hub and its selector, by real touches on a 1280 and a 1520 wide window: the press
// covers and where a release acts, the back key's one-popup-at-a-time guard, the enter
// caption's fit, the caves that the campaign progress opens, and where the selector's widgets
// stand when the town is not up.
#include <gtest/gtest.h>

#include "lobby/InformationPopup.h"

#include "CaveTestFixture.h"
#include "contents/CaveChoosePopup.h"
#include "contents/CaveOkPopup.h"
#include "contents/CavePopup.h"
#include "engine/ui/Button.h"

using namespace cave_test;

namespace {

class CaveHub : public CaveTest, public ::testing::WithParamInterface<float> {
protected:
    void SetUp() override {
        CaveTest::SetUp();
        openWindow(GetParam());
        townIsUp();
    }
    CavePopup* openHub() { return addPopup(CavePopup::create()); }

    // The hub's buttons, from the panel's lower left corner (381 + x-offset, 136).
    engine::Vec2 hubPoint(float x, float y) const { return {381.f + offset() + x, 136.f + y}; }
    engine::Vec2 enter() const { return hubPoint(259.f, 58.f); }
    engine::Vec2 close() const { return hubPoint(489.f, 452.f); }
    engine::Vec2 help() const { return hubPoint(23.f, 445.f); }

    CaveChoosePopup* selector() const { return h().find<CaveChoosePopup>(); }
    bool coverShows(const char* picture) {
        h().step();
        return drawn(picture) == 1;
    }
};

TEST_P(CaveHub, AReleaseActsOnlyOnTheButtonItWasPressedOn) {
    CavePopup* hub = openHub();
    // Pressed on enter, released on close, then outside every button: nothing.
    h().touchDown(enter().x, enter().y);
    EXPECT_TRUE(coverShows("ButtonCover/enhancecover.png"));
    h().touchMove(close().x, close().y);
    EXPECT_FALSE(coverShows("ButtonCover/enhancecover.png"));
    h().touchUp(close().x, close().y);
    h().touchDown(enter().x, enter().y);
    h().touchUp(40.f, 40.f);
    h().step();
    EXPECT_EQ(selector(), nullptr);
    EXPECT_EQ(h().find<CavePopup>(), hub);
    EXPECT_EQ(drawn("ButtonCover/enhancecover.png"), 0u);

    // Dragged off close and back on: its cover goes and comes, and the release closes.
    h().touchDown(close().x, close().y);
    EXPECT_TRUE(coverShows("ButtonCover/xcover.png"));
    h().touchMove(close().x - 200.f, close().y);
    EXPECT_FALSE(coverShows("ButtonCover/xcover.png"));
    h().touchMove(close().x, close().y);
    EXPECT_TRUE(coverShows("ButtonCover/xcover.png"));
    h().touchUp(close().x, close().y);
    h().step();
    EXPECT_EQ(h().find<CavePopup>(), nullptr);
    EXPECT_EQ(savedata.getalarmcnt(), 9999);
}

TEST_P(CaveHub, EnterOpensTheSelectorWithNoCaveChosen) {
    savedata.setrealtempvalue7(3);
    CavePopup* hub = openHub();
    h().touchDown(enter().x, enter().y);
    h().touchMove(enter().x + 100.f, enter().y);
    h().touchUp(enter().x + 100.f, enter().y);
    h().step();
    ASSERT_NE(selector(), nullptr);
    EXPECT_EQ(selector()->getParent(), hub);
    EXPECT_EQ(selector()->getLocalZOrder(), 99999);
    EXPECT_EQ(savedata.getrealtempvalue7(), 0);
    EXPECT_EQ(savedata.getpopuptouchcnt(), 1);
    EXPECT_EQ(played("Sound/normalbutton.mp3"), 1u);
}

TEST_P(CaveHub, HelpOpensTheCaveTopicOfTheHelpPages) {
    openHub();
    h().touch(help());
    EXPECT_EQ(savedata.getwhatpopupcnt(), 2);
    h().step();
    InformationPopup* page = h().find<InformationPopup>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->getParent(), h().find<CavePopup>());
    EXPECT_EQ(page->getPosition(), engine::Vec2(static_cast<float>(GameManager::getInstance()->winWidthOffset), 0.f));
    EXPECT_EQ(page->getTitleLabel()->getString(), "globalstr704");
}

TEST_P(CaveHub, OneBackKeyClosesOnlyTheSelectorOnTop) {
    openHub();
    h().touch(enter());
    h().step();
    ASSERT_NE(selector(), nullptr);
    h().backKey();
    h().step();
    EXPECT_EQ(selector(), nullptr);
    ASSERT_NE(h().find<CavePopup>(), nullptr);
    // The guard holds for three frames.
    h().step(1);
    h().backKey();
    EXPECT_NE(h().find<CavePopup>(), nullptr);
    h().step(1);
    h().backKey();
    h().step();
    EXPECT_EQ(h().find<CavePopup>(), nullptr);
}

TEST_P(CaveHub, TheEnterCaptionShrinksToThreeHundred) {
    gm()->textTable["globalstr1218"]["en"] = "An entrance caption far too long to stand on the button";
    openHub();
    engine::Label* caption = nullptr;
    for (engine::Label* label : h().findAllOf<engine::Label>())
        if (label->getString() == "An entrance caption far too long to stand on the button") caption = label;
    ASSERT_NE(caption, nullptr);
    EXPECT_LE(caption->getContentSize().width, 300.f);
    EXPECT_LT(caption->getTTFConfig().fontSize, 26.f);
    // One point more would not fit.
    engine::Label* larger = engine::Label::createWithTTF(caption->getString(), caption->getTTFConfig().fontFilePath,
                                                         caption->getTTFConfig().fontSize + 1.f);
    EXPECT_GT(larger->getContentSize().width, 300.f);
}

INSTANTIATE_TEST_SUITE_P(Windows, CaveHub, ::testing::Values(1280.f, 1520.f),
                         [](const ::testing::TestParamInfo<float>& info) {
                             return std::to_string(static_cast<int>(info.param)) + "Wide";
                         });

// ----- the selector -----------------------------------------------------------------------------

class CaveSelector : public CaveTest {
protected:
    CaveChoosePopup* openSelector(float width, int progress, bool town) {
        openWindow(width);
        if (town) townIsUp();
        savedata.setnowstage(progress);
        hub = addPopup(CavePopup::create());
        return addPopup(CaveChoosePopup::create(), hub);
    }
    engine::ui::Button* tile(int n) const {
        for (engine::ui::Button* b : h().findAllOf<engine::ui::Button>())
            if (b->getTag() == n && b->getParent() && b->getParent()->getParent() == h().find<CaveChoosePopup>()) return b;
        return nullptr;
    }
    // The world centre of a node's box.
    static engine::Vec2 centre(const engine::Node* node) {
        const engine::Size size = node->getContentSize();
        return node->convertToWorldSpace(engine::Vec2(size.width / 2.f, size.height / 2.f));
    }
    // Where the faces of the tiles are drawn at full opacity (the widget itself, or its face).
    std::vector<engine::Vec2> faceCentres() {
        h().step();
        std::vector<engine::Vec2> out;
        for (const engine::DrawItem* item : h().drawnWithTexture("Popup/boxIcon.png"))
            if (item->opacity > 200) out.push_back({item->rect.getMidX(), item->rect.getMidY()});
        return out;
    }

    CavePopup* hub = nullptr;
};

struct UnlockCase {
    int progress;
    int open;  // caves 1 .. open are open
};

TEST_F(CaveSelector, TheCampaignProgressOpensTenStagesACave) {
    const UnlockCase cases[] = {{0, 0}, {10, 0}, {11, 1}, {20, 1}, {21, 2}, {50, 4}, {70, 6}, {71, 7}, {200, 7}};
    for (const UnlockCase& c : cases) {
        SCOPED_TRACE(c.progress);
        openSelector(1280.f, c.progress, true);
        for (int n = 1; n <= 7; ++n) {
            ASSERT_NE(tile(n), nullptr);
            EXPECT_EQ(tile(n)->isEnabled(), n <= c.open) << "cave " << n;
        }
        h().step();
        EXPECT_EQ(drawn("ButtonCover/cavebongin1.png"), static_cast<std::size_t>(7 - c.open)) << "lock covers";
    }
}

TEST_F(CaveSelector, ALockedTileTakesNoTouchAndAnOpenOneOpensItsConfirmation) {
    openSelector(1280.f, 21, true);
    h().touch(centre(tile(3)));
    h().step();
    EXPECT_EQ(h().find<CaveOkPopup>(), nullptr);
    EXPECT_EQ(savedata.getrealtempvalue7(), 0);
    h().touch(centre(tile(2)));
    h().step();
    CaveOkPopup* confirmation = h().find<CaveOkPopup>();
    ASSERT_NE(confirmation, nullptr);
    EXPECT_EQ(confirmation->getParent(), h().find<CaveChoosePopup>());
    EXPECT_EQ(savedata.getrealtempvalue7(), 2);
}

TEST_F(CaveSelector, APressSlidOffATileOpensNothingAndLeavesItWhite) {
    openSelector(1280.f, 71, true);
    const engine::Vec2 at = centre(tile(5));
    h().touchDown(at.x, at.y);
    EXPECT_EQ(tile(5)->getChildren().front()->getColor(), engine::Color3B(130, 130, 130));
    h().touchMove(at.x, at.y + 300.f);
    h().touchUp(at.x, at.y + 300.f);
    h().step();
    EXPECT_EQ(h().find<CaveOkPopup>(), nullptr);
    for (engine::Node* child : tile(5)->getChildren()) EXPECT_EQ(child->getColor(), engine::Color3B::WHITE);
}

TEST_F(CaveSelector, WithTheConfirmationOnTopTheBackKeyClosesOnlyIt) {
    openSelector(1280.f, 71, true);
    h().touch(centre(tile(1)));
    h().step();
    ASSERT_NE(h().find<CaveOkPopup>(), nullptr);
    h().backKey();
    h().step();
    EXPECT_EQ(h().find<CaveOkPopup>(), nullptr);
    EXPECT_NE(h().find<CaveChoosePopup>(), nullptr);
}

TEST_F(CaveSelector, TheCloseButtonRemovesIt) {
    openSelector(1520.f, 71, true);
    engine::ui::Button* close = nullptr;
    for (engine::ui::Button* b : h().findAllOf<engine::ui::Button>(h().find<CaveChoosePopup>()))
        if (b->getName() == "closeButton") close = b;
    ASSERT_NE(close, nullptr);
    h().touch(centre(close));
    h().step();
    EXPECT_EQ(h().find<CaveChoosePopup>(), nullptr);
    EXPECT_NE(h().find<CavePopup>(), nullptr);
}

// Away from the town (over the cave result, in the guild lobby) the faces stand where they
// stand in the town, and the widgets that take the touches lie an x-offset further right.
TEST_F(CaveSelector, WithoutTheTownTheFacesStayAndTheTouchAreasMoveRight) {
    openSelector(1520.f, 71, true);
    const std::vector<engine::Vec2> inTown = faceCentres();
    ASSERT_EQ(inTown.size(), 7u);
    openSelector(1520.f, 71, false);
    const std::vector<engine::Vec2> away = faceCentres();
    EXPECT_EQ(away, inTown);
    // The widget itself is drawn at opacity 1, 120 to the right.
    std::size_t faint = 0;
    for (const engine::DrawItem* item : h().drawnWithTexture("Popup/boxIcon.png")) {
        if (item->opacity != 1) continue;
        ++faint;
        EXPECT_NE(std::find(inTown.begin(), inTown.end(), engine::Vec2(item->rect.getMidX() - 120.f, item->rect.getMidY())),
                  inTown.end());
    }
    EXPECT_EQ(faint, 7u);
    // A touch on cave 1's face, left of its widget, opens nothing; one an offset to the right does.
    const engine::Vec2 face = inTown[0];
    h().touch(face.x - 30.f, face.y);
    h().step();
    EXPECT_EQ(h().find<CaveOkPopup>(), nullptr);
    h().touch(face.x + 120.f, face.y);
    h().step();
    EXPECT_NE(h().find<CaveOkPopup>(), nullptr);
    EXPECT_EQ(savedata.getrealtempvalue7(), 1);
}

}  // namespace
