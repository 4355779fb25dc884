#include "ExploreTransport.h"

#include <vector>

#include "engine/network/HttpExchange.h"

namespace {
ExploreTransport* g_current = nullptr;
}  // namespace

ExploreTransport::ExploreTransport(std::shared_ptr<engine::HttpTransport> inner) : m_inner(std::move(inner)) {
    g_current = this;
}

ExploreTransport::~ExploreTransport() {
    if (g_current == this) g_current = nullptr;
}

ExploreTransport* ExploreTransport::current() { return g_current; }

std::string ExploreTransport::pageOf(const std::string& url) {
    const std::string path = url.substr(0, url.find('?'));
    const std::size_t slash = path.find_last_of('/');
    std::string page = slash == std::string::npos ? path : path.substr(slash + 1);
    if (page.size() > 4 && page.compare(page.size() - 4, 4, ".php") == 0) page.resize(page.size() - 4);
    return page;
}

void ExploreTransport::exchange(const engine::HttpExchange& request, const Reply& reply) {
    const long number = ++m_sent;
    Request mine{pageOf(request.url), request.body};
    m_inner->exchange(request, [this, number, mine, reply](engine::HttpOutcome outcome) {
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
    for (long number = sentBefore + 1; number <= m_sent; ++number) m_holds[number].until = until;
}

void ExploreTransport::releaseDue(long frame) {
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
    for (Hold& hold : due) handOver(hold.request, hold.reply, std::move(hold.outcome), true);
}

void ExploreTransport::handOver(const Request& request, const Reply& reply, engine::HttpOutcome outcome, bool wasHeld) {
    ++m_completions;
    m_lastCompleted = request;
    if (m_pagesSeen.insert(request.page).second) m_pagesAnswered.push_back(request.page);
    if (m_listener) m_listener(request, wasHeld);
    reply(std::move(outcome));
}
