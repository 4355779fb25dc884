#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <utility>

#include "ExploreTransport.h"
#include "ServerControl.h"
#include "engine/network/HttpOutcome.h"

namespace engine {
struct HttpExchange;
}

// The server refusing, as the explorer plays it: armed at a step, the first request to a
// spending or grant page (RefusalVerdicts) sent within a while is answered with a refusal in the
// server's place (a verdict the page answers, nothing applied), or applied by the server and its
// reply lost (a 500, the connection cut) or spoiled (an empty array, a cut body, no JSON, nothing)
// on its way back (the server's hostile mode, through its controls). Every request's
// idempotency key is noted, so that its re-sends can be told.
class RequestUpsets final {
public:
    enum class Kind { Verdict, Lost, Spoiled };
    struct Armed {
        Kind kind = Kind::Verdict;
        std::uint32_t pick = 0;  // which verdict or spoiling, among the page's
        long frames = 0;         // how long the arming stands from the line that armed it
    };
    // What an armed refusal did to its request.
    struct Event {
        std::string page;
        Kind kind = Kind::Verdict;
        std::string what;   // the verdict, or the spoiling's name
        std::string key;    // the request's idempotency key
        long frame = 0;
        bool applied = false;  // the server applied it
    };

    explicit RequestUpsets(ServerControl control) : m_control(control) {}
    // Pages never refused (",page,page,").
    void holdPages(const std::string& list) { m_heldPages = list; }

    // The comment after a step's line that armed a refusal: "<kind> <pick> for <frames> frames".
    static constexpr const char* kComment = "# the first spending request from the line above on is refused: ";
    static std::string comment(const Armed& armed);
    static bool parse(const std::string& rest, Armed& armed);
    static const char* nameOf(Kind kind);

    void arm(const Armed& armed, long frame);
    bool armed() const { return m_until >= 0; }
    // The arming as it stands, and put back (a replay's line that did not play after all).
    std::pair<Armed, long> arming() const { return {m_armed, m_until}; }
    void rearm(const std::pair<Armed, long>& arming) { std::tie(m_armed, m_until) = arming; }
    // Each request as it is sent, in the host's frame: the reply to hand over in the server's
    // place, if any (the request then never reaches it).
    std::optional<engine::HttpOutcome> onRequest(const ExploreTransport::Request& request,
                                                 const engine::HttpExchange& exchange, long frame);
    // A sending failed before the server or the upsets saw it (the explorer's failing while): a
    // re-send of the refused request all the same.
    void noteFailedSending(const ExploreTransport::Request& request) { noteSent(request.page, request.key); }
    // Whether the server applied the request of a lost or spoiled reply: the page may have
    // refused it (a 200 with its verdict), which the device, never reading the reply, learns at
    // its re-send. Taken as applied when the server cannot say.
    bool serverApplied(const Event& event) const;
    // The refusal made since the last call, once.
    std::optional<Event> takeEvent();
    // The sendings again of the last refusal's request (its key) since it was refused.
    long resendsOfLast() const { return m_resends; }
    // The pages sent under another key than the last refusal's since it was refused.
    const std::set<std::string>& sentAnewSinceLast() const { return m_sentAnew; }
    // Refusals made in the server's place so far (their requests never reached it).
    long refusedInPlace() const { return m_refusedInPlace; }
    long made() const { return m_made; }

    static std::string keyOf(const engine::HttpExchange& exchange);

private:
    void noteSent(const std::string& page, const std::string& key);

    ServerControl m_control;
    Armed m_armed;
    long m_until = -1;
    std::optional<Event> m_event;
    std::string m_heldPages;
    std::string m_lastKey;
    long m_resends = 0;
    std::set<std::string> m_sentAnew;
    long m_refusedInPlace = 0;
    long m_made = 0;
};
