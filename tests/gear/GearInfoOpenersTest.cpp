// The information popups as the equipment screen opens them, by real touches on 1280 and 1520
// wide windows: each slot viewer and the percentages get their hand-off and stand where they
// belong, and the worn-gear viewer's passive and set buttons open their popups over it.
#include "GearTestFixture.h"
#include "gear/BookGearInformationPopup2.h"
#include "gear/BookGearInformationPopup3.h"
#include "lobby/PersentInformationPopup.h"
#include "lobby/SetPopup.h"
#include "lobby/SpecialInformationPopup.h"

namespace {

using namespace gear_test;

// Every test runs once for each window width in GetParam(). Expected world positions are written
// with offset() where a popup must follow the screen's shift, so one set of numbers serves both
// widths.
class InfoOpeners : public GearTest, public ::testing::WithParamInterface<float> {
public:
    void SetUp() override {
        GearTest::SetUp();
        // A local copy: the texts added below take effect only when it is assigned to textTable.
        Json::Value table = texts();
        table["globalstr887"]["en"] = "worn %d";
        table["globalstr267"]["en"] = "passive %s";
        // Each key's text is its own name, so a shown passive can be traced to its number.
        for (int n = 1; n <= 35; ++n) table["gearpassive" + std::to_string(n)]["en"] = "gearpassive" + std::to_string(n);
        gm()->textTable = table;
        openWindow(GetParam());
    }
    // Gives the world place of the node's own origin, so shifts of its parents count too, which
    // getPosition would miss.
    static engine::Vec2 worldOf(const engine::Node* node) { return node->convertToWorldSpace(engine::Vec2(0.f, 0.f)); }
    // A missing node, or one that is no label, gives an empty string: the comparison fails instead
    // of crashing.
    std::string textIn(const engine::Node* root, const std::string& name) const {
        const auto* label = dynamic_cast<const engine::Label*>(h().findByName(name, root));
        return label ? label->getString() : std::string();
    }
};

TEST_P(InfoOpeners, AWornGearOpensItsViewerWhosePassiveAndSetButtonsOpenTheirPopups) {
    const int codes[] = {7, 12, 7, 0, 0, 19};
    wearGear(save, codes);
    // Levels are indexed from 0 while slots count from 1: index 0 is slot 1, whose +4 shows as
    // badge ganghwa4.
    save.setserverganghwa(0, 4);
    open();
    tap(60.f, 200.f);  // slot A
    auto* viewer = h().find<BookGearInformationPopup3>(gear);
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->getParent(), gear);
    EXPECT_EQ(worldOf(viewer), engine::Vec2(offset(), 0.f));
    EXPECT_EQ(viewer->getLocalZOrder(), 99999);
    EXPECT_EQ(textIn(viewer, "name"), "itemname7");
    EXPECT_EQ(pictureOf(dynamic_cast<engine::Sprite*>(h().findByName("badge", viewer))), "Popup/ganghwa4.png");
    // Slots 1 and 3 hold code 7: set step 2 is green.
    EXPECT_EQ(dynamic_cast<engine::Label*>(h().findByName("line2", viewer))->getColor(), engine::Color3B(0, 255, 0));

    tap(345.f + 500.f, 136.f + 300.f);  // the passive button
    auto* passive = h().find<SpecialInformationPopup>(viewer);
    ASSERT_NE(passive, nullptr);
    EXPECT_EQ(worldOf(passive), engine::Vec2(offset(), -44.f));
    EXPECT_EQ(passive->getSpecialName(), "gearpassive7");
    tap(600.f, 100.f);
    EXPECT_EQ(h().find<SpecialInformationPopup>(), nullptr);

    tap(345.f + 40.f, 136.f + 420.f);  // the set button
    auto* set = h().find<SetPopup>(viewer);
    ASSERT_NE(set, nullptr);
    // Unlike the viewer, the set popup is expected at the window's origin, without offset().
    EXPECT_EQ(worldOf(set), engine::Vec2(0.f, 0.f));
    EXPECT_EQ(textIn(set, "title"), "worn 2");
    h().backKey();
    h().step();
    EXPECT_EQ(h().find<SetPopup>(), nullptr);
    EXPECT_NE(viewer->getParent(), nullptr) << "one back key closes the set only";

    h().step(3);
    tap(345.f + 560.f, 136.f + 450.f);  // the viewer's close button
    EXPECT_EQ(h().find<BookGearInformationPopup3>(), nullptr);
    tap(100.f, 500.f);  // the sixth slot, code 19
    viewer = h().find<BookGearInformationPopup3>(gear);
    ASSERT_NE(viewer, nullptr);
    // In the sixth slot code 19 has name 159, 140 above its code, while code 7 in slot 1 keeps its
    // own number.
    EXPECT_EQ(textIn(viewer, "name"), "itemname159");
}

TEST_P(InfoOpeners, AuxiliaryAndCristalSlotsOpenTheOtherCard) {
    save.setnowstage(70);
    wearOn(save, 4, 13);
    save.setserverganghwa(3, 2);
    open();
    tap(400.f, 200.f);  // slot D
    auto* card = h().find<BookGearInformationPopup2>(gear);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(worldOf(card), engine::Vec2(offset(), 0.f));
    // The tag tells the two uses of this class apart: only the crystal card below carries
    // kDetailPopup2Tag.
    EXPECT_NE(card->getTag(), GearScene::kDetailPopup2Tag);
    EXPECT_EQ(textIn(card, "name"), "itemname118");
    EXPECT_EQ(textIn(card, "statValue"), "+29%");
    backToTown();

    wearOn(save, 9, 12);
    save.setserverganghwa(8, 0);
    open(6);
    // The tap below needs the crystal slots, so opening on category 6 must have switched the view
    // first.
    ASSERT_EQ(gear->viewMode, 2);
    tap(290.f, 200.f);  // crystal slot C: kind 3
    card = h().find<BookGearInformationPopup2>(gear);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->getTag(), GearScene::kDetailPopup2Tag);
    EXPECT_EQ(textIn(card, "title"), "globalstr1788");
}

TEST_P(InfoOpeners, ThePercentageButtonOpensTheBonusPopupWithTheScreensCristals) {
    wearOn(save, 7, 24);
    save.setserverganghwa(6, 1);
    open();
    tap(400.f, 30.f);
    auto* popup = h().find<PersentInformationPopup>(gear);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(worldOf(popup), engine::Vec2(offset(), 0.f));
    // The worn crystal of slot 7 reaches the popup through the save, at index 6.
    EXPECT_EQ(save.getrecsangdegear(6), 24);
    // Level 30: 10 in rows 1 to 3; the crystal of kind 1, step 24 at +1 adds 6.
    const std::string detail = textIn(popup, "detail0");
    // rfind from position 0 can match only at the start, which makes this a prefix check.
    EXPECT_EQ(detail.rfind("(globalstr811 10%", 0), 0u) << detail;
    // Read it as the text globalstr1767 directly followed by the value 6 and "%)".
    EXPECT_NE(detail.find("+globalstr17676%)"), std::string::npos) << detail;
    tap(228.f, 490.f);  // help
    EXPECT_EQ(save.getwhatpopupcnt(), PersentInformationPopup::kHelpTopic);
    tap(1035.f, 485.f);  // close
    EXPECT_EQ(h().find<PersentInformationPopup>(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Windows, InfoOpeners, ::testing::Values(1280.f, 1520.f),
                         [](const ::testing::TestParamInfo<float>& info) {
                             // 1300 lies between the two widths, giving each instance its own
                             // name.
                             return std::string(info.param > 1300.f ? "Wide" : "Narrow");
                         });

}  // namespace
