// The explorer's routes: on the screen in front, the hints of the routes whose screens are not
// reached yet, by a text, a picture's path or its start, one beside or above another, or a drag;
// a route after another, and a route given up once its taps met dead ends.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "explore/ExploreRoutes.h"

namespace {

// The key is the bare name and the place stays at its default, so this suits only hints that go by
// name; hints with "beside" or "above" need placed().
ExploreControls::Control control(const std::string& name) {
    ExploreControls::Control c;
    c.name = name;
    c.key = name;
    return c;
}

// A control drawn at (x, y), told from others of its name by its place.
ExploreControls::Control placed(const std::string& name, float x, float y) {
    ExploreControls::Control c;
    c.name = name;
    c.at = engine::Vec2(x, y);
    // The place is cut to whole numbers, so "Go" at (891, 340) has the key "Go@891,340". The
    // expected sets below spell out these keys.
    c.key = name + "@" + std::to_string(static_cast<int>(x)) + "," + std::to_string(static_cast<int>(y));
    return c;
}

// Each route is a target followed by its hints, each a screen and what to do there: a picture's
// path, the start of one ending in *, a whole text, or a drag. BojoGearPopup has two hints on one
// screen, and either may be offered.
const ExploreRoutes kRoutes({
    {"GanghwaScene", {{"MainScene", "picture:MainScene/bottombutton_1.png"}, {"GearScene", "picture:Item/1/3-6.png"}}},
    {"BojoGearPopup", {{"GearScene", "picture:Item/4/*"}, {"GearScene", "Accessory"}}},
    {"GuildScene", {{"MainScene", "@drag-left"}}},
});

// A tap holds an index into the controls that wayOn was given, so the same list must be passed
// here; with another list the index would name the wrong control or run past the end.
std::string wayName(const ExploreRoutes::Way& way, const std::vector<ExploreControls::Control>& controls) {
    using Kind = ExploreRoutes::Way::Kind;
    switch (way.kind) {
        case Kind::Tap: return controls[way.control].key;
        case Kind::DragLeft: return "left";
        case Kind::DragRight: return "right";
        case Kind::DragUp: return "up";
        case Kind::DragDown: return "down";
    }
    return "?";
}

// Gathers what wayOn offers over a range of picks, written as "target:control" or
// "target:direction". The result is a set, so a way met under several picks counts once and the
// order of the picks doesn't matter.
std::set<std::string> waysOn(const std::string& screen, const std::vector<ExploreControls::Control>& controls,
                             const std::set<std::string>& reached, const ExploreRoutes& routes = kRoutes) {
    std::set<std::string> ways;
    // wayOn gives one way for each pick. The largest set expected in these tests has three ways,
    // so twelve picks leave room for each to turn up.
    for (std::uint32_t pick = 0; pick < 12; ++pick) {
        const auto way = routes.wayOn(screen, controls, [&reached](const std::string& name) { return reached.count(name) != 0; }, pick);
        if (!way) continue;
        ways.insert(way->target + ":" + wayName(*way, controls));
    }
    return ways;
}

TEST(ExploreRoutes, OffersTheHintsOfTheScreenInFrontTowardsScreensNotReached) {
    const std::vector<ExploreControls::Control> town = {control("Guild"), control("MainScene/bottombutton_1.png")};
    // Two of these are there to be passed over: "Item/1/2-6.png" differs from the hinted path by
    // one digit, and "Accessory x" only starts with the hinted text, which without a * must match
    // whole.
    const std::vector<ExploreControls::Control> gear = {control("Item/1/3-6.png"), control("Item/4/5-1.png"),
                                                        control("Item/1/2-6.png"), control("Accessory"), control("Accessory x")};
    const struct {
        const char* name;
        std::string screen;
        std::vector<ExploreControls::Control> controls;
        std::set<std::string> reached;
        std::set<std::string> ways;
    } cases[] = {
        {"the town", "MainScene", town, {}, {"GanghwaScene:MainScene/bottombutton_1.png", "GuildScene:left"}},
        {"the town with its chat", "MainScene/ChattingPopup", town, {}, {"GanghwaScene:MainScene/bottombutton_1.png", "GuildScene:left"}},
        {"the town, the hub reached", "MainScene", town, {"GuildScene"}, {"GanghwaScene:MainScene/bottombutton_1.png"}},
        {"a picture's start and a whole text", "GearScene", gear, {},
         {"GanghwaScene:Item/1/3-6.png", "BojoGearPopup:Item/4/5-1.png", "BojoGearPopup:Accessory"}},
        {"all reached", "GearScene", gear, {"GanghwaScene", "BojoGearPopup", "GuildScene"}, {}},
        {"another screen", "GearScene/AlarmPopup", gear, {}, {}},
    };
    // A popup doesn't always hide the screen's hints: "MainScene/ChattingPopup" still offers the
    // town's ways, while "GearScene/AlarmPopup" offers none, though the controls are the same as
    // on the bare screen.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(waysOn(c.screen, c.controls, c.reached), c.ways);
    }
}

