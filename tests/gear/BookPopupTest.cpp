// The collection book over the town's stand-in: what each tab shows from the stored flags, the
// grid's hit boxes at several scroll offsets, the report of a first look (request 25) with its
// refusal, failure and give-up, the materials of the two bags and the stage they lead to, the
// tabs, the close button and the back key.
#include <array>
#include <string>
#include <vector>

#include "GearTestFixture.h"
#include "battle/StageTouchPopup.h"
#include "engine/ui/Button.h"
#include "gear/BookGearInformationPopup.h"
#include "gear/BookGearInformationPopup2.h"
#include "gear/BookPopup.h"
#include "net/ReloadCode.h"
#include "ui/CheckPopup.h"

namespace {

using gear_test::GearTest;
using Reply = engine::testkit::ScriptedReply;

class Book : public GearTest {
public:
    void SetUp() override {
        GearTest::SetUp();
        gm()->textTable["globalstr452"]["en"] = "found %d";
        gm()->textTable["globalstr17"]["en"] = "clear %d-%d";
        gm()->textTable["globalstr18"]["en"] = "clear hard %d-%d";
        for (int c = 1; c <= 5; ++c) {
            for (int s = 0; s < 7; ++s) {
                for (int i = 0; i < 5; ++i) save.setbooknewonoff(c, s, i, 0);
            }
        }
        save.setnowstage(1);
        save.setnowstage_2(1);
        save.setrealtempvalue17(0);
    }

    // The parts the book is made of, one a frame after it opens: the cells two rows at a time,
    // the last row alone, the counts and the bag buttons, the panel, the tabs' captions in two
    // parts, the material pictures in five parts (two rows, two rows, then a row each, the last
    // with the bag choice), the names of a row in two parts (three, then two), the gear pictures a
    // row a part, the tab.
    static constexpr int kBuildFrames = 4 + 1 + 1 + 2 + 5 + 14 + 7 + 1;

    BookPopup* openBook() {
        book = BookPopup::openOn(town);
        h().step(kBuildFrames);
        return book;
    }
    // A cell's frame and its children.
    engine::Sprite* frame(int row, int column) const {
        return dynamic_cast<engine::Sprite*>(h().findByName("cell" + std::to_string(row) + std::to_string(column), book));
    }
    bool covered(int row, int column) const { return h().findByName("cover", frame(row, column))->isVisible(); }
    bool markedNew(int row, int column) const {
        return h().findByName("newMark" + std::to_string(row) + std::to_string(column), book)->isVisible();
    }
    std::string count() const { return dynamic_cast<engine::Label*>(h().findByName("count", book))->getString(); }
    // The centre of a cell in window points, with the scroll offset as it stands.
    engine::Vec2 cellCentre(int row, int column) const {
        const ScrollRect r = BookPopup::cellRect(row, column);
        const float y = book->getScrollView()->getContentOffset().y;
        return {offset() + 227.f + static_cast<float>(r.x) + 78.f, 57.f + y + static_cast<float>(r.y) + 87.f};
    }
    void scrollTo(float y) { book->getScrollView()->setContentOffset(engine::Vec2(0.f, y), false); }
    void tapCell(int row, int column) {
        h().touch(cellCentre(row, column));
        h().step();
    }
    void tapTab(int tab) { tap(211.f + 3.f + 141.f * static_cast<float>(tab - 1) + 70.f, 650.f); }
    void tapBag(int bag) {
        auto* button = dynamic_cast<engine::ui::Button*>(h().findByName("bag" + std::to_string(bag), book));
        h().touch(button->convertToWorldSpace(engine::Vec2(20.f, 20.f)));
        h().step();
    }
    std::vector<engine::Node*> viewers() const {
        std::vector<engine::Node*> all;
        for (auto* v : h().findAllOf<BookGearInformationPopup>()) all.push_back(v);
        for (auto* v : h().findAllOf<BookGearInformationPopup2>()) all.push_back(v);
        return all;
    }
    std::vector<std::string> seenBodies() const {
        std::vector<std::string> out;
        for (const auto& r : http->requestsTo(page("booknewtouch"))) out.push_back(r.body);
        return out;
    }
    void tapNode(const engine::Node* node) {
        const engine::Size size = node->getContentSize();
        h().touch(node->convertToWorldSpace(engine::Vec2(size.width * 0.5f, size.height * 0.5f)));
        h().step();
    }
    // The gear viewer is made over the frames after the touch or the report that opens it (the
    // auxiliary one at once): steps until one shows.
    bool viewerOpens() {
        return h().stepUntil([this] { return !viewers().empty(); }, kViewerFrames);
    }
    static constexpr int kViewerFrames = 7;
    void closeViewers() {
        for (engine::Node* v : viewers()) v->removeFromParent();
        h().step();
    }

