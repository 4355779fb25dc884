/*
 * Spends one arming on the first fitting request. arm() opens a window of frames, and onRequest()
 * sees each request, notes its key and, while the window is open, either answers it here with a
 * verdict or has the server control spoil its reply and lets it go on. What was done waits in
 * m_event for takeEvent(), while the last key and its counters stay behind so that later sendings
 * can be told apart as re-sends or new ones.
 */
#include "RequestUpsets.h"

#include <cstdio>
#include <cstring>

#include "RefusalVerdicts.h"
#include "engine/base/Log.h"
#include "engine/network/HttpExchange.h"

namespace {

// Lost: the server applied the request, the reply never came. Spoiled: it came unreadable.
constexpr const char* kLost[] = {"status500", "cutMidBody"};
// These names are handed to the server control as they stand, so they must be names it knows.
constexpr const char* kSpoiled[] = {"emptyArray", "truncated", "notJson", "emptyBody"};

// comment() writes these names and parse() looks them up, so one table keeps the two in step. A
// name must hold no blank and at most 15 characters to get through parse().
constexpr struct {
    RequestUpsets::Kind kind;
    const char* name;
} kKinds[] = {
    {RequestUpsets::Kind::Verdict, "verdict"},
    {RequestUpsets::Kind::Lost, "lost"},
    {RequestUpsets::Kind::Spoiled, "spoiled"},
};

}  // namespace

const char* RequestUpsets::nameOf(Kind kind) {
    for (const auto& known : kKinds) {
        if (known.kind == kind) return known.name;
    }
    return "?";
}

std::string RequestUpsets::comment(const Armed& armed) {
    return std::string(kComment) + nameOf(armed.kind) + " " + std::to_string(armed.pick) + " for " +
           std::to_string(armed.frames) + " frames";
}

// "lost 7 for 300 frames" gives Lost, pick 7, 300 frames. On false, armed is left as it was.
bool RequestUpsets::parse(const std::string& rest, Armed& armed) {
    char name[16] = {};
    unsigned pick = 0;
    long frames = 0;
    if (std::sscanf(rest.c_str(), "%15s %u for %ld frames", name, &pick, &frames) != 3 || frames <= 0) return false;
    for (const auto& known : kKinds) {
        if (std::strcmp(known.name, name) == 0) {
            armed = Armed{known.kind, pick, frames};
            return true;
        }
    }
    return false;
}

// Replaces an arming still standing. Armed at frame 1000 for 300 frames, it holds up to and
// including frame 1300.
void RequestUpsets::arm(const Armed& armed, long frame) {
    m_armed = armed;
    m_until = frame + armed.frames;
}

// The first matching header wins, its name compared case-sensitively. Empty when the request
// carries no key.
std::string RequestUpsets::keyOf(const engine::HttpExchange& exchange) {
    constexpr std::string_view kHeader = "Idempotency-Key:";
    for (const std::string& header : exchange.headers) {
        if (header.size() < kHeader.size() || header.compare(0, kHeader.size(), kHeader) != 0) continue;
        std::string key = header.substr(kHeader.size());
        while (!key.empty() && key.front() == ' ') key.erase(key.begin());
        return key;
    }
    return {};
}

// Before the first refusal m_lastKey is empty and nothing is counted. After it, a request without
// a key counts as sent anew.
void RequestUpsets::noteSent(const std::string& page, const std::string& key) {
    if (!key.empty() && key == m_lastKey) ++m_resends;
    else if (!m_lastKey.empty()) m_sentAnew.insert(page);
}

std::optional<engine::HttpOutcome> RequestUpsets::onRequest(const ExploreTransport::Request& request,
                                                           const engine::HttpExchange& exchange, long frame) {
    const std::string key = keyOf(exchange);
    // Comes before m_lastKey takes the new key, so the request about to be refused is not counted
    // as its own re-send.
    noteSent(request.page, key);
    if (m_until >= 0 && frame > m_until) m_until = -1;
    const RefusalVerdicts::Page* page = RefusalVerdicts::of(request.page);
    // The commas around the name keep it from matching inside a longer one. A page passed over
    // here leaves the arming standing for a later request.
    if (m_until < 0 || page == nullptr || m_heldPages.find("," + request.page + ",") != std::string::npos) return std::nullopt;
    m_until = -1;
    ++m_made;
    Event event{request.page, m_armed.kind, {}, key, frame, m_armed.kind != Kind::Verdict};
    m_lastKey = key;
    m_resends = 0;
    m_sentAnew.clear();
    if (m_armed.kind == Kind::Verdict) {
        // The remainder keeps any pick in range, and needs at least one refusal in each table
        // entry: pick 7 on {5, 2} gives index 1, verdict 2.
        const int verdict = page->refusals[m_armed.pick % page->refusals.size()];
        event.what = std::to_string(verdict);
        m_event = event;
        ++m_refusedInPlace;
        engine::log("explore: %s is refused in the server's place with %d", request.page.c_str(), verdict);
        return engine::HttpOutcome::reply(200, RefusalVerdicts::body(*page, verdict));
    }
    const bool lost = m_armed.kind == Kind::Lost;
    event.what = lost ? kLost[m_armed.pick % std::size(kLost)] : kSpoiled[m_armed.pick % std::size(kSpoiled)];
    std::string error;
    // When the server control declines, the request still goes out, no event is recorded and the
    // count is taken back, but the arming stays spent.
    if (!m_control.spoil("/" + request.page + ".php", event.what, 1, error)) {
        engine::log("explore: the server cannot spoil %s: %s", request.page.c_str(), error.c_str());
        --m_made;
        return std::nullopt;
    }
    engine::log("explore: %s is applied and its reply %s (%s)", request.page.c_str(), lost ? "lost" : "spoiled",
                event.what.c_str());
    m_event = event;
    return std::nullopt;
}

bool RequestUpsets::serverApplied(const Event& event) const {
    if (!event.applied) return false;
    std::string error;
    const std::optional<bool> applied = m_control.spoiledApplied("/" + event.page + ".php", error);
    if (!applied) engine::log("explore: the server cannot say whether %s was applied: %s", event.page.c_str(), error.c_str());
    return applied.value_or(true);
}

std::optional<RequestUpsets::Event> RequestUpsets::takeEvent() { return std::exchange(m_event, std::nullopt); }
