#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ExploreControls.h"

// The ways to screens that random taps seldom find, each a list of hints: on a screen, the
// control that leads on (a text as drawn, a picture's path, or a drag of the whole screen). While
// a route's screen is not yet reached, the explorer mostly takes a hint of it that the screen in
// front offers; a hint names no order, so a route is followed from wherever the player stands.
class ExploreRoutes final {
public:
    struct Hint {
        std::string screen;   // the screen in front, as ExploreControls names it
        std::string control;  // "TEXT", "picture:PATH", or "@drag-left" / "@drag-right"
    };
    struct Route {
        std::string target;  // a name the explorer notes as reached
        std::vector<Hint> hints;
    };
    struct Way {
        enum class Kind { Tap, DragLeft, DragRight } kind = Kind::Tap;
        std::size_t control = 0;  // the index of the control to tap
        std::string target;
    };

    explicit ExploreRoutes(std::vector<Route> routes) : m_routes(std::move(routes)) {}
    // The routes of the game's deep screens.
    static ExploreRoutes game();

    // The hints the screen in front offers towards targets not reached yet, one of them by
    // `pick`; none when it offers none.
    std::optional<Way> wayOn(const std::string& screen, const std::vector<ExploreControls::Control>& controls,
                             const std::function<bool(const std::string&)>& reached, std::uint32_t pick) const;

    // Whether a route's target is not reached yet.
    bool anyLeft(const std::function<bool(const std::string&)>& reached) const;

private:
    std::vector<Route> m_routes;
};
