#include "ExploreRoutes.h"

namespace {

constexpr const char* kPicture = "picture:";

// A name ending in '*' names every control whose name starts so.
bool matches(const std::string& control, const ExploreControls::Control& drawn) {
    std::string name = control.rfind(kPicture, 0) == 0 ? control.substr(std::char_traits<char>::length(kPicture)) : control;
    if (!name.empty() && name.back() == '*') {
        name.pop_back();
        return drawn.name.rfind(name, 0) == 0;
    }
    return drawn.name == name;
}

// The town's chat overlay, which stands over it from stage 5 on, is a part of the town.
bool onScreen(const std::string& hinted, const std::string& screen) {
    return screen == hinted || screen == hinted + "/ChattingPopup";
}

}  // namespace

std::optional<ExploreRoutes::Way> ExploreRoutes::wayOn(const std::string& screen,
                                                       const std::vector<ExploreControls::Control>& controls,
                                                       const std::function<bool(const std::string&)>& reached,
                                                       std::uint32_t pick) const {
    std::vector<Way> ways;
    for (const Route& route : m_routes) {
        if (reached(route.target)) continue;
        for (const Hint& hint : route.hints) {
            if (!onScreen(hint.screen, screen)) continue;
            if (hint.control == "@drag-left" || hint.control == "@drag-right") {
                ways.push_back(Way{hint.control == "@drag-left" ? Way::Kind::DragLeft : Way::Kind::DragRight, 0, route.target});
                continue;
            }
            for (std::size_t i = 0; i < controls.size(); ++i) {
                if (matches(hint.control, controls[i])) ways.push_back(Way{Way::Kind::Tap, i, route.target});
            }
        }
    }
    if (ways.empty()) return std::nullopt;
    return ways[pick % ways.size()];
}

bool ExploreRoutes::anyLeft(const std::function<bool(const std::string&)>& reached) const {
    for (const Route& route : m_routes) {
        if (!reached(route.target)) return true;
    }
    return false;
}

ExploreRoutes ExploreRoutes::game() {
    // The far-on player's spare six-star helmets (+6 and +0) and auxiliary gear lead to the gear
    // actions; the reserved gear pack to its reveal.
    const Hint toGear{"MainScene", "picture:MainScene/bottombutton_1.png"};
    const Hint plusSix{"GearScene", "picture:Item/1/3-6.png"};
    const Hint plusZero{"GearScene", "picture:Item/1/2-6.png"};
    const std::string card = "GearScene/GearInformationPopup";
    const Hint toPlus{card, "+Level"};
    const Hint upgrade{card, "Upgrade"};
    const Hint split{card, "De-enhance"};
    return ExploreRoutes({
        {"GanghwaMinusPopup", {toGear, plusSix, toPlus, {"GanghwaScene", "Take back"}}},
        {"GanghwaLockPopup", {toGear, plusSix, toPlus, {"GanghwaScene", "picture:Button/setting.png"}}},
        {"EquipUpgradeResultPopup", {toGear, plusSix, upgrade, {"GearScene/EquipUpgradePopup", "Upgrade"}}},
        {"DeEnhanceCardScene",
         {toGear, plusZero, split, {"GearScene/DeEnhancePopup", "Split"}, {"GearScene/LastDeEnhancePopup", "Split"},
          {"GearScene/LastDeEnhancePopup", "OK"}}},
        {"BojoGearPopup", {toGear, {"GearScene", "Accessory"}, {"GearScene", "picture:Item/4/*"}, {"GearScene/GearInformationPopup2", "Wear"}}},
        {"PackGearResultPopup",
         {{"MainScene", "picture:Button/starPackage.png"}, {"MainScene/PackGearPopup", "5-star gear pack"},
          {"MainScene/PackGearPopup", "Reserved"}, {"MainScene/DiaOkPopup", "OK"}}},
        // The compose screen, and a gold buy on it before its way back.
        {"page:diause@EnhanceScene",
         {toGear, plusZero, {card, "Compose"}, {"EnhanceScene", "picture:Popup/golddiaframe.png"},
          {"EnhanceScene/GoldBuyPopup", "Buy"}}},
    });
}