TEST(ExploreRoutes, TellsWhetherATargetIsLeft) {
    const auto none = [](const std::string&) { return false; };
    const auto all = [](const std::string&) { return true; };
    EXPECT_TRUE(kRoutes.anyLeft(none));
    EXPECT_FALSE(kRoutes.anyLeft(all));
}

}  // namespace

namespace {

// Rows of a list: each row's button, and its caption to the left.
const std::vector<ExploreControls::Control> kQuestRows = {
    placed("Go", 891, 450), placed("Fight in the cave (0/5)", 540, 470), placed("Go", 891, 340),
    placed("Compose gear (0/1)", 515, 360), placed("Go", 891, 230), placed("Fight a raid (0/1)", 510, 250)};
// A street: each building's picture, its name plate below it; another building's picture lower
// down, right under the plate.
const std::vector<ExploreControls::Control> kStreet = {
    placed("b.png", 740, 290), placed("Versus rank", 740, 176), placed("b.png", 1140, 290),
    placed("Guild versus", 1140, 176), placed("b.png", 1140, 60)};

}  // namespace

// "Beside" pairs by row: "Compose gear" at height 360 goes with the "Go" at 340, not those at 450
// or 230. "Above" needs the greater y in the same column: over the plate at (1140, 176) it is the
// picture at 290, not the one at 60. If the caption or plate isn't drawn, no way is offered, even
// with the button in view.
TEST(ExploreRoutes, NamesAControlBesideOrAboveAnother) {
    const ExploreRoutes routes({
        {"Compose", {{"Quests", "Go beside Compose gear*"}}},
        {"Versus", {{"Hub", "picture:b.png above Guild versus"}}},
        {"Raid", {{"Quests", "Go beside Fight a raid*"}}},
    });
    const struct {
        const char* name;
        std::string screen;
        std::vector<ExploreControls::Control> controls;
        std::set<std::string> ways;
    } cases[] = {
        {"the button in the caption's row, not the one nearest", "Quests", {kQuestRows[0], kQuestRows[1], kQuestRows[2], kQuestRows[3]},
         {"Compose:Go@891,340"}},
        {"each caption its row's button", "Quests", kQuestRows, {"Compose:Go@891,340", "Raid:Go@891,230"}},
        {"no caption drawn, no button", "Quests", {kQuestRows[0], kQuestRows[1], kQuestRows[2]}, {}},
        {"the picture above the plate, not the one below it", "Hub", kStreet, {"Versus:b.png@1140,290"}},
        {"no plate drawn", "Hub", {kStreet[0], kStreet[1], kStreet[2]}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(waysOn(c.screen, c.controls, {}, routes), c.ways);
    }
}

// Compose has two drags and a tap on one screen. While its caption is drawn the tap alone is
// offered; without it both drags are.
TEST(ExploreRoutes, DragsTowardsARouteOnlyWhereNoTapLeadsOn) {
    const ExploreRoutes routes({
        {"Compose", {{"Quests", "@drag-up"}, {"Quests", "@drag-down"}, {"Quests", "Go beside Compose gear*"}}},
        {"Street", {{"Quests", "@drag-left"}}},
    });
    // Another route's drag stays on offer beside a tap of this one.
    EXPECT_EQ(waysOn("Quests", kQuestRows, {}, routes), (std::set<std::string>{"Compose:Go@891,340", "Street:left"}));
    // Only the first row is drawn, so there is a "Go" but no "Compose gear" caption to pair it
    // with.
    EXPECT_EQ(waysOn("Quests", {kQuestRows[0], kQuestRows[1]}, {}, routes),
              (std::set<std::string>{"Compose:up", "Compose:down", "Street:left"}));
}

// A route with a predecessor goes by its own name, "X after Y", and is done only when that name is
// reached. Reaching plain "X" neither opens it nor closes it, as the cases with "X" show.
TEST(ExploreRoutes, OffersARouteAfterAnotherOnceThatIsReached) {
    const ExploreRoutes routes({{"X", {{"S", "A"}}, "Y"}});
    EXPECT_EQ(ExploreRoutes::nameOf(routes.routes()[0]), "X after Y");
    const std::vector<ExploreControls::Control> controls = {control("A")};
    const struct {
        const char* name;
        std::set<std::string> reached;
        std::set<std::string> ways;
    } cases[] = {
        {"Y not reached", {}, {}},
        {"X alone reached, before Y", {"X"}, {}},
        {"Y reached", {"Y"}, {"X after Y:A"}},
        {"X reached before Y too", {"X", "Y"}, {"X after Y:A"}},
        {"X reached after Y", {"Y", "X after Y"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(waysOn("S", controls, c.reached, routes), c.ways);
    }
}

TEST(ExploreRoutes, GivesUpARouteWhoseTapsMeetDeadEnds) {
    const auto none = [](const std::string&) { return false; };
    const std::vector<ExploreControls::Control> town = {control("Gear")};
    const std::vector<ExploreControls::Control> gear = {control("Item"), control("Back")};
    const std::vector<ExploreControls::Control> bare = {control("Back")};
    // One round of play: ask for a way, tell the routes it was taken, then tell them which screen
    // came and what it shows. The dead ends are judged in arrived(), against the way last taken.
    // ASSERT_TRUE leaves only this lambda, not the test.
    const auto tapTowards = [&](ExploreRoutes& routes, const std::string& screen, const std::vector<ExploreControls::Control>& on,
                                const std::string& then, const std::vector<ExploreControls::Control>& next) {
        const auto way = routes.wayOn(screen, on, none, 0);
        ASSERT_TRUE(way.has_value());
        routes.taken(*way);
        routes.arrived(then, next);
    };
    // Each block below copies this untouched set, so its count of dead ends starts from nothing.
    const ExploreRoutes fresh({{"R", {{"Town", "Gear"}, {"Gear", "Item"}, {"Card", "Upgrade"}}}});
    {
        SCOPED_TRACE("the next hint offered every time: never given up");
        ExploreRoutes routes = fresh;
        for (int i = 0; i < 3 * ExploreRoutes::kDeadEnds; ++i) tapTowards(routes, "Town", town, "Gear", gear);
        EXPECT_TRUE(routes.anyLeft(none));
    }
    {
        SCOPED_TRACE("the screen tapped to lacks the route's gear: given up at the limit");
        ExploreRoutes routes = fresh;
        // Starting at 1 makes one dead end fewer than the limit, so the route must still be open
        // after the loop.
        for (int i = 1; i < ExploreRoutes::kDeadEnds; ++i) tapTowards(routes, "Town", town, "Gear", bare);
        EXPECT_TRUE(routes.anyLeft(none));
        // A tap that led on meanwhile counts nothing.
        tapTowards(routes, "Town", town, "Gear", gear);
        EXPECT_TRUE(routes.anyLeft(none));
        // This is the dead end that reaches the limit. Had the good tap before it cleared the
        // count, the route would still be open here; so the count is a total, not a run of
        // failures in a row.
        tapTowards(routes, "Town", town, "Gear", bare);
        EXPECT_FALSE(routes.anyLeft(none));
        EXPECT_FALSE(routes.wayOn("Town", town, none, 0).has_value());
    }
    {
        SCOPED_TRACE("a tap that leaves the screen offering itself again (a refusal) is a dead end too");
        ExploreRoutes routes = fresh;
        // The next hint's control is in view after each tap here too, but it is the one just
        // tapped, on the same screen, so the route got no further.
        for (int i = 0; i < ExploreRoutes::kDeadEnds; ++i) tapTowards(routes, "Gear", gear, "Gear", gear);
        EXPECT_FALSE(routes.anyLeft(none));
    }
    {
        SCOPED_TRACE("drags show more: they meet no dead end");
        // The town's list holds only "Gear", so the tap on "Guild" can't be offered and each round
        // takes the drag. The screen stays the same, which after a tap would count as a dead end.
        ExploreRoutes routes({{"S", {{"Town", "@drag-left"}, {"Town", "Guild"}}}});
        for (int i = 0; i < 3 * ExploreRoutes::kDeadEnds; ++i) {
            const auto way = routes.wayOn("Town", town, none, 0);
            ASSERT_TRUE(way.has_value());
            routes.taken(*way);
            routes.arrived("Town", town);
        }
        EXPECT_TRUE(routes.anyLeft(none));
    }
}

// A text hint is compared with what the screen shows, so "Gacha" finds nothing on a Korean screen
// until translate() is called. A picture's path is the same in any language and is found before
// and after.
TEST(ExploreRoutes, FollowsATextHintInTheDevicesLanguageOnceTranslated) {
    ExploreRoutes routes({
        {"GachaBoxScene", {{"MainScene", "Gacha"}}},
        {"GearScene", {{"MainScene", "picture:MainScene/bottombutton_1.png"}}},
    });
    const std::vector<ExploreControls::Control> korean = {control("가챠"), control("MainScene/bottombutton_1.png")};
    EXPECT_EQ(waysOn("MainScene", korean, {}, routes), std::set<std::string>{"GearScene:MainScene/bottombutton_1.png"});
    // The translator may give several texts for one English text, and here hands back the English
    // where it has no other. For "Gacha" it gives the Korean alone, yet the last check still finds
    // the English: the translations are added to the hint, not put in its place.
    routes.translate([](const std::string& english) {
        return english == "Gacha" ? std::vector<std::string>{"가챠"} : std::vector<std::string>{english};
    });
    EXPECT_EQ(waysOn("MainScene", korean, {}, routes),
              (std::set<std::string>{"GachaBoxScene:가챠", "GearScene:MainScene/bottombutton_1.png"}));
    // In English the hint reads as written.
    EXPECT_EQ(waysOn("MainScene", {control("Gacha")}, {}, routes), std::set<std::string>{"GachaBoxScene:Gacha"});
}
