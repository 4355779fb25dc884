#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/network/HttpTransport.h"

// The transport an explored or replayed run's requests go through, around the host's own: it
// counts the replies handed to the game (a request answered inside the frame that sent it is
// still counted), keeps the last one's page and form, and holds the replies of chosen requests
// back for some frames, as a slow network would, so that the player can act while they are out.
class ExploreTransport final : public engine::HttpTransport {
public:
    struct Request {
        std::string page;  // "gear2" for ".../gear2.php?..."
        std::string form;  // the request's body
    };

    explicit ExploreTransport(std::shared_ptr<engine::HttpTransport> inner);
    ~ExploreTransport() override;

    // The one the running host's requests go through, or null.
    static ExploreTransport* current();

    bool blocking() const override { return m_inner->blocking(); }
    void exchange(const engine::HttpExchange& request, const Reply& reply) override;

    // Requests sent so far, and replies handed to the game.
    long sent() const { return m_sent; }
    long completions() const { return m_completions; }
    // The request whose reply was handed over last.
    const Request& lastCompleted() const { return m_lastCompleted; }
    // Each page a reply was handed over from, in the order of the first.
    const std::vector<std::string>& pagesAnswered() const { return m_pagesAnswered; }

    // The replies of the requests sent after the first `sentBefore` are held until frame `until`.
    void holdSentAfter(long sentBefore, long until);
    // Hands over the held replies whose frame has come; `frame` is the host's.
    void releaseDue(long frame);
    // Whether a reply is held or awaited for a held request.
    bool holding() const { return !m_holds.empty(); }
    // Called with each request as its reply is handed over, before the game reads it.
    void setCompletionListener(std::function<void(const Request&, bool wasHeld)> listener) {
        m_listener = std::move(listener);
    }

    static std::string pageOf(const std::string& url);

private:
    struct Hold {
        long until = 0;
        bool replied = false;
        engine::HttpOutcome outcome;
        Reply reply;
        Request request;
    };
    void handOver(const Request& request, const Reply& reply, engine::HttpOutcome outcome, bool wasHeld);

    std::shared_ptr<engine::HttpTransport> m_inner;
    long m_sent = 0;
    long m_completions = 0;
    long m_frame = 0;
    Request m_lastCompleted;
    std::vector<std::string> m_pagesAnswered;
    std::set<std::string> m_pagesSeen;
    std::map<long, Hold> m_holds;  // by the request's number
    std::function<void(const Request&, bool)> m_listener;
};
