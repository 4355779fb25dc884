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

bool RefusalWatch::readLoadedAnew(const std::string& page) {
    // The server changes nothing for these: the level pass's state and the World town's ticket
    // counts, which their screens ask again when they open or reload.
    static const char* const kReads[] = {"levelpassmyinfo", "worldenter3"};
    for (const char* read : kReads) {
        if (page == read) return true;
    }
    return false;
}

std::optional<RefusalWatch::Breach> RefusalWatch::afterFrame(engine::Director& director, long frame, bool settled,
                                                            long resends, long sendsAnew) {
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
    m_roadSeen = m_roadSeen || resends > 0 || (sendsAnew > 0 && readLoadedAnew(event.page)) ||
                 treeHasClass(director.getRunningScene(), "ReloadPopup");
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
