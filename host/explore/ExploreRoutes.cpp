#include "ExploreRoutes.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace {

constexpr const char* kPicture = "picture:";
constexpr const char* kBeside = " beside ";
constexpr const char* kAbove = " above ";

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

// The controls a hint names: by name, or the one of them beside or above each control of another
// name ("A beside B": in B's row, the A nearest in height; "A above B": of the A drawn higher
// than B, the one nearest across).
std::vector<std::size_t> named(const std::string& hint, const std::vector<ExploreControls::Control>& controls) {
    std::vector<std::size_t> found;
    for (const char* relation : {kBeside, kAbove}) {
        const std::size_t at = hint.find(relation);
        if (at == std::string::npos) continue;
        const std::string first = hint.substr(0, at);
        const std::string second = hint.substr(at + std::char_traits<char>::length(relation));
        const bool beside = relation == kBeside;
        for (const ExploreControls::Control& anchor : controls) {
            if (!matches(second, anchor)) continue;
            std::size_t best = controls.size();
            float nearest = std::numeric_limits<float>::max();
            for (std::size_t i = 0; i < controls.size(); ++i) {
                const ExploreControls::Control& candidate = controls[i];
                if (!matches(first, candidate) || (!beside && candidate.at.y <= anchor.at.y)) continue;
                const float distance = beside ? std::fabs(candidate.at.y - anchor.at.y) : std::fabs(candidate.at.x - anchor.at.x);
                if (distance < nearest) {
                    nearest = distance;
                    best = i;
                }
            }
            if (best < controls.size()) found.push_back(best);
        }
        return found;
    }
    for (std::size_t i = 0; i < controls.size(); ++i) {
        if (matches(hint, controls[i])) found.push_back(i);
    }
    return found;
}

// The controls a hint names, in the text it was written in or in the device's language.
std::vector<std::size_t> named(const ExploreRoutes::Hint& hint, const std::vector<ExploreControls::Control>& controls) {
    std::vector<std::size_t> found = named(hint.control, controls);
    for (const std::string& also : hint.also) {
        for (const std::size_t i : named(also, controls)) {
            if (std::find(found.begin(), found.end(), i) == found.end()) found.push_back(i);
        }
    }
    return found;
}

struct Drag {
    const char* name;
    ExploreRoutes::Way::Kind kind;
};
constexpr Drag kDrags[] = {
    {"@drag-left", ExploreRoutes::Way::Kind::DragLeft},
    {"@drag-right", ExploreRoutes::Way::Kind::DragRight},
    {"@drag-up", ExploreRoutes::Way::Kind::DragUp},
    {"@drag-down", ExploreRoutes::Way::Kind::DragDown},
};

}  // namespace

std::string ExploreRoutes::nameOf(const Route& route) {
    return route.after.empty() ? route.target : route.target + " after " + route.after;
}

bool ExploreRoutes::sought(const Route& route, const std::function<bool(const std::string&)>& reached) const {
    const std::string name = nameOf(route);
    if (reached(name) || (!route.after.empty() && !reached(route.after))) return false;
    const auto deadEnds = m_deadEnds.find(name);
    return deadEnds == m_deadEnds.end() || deadEnds->second < kDeadEnds;
}

std::optional<ExploreRoutes::Way> ExploreRoutes::wayOn(const std::string& screen,
                                                       const std::vector<ExploreControls::Control>& controls,
                                                       const std::function<bool(const std::string&)>& reached,
                                                       std::uint32_t pick) const {
    std::vector<Way> ways;
    for (const Route& route : m_routes) {
        if (!sought(route, reached)) continue;
        const std::string name = nameOf(route);
        std::vector<Way> taps;
        std::vector<Way> drags;
        for (std::size_t h = 0; h < route.hints.size(); ++h) {
            const Hint& hint = route.hints[h];
            if (!onScreen(hint.screen, screen)) continue;
            bool drag = false;
            for (const Drag& known : kDrags) {
                if (hint.control != known.name) continue;
                drags.push_back(Way{known.kind, 0, name, h});
                drag = true;
            }
            if (drag) continue;
            for (const std::size_t i : named(hint, controls)) taps.push_back(Way{Way::Kind::Tap, i, name, h});
        }
        ways.insert(ways.end(), taps.begin(), taps.end());
        if (taps.empty()) ways.insert(ways.end(), drags.begin(), drags.end());
    }
    if (ways.empty()) return std::nullopt;
    return ways[pick % ways.size()];
}

bool ExploreRoutes::anyLeft(const std::function<bool(const std::string&)>& reached) const {
    for (const Route& route : m_routes) {
        if (sought(route, reached)) return true;
    }
    return false;
}

const ExploreRoutes::Route* ExploreRoutes::routeNamed(const std::string& name) const {
    for (const Route& route : m_routes) {
        if (nameOf(route) == name) return &route;
    }
    return nullptr;
}

void ExploreRoutes::taken(const Way& way) {
    if (way.kind == Way::Kind::Tap) m_lastTap = way;
}

void ExploreRoutes::arrived(const std::string& screen, const std::vector<ExploreControls::Control>& controls) {
    if (!m_lastTap) return;
    const Way tap = *std::exchange(m_lastTap, std::nullopt);
    const Route* route = routeNamed(tap.target);
    if (route == nullptr) return;
    for (std::size_t h = tap.hint + 1; h < route->hints.size(); ++h) {
        const Hint& hint = route->hints[h];
        if (!onScreen(hint.screen, screen)) continue;
        if (hint.control.rfind("@drag-", 0) == 0 || !named(hint, controls).empty()) return;
    }
    ++m_deadEnds[tap.target];
}

