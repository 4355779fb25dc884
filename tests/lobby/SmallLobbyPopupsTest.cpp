// The store-review prompt, the quest row and the reset-time help.
#include "LobbyTestFixture.h"
#include "boot/OutsidePages.h"
#include "lobby/InitTimeHelpPopup.h"
#include "lobby/MainCell.h"
#include "lobby/ReviewPopup.h"
#include "ui/RQMenuItem.h"

namespace {

// ----- store review -------------------------------------------------------------------------

class StoreReview : public LobbyTestFixture {
public:
    // The result scene stands at x = X; the prompt at (0, 0) in it.
    void open(float width = 1280.f) {
        // The layer carries the wide-screen offset and the prompt sits at its origin, so the
        // prompt's own points stay design points; press() adds the same offset to reach them.
        openWindow(width);
        engine::Layer* result = engine::Layer::create();
        result->setPosition(static_cast<float>(GameManager::getInstance()->winWidthOffset), 0.f);
        h().scene()->addChild(result);
        ReviewPopup* popup = ReviewPopup::create();
        popup->setAnchorPoint(engine::Vec2(0.f, 0.f));
        result->addChild(popup, 99999);
    }
    bool isOpen() const { return h().find<ReviewPopup>() != nullptr; }
    void press(float x, float y) {
        const float offset = static_cast<float>(GameManager::getInstance()->winWidthOffset);
        h().touch(x + offset, y);
    }
};

// The prompting count of 15 becomes 999, while the decline count keeps its 1, which tells "left
// alone" from a reset to 0 or a counted decline (2). The second market also runs in a wider
// window, so the press is tried through the offset as well.
TEST_F(StoreReview, ReviewingOpensTheStoreOfTheBuildAndEndsThePrompting) {
    struct Case {
        int market;
        float width;
    };
    for (const Case c : {Case{1, 1280.f}, Case{2, 1520.f}}) {
        SCOPED_TRACE(c.market);
        GameManager::getInstance()->marketCode = c.market;
        save.setreviewcnt(15);
        save.setreviewcanclecnt(1);
        open(c.width);
        press(770.f, 170.f);
        EXPECT_FALSE(isOpen());
        EXPECT_EQ(save.getreviewcnt(), 999);
        EXPECT_EQ(save.getreviewcanclecnt(), 1);
        // Only the newest page is compared, so pages opened earlier do not matter.
        EXPECT_EQ(engine::Application::getOpenedURLs().back(),
                  c.market == 2 ? OutsidePages::oneStorePage() : OutsidePages::googlePlayPage());
    }
}

// The opposite of reviewing: 15 goes back to 0 and the declines go from 2 to 3.
TEST_F(StoreReview, DecliningRestartsTheCountAndRecordsIt) {
    save.setreviewcnt(15);
    save.setreviewcanclecnt(2);
    open(1520.f);
    press(510.f, 170.f);
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(save.getreviewcnt(), 0);
    EXPECT_EQ(save.getreviewcanclecnt(), 3);
}

// A third way out, distinct from both buttons: the prompt goes, yet 15 and 1 stay, so it counts
// neither as a review nor as a decline.
TEST_F(StoreReview, TheBackKeyChangesNeitherCount) {
    save.setreviewcnt(15);
    save.setreviewcanclecnt(1);
    open();
    h().backKey();
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(save.getreviewcnt(), 15);
    EXPECT_EQ(save.getreviewcanclecnt(), 1);
}

TEST_F(StoreReview, ASlideOffTheButtonOpensNothing) {
    open();
    // The list may already hold pages, so its length before the gesture is the measure, not
    // whether it is empty.
    const std::size_t before = engine::Application::getOpenedURLs().size();
    // Goes down on the point that opens the store in the review test, then moves 230 up before the
    // release. The prompt has to stay open too, so a slide is not a decline either.
    h().touchDown(770.f, 170.f);
    h().touchMove(770.f, 400.f);
    h().touchUp(770.f, 400.f);
    EXPECT_TRUE(isOpen());
    EXPECT_EQ(engine::Application::getOpenedURLs().size(), before);
}

// ----- the quest row ------------------------------------------------------------------------

class QuestRow : public LobbyTestFixture {
public:
    // Opens the window for the first row only; later rows join the same scene at the same spot.
    // The kind is handed over twice, and the test of the buttons expects it back as the button's
    // tag.
    MainCell* build(int kind, bool complete) {
        if (!m_row) openWindow();
        MainCell* cell = MainCell::create();
        // The callback writes into this fixture, so the cell must not be pressed after the fixture
        // is gone.
        cell->initWithCellSize(engine::Size(700.f, 110.f), kind, [this](engine::Ref* sender) {
            pressed = dynamic_cast<engine::Node*>(sender)->getTag();
        }, kind, complete);
        cell->setPosition(100.f, 300.f);
        h().scene()->addChild(cell);
        m_row = true;
        return cell;
    }
    // Collects labels under the given cell only, so rows left in the scene by earlier passes do
    // not mix in. Within this class the name hides the texts() without arguments.
    static std::vector<std::string> texts(const engine::testkit::Harness& harness, MainCell* cell) {
        std::vector<std::string> out;
        for (engine::Label* label : harness.findAllOf<engine::Label>(cell)) out.push_back(label->getString());
        return out;
    }
    static RQMenuItem* buttonOf(const engine::testkit::Harness& harness, MainCell* cell) {
        return harness.find<RQMenuItem>(cell);
    }
    // No quest kind used here is -1, so a press that never arrives cannot pass for one that did.
    int pressed = -1;

private:
    bool m_row = false;
};

// The formats go into the table before build(), because the titles are read straight after it with
// no frame between. Quest 7 shows a count of 9 as 5/5 and 2 as 2/5; quest 0 shows 12/10 uncapped.
TEST_F(QuestRow, CountsAreCappedAtTheTargetExceptQuestZero) {
    GameManager* manager = GameManager::getInstance();
    manager->textTable["globalstr835"]["en"] = "kills %d/%d";
    manager->textTable["globalstr845"]["en"] = "stages %d/%d";
    manager->textTable["globalstr857"]["en"] = "days %d";
    manager->textTable["globalstr856"]["en"] = "buy the monthly pass";
    struct Case {
        int kind;
        int count;
        const char* title;
    };
    const Case cases[] = {{0, 12, "kills 12/10"}, {7, 9, "stages 5/5"}, {7, 2, "stages 2/5"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        save.setquestvalue(c.kind, c.count);
        const std::vector<std::string> shown = texts(h(), build(c.kind, false));
        EXPECT_NE(std::find(shown.begin(), shown.end(), c.title), shown.end());
    }
    // Quest 17 picks its title by this switch: 0 gives the text without a number, 1 the format
    // with the days.
    save.setdiabuyonoff(8, 0);
    std::vector<std::string> shown = texts(h(), build(17, false));
    EXPECT_NE(std::find(shown.begin(), shown.end(), "buy the monthly pass"), shown.end());
    save.setdiabuyonoff(8, 1);
    shown = texts(h(), build(17, false));
    EXPECT_NE(std::find(shown.begin(), shown.end(), "days 1"), shown.end());
}

TEST_F(QuestRow, TheButtonSaysWhatAPressDoes) {
    struct Case {
        int kind;
        bool complete;
        int takenToday;
        const char* picture;
        const char* caption;
    };
    // The taken flag wins over an unfinished quest (17) but has no effect on quest 5, which still
    // offers its reward. With the flag at 0, completion alone decides between the reward and the
    // move button.
    const Case cases[] = {{19, true, 1, "Button/suryungendbutton.png", "globalstr1158"},
                          {17, false, 1, "Button/suryungendbutton.png", "globalstr1158"},
                          {5, true, 1, "Button/bosangbutton.png", "globalstr1124"},
                          {19, true, 0, "Button/bosangbutton.png", "globalstr1124"},
                          {3, false, 0, "Button/movebutton.png", "globalstr1146"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " " << c.complete << " " << c.takenToday);
        save.setquesttodayonoff(c.kind, c.takenToday);
        MainCell* cell = build(c.kind, c.complete);
        RQMenuItem* item = buttonOf(h(), cell);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->getTag(), c.kind);
        const std::vector<std::string> shown = texts(h(), cell);
        EXPECT_NE(std::find(shown.begin(), shown.end(), c.caption), shown.end());
        // The picture is looked up among what was drawn, so a frame has to run first.
        h().step();
        EXPECT_FALSE(h().drawnWithTexture(c.picture).empty());
        // The picture check covers the whole window. The first two cases share a picture, so a row
        // left behind could satisfy the check for the next one.
        h().scene()->removeChild(cell);
    }
}

TEST_F(QuestRow, APressHandsTheKindToTheList) {
    MainCell* cell = build(11, false);
    h().step();
    tap(buttonOf(h(), cell));
    EXPECT_EQ(pressed, 11);
}

TEST_F(QuestRow, TheHighlightOperationsChangeNothing) {
    MainCell* cell = build(2, false);
    const std::vector<std::string> before = texts(h(), cell);
    cell->changeLabelColor(engine::Color4B(255, 0, 0, 255));
    cell->combackLabelColor();
    // The colour offered has green 0, so a label still wearing it after both calls would fail
    // here.
    for (engine::Label* label : h().findAllOf<engine::Label>(cell)) EXPECT_NE(label->getTextColor().g, 0);
    EXPECT_EQ(texts(h(), cell), before);
}

// ----- reset-time help ----------------------------------------------------------------------

class ResetHelp : public LobbyTestFixture {
public:
    InitTimeHelpPopup* open(int reset04, int reset12) {
        openWindow();
        GameManager* manager = GameManager::getInstance();
        // Both remaining times are in seconds and are set before create(), as the tests read the
        // countdowns without running a frame.
        manager->remainInitTime04 = reset04;
        manager->remainInitTime12 = reset12;
        InitTimeHelpPopup* popup = InitTimeHelpPopup::create();
        popup->setAnchorPoint(engine::Vec2(0.f, 0.f));
        h().scene()->addChild(popup, 7777);
        return popup;
    }
    bool isOpen() const { return h().find<InitTimeHelpPopup>() != nullptr; }
};

// The third start is the second minus 3600, wrapped into a day when negative: 1800 - 3600 = -1800,
// plus 86400 gives 84600. Exactly 3600 gives 0, not a full day.
TEST_F(ResetHelp, TheThirdCountdownIsAnHourBeforeTheSecond) {
    struct Case {
        int reset12;
        int third;
    };
    for (const Case c : {Case{1800, 84600}, Case{3600, 0}, Case{7200, 3600}}) {
        SCOPED_TRACE(c.reset12);
        InitTimeHelpPopup* popup = open(100, c.reset12);
        EXPECT_EQ(popup->getCountdownStart(0), 100);
        EXPECT_EQ(popup->getCountdownStart(1), c.reset12);
        EXPECT_EQ(popup->getCountdownStart(2), c.third);
    }
}

TEST_F(ResetHelp, TheCountdownsRunAndRollOverToTheNextDay) {
    // 2 seconds show as seconds alone; 3725 is 1 h 2 min 5 s and drops the seconds.
    InitTimeHelpPopup* popup = open(2, 3725);
    EXPECT_EQ(popup->getCountdown(0)->getString(), "reset in 02s");
    EXPECT_EQ(popup->getCountdown(1)->getString(), "reset in 01h 02m");
    // The wall clock is moved by hand, and the frames after it let the popup notice. At 2 seconds
    // the text reads 00s while the start has already moved on by a day; at 3 seconds 86402 - 3 =
    // 86399 remain, shown as 23h 59m.
    engine::Clock::advanceWallOverride(2);
    h().stepSeconds(0.6f);
    EXPECT_EQ(popup->getCountdown(0)->getString(), "reset in 00s") << "the tick at which the reset passes";
    EXPECT_EQ(popup->getCountdownStart(0), 2 + 86400);
    engine::Clock::advanceWallOverride(1);
    h().stepSeconds(0.6f);
    EXPECT_EQ(popup->getCountdown(0)->getString(), "reset in 23h 59m");
}

TEST_F(ResetHelp, BothButtonsCloseItAndTheBackKeyAlsoClearsTheBanner) {
    // The back key comes last because this loop does not itself put the back-button count back to
    // 0, which both button passes expect.
    for (const int way : {0, 1, 2}) {
        SCOPED_TRACE(way);
        InitTimeHelpPopup* popup = open(10, 20);
        // Set after opening, so a change can only come from what follows; 55 differs from the 9999
        // that the back key leaves.
        save.setalarmcnt(55);
        h().step();
        if (way == 0) tap(popup->getOkButton());
        if (way == 1) tap(popup->getCloseButton());
        if (way == 2) h().backKey();
        EXPECT_FALSE(isOpen());
        EXPECT_EQ(save.getalarmcnt(), way == 2 ? 9999 : 55);
        EXPECT_EQ(save.getbackbuttoncnt(), way == 2 ? 3 : 0);
    }
}

TEST_F(ResetHelp, ReleasingOffAButtonKeepsItOpen) {
    InitTimeHelpPopup* popup = open(10, 20);
    const engine::Vec2 at = worldCentre(popup->getOkButton());
    h().touchDown(at.x, at.y);
    EXPECT_EQ(popup->getOkButton()->getRendererNormal()->getColor().r, 130);
    // The tint has to return from 130 to 255 as soon as the finger leaves the button, before the
    // release; the release outside then closes nothing.
    h().touchMove(at.x, at.y + 300.f);
    EXPECT_EQ(popup->getOkButton()->getRendererNormal()->getColor().r, 255);
    h().touchUp(at.x, at.y + 300.f);
    EXPECT_TRUE(isOpen());
}

}  // namespace
