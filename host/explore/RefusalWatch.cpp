#include "RefusalWatch.h"

#include "NodeClassName.h"
#include "engine/director/Director.h"
#include "engine/render/DrawItem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"

bool RefusalWatch::looksDefault(const std::string& text) {
    // The nickname a reply without one leaves, and a rank or a level of 0.
    return text == "unknown" || text == "No. 0" || text == "No.0" || text == "Lv. 0" || text == "Lv.0";
}

bool RefusalWatch::appliedAsTold() {
    if (!m_appliedTold) m_appliedTold = !m_askApplied || m_askApplied(*m_event);
    return *m_appliedTold;
}

bool RefusalWatch::ownRoadTaken(const std::string& page, const std::set<std::string>& sentAnew,
                                const engine::Node* scene) {
    static const struct {
        const char* page;
        const char* sentAnew;  // a page sent under a key of its own, or null
        const char* shown;     // a class in the running scene's tree, or null
    } kRoads[] = {
        // A read the server changes nothing for: the level pass asks its state again as it opens
        // (a purchase's refresh mark and its own load may both ask).
        {"levelpassmyinfo", "levelpassmyinfo", nullptr},
        // A read: an empty array reads as verdict 0 (every missing integer is 0), which the lobby
        // tells as its refusal message, the town left closed.
        {"worldenter3", nullptr, "AlarmPopup"},
        // A check that spends nothing: the tower's repeat that asks it again while its re-send
        // waits, or the result screen's leave for the lobby that loads the player in full.
        {"ticketcheck3", "ticketcheck3", nullptr},
        {"ticketcheck3", "userallvalue9", nullptr},
    };
    for (const auto& road : kRoads) {
        if (page != road.page) continue;
        if (road.sentAnew != nullptr && sentAnew.count(road.sentAnew) > 0) return true;
        if (road.shown != nullptr && treeHasClass(scene, road.shown)) return true;
    }
    return false;
}

std::optional<RefusalWatch::Breach> RefusalWatch::afterFrame(engine::Director& director, long frame, bool settled,
                                                            long resends, const std::set<std::string>& sentAnew) {
    if (!m_event) return std::nullopt;
    const RequestUpsets::Event& event = *m_event;
    const std::string about = event.page + " (" + RequestUpsets::nameOf(event.kind) + " " + event.what + ")";
    std::optional<Breach> seen;
    for (const engine::DrawItem& item : director.getRenderer()->getDrawList()) {
        if (m_screenDone) break;
        if (item.kind != engine::DrawKind::LABEL || item.opacity == 0 || item.text.empty()) continue;
        if (looksDefault(item.text)) {
            seen = Breach{kDefaults, "after " + about + " a label reads \"" + item.text + "\" on " +
                                         sceneClassName(director.getRunningScene())};
            break;
        }
        if (event.applied && item.text == "Failed" && appliedAsTold()) {
            seen = Breach{kFailed, "after " + about + " the screen reads \"Failed\" on " +
                                       sceneClassName(director.getRunningScene())};
            break;
        }
    }
    if (seen && m_clearSeen) {
        m_event.reset();
        return seen;
    }
    m_clearSeen = m_clearSeen || !seen;
    m_roadSeen = m_roadSeen || resends > 0 || treeHasClass(director.getRunningScene(), "ReloadPopup") ||
                 ownRoadTaken(event.page, sentAnew, director.getRunningScene());
    m_settledSince = settled ? (m_settledSince < 0 ? frame : m_settledSince) : -1;
    m_settledSeen = m_settledSeen || settled;
    const bool over = (m_settledSince >= 0 && frame - m_settledSince >= kSettledFrames) || frame - event.frame > kLongestWatch;
    if (!over) return std::nullopt;
    // A request the server refused applied nothing a re-send must find, as for "Failed".
    const bool roadMissed = event.applied && !m_roadSeen && appliedAsTold();
    m_event.reset();
    if (roadMissed) {
        return Breach{kRoad, about + ": no re-send with its key and no reload popup, the screen settled on " +
                                 sceneClassName(director.getRunningScene())};
    }
    return std::nullopt;
}