    BookPopup* book = nullptr;
};

// ----- What a tab shows -----------------------------------------------------------------------

struct TabCase {
    int tab;
    // Flags set as (star, item, flag).
    std::vector<std::array<int, 3>> flags;
    const char* count;
    const char* topLeftPicture;  // row 0 (star 7), column 0
};

class BookTabs : public Book, public ::testing::WithParamInterface<TabCase> {};

TEST_P(BookTabs, ShowCoversNewMarksAndSeenCellsFromTheFlags) {
    const TabCase& c = GetParam();
    for (const auto& [star, item, flag] : c.flags) save.setbooknewonoff(c.tab, star - 1, item - 1, flag);
    openBook();
    if (c.tab != 1) tapTab(c.tab);
    ASSERT_EQ(book->getCurrentTab(), c.tab);
    EXPECT_EQ(count(), c.count);
    int covers = 0;
    int marks = 0;
    for (int r = 0; r < 7; ++r) {
        for (int col = 0; col < 5; ++col) {
            covers += covered(r, col) ? 1 : 0;
            marks += markedNew(r, col) ? 1 : 0;
        }
    }
    int expectedMarks = 0;
    int expectedCovers = 35;
    for (const auto& [star, item, flag] : c.flags) {
        const int row = 7 - star;
        const int column = item - 1;
        EXPECT_EQ(markedNew(row, column), flag == 1) << "star " << star << " item " << item;
        EXPECT_EQ(covered(row, column), flag == 0) << "star " << star << " item " << item;
        expectedMarks += flag == 1 ? 1 : 0;
        expectedCovers -= flag == 0 ? 0 : 1;
    }
    EXPECT_EQ(marks, expectedMarks);
    EXPECT_EQ(covers, expectedCovers);
    EXPECT_EQ(pictureOf(dynamic_cast<engine::Sprite*>(h().findByName("picture", frame(0, 0)))), c.topLeftPicture);
    for (int k = 1; k <= 6; ++k) {
        EXPECT_EQ(h().findByName("tabCover" + std::to_string(k), book)->isVisible(), k != c.tab) << k;
    }
    EXPECT_TRUE(h().findByName("legend", book)->isVisible());
    // The top row is in view.
    EXPECT_FLOAT_EQ(book->getScrollView()->getContentOffset().y, -760.f);
}

INSTANTIATE_TEST_SUITE_P(
    Flags, BookTabs,
    ::testing::Values(TabCase{1, {{7, 1, 1}, {1, 5, 2}, {4, 3, 0}, {2, 2, 2}}, "found 3", "Item/1/1-7.png"},
                      TabCase{2, {}, "found 0", "Item/2/1-7.png"},
                      TabCase{4, {{7, 1, 2}, {6, 4, 1}, {3, 3, 1}}, "found 3", "Item/4/1-7.png"},
                      TabCase{5, {{1, 1, 1}, {7, 5, 2}}, "found 2", "Item/8/1-7.png"}));

TEST_F(Book, FlagsOfOtherTabsDoNotShowAndEveryTabStartsAtTheTopRow) {
    save.setbooknewonoff(2, 6, 0, 1);
    openBook();
    EXPECT_FALSE(markedNew(0, 0));
    scrollTo(0.f);
    tapTab(2);
    EXPECT_TRUE(markedNew(0, 0));
    EXPECT_EQ(count(), "found 1");
    EXPECT_FLOAT_EQ(book->getScrollView()->getContentOffset().y, -760.f);
    // A touch on the tab that shows changes nothing; one that began on another tab switches none.
    tapTab(2);
    EXPECT_EQ(book->getCurrentTab(), 2);
    h().touchDown(211.f + 3.f + 70.f, 650.f);
    h().touchUp(211.f + 3.f + 141.f * 2.f + 70.f, 650.f);
    h().step();
    EXPECT_EQ(book->getCurrentTab(), 2);
}

// ----- Made over the frames after it opens -----------------------------------------------------

// Hidden while it is made and whole on the frame it shows: every cell with its cover, mark, name
// and picture as the flags say, the count and the first tab's cover lifted.
TEST_F(Book, IsMadeHiddenOverTheFramesAfterItOpensAndShowsWholeWithTheLastPart) {
    gm()->textTable["itemname35"]["en"] = "Ember Helmet";
    save.setbooknewonoff(1, 6, 4, 1);  // star 7, item 5: new
    save.setbooknewonoff(1, 5, 0, 2);  // star 6, item 1: seen
    book = BookPopup::openOn(town);
    ASSERT_NE(book, nullptr);
    for (int frame = 0; frame < kBuildFrames; ++frame) {
        SCOPED_TRACE(frame);
        EXPECT_FALSE(book->isBuilt());
        EXPECT_FALSE(h().isShown(book));
        h().step();
    }
    ASSERT_TRUE(book->isBuilt());
    EXPECT_TRUE(h().isShown(book));
    EXPECT_EQ(count(), "found 2");
    EXPECT_FLOAT_EQ(book->getScrollView()->getContentOffset().y, -760.f);
    EXPECT_FALSE(h().findByName("tabCover1", book)->isVisible());
    EXPECT_TRUE(h().findByName("tabCover2", book)->isVisible());
    EXPECT_TRUE(h().findByName("legend", book)->isVisible());
    int covers = 0;
    int marks = 0;
    for (int r = 0; r < 7; ++r) {
        for (int col = 0; col < 5; ++col) {
            SCOPED_TRACE(testing::Message() << r << ", " << col);
            ASSERT_NE(frame(r, col), nullptr);
            covers += covered(r, col) ? 1 : 0;
            marks += markedNew(r, col) ? 1 : 0;
            EXPECT_TRUE(h().findByName("star", frame(r, col))->isVisible());
        }
    }
    // The helmets' pictures, item then star: the drawn ones, not the materials' made before them.
    const struct {
        int row, column;
        const char* picture;
    } pictures[] = {{0, 0, "Item/1/1-7.png"}, {3, 2, "Item/1/3-4.png"}, {6, 4, "Item/1/5-1.png"}};
    for (const auto& p : pictures) {
        EXPECT_EQ(pictureOf(dynamic_cast<engine::Sprite*>(h().findByName("picture", frame(p.row, p.column)))), p.picture);
    }
    EXPECT_EQ(covers, 33);
    EXPECT_EQ(marks, 1);
    EXPECT_TRUE(markedNew(0, 4));
    EXPECT_FALSE(covered(0, 4));
    EXPECT_FALSE(covered(1, 0));
    EXPECT_EQ(dynamic_cast<engine::Label*>(h().findByName("name", frame(0, 4)))->getString(), "Ember Helmet");
}

// A touch or the back key while it is made finishes it at once and reaches it whole: the cell
// under the finger opens its viewer, the back key closes the book.
TEST_F(Book, InputWhileItIsMadeFinishesItAndReachesItWhole) {
    save.setbooknewonoff(1, 6, 2, 2);  // star 7, item 3: seen
    struct Case {
        int frame;  // frames stepped after the opening
        bool backKey;
    };
    const Case cases[] = {{0, false}, {1, false}, {kBuildFrames - 1, false}, {0, true}, {kBuildFrames / 2, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frame << (c.backKey ? " back key" : " touch"));
        book = BookPopup::openOn(town);
        h().step(c.frame);
        ASSERT_FALSE(book->isBuilt());
        if (c.backKey) {
            h().backKey();
            h().step();
            EXPECT_EQ(h().find<BookPopup>(), nullptr);
            continue;
        }
        // Where the cell stands with the grid at its top row, as the whole book shows it.
        const ScrollRect r = BookPopup::cellRect(0, 2);
        h().touch(offset() + 227.f + static_cast<float>(r.x) + 78.f, 57.f - 760.f + static_cast<float>(r.y) + 87.f);
        EXPECT_TRUE(book->isBuilt());
        EXPECT_TRUE(h().isShown(book));
        ASSERT_TRUE(viewerOpens());
        EXPECT_EQ(viewers().size(), 1u);
        EXPECT_EQ(save.getgeartouchcnt(), 33);
        EXPECT_EQ(count(), "found 1");
        h().step();
        book->removeFromParent();
        h().step();
    }
}

// Only the rows that reach into the view (538 points from -offset, 20 more on each side) are
// drawn, wherever the grid is scrolled to: row r stands from 1114 - 184 r to 174 above that.
TEST_F(Book, DrawsOnlyTheRowsThatReachIntoTheView) {
    openBook();
    const struct {
        float offset;
        int first, last;
    } cases[] = {{-760.f, 0, 2}, {0.f, 4, 6}, {-380.f, 1, 5}, {-750.f, 0, 3}, {-555.f, 1, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.offset);
        scrollTo(c.offset);
        h().step();
        for (int r = 0; r < 7; ++r) {
            for (int col = 0; col < 5; ++col) EXPECT_EQ(h().isShown(frame(r, col)), r >= c.first && r <= c.last) << r;
        }
    }
    // A drag up the grid by a row and a half shows the rows it brings in.
    scrollTo(-760.f);
    h().drag({offset() + 400.f, 200.f}, {offset() + 400.f, 476.f}, 12);
    h().step(60);
    EXPECT_TRUE(h().isShown(frame(3, 0)));
    EXPECT_FALSE(h().isShown(frame(0, 0)));
}

// ----- The grid's hit boxes -------------------------------------------------------------------

struct HitCase {
    float width;
    float scroll;
    int row;
    int column;
};

class BookHits : public Book, public ::testing::WithParamInterface<HitCase> {};

// The frame of the cell is drawn from L to L + 156 (L = offset + 232 + 165 column) and from B to
// B + 174 (B = 57 + scroll + 1114 - 184 row): its edges hit, one point beyond them does not.
TEST_P(BookHits, MatchTheDrawnFramesEdgesIncluded) {
    const HitCase& c = GetParam();
    if (c.width != 1280.f) openWindow(c.width);
    openBook();
    scrollTo(c.scroll);
    const float left = offset() + 232.f + 165.f * static_cast<float>(c.column);
    const float bottom = 57.f + c.scroll + 1114.f - 184.f * static_cast<float>(c.row);
    const float midX = left + 78.f;
    const float midY = bottom + 87.f;
    struct Point {
        float x, y;
        bool hits;
    };
    const Point points[] = {{left, midY, true},          {left - 1.f, midY, false},   {left + 156.f, midY, true},
                            {left + 157.f, midY, false}, {midX, bottom, true},         {midX, bottom - 1.f, false},
                            {midX, bottom + 174.f, true}, {midX, bottom + 175.f, false}};
    const engine::Vec2 framePlace = frame(c.row, c.column)->getPosition();
    for (const Point& p : points) {
        if (p.y < 62.f || p.y > 595.f) continue;  // outside the grid's window
        SCOPED_TRACE(testing::Message() << p.x << ", " << p.y);
        h().touchDown(p.x, p.y);
        auto* highlight = h().findByName("highlight", book);
        const bool onCell = highlight->isVisible() && highlight->getPosition() == framePlace;
        EXPECT_EQ(onCell, p.hits);
        // Away and up: the cell lets go and nothing opens.
        h().touchMove(p.x + 100.f, p.y);
        h().touchUp(p.x + 100.f, p.y);
        h().step();
    }
}

INSTANTIATE_TEST_SUITE_P(Offsets, BookHits,
                         ::testing::Values(HitCase{1280.f, -760.f, 0, 0}, HitCase{1280.f, -760.f, 1, 4},
                                           HitCase{1280.f, 0.f, 6, 2}, HitCase{1280.f, -300.f, 3, 1},
                                           HitCase{1520.f, -760.f, 0, 4}, HitCase{1520.f, -420.f, 4, 0}));

TEST_F(Book, ATouchThatMovesMoreThan25PointsOpensNothing) {
    save.setbooknewonoff(1, 6, 0, 2);
    openBook();
    struct Move {
        float dx, dy;
        bool opens;
    };
    const Move moves[] = {{26.f, 0.f, false}, {0.f, -26.f, false}, {25.f, 25.f, true}, {-25.f, 0.f, true}};
    for (const Move& m : moves) {
        SCOPED_TRACE(testing::Message() << m.dx << ", " << m.dy);
        const engine::Vec2 at = cellCentre(0, 0);
        h().touchDown(at.x, at.y);
        h().touchMove(at.x + m.dx, at.y + m.dy);
        h().touchMove(at.x, at.y);
        h().touchUp(at.x, at.y);
        EXPECT_EQ(viewerOpens(), m.opens);
        EXPECT_EQ(viewers().size(), m.opens ? 1u : 0u);
        closeViewers();
    }
}

// ----- Opening entries ------------------------------------------------------------------------

TEST_F(Book, NotFoundAndSeenEntriesOpenTheirViewerAtOnceWithoutAReport) {
    save.setbooknewonoff(3, 6, 2, 2);  // tab 3, star 7, item 3: seen
    save.setbooknewonoff(4, 0, 0, 0);  // tab 4, star 1, item 1: not found
    openBook();
    tapTab(3);
    tapCell(0, 2);
    ASSERT_TRUE(viewerOpens());
    ASSERT_EQ(viewers().size(), 1u);
    EXPECT_NE(h().find<BookGearInformationPopup>(), nullptr);
    EXPECT_EQ(save.getgeartouchcnt(), 33);
    EXPECT_EQ(save.getgardeptouchcnt(), 3);
    EXPECT_EQ(save.getrealtempvalue17(), 0);
    closeViewers();
    tapTab(4);
    scrollTo(0.f);
    tapCell(6, 0);
    auto* aux = h().find<BookGearInformationPopup2>();
    ASSERT_NE(aux, nullptr);
    EXPECT_EQ(aux->convertToWorldSpace(engine::Vec2(0.f, 0.f)), engine::Vec2(offset(), 0.f));
    EXPECT_EQ(save.getgeartouchcnt(), 1);
    EXPECT_EQ(save.getgardeptouchcnt(), 4);
    EXPECT_TRUE(seenBodies().empty());
    EXPECT_EQ(save.getmydiavalue(), 100);
}

TEST_F(Book, ANewEntryIsReportedAndItsViewerPaysTheFirstLookOnce) {
    save.setbooknewonoff(2, 5, 3, 1);  // star 6, item 4: code 29, row 1, column 3
    save.setbooknewonoff(2, 0, 0, 2);
    answer("booknewtouch", Reply::ok(R"([{"return":1}])"), 1);
    openBook();
    tapTab(2);
    EXPECT_EQ(count(), "found 2");
    h().touch(cellCentre(1, 3));
    EXPECT_TRUE(viewers().empty()) << "the viewer waits for the server";
    EXPECT_FALSE(markedNew(1, 3));
    ASSERT_TRUE(finishWaits());
    h().step();
    ASSERT_TRUE(viewerOpens());
    h().step();
    ASSERT_EQ(seenBodies().size(), 1u);
    EXPECT_NE(seenBodies()[0].find("code=2&value=29"), std::string::npos) << seenBodies()[0];
    ASSERT_EQ(viewers().size(), 1u);
    EXPECT_EQ(save.getbooknewonoff(2, 5, 3), 2);
    EXPECT_EQ(save.getmydiavalue(), 115);
    EXPECT_EQ(save.getrealtempvalue17(), 0);
    EXPECT_EQ(count(), "found 2");
    // The entry is seen now: it opens at once and pays nothing more.
    closeViewers();
    tapCell(1, 3);
    ASSERT_TRUE(viewerOpens());
    h().step();
    EXPECT_EQ(viewers().size(), 1u);
    EXPECT_EQ(seenBodies().size(), 1u);
    EXPECT_EQ(save.getmydiavalue(), 115);
}

// The back key in the frame the new entry's viewer shows closes it before its first frame: the
// device still takes in, once, the 15 diamonds the server granted with its acceptance.
TEST_F(Book, ANewEntrysViewerClosedAtOnceStillTakesInTheFirstLook) {
    const struct {
        const char* name;
        int tab, star, item;  // booknewonoff's indices
        int row, column;      // the entry's cell
        bool top;             // scrolled to the top rows
    } cases[] = {{"gear", 2, 5, 3, 1, 3, false}, {"auxiliary", 4, 0, 0, 6, 0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        save.setmydiavalue(100);
        save.setmainvaluenew(0);
        save.setbooknewonoff(c.tab, c.star, c.item, 1);
        answer("booknewtouch", Reply::ok(R"([{"return":1}])"), 1);
        openBook();
        tapTab(c.tab);
        if (c.top) scrollTo(0.f);
        h().touch(cellCentre(c.row, c.column));
        ASSERT_TRUE(finishWaits());
        ASSERT_TRUE(viewerOpens());
        EXPECT_EQ(save.getmydiavalue(), 100) << "the viewer has not had its first frame";
        h().backKey();
        h().step();
        EXPECT_TRUE(viewers().empty()) << "the back key closed the viewer";
        ASSERT_NE(h().find<BookPopup>(), nullptr);
        EXPECT_EQ(save.getmydiavalue(), 115);
        EXPECT_EQ(save.getmainvaluenew(), 3);
        EXPECT_EQ(save.getrealtempvalue17(), 0);
        EXPECT_EQ(save.getbooknewonoff(c.tab, c.star, c.item), 2);
        // Seen now: it opens again and pays nothing more.
        h().step(5);
        tapCell(c.row, c.column);
        ASSERT_TRUE(viewerOpens());
        h().step();
        closeViewers();
        EXPECT_EQ(save.getmydiavalue(), 115);
        EXPECT_EQ(seenBodies().size(), 1u);
        book->removeFromParent();
        h().step();
        http->clearRequests();
    }
}

TEST_F(Book, ARefusedReportLeavesTheEntryNewAndTheOtherEntriesOpen) {
    save.setbooknewonoff(1, 6, 0, 1);
    save.setbooknewonoff(1, 6, 1, 2);
    answer("booknewtouch", Reply::ok(R"([{"return":0}])"), 1);
    openBook();
    tapCell(0, 0);
    ASSERT_TRUE(finishWaits());
    h().step();
    EXPECT_TRUE(viewers().empty());
    EXPECT_EQ(banners("globalstr71"), 1u);
    EXPECT_EQ(save.getbooknewonoff(1, 6, 0), 1);
    EXPECT_TRUE(markedNew(0, 0));
    EXPECT_EQ(save.getrealtempvalue17(), 0);
    EXPECT_EQ(save.getmydiavalue(), 100);
    tapCell(0, 1);
    EXPECT_TRUE(viewerOpens());
    EXPECT_EQ(viewers().size(), 1u) << "a seen entry still opens";
}

TEST_F(Book, AFailedReportIsRetriedOrGivenUpWithTheEntryStillNew) {
    save.setbooknewonoff(1, 6, 0, 1);
    // Two runners' sendings fail (each sends once and re-sends four times), then the server answers.
    answer("booknewtouch", Reply::failure(), 10);
    openBook();
    tapCell(0, 0);
    ASSERT_TRUE(h().stepUntil([this] { return h().find<CheckPopup>() != nullptr; }, 59 * 60));
    ASSERT_EQ(seenBodies().size(), 5u);
    auto* dialog = h().find<CheckPopup>();
    tap(0.f, 0.f);  // beside the buttons
    h().backKey();
    h().step();
    ASSERT_EQ(h().find<CheckPopup>(), dialog) << "neither a touch beside it nor the back key closes it";
    ASSERT_NE(h().find<BookPopup>(), nullptr);
    // Retrying sends the same report again.
    tapNode(dialog->getConfirmButton());
    ASSERT_TRUE(h().stepUntil([this] { return h().find<CheckPopup>() != nullptr; }, 59 * 60));
    ASSERT_EQ(seenBodies().size(), 10u);
    EXPECT_EQ(seenBodies().back(), seenBodies().front());
    // Giving up ends the wait with the entry still new.
    tapNode(h().find<CheckPopup>()->getSecondButton());
    h().step(2);
    EXPECT_EQ(h().find<CheckPopup>(), nullptr);
    EXPECT_EQ(save.getwhatserverloading(), 0);
    EXPECT_EQ(save.getreloadonoff(), 0);
    EXPECT_EQ(save.getbooknewonoff(1, 6, 0), 1);
    EXPECT_TRUE(markedNew(0, 0));
    EXPECT_EQ(save.getrealtempvalue17(), 0);
    EXPECT_TRUE(viewers().empty());
    // The book goes on: the entry is reported again, and this time the server accepts it.
    tapCell(0, 0);
    ASSERT_TRUE(finishWaits());
    h().step();
    ASSERT_TRUE(viewerOpens());
    h().step();
    EXPECT_EQ(seenBodies().size(), 11u);
    EXPECT_EQ(viewers().size(), 1u);
    EXPECT_EQ(save.getbooknewonoff(1, 6, 0), 2);
    EXPECT_EQ(save.getmydiavalue(), 115);
}

// A look given up is not retried: the next new entry's look reports that entry, not the one given
// up (whose report the server would take and pay, while the device pays for the other and keeps
// the first new, to be paid again by the device alone).
TEST_F(Book, AGivenUpReportLeavesNothingToTheNextEntrysReport) {
    save.setbooknewonoff(1, 6, 0, 1);  // star 7, item 1: code 31, row 0, column 0
    save.setbooknewonoff(1, 6, 1, 1);  // star 7, item 2: code 32, row 0, column 1
    // One runner's sendings fail (it sends once and re-sends four times), then the server answers.
    answer("booknewtouch", Reply::failure(), 5);
    answer("booknewtouch", Reply::ok(R"([{"return":1}])"));
    openBook();
    tapCell(0, 0);
    ASSERT_TRUE(h().stepUntil([this] { return h().find<CheckPopup>() != nullptr; }, 59 * 60));
    ASSERT_EQ(seenBodies().size(), 5u);
    tapNode(h().find<CheckPopup>()->getSecondButton());
    h().step(2);
    ASSERT_EQ(h().find<CheckPopup>(), nullptr);
    EXPECT_EQ(save.getbooknewonoff(1, 6, 0), 1);

    // Each look, answered, reports its own entry: the one after the give-up and then the entry
    // given up, still new.
    const struct {
        int row, column, star, item;
        const char* body;
        int diamonds;
    } looks[] = {{0, 1, 6, 1, "code=1&value=32", 115}, {0, 0, 6, 0, "code=1&value=31", 130}};
    std::size_t reports = 5;
    for (const auto& look : looks) {
        SCOPED_TRACE(look.body);
        tapCell(look.row, look.column);
        ASSERT_TRUE(finishWaits());
        h().step();
        ASSERT_TRUE(viewerOpens());
        h().step();
        ASSERT_EQ(seenBodies().size(), ++reports);
        EXPECT_NE(seenBodies().back().find(look.body), std::string::npos) << seenBodies().back();
        EXPECT_EQ(save.getbooknewonoff(1, look.star, look.item), 2);
        EXPECT_EQ(save.getmydiavalue(), look.diamonds);
        closeViewers();
    }
}

// ----- Materials ------------------------------------------------------------------------------

TEST_F(Book, MaterialsFoundFollowTheProgressOfTheBag) {
    struct Case {
        int progress;
        int found;
    };
    const Case cases[] = {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {9, 4}, {10, 5}, {21, 11}, {22, 11}, {23, 12},
                          {69, 34}, {70, 35}, {75, 38}, {-4, 0}};
    for (const Case& c : cases) EXPECT_EQ(BookPopup::materialsFound(c.progress), c.found) << c.progress;
}

TEST_F(Book, TheMaterialTabShowsTheBagFoundByProgressAndItsButtonsFrom22) {
    struct Case {
        int progress;
        int counted;  // above 35 all are found
        int found;
        bool buttons;
    };
    const Case cases[] = {{21, 11, 11, false}, {22, 11, 11, true}, {70, 35, 35, true}, {90, 45, 35, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.progress);
        save.setnowstage(c.progress);
        openBook();
        EXPECT_FALSE(h().findByName("bag1", book)->isVisible()) << "no bag buttons on the gear tabs";
        tapTab(6);
        EXPECT_EQ(book->getMaterialCount(), c.counted);
        EXPECT_EQ(count(), "found " + std::to_string(c.found));
        EXPECT_EQ(h().findByName("bag1", book)->isVisible(), c.buttons);
        EXPECT_EQ(h().findByName("bag2", book)->isVisible(), c.buttons);
        EXPECT_FALSE(h().findByName("legend", book)->isVisible());
        int uncovered = 0;
        for (int r = 0; r < 7; ++r) {
            for (int col = 0; col < 5; ++col) uncovered += covered(r, col) ? 0 : 1;
        }
        EXPECT_EQ(uncovered, c.found);
        EXPECT_EQ(pictureOf(dynamic_cast<engine::Sprite*>(h().findByName("picture", frame(2, 3)))), "Item/5/3-4.png");
        book->removeFromParent();
        h().step();
    }
}

TEST_F(Book, AFoundMaterialOpensItsStageAndOneBeyondNamesTheStageToClearFirst) {
    save.setnowstage(14);  // chapter 2 stage 4 reached: 5 + 2 = 7 found
    save.setnowstage_2(0);
    openBook();
    tapTab(6);
    ASSERT_EQ(book->getMaterialCount(), 7);
    struct Case {
        int row, column;
        bool opens;
        int chapter, stage;
        const char* banner;
    };
    const Case cases[] = {
        {0, 0, true, 1, 1, nullptr},          {1, 1, true, 2, 3, nullptr},  // the 7th: the last found one
        {1, 2, false, 2, 4, "clear 2-4"},     {2, 0, false, 2, 10, "clear 2-10"},
        {6, 4, false, 7, 9, "clear 7-9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.row << ", " << c.column);
        scrollTo(c.row >= 3 ? 0.f : -760.f);
        tapCell(c.row, c.column);
        EXPECT_EQ(save.getrealtempvalue8(), c.chapter);
        EXPECT_EQ(save.getrealtempvalue9(), c.stage);
        auto* stage = h().find<StageTouchPopup>();
        EXPECT_EQ(stage != nullptr, c.opens);
        if (stage) stage->removeFromParent();
        if (c.banner) {
            EXPECT_EQ(banners(c.banner), 1u);
        }
        for (AlarmPopup* banner : h().findAllOf<AlarmPopup>()) banner->removeFromParent();
        save.setalarmnew(0);
        h().step();
    }
    // The second bag (its buttons show from progress 22) at progress 0: nothing found; its
    // first place names the first stage.
    book->removeFromParent();
    save.setnowstage(22);
    openBook();
    tapTab(6);
    tapBag(2);
    EXPECT_EQ(book->getBagKind(), 2);
    EXPECT_EQ(save.getnormalstrongcnt(), 2);
    EXPECT_EQ(book->getMaterialCount(), 0);
    EXPECT_EQ(pictureOf(dynamic_cast<engine::Sprite*>(h().findByName("picture", frame(0, 0)))), "Item/7/1-1.png");
    tapCell(0, 0);
    EXPECT_EQ(h().find<StageTouchPopup>(), nullptr);
    EXPECT_EQ(save.getrealtempvalue8(), 1);
    EXPECT_EQ(save.getrealtempvalue9(), 1);
    EXPECT_EQ(banners("clear hard 1-1"), 1u);
}

// ----- Leaving --------------------------------------------------------------------------------

TEST_F(Book, TheCloseButtonAndTheBackKeyRemoveTheBookWithWhatItOpened) {
    openBook();
    tapCell(0, 0);
    ASSERT_TRUE(viewerOpens());
    ASSERT_EQ(viewers().size(), 1u);
    closeViewers();
    // A press on the close control that leaves it does nothing.
    h().touchDown(211.f + 900.f, 620.f);
    h().touchUp(211.f + 700.f, 300.f);
    h().step();
    ASSERT_NE(h().find<BookPopup>(), nullptr);
    tap(211.f + 900.f, 620.f);
    EXPECT_EQ(h().find<BookPopup>(), nullptr);

    openBook();
    tapCell(0, 0);
    ASSERT_TRUE(viewerOpens());
    save.setbackbuttoncnt(2);
    h().backKey();
    h().step();
    EXPECT_NE(h().find<BookPopup>(), nullptr) << "held off while the guard counts down";
    h().step(3);
    closeViewers();
    h().backKey();
    h().step();
    EXPECT_EQ(h().find<BookPopup>(), nullptr);
    EXPECT_EQ(save.getbackbuttoncnt(), 3);
}

}  // namespace
