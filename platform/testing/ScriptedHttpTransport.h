#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/network/HttpTransport.h"
#include "testing/ScriptedReply.h"

namespace engine::testkit {

// An HTTP transport that answers from a script, for tests and the harness:
//
//     auto http = std::make_shared<ScriptedHttpTransport>();
//     http->on(HttpMethod::POST, "https://game.test/login.php", ScriptedReply::ok("[{...}]"));
//     HttpClient::getInstance().setTransport(http);
//
// A request is answered by the first rule, in the order they were added, whose method and URL
// match, whose body matches when the rule names one, and that has replies left. A URL ending
// in "*" matches every URL that starts with what comes before it. A request that no rule
// answers gets the unmatched reply (a transport failure unless set). Every request is recorded
// in the order sent. Main thread only.
class ScriptedHttpTransport final : public HttpTransport {
public:
    struct Rule {
        HttpMethod method = HttpMethod::GET;
        std::string url;
        std::optional<std::string> body;
        ScriptedReply reply;
        // How many requests the rule answers; -1 for no end.
        int times = -1;
    };

    void add(Rule rule);
    void on(HttpMethod method, std::string url, ScriptedReply reply, int times = -1);
    void onBody(HttpMethod method, std::string url, std::string body, ScriptedReply reply,
                int times = -1);
    void setUnmatchedReply(ScriptedReply reply) { m_unmatched = std::move(reply); }

    // Every request in the order sent.
    const std::vector<HttpExchange>& requests() const { return m_requests; }
    // The requests that no rule answered.
    const std::vector<HttpExchange>& unmatched() const { return m_unmatchedRequests; }
    // Requests sent to URLs the pattern matches (as in a rule).
    std::vector<HttpExchange> requestsTo(std::string_view urlPattern) const;
    void clearRequests();
    // Forgets every rule (the unmatched reply stays).
    void clearRules() { m_rules.clear(); }

    bool blocking() const override { return false; }
    void exchange(const HttpExchange& request, const Reply& reply) override;

    static bool urlMatches(std::string_view pattern, std::string_view url);

private:
    std::vector<Rule> m_rules;
    ScriptedReply m_unmatched = ScriptedReply::failure("no scripted reply");
    std::vector<HttpExchange> m_requests;
    std::vector<HttpExchange> m_unmatchedRequests;
};

}  // namespace engine::testkit
