// The mailbox's legend: its fixed table of texts, its close button and back key, and that no
// touch reaches the mailbox under it.
#include <set>
#include <string>
#include <vector>

#include "PostPopupFixture.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/ui/Button.h"
#include "shop/PostBoxInfoPopup.h"
#include "support/UnreadableTexts.h"

namespace {

// Taps the mailbox's info button to bring up the legend, then reads its table back through nodes
// named by column and row, each holding a child called "text". Words, colours and positions are
// compared with fixed values, and later tests press the close button, the back key and points of
// the mailbox beneath while watching both popups. A mailbox has to be open first, since openLegend
// taps a button on it. The legend is looked up in the scene at every call, so legend() gives null
// once it has closed.
class MailLegend : public PostPopupFixture {
public:
    PostBoxInfoPopup* openLegend(PostPopup* popup) {
        tap(popup->getInfoButton());
        return legend();
    }
    PostBoxInfoPopup* legend() const { return h().find<PostBoxInfoPopup>(); }
    std::string cellText(int column, int row) const {
        engine::Node* cell = h().findByName("cell" + std::to_string(column) + std::to_string(row), legend());
        auto* label = cell ? dynamic_cast<engine::Label*>(cell->getChildByName("text")) : nullptr;
        return label ? label->getString() : "<none>";
    }
    // A missing cell gives (1, 2, 3), a colour that no expected cell has, so it cannot pass for a
    // real one.
    engine::Color3B cellColour(int column, int row) const {
        engine::Node* cell = h().findByName("cell" + std::to_string(column) + std::to_string(row), legend());
        engine::Node* label = cell ? cell->getChildByName("text") : nullptr;
        return label ? label->getColor() : engine::Color3B(1, 2, 3);
    }
};

// Each cell's words stand inside its 150 x 60 box, the longest of each column in both languages.
TEST_F(MailLegend, EveryCellsWordsFitItsBox) {
    // Real words are needed here because the fixture's texts otherwise read as their keys, whose
    // length says nothing about fit. Keys run down a column: column 2 starts at globalstr2028 in
    // row 1, so row 4 holds globalstr2031.
    useGameTexts({{"globalstr2005", "Attendance event", "출석 이벤트"},
                  {"globalstr2023", "Gold of the attendance event", "출석 이벤트 골드"},
                  {"globalstr2028", "Diamonds of the attendance event", "출석 이벤트 다이아"},
                  {"globalstr2033", "Crystals of the attendance event", "출석 이벤트 크리스탈"},
                  {"globalstr2038", "Tickets of the attendance event", "출석 이벤트 입장권"},
                  {"globalstr2043", "Gear of the attendance event", "출석 이벤트 장비"}});
    for (const TextLanguage& language : kTextLanguages) {
        SCOPED_TRACE(language.name);
        // The language is set before the mailbox and the legend are made, so both are built under
        // it.
        GameManager::getInstance()->language = language.code;
        PostPopup* popup = open();
        PostBoxInfoPopup* shown = openLegend(popup);
        ASSERT_NE(shown, nullptr);
        h().step(2);
        std::set<const engine::Label*> cells;
        for (const engine::Label* label : h().findAllOf<engine::Label>(shown)) {
            // The cell texts are picked by name, which leaves out other labels of the legend. The
            // pointers hold until the mailbox is removed below, so the check has to come first.
            if (label->getName() == "text") cells.insert(label);
        }
        EXPECT_EQ(unreadableTexts(h(), cells), std::vector<std::string>());
        // The legend is a child of the mailbox and goes with it; left standing, it could be the
        // one legend() finds in the next language.
        popup->removeFromParent();
        h().step(2);
    }
}

TEST_F(MailLegend, TheInfoButtonOpensTheTableOfKindsAndRewards) {
    PostPopup* popup = open();
    PostBoxInfoPopup* shown = openLegend(popup);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->getParent(), popup);
    // This puts it above a claim's reward popup, which is added to the mailbox at 99999.
    EXPECT_EQ(shown->getLocalZOrder(), 100000);
    EXPECT_EQ(shown->getFrame()->getContentSize(), engine::Size(1050.f, 540.f));
    const struct {
        int column;
        int row;
        const char* text;
        engine::Color3B colour;
    } cells[] = {
        {0, 0, "globalstr2019", {255, 255, 255}}, {0, 1, "globalstr2005", {255, 0, 254}},
        {0, 3, "globalstr2007", {238, 169, 57}},  {0, 5, "globalstr2009", {207, 137, 83}},
        {1, 0, "globalstr460", {255, 255, 255}},  {2, 0, "globalstr547", {255, 255, 255}},
        {3, 0, "globalstr1767", {255, 255, 255}}, {4, 0, "globalstr1751", {255, 255, 255}},
        {5, 0, "globalstr596", {255, 255, 255}},  {1, 1, "globalstr2023", {255, 255, 255}},
        {2, 4, "globalstr2031", {255, 255, 255}}, {5, 5, "globalstr2047", {255, 255, 255}},
    };
    for (const auto& c : cells) {
        SCOPED_TRACE(std::to_string(c.column) + "," + std::to_string(c.row));
        EXPECT_EQ(cellText(c.column, c.row), c.text);
        EXPECT_EQ(cellColour(c.column, c.row), c.colour);
    }
    // Cells of 150 x 60 with 5 points between them, row 0 at the top.
    engine::Node* corner = h().findByName("cell00", shown);
    engine::Node* last = h().findByName("cell55", shown);
    EXPECT_EQ(corner->getPosition(), engine::Vec2(30.f, 400.f));
    // A step is the cell plus its gap, 150 + 5 across and 60 + 5 down: column 5 starts at 30 + 775
    // = 805 and row 5 at 400 - 325 = 75.
    EXPECT_EQ(last->getPosition(), engine::Vec2(30.f + 5.f * 155.f, 400.f - 5.f * 65.f));
}