void ExploreRoutes::translate(const std::function<std::vector<std::string>(const std::string&)>& into) {
    for (Route& route : m_routes) {
        for (Hint& hint : route.hints) {
            const std::string& text = hint.control;
            const bool plain = text.rfind(kPicture, 0) != 0 && text.rfind("@", 0) != 0 && text.find(kBeside) == std::string::npos &&
                               text.find(kAbove) == std::string::npos && (text.empty() || text.back() != '*');
            if (!plain) continue;
            hint.also.clear();
            for (std::string& drawn : into(text)) {
                if (drawn != text) hint.also.push_back(std::move(drawn));
            }
        }
    }
}

ExploreRoutes ExploreRoutes::game() {
    // The far-on player's spare six-star helmets (+6 locked, +6 open, +0) and auxiliary gear lead
    // to the gear actions; the reserved gear pack to its reveal.
    const Hint toGear{"MainScene", "picture:MainScene/bottombutton_1.png"};
    const Hint plusSix{"GearScene", "picture:Item/1/3-6.png"};
    const Hint plusSixOpen{"GearScene", "picture:Item/1/4-6.png"};
    const Hint plusZero{"GearScene", "picture:Item/1/2-6.png"};
    const std::string card = "GearScene/GearInformationPopup";
    const Hint toPlus{card, "+Level"};
    const Hint upgrade{card, "Upgrade"};
    const Hint split{card, "De-enhance"};
    const Hint lower{"GanghwaScene", "Take back"};
    // The guild town: the town's street dragged to its guild hall; the hub's street dragged to
    // its shop and its versus house.
    const std::vector<Hint> toHub{{"MainScene", "@drag-left"}, {"MainScene", "Guild"}};
    const Hint hubStreet{"GuildScene", "@drag-left"};
    const auto fromHub = [&toHub](std::vector<Hint> on) {
        std::vector<Hint> hints = toHub;
        hints.insert(hints.end(), on.begin(), on.end());
        return hints;
    };
    return ExploreRoutes({
        {"GanghwaMinusPopup", {toGear, plusSixOpen, toPlus, lower}},
        // The lowering made: the equipment screen again, its back flag left set.
        {"page:ganghwaminus2", {toGear, plusSixOpen, toPlus, lower, {"GanghwaScene/GanghwaMinusPopup", "OK"}}},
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
        // The quest list's way to the equipment screen (the compose quest's row) once a lowering
        // left the screen's back flag set.
        {"MainScene/newQuestPopup > GearScene/AlarmPopup",
         {{"MainScene", "Quests"}, {"MainScene/newQuestPopup", "@drag-up"}, {"MainScene/newQuestPopup", "@drag-down"},
          {"MainScene/newQuestPopup", "Go beside Compose gear*"}},
         "page:ganghwaminus2"},
        // The guild shop's gold buy.
        {"page:diause@GuildShopScene",
         fromHub({hubStreet, {"GuildScene", "Guild shop"}, {"GuildShopScene", "picture:MainScene/valueframe_3.png"},
                  {"GuildShopScene/GoldBuyPopup", "Buy"}})},
        // A duel from the sheet of another guild's member, found through the versus house, fought
        // to its end, and its result's way back to the hub.
        {"page:guildvsend5",
         fromHub({hubStreet, {"GuildScene", "picture:GuildScene/spine/building.png above Guild versus"},
                  {"GuildScene/GuildSerchPopup", "picture:GuildScene/guildframe.png"},
                  {"GuildScene/GuildClickInfoPopup", "picture:GuildScene/guildvalue1.png"},
                  {"GuildCharInfoPopup", "Challenge"}, {"GuildCharInfoPopup/ConformPopup", "OK"}})},
        {"DraHellVsPureEndScene > GuildScene", {{"DraHellVsPureEndScene", "picture:Button/closebutton.png"}}, "page:guildvsend5"},
        // The infinite tower: a floor fought, and the sweep its result offers (the automatic
        // repeat switched on first, now and then). A fight's result goes on from the tap before it.
        {"page:dungeonsotangend3",
         {{"MainScene", "@drag-left"}, {"MainScene", "picture:MainScene/contens23.png"}, {"MainScene", "picture:MainScene/contens24.png"},
          {"MuhanTopScene", "picture:Button/okbutton.png"}, {"GameOverScene", "Auto sweep"},
          {"GameOverScene", "picture:Button/sotangbutton.png"}}},
        // The gold mine's stones fed: picked, the feed, its confirmation.
        {"page:goldmake_levelup",
         {{"MainScene", "@drag-left"}, {"MainScene", "Gold Mine"}, {"MainScene", "picture:MainScene/contens7.png"},
          {"MainScene/GoldMakePopup", "Feed stones"}, {"EnhanceScene", "picture:Item/7/*"},
          {"EnhanceScene", "picture:Gear/autogearbutton*"}, {"EnhanceScene/AlarmPopup", "picture:Gear/composebutton1.png"}}},
        // The book's first look at a new entry.
        {"page:booknewtouch", {{"MainScene", "Book"}, {"MainScene/BookPopup", "picture:Gear/gearframe.png"}}},
        // The gacha hall, with its locks for a new player.
        {"GachaBoxScene", {{"MainScene", "Gacha"}}},
        // A cave's battle and its result.
        {"page:caveend",
         {{"MainScene", "Cave"}, {"MainScene/CavePopup", "Enter"}, {"MainScene/CaveChoosePopup", "Moss Hollow"},
          {"MainScene/CaveOkPopup", "Start"}, {"CaveEndScene", "picture:Button/allcheckbutton.png"}}},
    });
}
