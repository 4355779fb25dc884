#pragma once

#include <optional>
#include <string>

// A request's wait as the game stores it (the code, the replies counted of those waited for, the
// reload state) left standing with nothing to end it: no request out, no wait shown, no reload
// popup asking what comes next. The screen then waits for a reply that no runner will take.
class StoredWaitWatch final {
public:
    struct Seen {
        int code = 0;  // 0: no wait stored
        int replies = 0;
        int repliesWaited = 0;
        int reload = 0;
        bool waitShown = false;     // a wait overlay stands over the screen
        bool requestsOut = false;   // a request sent or under way
        bool transition = false;
        bool reloadAsked = false;   // a reload popup stands
        std::string screen;
    };

    // Longer than a failing network's longest while of re-sends and their 2 s pauses (each under
    // its wait overlay, which ends the count), and than a screen's first frames after its reply
    // with the wait not cleared yet.
    static constexpr long kLeftFrames = 600;

    // After each frame: the evidence once such a wait has stood kLeftFrames frames.
    std::optional<std::string> afterFrame(const Seen& seen, long frame);

    // Such a wait stands now, not yet for kLeftFrames.
    bool standing() const { return m_since >= 0; }

private:
    long m_since = -1;
};
