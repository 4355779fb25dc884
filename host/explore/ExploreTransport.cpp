/*
 * Wraps another HTTP transport so that a run can count, delay or fail the requests passing through
 * it. Each request is numbered as it is sent, then either failed here without reaching the inner
 * transport or passed on, and its reply goes straight to the caller or waits in a map keyed by
 * that number. Waiting replies leave only through the per-frame release, which also sets the frame
 * number the other checks compare against. Both paths end in one hand-over step that updates the
 * counters and tells the listeners before the caller gets its reply.
 */
#include "ExploreTransport.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "engine/network/HttpExchange.h"
#include "net/IdempotencyKey.h"

namespace {
ExploreTransport* g_current = nullptr;
}  // namespace

ExploreTransport::ExploreTransport(std::shared_ptr<engine::HttpTransport> inner) : m_inner(std::move(inner)) {
    g_current = this;
}

ExploreTransport::~ExploreTransport() {
    // A transport constructed later has already taken the pointer over, so only the one still
    // registered clears it.
    if (g_current == this) g_current = nullptr;
}

ExploreTransport* ExploreTransport::current() { return g_current; }

namespace {
constexpr struct {
    ExploreTransport::Failure failure;
    const char* name;
} kFailures[] = {
    {ExploreTransport::Failure::Reset, "reset"},
    {ExploreTransport::Failure::Timeout, "timeout"},
    {ExploreTransport::Failure::ServerError, "500"},
};
}  // namespace

const char* ExploreTransport::nameOf(Failure failure) {
    for (const auto& known : kFailures) {
        if (known.failure == failure) return known.name;
    }
    return "?";
}

// When no name matches, `failure` keeps the value the caller gave it.
bool ExploreTransport::failureNamed(const std::string& name, Failure& failure) {
    for (const auto& known : kFailures) {
        if (name == known.name) {
            failure = known.failure;
            return true;
        }
    }
    return false;
}


std::string ExploreTransport::pageOf(const std::string& url) {
    const std::string path = url.substr(0, url.find('?'));
    const std::size_t slash = path.find_last_of('/');
    std::string page = slash == std::string::npos ? path : path.substr(slash + 1);
    // "a/gear2.php?id=3" loses its query, then its folder, then the ending, leaving "gear2"; a
    // bare ".php" is four characters long and stays whole.
    if (page.size() > 4 && page.compare(page.size() - 4, 4, ".php") == 0) page.resize(page.size() - 4);
    return page;
}

std::string ExploreTransport::keyOf(const std::vector<std::string>& headers) {
    const std::string name = std::string(IdempotencyKey::kHeader) + ":";
    for (const std::string& line : headers) {
        if (line.compare(0, name.size(), name) != 0) continue;
        std::size_t at = name.size();
        while (at < line.size() && line[at] == ' ') ++at;
        return line.substr(at);
    }
    return {};
}

void ExploreTransport::failFrom(std::function<bool(const std::string&)> which, Failure failure, long late, long armedUntil) {
    m_failFromWhich = std::move(which);
    m_failFrom = Failing{failure, -1, late};
    m_failFromUntil = armedUntil;
}

void ExploreTransport::holdFrom(std::function<bool(const std::string&)> which, long frames, long armedUntil) {
    m_holdFromWhich = std::move(which);
    m_holdFromFrames = frames;
    m_holdFromUntil = armedUntil;
}

