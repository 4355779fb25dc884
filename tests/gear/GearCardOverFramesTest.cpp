// The book's gear viewer made over the frames after the book opens it
// (BookGearInformationPopup::openOverFrames): the book stands still until the card is whole and
// added, the card is the one made at once, and the first look is marked and paid as before.
#include <string>

#include "gear/BookGearInformationPopup.h"
#include "support/TreeDescription.h"
#include "support/GearInfoFixture.h"

namespace {

using gearinfo_test::GearInfoTest;

class GearCardOverFrames : public GearInfoTest {
public:
    BookGearInformationPopup* card() const { return h().find<BookGearInformationPopup>(); }
    std::string tree(const engine::Node* node) const {
        return TreeDescription::of(node);
    }
};

// The listeners and the panel, the captions, the heading with the stat, the passive line with two
// set steps, the last steps with the pictures: five part frames, then the frame it is added on.
constexpr int kPartFrames = 5;

TEST_F(GearCardOverFrames, TheBookStandsStillUntilTheWholeCardIsAddedOnTheSixthFrame) {
    hand(1, 12, 3);
    save.setrealtempvalue17(1);
    int ticks = 0;
    screen->schedule([&ticks](float) { ++ticks; }, "count");
    h().step();
    ticks = 0;
    BookGearInformationPopup::openOverFrames(screen);
    for (int frame = 1; frame <= kPartFrames; ++frame) {
        SCOPED_TRACE(frame);
        h().step();
        EXPECT_EQ(card(), nullptr);
        EXPECT_EQ(ticks, 0) << "the screen in front stands still";
        EXPECT_EQ(save.getmydiavalue(), 100);
    }
    EXPECT_EQ(save.getrealtempvalue17(), 2) << "marked by the last part";
    h().step();
    ASSERT_NE(card(), nullptr);
    EXPECT_EQ(card()->getParent(), screen);
    EXPECT_EQ(card()->getLocalZOrder(), 99999);
    h().step();
    EXPECT_EQ(save.getrealtempvalue17(), 0);
    EXPECT_EQ(save.getmydiavalue(), 115) << "paid once the card ticks";
    EXPECT_GT(ticks, 0);
}

struct SameCase {
    const char* name;
    float width;
    int category;
    int code;
    int ganghwa;
    int firstLook;  // realtempvalue17 as the book leaves it
};

class SameCard : public GearCardOverFrames, public ::testing::WithParamInterface<SameCase> {};

// The same nodes in the same places with the same texts and pictures, and the same stored values
// after its first frame, as the card made at once.
TEST_P(SameCard, AsTheCardMadeAtOnce) {
    const SameCase& c = GetParam();
    openWindow(c.width);
    hand(c.category, c.code, c.ganghwa);
    save.setrealtempvalue17(c.firstLook);
    BookGearInformationPopup* atOnce = BookGearInformationPopup::openOn(screen);
    ASSERT_NE(atOnce, nullptr);
    const std::string expected = tree(atOnce);
    const int markedAtOnce = save.getrealtempvalue17();
    h().step();
    const int flagAtOnce = save.getrealtempvalue17();
    const double diamondsAtOnce = save.getmydiavalue();
    atOnce->removeFromParent();
    h().step();

    save.setmydiavalue(100);
    hand(c.category, c.code, c.ganghwa);
    save.setrealtempvalue17(c.firstLook);
    BookGearInformationPopup::openOverFrames(screen);
    h().step(kPartFrames);
    EXPECT_EQ(save.getrealtempvalue17(), markedAtOnce);
    h().step();
    ASSERT_NE(card(), nullptr);
    EXPECT_EQ(tree(card()), expected);
    h().step();
    EXPECT_EQ(save.getrealtempvalue17(), flagAtOnce);
    EXPECT_DOUBLE_EQ(save.getmydiavalue(), diamondsAtOnce);
}

INSTANTIATE_TEST_SUITE_P(Table, SameCard,
                         ::testing::Values(SameCase{"weapon", 1280.f, 1, 12, 3, 0},
                                           SameCase{"armourFirstLook", 1280.f, 2, 29, 0, 1},
                                           SameCase{"helmetWide", 1520.f, 3, 33, 7, 0},
                                           SameCase{"ringNoSet", 1520.f, 5, 0, 0, 1}),
                         [](const ::testing::TestParamInfo<SameCase>& info) { return info.param.name; });

}  // namespace
