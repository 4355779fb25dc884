#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/network/HttpTransport.h"

// The transport an explored or replayed run's requests go through, around the host's own: it
// counts the replies handed to the game (a request answered inside the frame that sent it is
// still counted), keeps the last one's page and form, holds the replies of chosen requests back
// for some frames, as a slow network would, so that the player can act while they are out, and
// for a while fails every sending, as a network that drops or a server that errs does.
class ExploreTransport final : public engine::HttpTransport {
public:
    struct Request {
        std::string page;  // "gear2" for ".../gear2.php?..."
        std::string form;  // the request's body
        std::string key;   // its idempotency key, or empty
        bool read = false;  // a GET: a page's reading beside its sending (booknewtouch)
        bool answered = false;  // once handed over: a reply of the game's (status 200), not a failure
    };

    // How the sendings of a failing while fail; none of them reaches the server.
    enum class Failure {
        Reset,        // the connection is reset: the failure comes at once
        Timeout,      // no answer: the failure comes some frames after the sending
        ServerError,  // the server answers 500 with no reply of the game's
    };
    static const char* nameOf(Failure failure);
    // The failure of a name nameOf gives; false when it names none.
    static bool failureNamed(const std::string& name, Failure& failure);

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
    // Hands over the held replies whose frame has come; `frame` is the host's. Answers how many.
    std::size_t releaseDue(long frame);
    // Whether a reply is held or awaited for a held request.
    bool holding() const { return !m_holds.empty(); }
    // A while in which every request sent fails: until the host's frame `until`, as `failure`
    // does, a timeout `late` frames after its sending.
    struct Failing {
        Failure failure = Failure::Reset;
        long until = -1;
        long late = 0;
    };
    void fail(const Failing& failing) { m_failing = failing; }
    const Failing& failing() const { return m_failing; }
    // The sendings failed so far.
    long failed() const { return m_failed; }
    // The pages of the replies of the game's own (status 200) handed over since the last call.
    std::vector<std::string> takeAnswered() { return std::exchange(m_answered, {}); }
    // A while of failing that starts with the first request sent to a page `which` names, before
    // the host's frame `armedUntil`: from it on every request fails until fail() ends it.
    void failFrom(std::function<bool(const std::string& page)> which, Failure failure, long late, long armedUntil);
    // The replies of the first request sent to a page `which` names, before the host's frame
    // `armedUntil`, are held for `frames` frames; the host's frame it was sent in, -1 before.
    void holdFrom(std::function<bool(const std::string& page)> which, long frames, long armedUntil);
    long heldFromFrame() const { return m_heldFromFrame; }
    // The page whose request started it, and the host's frame it was sent in; empty before.
    const std::string& failingFromPage() const { return m_failingFromPage; }
    long failingFromFrame() const { return m_failingFromFrame; }
    // Called with each request as it is sent, and whether it failed before the server saw it.
    void setSendingListener(std::function<void(const Request&, bool failed)> listener) { m_sending = std::move(listener); }
    // Called with each request as its reply is handed over, before the game reads it.
    void addCompletionListener(std::function<void(const Request&, bool wasHeld)> listener) {
        m_listeners.push_back(std::move(listener));
    }

    static std::string pageOf(const std::string& url);
    // The idempotency key of a request's headers, or empty.
    static std::string keyOf(const std::vector<std::string>& headers);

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
    Failing m_failing;
    long m_failed = 0;
    std::vector<std::string> m_answered;
    std::vector<std::function<void(const Request&, bool)>> m_listeners;
    std::function<void(const Request&, bool)> m_sending;
    std::function<bool(const std::string&)> m_failFromWhich;
    Failing m_failFrom;
    long m_failFromUntil = -1;
    std::function<bool(const std::string&)> m_holdFromWhich;
    long m_holdFromFrames = 0;
    long m_holdFromUntil = -1;
    long m_heldFromFrame = -1;
    std::string m_failingFromPage;
    long m_failingFromFrame = -1;
};