void ExploreTransport::exchange(const engine::HttpExchange& request, const Reply& reply) {
    const long number = ++m_sent;
    Request mine{pageOf(request.url), request.body, keyOf(request.headers)};
    mine.read = request.method == engine::HttpMethod::GET;
    if (m_frame < m_failFromUntil && m_failFromWhich && m_failFromWhich(mine.page)) {
        // Disarmed at the first match, so the trigger fires once; the request that fired it
        // already fails, since `failing` is worked out afterwards.
        m_failFromUntil = -1;
        m_failing = m_failFrom;
        m_failing.until = std::numeric_limits<long>::max();
        m_failingFromPage = mine.page;
        m_failingFromFrame = m_frame;
    }
    const bool failing = m_frame < m_failing.until;
    if (m_sending) m_sending(mine, failing);
    if (failing) {
        // Failed before the server saw it, handed over at the next frame's start (as the host's
        // own replies are) or, timed out, later.
        ++m_failed;
        Hold& failing = m_holds[number];
        // The earliest release is the next frame, even for a timeout with `late` 0, so the caller
        // never gets the failure inside its own call.
        failing.until = m_frame + (m_failing.failure == Failure::Timeout ? std::max(1L, m_failing.late) : 1);
        failing.replied = true;
        failing.reply = reply;
        failing.request = mine;
        switch (m_failing.failure) {
            case Failure::Reset: failing.outcome = engine::HttpOutcome::failure("Connection reset by peer"); break;
            case Failure::Timeout:
                // Frames become milliseconds at 59 frames a second: 118 frames read as 2000.
                failing.outcome = engine::HttpOutcome::failure("Operation timed out after " +
                                                               std::to_string(m_failing.late * 1000 / 59) + " milliseconds");
                break;
            case Failure::ServerError:
                failing.outcome = engine::HttpOutcome::reply(500, "<html><body>500 Internal Server Error</body></html>");
                break;
        }
        return;
    }
    // Reached only by requests that did not fail, so a failed one leaves the hold armed for the
    // next match.
    if (m_frame < m_holdFromUntil && m_holdFromWhich && m_holdFromWhich(mine.page)) {
        m_holdFromUntil = -1;
        // Entered before the inner exchange starts, because a reply may come inside that call and
        // must find its hold.
        m_holds[number].until = m_frame + m_holdFromFrames;
        m_heldFromFrame = m_frame;
    }
    m_inner->exchange(request, [this, number, mine, reply](engine::HttpOutcome outcome) {
        // Looked up when the reply comes, not at sending, as holdSentAfter() may have added or
        // moved a hold meanwhile.
        const auto held = m_holds.find(number);
        if (held != m_holds.end() && held->second.until > m_frame) {
            held->second.replied = true;
            held->second.outcome = std::move(outcome);
            held->second.reply = reply;
            held->second.request = mine;
            return;
        }
        if (held != m_holds.end()) m_holds.erase(held);
        handOver(mine, reply, std::move(outcome), false);
    });
}

void ExploreTransport::holdSentAfter(long sentBefore, long until) {
    // With `sentBefore` 3 and five requests sent, numbers 4 and 5 are held.
    for (long number = sentBefore + 1; number <= m_sent; ++number) m_holds[number].until = until;
}

std::size_t ExploreTransport::releaseDue(long frame) {
    m_frame = frame;
    std::vector<Hold> due;
    for (auto it = m_holds.begin(); it != m_holds.end();) {
        if (it->second.replied && it->second.until <= frame) {
            due.push_back(std::move(it->second));
            it = m_holds.erase(it);
        } else {
            ++it;
        }
    }
    // Handed over only after the walk, in order of sending: a reply may send a new request, which
    // can change m_holds.
    for (Hold& hold : due) handOver(hold.request, hold.reply, std::move(hold.outcome), true);
    return due.size();
}

void ExploreTransport::handOver(const Request& request, const Reply& reply, engine::HttpOutcome outcome, bool wasHeld) {
    ++m_completions;
    m_lastCompleted = request;
    m_lastCompleted.answered = outcome.replied && outcome.statusCode == 200;
    if (m_pagesSeen.insert(request.page).second) m_pagesAnswered.push_back(request.page);
    if (outcome.replied && outcome.statusCode == 200) m_answered.push_back(request.page);
    for (const auto& listener : m_listeners) listener(m_lastCompleted, wasHeld);
    // Comes last because it gives the outcome away, and the status is read above.
    reply(std::move(outcome));
}
