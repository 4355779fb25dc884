// The explorer's routes: on the screen in front, the hints of the routes whose screens are not
// reached yet, by a text, a picture's path or its start, or a drag.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "explore/ExploreRoutes.h"

namespace {

ExploreControls::Control control(const std::string& name) {
    ExploreControls::Control c;
    c.name = name;
    c.key = name;
    return c;
}

const ExploreRoutes kRoutes({
    {"GanghwaScene", {{"MainScene", "picture:MainScene/bottombutton_1.png"}, {"GearScene", "picture:Item/1/3-6.png"}}},
    {"BojoGearPopup", {{"GearScene", "picture:Item/4/*"}, {"GearScene", "Accessory"}}},
    {"GuildScene", {{"MainScene", "@drag-left"}}},
});

std::set<std::string> waysOn(const std::string& screen, const std::vector<ExploreControls::Control>& controls,
                             const std::set<std::string>& reached) {
    std::set<std::string> ways;
    for (std::uint32_t pick = 0; pick < 12; ++pick) {
        const auto way = kRoutes.wayOn(screen, controls, [&reached](const std::string& name) { return reached.count(name) != 0; }, pick);
        if (!way) continue;
        using Kind = ExploreRoutes::Way::Kind;
        ways.insert(way->target + ":" + (way->kind == Kind::Tap ? controls[way->control].name : way->kind == Kind::DragLeft ? "left" : "right"));
    }
    return ways;
}

TEST(ExploreRoutes, OffersTheHintsOfTheScreenInFrontTowardsScreensNotReached) {
    const std::vector<ExploreControls::Control> town = {control("Guild"), control("MainScene/bottombutton_1.png")};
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
