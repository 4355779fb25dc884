// The table-view gacha hall and its rows by real touches: the gates of the twelve draw cards
// (tutorial, stage, VIP; box kind 6 from stage 41), the lock covers that show exactly what is
// refused, the tutorial's free marks and its way out, recycled rows, and the number grouping.
#include <string>
#include <vector>

#include "shop/GachaTestFixture.h"
#include "engine/scene/Label.h"
#include "tools/newGachaBoxScene.h"
#include "tools/newGachaCell.h"
#include "ui/RQMenuItem.h"
#include "ui/RQTableView.h"

namespace {

// The helpers read whichever scene is on top through tableHall(), so openTableHall() must run
// before card(), lockText() or freeMark(). Once another scene is on top the cast gives null, which
// the tests use to tell that the hall was left.
class TableHall : public GachaTestFixture {
public:
    void SetUp() override {
        GachaTestFixture::SetUp();
        engine::FileUtils& files = engine::FileUtils::getInstance();
        std::vector<std::string> paths = files.getSearchPaths();
        // The tools folder goes to the front of the paths the gacha fixture has set, so its
        // picture sizes win, while the remaining paths stay behind it for everything else.
        paths.insert(paths.begin(), std::string(THORNVEIL_FIXTURES) + "/tools/res");
        files.setSearchPaths(paths);
        files.purgeCachedEntries();
    }
    // The hall pushed over an empty scene; one frame has run.
    newGachaBoxScene* openTableHall() {
        // The loops call this once per case, so each case gets a window and a newly built hall
        // instead of reusing the one before.
        openWindow();
        newGachaBoxScene* scene = newGachaBoxScene::createScene();
        engine::Director::getInstance()->pushScene(scene);
        h().step();
        return scene;
    }
    newGachaBoxScene* tableHall() const { return dynamic_cast<newGachaBoxScene*>(h().scene()); }
    // The draw button of tag t, its column scrolled into view.
    RQMenuItem* card(int tag) const {
        // The table keeps its cards in columns of two, so the tag alone gives the place: tags 6
        // and 7 are in column 3, tags 10 and 11 in column 5. The search is limited to that cell,
        // and a column the table has no cell for gives null.
        RQTableView* view = tableHall()->getTable();
        const int column = tag / 2;
        // The last column has to be scrolled in before its cell is asked for. The offset is not
        // put back afterwards, and the loops over all tags reach 10 and 11 at the end, so the
        // other columns are read unscrolled.
        if (column == 5) view->setContentOffset(engine::Vec2(-180.f, 0.f), false);
        RQTableViewCell* cell = view->cellAtIndex(column);
        return cell ? dynamic_cast<RQMenuItem*>(h().findAll([tag](const engine::Node* n) {
                          return n->getTag() == tag && dynamic_cast<const RQMenuItem*>(n) != nullptr;
                      }, cell).front())
                    : nullptr;
    }
    void tapCard(int tag) {
        RQMenuItem* item = card(tag);
        // A failed ASSERT leaves just this helper; the calling test runs on and fails at its own
        // checks.
        ASSERT_NE(item, nullptr);
        tap(item);
        h().step();
    }
    // The text on the lock cover of a card, or "" when it has none.
    std::string lockText(int tag) const {
        engine::Node* cover = h().findByName("lockCover", card(tag));
        if (!cover) return "";
        const auto labels = h().findAllOf<engine::Label>(cover);
        // A cover without a label reads as "?", which no expected list contains, so it cannot pass
        // for a card without a cover.
        return labels.empty() ? "?" : labels.front()->getString();
    }
    bool freeMark(int tag) const { return h().findByName("freeMark", card(tag)) != nullptr; }
};

// Confirm means the draw was accepted and its choice stored, Message that a banner refused it,
// VipShop that the player was sent to the shop instead.
enum class Outcome { Confirm, Message, VipShop };

// The rows also fix the order of the gates. At VIP 0 and stage 10 both VIP and stage are too low,
// and the shop wins over message 48. A tutorial step decides before either: step 8 refuses with 65
// at stage 30 and 9000 points, and step 6 lets the single of kind 1 through at stage 1.
TEST_F(TableHall, EachCardOpensTheConfirmationOnlyPastItsGates) {
    struct Case {
        const char* name;
        int tutorial;
        int stage;
        // As the case names say, 0 points are VIP 0 and 2000 points are VIP 1.
        int vipPoints;
        int tag;
        Outcome outcome;
        // Read for Outcome::Message alone; the other rows leave it 0.
        int message;
    };
    const Case cases[] = {
        {"ten of kind 1 at VIP 0, stage 10", 999, 10, 0, 0, Outcome::VipShop, 0},
        {"ten of kind 1 at VIP 1, stage 10", 999, 10, 2000, 0, Outcome::Message, 48},
        {"ten of kind 1 at VIP 1, stage 11", 999, 11, 2000, 0, Outcome::Confirm, 0},
        {"single of kind 4 at stage 10", 999, 10, 0, 7, Outcome::Message, 48},
        {"single of kind 4 at stage 11", 999, 11, 0, 7, Outcome::Confirm, 0},
        {"kind 5 at stage 25", 999, 25, 9000, 8, Outcome::Message, 125},
        {"ten of kind 5 at stage 26 needs no VIP", 999, 26, 0, 8, Outcome::Confirm, 0},
        {"kind 6 at stage 40", 999, 40, 9000, 11, Outcome::Message, 164},
        {"ten of kind 6 at stage 40", 999, 40, 9000, 10, Outcome::Message, 164},
        {"ten of kind 6 at stage 41 needs no VIP", 999, 41, 0, 10, Outcome::Confirm, 0},
        {"tutorial 6: the single of kind 1", 6, 1, 0, 1, Outcome::Confirm, 0},
        {"tutorial 6: the single of kind 2", 6, 1, 0, 3, Outcome::Message, 65},
        {"tutorial 7: the single of kind 1", 7, 1, 0, 1, Outcome::Message, 65},
        {"tutorial 7: the single of kind 2", 7, 1, 0, 3, Outcome::Confirm, 0},
        {"tutorial 8: the ten of kind 3", 8, 30, 9000, 4, Outcome::Message, 65},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The whole state is set before the hall opens, so the cards are built from it as well as
        // judged by it.
        save.settutorialcnt(c.tutorial);
        save.setnowstage(c.stage);
        save.setmyvippoint(c.vipPoints);
        // Cleared for each case. Otherwise the choice stored by an earlier confirmed draw could
        // satisfy the checks of this one, and a refusal could not be shown to store nothing.
        save.setrealtempvalue4(0);
        save.setrealtempvalue3(0);
        openTableHall();
        tapCard(c.tag);
        switch (c.outcome) {
            case Outcome::Confirm:
                ASSERT_NE(confirmation(), nullptr);
                // The first value is the box kind and the second tells single from ten: tag 7
                // stores 4 and 1, tag 10 stores 6 and 2.
                EXPECT_EQ(save.getrealtempvalue4(), c.tag / 2 + 1);
                EXPECT_EQ(save.getrealtempvalue3(), c.tag % 2 == 0 ? 2 : 1);
                break;
            case Outcome::Message:
                EXPECT_TRUE(showsKind(c.message));
                EXPECT_EQ(confirmation(), nullptr);
                EXPECT_EQ(save.getrealtempvalue4(), 0);
                break;
            case Outcome::VipShop:
                ASSERT_NE(shop(), nullptr);
                // The shop is there after the tap, but its banner is looked for two frames later.
                h().step(2);
                EXPECT_TRUE(showsKind(87));
                // The stage is too low here too, so this shows that the VIP gate answered first
                // and the stage gate stayed silent.
                EXPECT_FALSE(showsKind(48));
                EXPECT_EQ(confirmation(), nullptr);
                break;
        }
    }
}

TEST_F(TableHall, TheLockCoversShowWhatTheHallRefuses) {
    struct Case {
        const char* name;
        int stage;
        int vipPoints;
        // An empty entry means the card has no cover at all.
        std::vector<std::string> covers;  // by tag 0 to 11
    };
    // Texts read as their own keys in these tests, so a key is what a label is expected to show.
    const std::string vip = "globalstr1177";
    const std::string stage10 = "globalstr1160";
    const std::string stage25 = "globalstr1161";
    const std::string stage40 = "globalstr1768";
    // Even tags are tens and odd tags singles. The tens of kinds 1 to 4 depend on VIP, their
    // singles on the stage; both cards of kinds 5 and 6 depend on the stage. Stage 40 still keeps
    // the covers of kind 6, and 41 removes them, so the limit itself counts as locked.
    const Case cases[] = {
        {"VIP 0 at stage 5", 5, 0,
         {vip, stage10, vip, stage10, vip, stage10, vip, stage10, stage25, stage25, stage40, stage40}},
        {"VIP 1 at stage 5", 5, 2000, {"", stage10, "", stage10, "", stage10, "", stage10, stage25, stage25, stage40, stage40}},
        {"VIP 1 at stage 40", 40, 2000, {"", "", "", "", "", "", "", "", "", "", stage40, stage40}},
        {"VIP 1 at stage 41", 41, 2000, {"", "", "", "", "", "", "", "", "", "", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        save.setnowstage(c.stage);
        save.setmyvippoint(c.vipPoints);
        openTableHall();
        for (int tag = 0; tag < 12; ++tag) {
            SCOPED_TRACE(tag);
            EXPECT_EQ(lockText(tag), c.covers[static_cast<std::size_t>(tag)]);
        }
    }
}

// At step 7 exactly the singles of kinds 2 and 3 are marked. At step 9 the back key is answered
// with banner 65 and the hall stays, while a touch on the back button leaves it.
TEST_F(TableHall, TheTutorialMarksItsFreeDrawsAndLetsOnlyTheBackButtonLeaveAtStep9) {
    save.settutorialcnt(7);
    openTableHall();
    for (int tag = 0; tag < 12; ++tag) EXPECT_EQ(freeMark(tag), tag == 3 || tag == 5) << tag;

    // A second hall is opened after the step changes, so that it is built under step 9.
    save.settutorialcnt(9);
    openTableHall();
    h().backKey();
    h().step();
    EXPECT_TRUE(showsKind(65));
    EXPECT_NE(tableHall(), nullptr);
    h().step(5);
    tapAt(80.f, 670.f);
    h().step();
    // Null here means that the scene on top is no longer the hall.
    EXPECT_EQ(tableHall(), nullptr);
    EXPECT_EQ(save.getmainvaluenew(), 99);
}

TEST_F(TableHall, ARecycledRowHoldsExactlyTwoCards) {
    openTableHall();
    RQTableView* view = tableHall()->getTable();
    // Ending a scroll by hand, three times over, makes the table go through its rows again without
    // any touch. Cards added to a row that still held its old ones would then pile up.
    for (int pass = 0; pass < 3; ++pass) tableHall()->scrollViewDidScrollEnd(view);
    // Without a row in use the loop below would check nothing and still pass.
    ASSERT_FALSE(view->getUsedCells().empty());
    for (const auto& cell : view->getUsedCells()) {
        const int64_t column = cell->getIdx();
        SCOPED_TRACE(column);
        std::vector<int> tags;
        for (engine::Node* child : cell->getChildren()) tags.push_back(child->getTag());
        // The comparison covers number, order and tags at once: column 3 must hold 6 and then 7,
        // and nothing else.
        EXPECT_EQ(tags, (std::vector<int>{static_cast<int>(2 * column), static_cast<int>(2 * column + 1)}));
    }
}

// The numbers cover the edges of grouping: 999 and 1000 around the first comma, 1010 and 12005 for
// zeros that must survive inside a group, and ten digits for three commas. A negative number is
// expected without any comma.
TEST_F(TableHall, TheDiamondBalanceHasACommaEveryThreeDigits) {
    struct Case {
        int number;
        const char* text;
    };
    const Case cases[] = {{999, "999"},         {1000, "1,000"},         {12005, "12,005"},
                          {1010, "1,010"},      {1000000, "1,000,000"},  {-5000, "-5000"},
                          {1234567890, "1,234,567,890"}, {0, "0"}};
    newGachaBoxScene* scene = openTableHall();
    for (const Case& c : cases) {
        // The result is left in textBuffer rather than returned, so each call overwrites the one
        // before.
        scene->numbercommaFunction(c.number);
        EXPECT_EQ(scene->textBuffer, c.text) << c.number;
    }
    save.setmydiavalue(2500000);
    // The balance changes while the hall is open. The value 3 asks for the redraw, and the next
    // frame takes it up and sets it back to 0, so one request gives one redraw.
    save.setmainvaluenew(3);
    h().step();
    EXPECT_EQ(scene->diaText()->getString(), "2,500,000");
    EXPECT_EQ(save.getmainvaluenew(), 0);
}

}  // namespace
