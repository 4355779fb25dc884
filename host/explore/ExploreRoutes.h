#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "ExploreControls.h"

// The ways to screens that random taps seldom find, each a list of hints: on a screen, the
// control that leads on (a text as drawn, a picture's path, one of them beside or above another,
// or a drag of the whole screen). While a route's screen is not yet reached, the explorer mostly
// takes a hint of it that the screen in front offers; a route is followed from wherever the
// player stands. A route may name a screen reached after another ("X after Y"): its hints are
// offered once Y is reached, and X met then counts as "X after Y".
class ExploreRoutes final {
public:
    struct Hint {
        std::string screen;   // the screen in front, as ExploreControls names it
        // "TEXT", "picture:PATH" (a name ending in '*' names every one starting so), "A beside B"
        // (the A in the row of a B: the nearest in height), "A above B" (the A drawn above a B,
        // the nearest across), or "@drag-left", "@drag-right", "@drag-up", "@drag-down"
        std::string control;
        // The same text as the device's language draws it, when it is another (translate()).
        std::vector<std::string> also = {};
    };
    struct Route {
        std::string target;  // a name the explorer notes as reached
        std::vector<Hint> hints;  // from the town on: a later hint leads further
        std::string after = {};  // the name reached before the route's hints are offered, if any
    };
    struct Way {
        enum class Kind { Tap, DragLeft, DragRight, DragUp, DragDown } kind = Kind::Tap;
        std::size_t control = 0;  // the index of the control to tap
        std::string target;       // the route's name
        std::size_t hint = 0;     // the index of the hint among the route's
    };

    explicit ExploreRoutes(std::vector<Route> routes) : m_routes(std::move(routes)) {}
    // The routes of the game's deep screens.
    static ExploreRoutes game();

    // Gives each hint of a plain text the texts the device draws for it: `into` answers a text
    // written in English with the device language's texts of the keys that read so.
    void translate(const std::function<std::vector<std::string>(const std::string&)>& into);

    // The name a route's target is reached under: "X", or "X after Y".
    static std::string nameOf(const Route& route);
    const std::vector<Route>& routes() const { return m_routes; }

    // The hints the screen in front offers towards routes still sought, one of them by `pick`;
    // none when it offers none. A drag is offered towards a route only when the screen offers no
    // tap towards it: it shows what lies beyond.
    std::optional<Way> wayOn(const std::string& screen, const std::vector<ExploreControls::Control>& controls,
                             const std::function<bool(const std::string&)>& reached, std::uint32_t pick) const;

    // Whether a route is still sought: not reached, not given up, and what it comes after reached.
    bool sought(const Route& route, const std::function<bool(const std::string&)>& reached) const;
    bool anyLeft(const std::function<bool(const std::string&)>& reached) const;

    // A tap taken towards a route, and the screen the next step finds: when that screen offers no
    // hint further along the route, the tap led to a dead end (a message, a refusal, a screen
    // without the gear the route needs). A route that met `kDeadEnds` of them leads nowhere for
    // this player (a new player holds no six-star gear): it is given up. Drags only show more:
    // they lead to no dead end.
    void taken(const Way& way);
    void arrived(const std::string& screen, const std::vector<ExploreControls::Control>& controls);
    static constexpr long kDeadEnds = 15;

private:
    std::vector<Route> m_routes;
    const Route* routeNamed(const std::string& name) const;

    std::optional<Way> m_lastTap;
    std::map<std::string, long> m_deadEnds;  // by route name
};
