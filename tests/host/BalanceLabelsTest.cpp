// The balance labels the explorer compares with the stored balances: found by the frame or the
// place that makes each one, never by a text that happens to match.
#include <gtest/gtest.h>

#include "core/SaveData.h"
#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "explore/BalanceLabels.h"
#include "testing/Harness.h"
#include "testing/ResourceFolder.h"
#include "testing/TemporarySettingsStore.h"

namespace {

using Balance = BalanceLabels::Balance;

TEST(BalanceLabels, ReadsTheFigureABalanceTextShows) {
    const struct {
        const char* text;
        double figure;
    } cases[] = {
        {"12,345", 12345},  {"1,000,000", 1000000}, {"0", 0},  {"7/9", 7},   {"1,024/99", 1024},
        {"", -1},           {"/9", -1},             {"1.2M", -1}, {"Gold", -1}, {"-5", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(BalanceLabels::figureOf(c.text), c.figure);
    }
}

TEST(BalanceLabels, FindsTheLabelsOfTheFramesAndPlacesOnly) {
    engine::testkit::ResourceFolder resources;
    resources.writePicture("MainScene/valueframe_3.png", 240, 60);
    resources.writePicture("MainScene/valueframe_4.png", 240, 60);
    engine::testkit::Harness h;
    engine::Scene* scene = engine::Scene::create();
    // The town's way: the label inside its frame button.
    engine::ui::Button* goldFrame = engine::ui::Button::create("MainScene/valueframe_3.png");
    goldFrame->setPosition(engine::Vec2(500.f, 650.f));
    scene->addChild(goldFrame);
    engine::Label* gold = engine::Label::createWithTTF("21,000", "fonts/nanum.otf", 27.f);
    gold->setPosition(engine::Vec2(216.f, 28.f));
    goldFrame->addChild(gold);
    // The equipment screen's way: right-aligned at the diamonds' place.
    engine::Label* diamonds = engine::Label::createWithTTF("970", "fonts/nanum.otf", 27.f);
    diamonds->setAnchorPoint(engine::Vec2(1.f, 0.5f));
    diamonds->setPosition(engine::Vec2(1218.f, 684.f));
    scene->addChild(diamonds);
    // The same texts elsewhere (a price, a reward) are no balance labels.
    for (const char* text : {"21,000", "970"}) {
        engine::Label* other = engine::Label::createWithTTF(text, "fonts/nanum.otf", 27.f);
        other->setPosition(engine::Vec2(640.f, 300.f));
        scene->addChild(other);
    }
    // A balance label hidden is not shown.
    engine::ui::Button* diamondFrame = engine::ui::Button::create("MainScene/valueframe_4.png");
    diamondFrame->setPosition(engine::Vec2(900.f, 650.f));
    scene->addChild(diamondFrame);
    engine::Label* hidden = engine::Label::createWithTTF("5", "fonts/nanum.otf", 27.f);
    hidden->setVisible(false);
    diamondFrame->addChild(hidden);
    h.run(scene);
    h.step();

    const std::vector<BalanceLabels::Shown> shown = BalanceLabels::read(h.director());
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].balance, Balance::Gold);
    EXPECT_EQ(shown[0].label, gold);
    EXPECT_EQ(shown[0].text, "21,000");
    EXPECT_EQ(shown[1].balance, Balance::Diamonds);
    EXPECT_EQ(shown[1].label, diamonds);
    EXPECT_EQ(shown[1].text, "970");
}

TEST(BalanceLabels, ReadsTheStoredBalances) {
    engine::testkit::TemporarySettingsStore store;
    SaveData data;
    data.setmygoldvalue(21000.75);
    data.setmydiavalue(970);
    data.setmyticketvalue(-3, false);
    EXPECT_EQ(BalanceLabels::storedFigure(Balance::Gold), 21000);
    EXPECT_EQ(BalanceLabels::storedFigure(Balance::Diamonds), 970);
    // The town shows no fewer than none.
    EXPECT_EQ(BalanceLabels::storedFigure(Balance::Tickets), 0);
}

}  // namespace
