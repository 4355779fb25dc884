#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>

#include "ExploreInvariants.h"
#include "RequestUpsets.h"

namespace engine {
class Director;
class Node;
}

// What the player meets after the server refused a request or its reply was lost or spoiled,
// looked at after every frame until the screen has stood settled a while (the screen's texts
// until the player acts on what it left): never a screen filled
// with what a reply's defaults are (an opponent "unknown", a rank "No. 0"); never "Failed" for a
// request the server applied; and such a request takes the failure road (its re-sends with the
// first key, or the reload popup, or a page's own road: ownRoadTaken) before the screen settles,
// unless the server refused it. A stored wait left standing is the stored-wait check's.
class RefusalWatch final {
public:
    using Breach = ExploreInvariants::Breach;
    static constexpr const char* kDefaults = "no screen filled with a reply's defaults after a refusal";
    static constexpr const char* kFailed = "never \"Failed\" for a request the server applied";
    static constexpr const char* kRoad = "a reply lost or spoiled after the server applied it takes the failure road";

    // The screen stands settled this long after a refusal before the watch ends.
    static constexpr long kSettledFrames = 120;
    // And watches no longer than this.
    static constexpr long kLongestWatch = 2400;

    // Asked, once an event's "Failed" is drawn, whether the server applied its request.
    void askAppliedWith(std::function<bool(const RequestUpsets::Event&)> ask) { m_askApplied = std::move(ask); }
    void noteEvent(const RequestUpsets::Event& event) {
        m_event = event;
        m_appliedTold.reset();
        m_settledSince = -1;
        m_roadSeen = false;
        m_clearSeen = false;
        m_settledSeen = false;
        m_screenDone = false;
    }
    // The player's input: once the refused request's wait is over, the screen it left is the one
    // looked at, not the next one the player opens.
    void noteInput() { m_screenDone = m_screenDone || (m_event && m_settledSeen); }
    bool watching() const { return m_event.has_value(); }
    // After each frame: `settled` as the invariants see it, `resends` of the refused request's key,
    // `sentAnew` the pages sent under other keys since.
    std::optional<Breach> afterFrame(engine::Director& director, long frame, bool settled, long resends,
                                     const std::set<std::string>& sentAnew = {});

    // A drawn text that is what a reply's defaults make of a name or a rank.
    static bool looksDefault(const std::string& text);
    // Whether a page's own failure road beside the re-send and the reload popup was taken, for a
    // request that applied nothing a re-send would have to find: a page sent anew under a key of
    // its own, or a screen shown.
    static bool ownRoadTaken(const std::string& page, const std::set<std::string>& sentAnew,
                             const engine::Node* scene);

private:
    // Whether the server applied the event's request, asked once.
    bool appliedAsTold();

    std::optional<RequestUpsets::Event> m_event;
    std::function<bool(const RequestUpsets::Event&)> m_askApplied;
    std::optional<bool> m_appliedTold;
    long m_settledSince = -1;
    bool m_roadSeen = false;
    // A frame without such a text was seen since the refusal: what was drawn before it (a
    // message of a refusal before, still standing) is not its doing.
    bool m_clearSeen = false;
    bool m_settledSeen = false;
    bool m_screenDone = false;
};