TEST_F(MailLegend, ItsCloseButtonSoundsTwiceAndClosesOnlyTheLegend) {
    posts(ticketPosts(1));
    PostPopup* popup = open();
    openLegend(popup);
    auto* close = dynamic_cast<engine::ui::Button*>(h().findByName("legendClose", legend()));
    ASSERT_NE(close, nullptr);
    // Counted after the legend is open, so a sound of the info button is left out, and before the
    // cancelled press, so the two sounds expected below cover both gestures.
    const std::size_t before = played("Sound/normalbutton.mp3");
    // Released off the button: it stays.
    const engine::Vec2 at = worldCentre(close);
    h().touchDown(at.x, at.y);
    h().touchMove(at.x - 200.f, at.y - 200.f);
    h().touchUp(at.x - 200.f, at.y - 200.f);
    ASSERT_NE(legend(), nullptr);
    tap(close);
    EXPECT_EQ(legend(), nullptr);
    EXPECT_EQ(played("Sound/normalbutton.mp3"), before + 2);
    EXPECT_EQ(mailbox(), popup);
}

TEST_F(MailLegend, ItsBackKeyClosesOnlyTheLegend) {
    posts(ticketPosts(1));
    PostPopup* popup = open();
    openLegend(popup);
    // The guard counts down by one a frame and the key is ignored until it reaches 0. Closing the
    // legend raises it to 3, hence the three frames stepped before the key can close the mailbox.
    save.setbackbuttoncnt(1);
    h().backKey();
    EXPECT_NE(legend(), nullptr) << "the guard is up";
    h().step();
    h().backKey();
    EXPECT_EQ(legend(), nullptr);
    EXPECT_EQ(mailbox(), popup) << "the same key release leaves the mailbox open";
    EXPECT_EQ(save.getbackbuttoncnt(), 3);
    h().step(3);
    h().backKey();
    EXPECT_EQ(mailbox(), nullptr);
}

TEST_F(MailLegend, TouchesOnTheLegendNeverReachTheMailbox) {
    posts(ticketPosts(1));
    PostPopup* popup = open();
    openLegend(popup);
    // The points are the claim button of the one row in use, the mailbox's close area and a spot
    // near the corner. The covers are checked while the finger is down, because a release hides
    // them and would mask a press that got through.
    for (const engine::Vec2& at : {claimPoint(98), closePoint(), engine::Vec2(100.f, 100.f)}) {
        h().touchDown(at.x, at.y);
        EXPECT_FALSE(popup->getSelectionCover()->isVisible());
        EXPECT_FALSE(popup->getClosePressCover()->isVisible());
        h().touchUp(at.x, at.y);
    }
    EXPECT_EQ(sent("postboxget2"), 0u);
    EXPECT_EQ(mailbox(), popup);
    EXPECT_NE(legend(), nullptr);
}

}  // namespace
