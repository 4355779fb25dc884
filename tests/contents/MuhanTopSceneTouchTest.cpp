// The tower scene by real touches and the back key: its buttons' rectangles and what each one
// does, the entry and its answers, the rankings, the way back, and the tick's small duties.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "TowerTestFixture.h"
#include "battle/BattleScene.h"
#include "lobby/InformationPopup.h"
#include "net/ReloadPopup.h"
#include "net/ServerLoadingPopup.h"
#include "pvp/RankingPopup.h"

namespace {

using namespace tower_test;

// Drives the tower scene as a player would and checks the drawn picture, the requests sent, the
// sounds and the saved values. A test queues its replies, opens the scene with openOn and touches
// design points, then steps frames before it looks at what was drawn. Requests need settle or
// stepUntil, since their answers and the scenes they open arrive over later frames. GameManager
// and the saved values carry results from the scene to the checks, so a test sets starting values
// before opening. Popups are removed by hand where a test has to go on behind them.
std::string replyFixture(const std::string& name) {
    // Binary mode keeps the reply's bytes unchanged. A file that cannot be opened gives an empty
    // string here, not an error, so a mistyped name shows up later as a failed expectation.
    std::ifstream in(std::string(THORNVEIL_FIXTURES) + "/replies/" + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class TowerTouches : public TowerTest {
protected:
    // The window is resized before the scene is built for it. Fourteen frames outlast the fade
    // from black, which takes thirteen, so tests begin on a clear picture.
    void openOn(float width) {
        if (width != 1280.f) openWindow(width);
        writeTables(monstersOn({1, 2, 3}), {{1, 2}});
        tower = openTower();
        h().step(14);
    }
    // Looks at what was drawn, not at the node tree, so a frame must be stepped after a touch
    // before the answer changes.
    bool coverShows(const char* picture) const { return !h().drawnWithTexture(picture).empty(); }
    // Finds the title by its text, which in these tests is the bare string key. A missing title is
    // reported as a failure and 0 is returned, because a fatal assertion cannot be used in a
    // function that returns a value.
    float titleWidth() const {
        for (engine::Label* label : h().findAllOf<engine::Label>(tower)) {
            if (label->getString() == "globalstr1738") return label->getContentSize().width;
        }
        ADD_FAILURE() << "no title";
        return 0.f;
    }
    // Held and released states differ by colour alone: 130 grey while pressed, white otherwise.
    // This button has no cover picture of its own.
    engine::Color3B helpTint() const {
        for (const engine::DrawItem* item : h().drawnWithTexture("Button/mulumbutton.png")) return item->color;
        ADD_FAILURE() << "no help button";
        return engine::Color3B();
    }
    MuhanTopScene* tower = nullptr;
};

// One button and what a press on it must lead to. The empty strings and the 0 are also checked: an
// empty page means that no request at all may go out.
struct ButtonCase {
    const char* name;
    float x, y;  // design points; the help button's x counts from the title's end
    const char* cover;  // the press cover drawn while held ("" none, "tint" the help button)
    const char* page;   // the page the release asks ("" none)
    const char* body;   // a fragment of its body
    int message;        // the banner it shows (0 none)
};

class TowerButtons : public TowerTouches, public ::testing::WithParamInterface<std::tuple<float, ButtonCase>> {};

TEST_P(TowerButtons, PressShowsItsCoverAndReleaseActs) {
    const auto& [width, c] = GetParam();
    openOn(width);
    float atX = c.x;
    // The help button follows the title, whose width depends on the text and font. For a title 100
    // wide, the x of 226 becomes 326.
    if (std::string(c.name).rfind("Help", 0) == 0) atX += titleWidth();
    // Drops sounds recorded while the scene opened, so that the count of one click below belongs
    // to this press.
    audio::AudioEngine::getInstance()->getRecording()->clear();
    touchDownAt(atX, c.y);
    h().step();
    if (std::string(c.cover) == "tint") {
        EXPECT_EQ(helpTint(), engine::Color3B(130, 130, 130));
    } else if (*c.cover) {
        EXPECT_TRUE(coverShows(c.cover)) << c.cover;
    }
    touchUpAt(atX, c.y);
    h().step();
    if (*c.page) {
        // Fatal on purpose of the next line, which indexes the first body and needs it to exist.
        ASSERT_EQ(sent(c.page), 1u) << c.page;
        EXPECT_NE(bodiesOf(c.page)[0].find(c.body), std::string::npos) << bodiesOf(c.page)[0];
    } else {
        EXPECT_EQ(http->requests().size(), 0u);
    }
    if (c.message) {
        EXPECT_TRUE(showsAlarm(c.message)) << c.message;
    }
    if (std::string(c.cover) == "tint") {
        EXPECT_EQ(helpTint(), engine::Color3B::WHITE);
    } else if (*c.cover) {
        EXPECT_FALSE(coverShows(c.cover)) << "the cover goes at release";
    }
    const auto effects = effectsPlayed();
    EXPECT_EQ(std::count(effects.begin(), effects.end(), "Sound/normalbutton.mp3"), 1) << "one click";
}

// Several points lie right at an edge. Enter answers at y 193, while the test of outside points
// finds nothing at y 194; the middle row answers at x 1058, and x 1057 beside Enter does nothing.
// Moving a rectangle by a point or two can therefore fail these cases.
const ButtonCase kButtons[] = {
    {"Back", 80.f, 670.f, "ButtonCover/backbuttoncover.png", "userallvalue9", "user_index", 0},
    {"BackTopLeftCorner", 0.f, 720.f, "ButtonCover/backbuttoncover.png", "userallvalue9", "user_index", 0},
    {"FirstRanking", 680.f, 60.f, "ButtonCover/rankingbuttoncover.png", "rank", "code=8", 0},
    {"SecondRanking", 1084.f, 98.f, "ButtonCover/enhancecover.png", "rank", "code=9", 0},
    {"TopRowLocked", 1150.f, 517.f, "ButtonCover/okcover.png", "", "", 162},
    {"MiddleRowLocked", 1058.f, 301.f, "ButtonCover/okcover.png", "", "", 162},
    {"Enter", 1246.f, 193.f, "ButtonCover/okcover.png", "ticketcheck3", "code=1", 0},
    {"HelpFromTitleEnd", 226.f, 675.f, "tint", "", "", 0},
};

INSTANTIATE_TEST_SUITE_P(Windows, TowerButtons,
                         ::testing::Combine(::testing::Values(1280.f, 1520.f), ::testing::ValuesIn(kButtons)),
                         [](const ::testing::TestParamInfo<std::tuple<float, ButtonCase>>& info) {
                             // Test names must be unique and made of letters, digits and
                             // underscores, as in Back_1280. Any width other than 1280 is labelled
                             // _1520, so a third width needs its own suffix or its names would
                             // collide.
                             return std::string(std::get<1>(info.param).name) +
                                    (std::get<0>(info.param) == 1280.f ? "_1280" : "_1520");
                         });

// Points just outside the rectangles, and a press slid off its button, do nothing.
TEST_F(TowerTouches, OutsideAndSlidOffDoNothing) {
    openOn(1520.f);
    audio::AudioEngine::getInstance()->getRecording()->clear();
    for (const engine::Vec2& p : {engine::Vec2(161.f, 670.f), engine::Vec2(1057.f, 150.f), engine::Vec2(1150.f, 194.f),
                                  engine::Vec2(603.f, 60.f), engine::Vec2(770.f, 60.f), engine::Vec2(1150.f, 400.f)}) {
        touchAt(p.x, p.y);
        h().step();
    }
    touchDownAt(1150.f, 157.f);
    h().step();
    EXPECT_TRUE(coverShows("ButtonCover/okcover.png"));
    // At y 260 the finger is above Enter, whose press began at 157. The press stays tied to the
    // button, which is why the cover returns at 160 without a new touch.
    touchMoveAt(1150.f, 260.f);
    h().step();
    EXPECT_FALSE(coverShows("ButtonCover/okcover.png")) << "gone as soon as the finger leaves";
    touchMoveAt(1150.f, 160.f);
    h().step();
    EXPECT_TRUE(coverShows("ButtonCover/okcover.png")) << "back when it returns";
    touchMoveAt(1150.f, 260.f);
    // Released off the button, so neither the action nor the click sound follows: both belong to a
    // release on the button.
    touchUpAt(1150.f, 260.f);
    h().step();
    EXPECT_TRUE(http->requests().empty());
    EXPECT_EQ(banners(), 0u);
    EXPECT_TRUE(effectsPlayed().empty());
}

// The checkbox is tested first and clicks at the press; it starts cleared on every visit.
TEST_F(TowerTouches, CheckboxTogglesTheAutoRepeat) {
    // Set to 1 beforehand so that the 0 expected after opening proves the scene clears it.
    gm()->towerAutoRepeat = 1;
    openOn(1280.f);
    engine::Node* check = tower->getChildByTag(MuhanTopScene::kCheckboxTag)->getChildByTag(MuhanTopScene::kCheckImageTag);
    EXPECT_EQ(gm()->towerAutoRepeat, 0);
    EXPECT_FALSE(check->isVisible());
    audio::AudioEngine::getInstance()->getRecording()->clear();
    // The sound is counted before a frame is stepped or the finger lifted, which separates this
    // box from the buttons that click on release.
    touchDownAt(1100.f, 30.f);
    EXPECT_EQ(effectsPlayed().size(), 1u) << "the click comes with the press";
    touchUpAt(1100.f, 30.f);
    h().step();
    EXPECT_EQ(gm()->towerAutoRepeat, 1);
    EXPECT_TRUE(check->isVisible());
    // A point far from the first press, near the opposite corner, toggles the same box back off.
    touchAt(1300.f, 94.f);
    h().step();
    EXPECT_EQ(gm()->towerAutoRepeat, 0);
    EXPECT_FALSE(check->isVisible());
    EXPECT_TRUE(http->requests().empty());
}

TEST_F(TowerTouches, HelpOpensTopicTwentyThree) {
    openOn(1520.f);
    // With the point 226, 675 of the button table, this shows that the help button spans both
    // places after the title.
    touchAt(titleWidth() + 253.f, 630.f);
    h().step();
    EXPECT_EQ(savedata.getwhatpopupcnt(), 23);
    EXPECT_NE(h().find<InformationPopup>(), nullptr);
}

struct EnterCase {
    const char* name;
    int tickets;
    int verdict;
    bool battle;
    int message;
};

class TowerEnter : public TowerTouches, public ::testing::WithParamInterface<EnterCase> {};

TEST_P(TowerEnter, AnswersTheTicketCheck) {
    const EnterCase& c = GetParam();
    savedata.setmyticketvalue(c.tickets, false);
    // A leftover value that a granted entry must reset to 0.
    savedata.setnormalstrongcnt(3);
    answer("ticketcheck3", R"([{"return":)" + std::to_string(c.verdict) + "}]");
    openOn(1280.f);
    touchAt(1150.f, 157.f);
    settle();
    h().step(2);
    // A granted entry's battle is built over the frames after it.
    if (c.battle) h().stepUntil([&] { return h().find<BattleScene>() != nullptr; }, 20);
    // Without a ticket the check stops on the device, so the granting reply queued for that case
    // is not asked for.
    EXPECT_EQ(sent("ticketcheck3"), c.tickets > 0 ? 1u : 0u);
    EXPECT_EQ(h().find<BattleScene>() != nullptr, c.battle);
    if (c.battle) {
        EXPECT_EQ(savedata.getnormalstrongcnt(), 0);
        EXPECT_EQ(gm()->towerSceneOpen, 0) << "the tower scene went";
    } else {
        EXPECT_EQ(h().scene(), tower);
    }
    if (c.message) {
        EXPECT_TRUE(showsAlarm(c.message));
    }
    if (!c.message) {
        EXPECT_EQ(banners(), 0u);
    }
    // The granted case starts with 1 ticket and still holds 1 afterwards; the entry itself does
    // not lower the count kept here.
    EXPECT_EQ(savedata.getmyticketvalue(), c.tickets) << "no ticket is spent on the device";
}

// Verdict 1 alone enters. Verdict 10000 shows 191, and 0, 7, -5 and the largest int fall through
// to 70, so an unknown number is treated as a refusal.
INSTANTIATE_TEST_SUITE_P(Answers, TowerEnter,
                         ::testing::Values(EnterCase{"NoTicket", 0, 1, false, 44}, EnterCase{"Granted", 1, 1, true, 0},
                                           EnterCase{"Refused", 4, 10000, false, 191},
                                           EnterCase{"NotNow", 4, 0, false, 70}, EnterCase{"OtherVerdict", 4, 7, false, 70},
                                           EnterCase{"NegativeVerdict", 4, -5, false, 70},
                                           EnterCase{"IntMaxVerdict", 4, 2147483647, false, 70}),
                         [](const ::testing::TestParamInfo<EnterCase>& info) { return std::string(info.param.name); });

TEST_F(TowerTouches, GrantedEntryWithTheCheckboxOnFightsAutomatically) {
    openOn(1280.f);
    // The box is ticked after opening, since opening clears it, and before Enter, since the battle
    // takes its automatic mode from it.
    touchAt(1200.f, 60.f);
    touchAt(1150.f, 157.f);
    settle();
    h().step(2);
    ASSERT_TRUE(h().stepUntil([&] { return h().find<BattleScene>() != nullptr; }, 20));
    EXPECT_EQ(gm()->towerAutoRepeat, 1);
    EXPECT_EQ(savedata.getautoonoff(), 1);
}

// The ranking lists open on their kind whatever the reply said.
TEST_F(TowerTouches, RankingsOpenTheirKindWhateverTheReply) {
    // The first reply is a refusal and the second a full list, so kind 8 opens on a failure and
    // kind 9 on a success.
    answer("rank", R"([{"return":10000}])", 1);
    answer("rank", replyFixture("rank.json"));
    openOn(1280.f);
    for (const auto& [x, kind] : {std::pair{680.f, 8}, std::pair{900.f, 9}}) {
        touchAt(x, 60.f);
        settle();
        h().step();
        EXPECT_EQ(savedata.getwhatrankcnt(), kind);
        EXPECT_EQ(savedata.getsendrankcnt(), 0);
        ASSERT_NE(h().find<RankingPopup>(), nullptr) << kind;
        // The popup goes before the next round, so that the next touch reaches the scene and find
        // cannot return the old list.
        h().find<RankingPopup>()->removeFromParent();
        h().step();
    }
    const auto bodies = bodiesOf("rank");
    ASSERT_EQ(bodies.size(), 2u);
    EXPECT_NE(bodies[0].find("code=8"), std::string::npos);
    EXPECT_NE(bodies[1].find("code=9"), std::string::npos);
}

// Back reloads the account, clears the flag and uncovers the town; the key does the same, but
// not while a request overlay is up.
TEST_F(TowerTouches, BackKeyIsIgnoredUnderARequestOverlay) {
    answer("ticketcheck3", Reply::withStatus(500), 1);  // the overlay waits 2 s for its re-send
    answer("ticketcheck3", R"([{"return":1}])");
    openOn(1280.f);
    touchAt(1150.f, 157.f);
    h().step(5);
    ASSERT_NE(h().find<ServerLoadingPopup>(), nullptr);
    h().backKey();
    // The entry must survive the ignored key: the re-send is granted and the battle opens within
    // 236 frames, room enough for the 2 second wait.
    ASSERT_TRUE(h().stepUntil([&] { return h().find<BattleScene>() != nullptr; }, 59 * 4));
    EXPECT_EQ(sent("userallvalue9"), 0u);
}

TEST_F(TowerTouches, BackKeyOnTheBareSceneGoesBackToTown) {
    answer("userallvalue9", replyFixture("userallvalue9.json"));
    openOn(1280.f);
    h().backKey();
    settle();
    h().step(2);
    EXPECT_EQ(sent("userallvalue9"), 1u);
    // The same scene object that lay under the tower is shown again, not a new one.
    EXPECT_EQ(h().scene(), below);
    EXPECT_EQ(gm()->towerSceneOpen, 0);
}

// A failed request ends in the reload popup; its retry sends the code again.
TEST_F(TowerTouches, GivenUpRequestOffersTheReloadPopupAndItsRetry) {
    answer("ticketcheck3", Reply::withStatus(500), 5);
    answer("ticketcheck3", R"([{"return":0}])");
    openOn(1280.f);
    touchAt(1150.f, 157.f);
    ASSERT_TRUE(h().stepUntil([&] { return h().find<ReloadPopup>() != nullptr; }, 59 * 15));
    EXPECT_EQ(savedata.getreloadonoff(), 997);
    // Counted here because the number of automatic re-sends is not the point; the retry must add
    // exactly one to it.
    const std::size_t sendings = sent("ticketcheck3");
    savedata.setreloadonoff(1);  // the player chose to retry
    h().find<ReloadPopup>()->removeFromParent();
    settle();
    EXPECT_EQ(sent("ticketcheck3"), sendings + 1);
    EXPECT_TRUE(showsAlarm(70));
}

TEST_F(TowerTouches, FadesInFromBlackOverThirteenFrames) {
    // Opens the tower directly, as the fourteen frames stepped by openOn would already have run
    // past the fade.
    writeTables(monstersOn({1}), {});
    tower = openTower();
    // Gives -1 when the cover is not drawn at all, so the last check accepts both a cover at 0 and
    // one that has gone.
    const auto coverOpacity = [&] {
        for (const engine::DrawItem* item : h().drawnWithTexture("Popup/popupblackcover.png")) return static_cast<int>(item->opacity);
        return -1;
    };
    // The push's frame draws it black; each tick then takes 20 off: 15 after twelve, clear at the 13th.
    EXPECT_EQ(coverOpacity(), 255);
    h().step(12);
    EXPECT_EQ(coverOpacity(), 15);
    h().step();
    EXPECT_LE(coverOpacity(), 0) << "fully clear";
}

TEST_F(TowerTouches, RefreshCodeRedrawsTheStatsExceptNinetyNine) {
    openOn(1280.f);
    // Looks the label up by name at each call, so it reads the current one even if a redraw
    // replaces it. The label must exist, as the cast does not test it.
    auto value = [&] { return static_cast<engine::Label*>(h().findByName(MuhanTopScene::kBestFloorName, tower))->getString(); };
    EXPECT_EQ(value(), "-");
    savedata.setTopMuhanStage(6);
    // Code 99 is left standing and the text stays at "-", although the best floor is already 6.
    // Code 4 is then used up, going back to 0, and the redraw brings F6.
    savedata.setmainvaluenew(99);
    h().step();
    EXPECT_EQ(savedata.getmainvaluenew(), 99);
    EXPECT_EQ(value(), "-");
    savedata.setmainvaluenew(4);
    h().step();
    EXPECT_EQ(savedata.getmainvaluenew(), 0);
    EXPECT_EQ(value(), "F6");
}

}  // namespace
