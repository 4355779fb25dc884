/*
 * Records each request, picks the first usable rule and passes its outcome to the reply callback,
 * at once or after a number of main-thread queue drains. Rules carry state: one with a limited
 * count runs down as it answers, so the order of requests matters as well as the order of rules.
 */
#include "testing/ScriptedHttpTransport.h"

#include "engine/base/MainThreadQueue.h"

namespace engine::testkit {

namespace {

// Calls reply once the given number of main-thread queue drains have passed.
void deliverAfter(int frames, HttpTransport::Reply reply, HttpOutcome outcome) {
    // With no delay the callback runs right here, before exchange() returns.
    if (frames <= 0) {
        reply(std::move(outcome));
        return;
    }
    // Each task counts one down and posts the next: a delay of 2 posts, the first drain posts
    // again with 1, and the second drain calls reply. The lambda is mutable so that its captures
    // can be moved on.
    MainThreadQueue::instance().post(
        [frames, reply = std::move(reply), outcome = std::move(outcome)]() mutable {
            deliverAfter(frames - 1, std::move(reply), std::move(outcome));
        });
}

}  // namespace

void ScriptedHttpTransport::add(Rule rule) { m_rules.push_back(std::move(rule)); }

void ScriptedHttpTransport::on(HttpMethod method, std::string url, ScriptedReply reply, int times) {
    add(Rule{method, std::move(url), std::nullopt, std::move(reply), times});
}

void ScriptedHttpTransport::onBody(HttpMethod method, std::string url, std::string body,
                                   ScriptedReply reply, int times) {
    add(Rule{method, std::move(url), std::move(body), std::move(reply), times});
}

bool ScriptedHttpTransport::urlMatches(std::string_view pattern, std::string_view url) {
    // Only a final star is special. A lone "*" leaves an empty prefix and matches every URL;
    // substr clamps, so a URL shorter than the prefix simply fails to match.
    if (!pattern.empty() && pattern.back() == '*') {
        pattern.remove_suffix(1);
        return url.substr(0, pattern.size()) == pattern;
    }
    return pattern == url;
}

std::vector<HttpExchange> ScriptedHttpTransport::requestsTo(std::string_view urlPattern) const {
    std::vector<HttpExchange> out;
    for (const HttpExchange& r : m_requests) {
        if (urlMatches(urlPattern, r.url)) out.push_back(r);
    }
    return out;
}

void ScriptedHttpTransport::clearRequests() {
    m_requests.clear();
    m_unmatchedRequests.clear();
}

void ScriptedHttpTransport::exchange(const HttpExchange& request, const Reply& reply) {
    m_requests.push_back(request);
    m_requests.back().cancelled = nullptr;
    const ScriptedReply* answer = nullptr;
    for (Rule& rule : m_rules) {
        // A used-up rule stays in the list at 0 and is passed over, so a later rule for the same
        // URL takes its place. A negative count never runs down.
        if (rule.times == 0 || rule.method != request.method || !urlMatches(rule.url, request.url))
            continue;
        if (rule.body && *rule.body != request.body) continue;
        if (rule.times > 0) --rule.times;
        answer = &rule.reply;
        break;
    }
    if (!answer) {
        m_unmatchedRequests.push_back(m_requests.back());
        answer = &m_unmatched;
    }
    HttpOutcome outcome = answer->transportFailure
                              ? HttpOutcome::failure(answer->error)
                              : HttpOutcome::reply(answer->status, answer->body);
    // `answer` points into m_rules or at m_unmatched; its last read comes before the callback can
    // run and change the rules.
    deliverAfter(answer->delayFrames, reply, std::move(outcome));
}

}  // namespace engine::testkit
