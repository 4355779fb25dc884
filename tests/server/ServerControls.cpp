/*
 * Runs a small HTTP listener on the loopback address whose handlers move a clock and edit the
 * rules of a hostile mode. The clock is a function handed out to others: it shares one atomic
 * offset with this object, so a move made on the listener's side shows at the next reading. Each
 * handler checks its form first and answers 400 with a reason when a value is missing or out of
 * range. The handlers hold a pointer to this object, which therefore has to outlive the listener.
 */
#include "ServerControls.h"

#include <httplib.h>

#include <chrono>

#include "FormParams.h"
#include "HostileMode.h"
#include "ListenerThread.h"

namespace gameserver {

namespace {

// The longest a clock is moved in one control: a year.
constexpr long long kLongestAdvance = 366LL * 86400;

// Tries each value from 0 to Spoil::Reset by its name, so Reset has to stay the last value and the
// values must have no gaps. `how` is left alone when no name fits.
bool spoilNamed(const std::string& name, Spoil& how) {
    for (int i = 0; i <= static_cast<int>(Spoil::Reset); ++i) {
        if (name == HostileMode::name(static_cast<Spoil>(i))) {
            how = static_cast<Spoil>(i);
            return true;
        }
    }
    return false;
}

void refuse(httplib::Response& response, const std::string& why) {
    response.status = 400;
    response.set_content("refused: " + why + "\n", "text/plain");
}

}  // namespace

ServerControls::ServerControls(std::function<std::int64_t()> base, std::shared_ptr<HostileMode> hostile)
    : m_base(std::move(base)), m_hostile(std::move(hostile)) {}

// The listener is ended before the members go, because its handlers use them through `this`.
ServerControls::~ServerControls() { stop(); }

std::function<std::int64_t()> ServerControls::clock() const {
    // The base is copied and the offset is held by shared pointer, so the returned function stays
    // usable after this object is gone.
    return [base = m_base, advance = m_advance] {
        const std::int64_t now = base ? base()
                                      : std::chrono::duration_cast<std::chrono::seconds>(
                                            std::chrono::system_clock::now().time_since_epoch())
                                            .count();
        return now + advance->load();
    };
}

// Moves add up: 86400 sent twice puts the clock two days on. The range is checked by the /clock
// handler, not here.
void ServerControls::advance(std::int64_t seconds) { *m_advance += seconds; }

bool ServerControls::start(int port) {
    // A second start while a server is held answers false and leaves the first as it is.
    if (m_http) return false;
    m_http = std::make_unique<httplib::Server>();
    m_http->Post("/clock", [this](const httplib::Request& request, httplib::Response& response) {
        const auto form = FormParams::parse(request.body);
        const auto seconds = form ? form->get("advance") : std::nullopt;
        // A missing form, a missing key and a text that is no number all end as an empty value, so
        // one test below refuses them all.
        const auto value = seconds ? FormParams::toInteger(*seconds) : std::nullopt;
        if (!value || *value < 0 || *value > kLongestAdvance) return refuse(response, "advance needs 0 to a year of seconds");
        advance(*value);
        response.set_content(std::to_string(clock()()) + "\n", "text/plain");
    });
    m_http->Post("/spoil", [this](const httplib::Request& request, httplib::Response& response) {
        const auto form = FormParams::parse(request.body);
        if (!form || !m_hostile) return refuse(response, "no form, or no hostile mode");
        SpoilRule rule;
        const auto path = form->get("path");
        const auto how = form->get("how");
        // The test also fills rule.how, through spoilNamed's second argument.
        if (!path || path->empty() || !how || !spoilNamed(*how, rule.how)) return refuse(response, "a path and a known way");
        rule.path = *path;
        // Both optional counts go through the same check and are written straight into the rule; a
        // key that is absent leaves the rule's default. The bounds, -1 to 1000000, also keep the
        // cast to int exact.
        for (const auto& [key, target] : {std::pair<const char*, int*>{"times", &rule.times}, {"skip", &rule.skip}}) {
            if (const auto text = form->get(key)) {
                const auto value = FormParams::toInteger(*text);
                if (!value || *value < -1 || *value > 1000000) return refuse(response, std::string(key) + " out of range");
                *target = static_cast<int>(*value);
            }
        }
        if (const auto number = form->get("number")) {
            const auto value = FormParams::toInteger(*number);
            if (!value) return refuse(response, "number needs a whole number");
            rule.number = static_cast<double>(*value);
        }
        // Spoiled numbers leave the verdicts: the reply is taken as agreed, its values off.
        rule.keepVerdict = true;
        // The rule is added only once every field has passed, so a refused request leaves nothing
        // half made.
        m_hostile->add(rule);
        response.set_content("ok\n", "text/plain");
    });
    // Whether the last spoiled answer of a page had been applied: the client, which never read
    // it, cannot tell a refusal from a grant.
    m_http->Post("/spoiled", [this](const httplib::Request& request, httplib::Response& response) {
        const auto form = FormParams::parse(request.body);
        const auto path = form ? form->get("path") : std::nullopt;
        if (!path || path->empty() || !m_hostile) return refuse(response, "a path, and a hostile mode");
        // There are three outcomes: no value means nothing is known of a spoiled answer for that
        // path, which is told apart from a refused one.
        const std::optional<bool> applied = m_hostile->lastSpoiledApplied(*path);
        response.set_content(!applied ? "none\n" : *applied ? "applied\n" : "refused\n", "text/plain");
    });
    m_http->Post("/clear", [this](const httplib::Request&, httplib::Response& response) {
        // Without a hostile mode there is nothing to clear, and the answer is still ok.
        if (m_hostile) m_hostile->clear();
        response.set_content("ok\n", "text/plain");
    });
    m_http->set_tcp_nodelay(true);
    // The port is bound before the listener is served, so the number is known by then: the free
    // one picked for 0, the asked one when it could be had, or -1 on failure.
    m_port = port == 0 ? m_http->bind_to_any_port("127.0.0.1") : (m_http->bind_to_port("127.0.0.1", port) ? port : -1);
    return ListenerThread::serve(m_http, m_port, m_thread);
}

void ServerControls::stop() { ListenerThread::end(m_http, m_port, m_thread); }

}  // namespace gameserver
