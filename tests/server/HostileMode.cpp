/*
 * Spoils replies by rule, so that a client can be run against broken answers. resets() considers
 * only the Reset rules and spoil() only the others; both ask take(), which picks the rule and
 * counts the request. One lock guards the rules, their counts, the total of spoiled replies and
 * the applied flag kept per path. A false return leaves the response untouched for the caller to
 * fill.
 */
#include "HostileMode.h"

#include "../support/SpoiledNumbers.h"

#include <httplib.h>
#include <json/json.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <thread>

namespace gameserver {

namespace {

constexpr std::size_t kHugeBytes = 100u * 1024 * 1024;
constexpr std::size_t kChunk = 64 * 1024;
constexpr const char* kJson = "application/json; charset=utf-8";

// Every value of the tree for which `pick` holds replaced by what `make` gives for it.
template <typename Pick, typename Make>
void replaceEach(Json::Value& value, const Pick& pick, const Make& make) {
    if (value.isArray() || value.isObject()) {
        // Containers are walked in place and never offered to `pick` themselves, so the tree keeps
        // its shape and only leaves change.
        for (Json::Value& inner : value) replaceEach(inner, pick, make);
    } else if (pick(value)) {
        value = make(value);
    }
}

std::string rewrite(const std::string& body, const SpoilRule& rule) {
    if (rule.how == Spoil::Numbers) {
        const double n = rule.number;
        // The bound lies just below 2^63, which keeps the cast to Int64 defined: 3.0 goes out as
        // the integer 3, while 2.5 and 1e19 stay doubles.
        const bool whole = std::floor(n) == n && std::fabs(n) < 9.2e18;
        return SpoiledNumbers::of(body, whole ? Json::Value(static_cast<Json::Int64>(n)) : Json::Value(n),
                                  rule.keepVerdict);
    }
    if (rule.how == Spoil::NumbersAsText) return SpoiledNumbers::of(body, Json::Value(rule.text), rule.keepVerdict);
    Json::Value root;
    Json::CharReaderBuilder reader;
    std::string errors;
    std::istringstream in(body);
    // A body that does not parse goes out unchanged, yet it still counts as spoiled because take()
    // has already run.
    if (!Json::parseFromStream(reader, in, &root, &errors)) return body;
    if (rule.how == Spoil::LongTexts) {
        replaceEach(root, [](const Json::Value& v) { return v.isString(); },
            [&](const Json::Value&) { return Json::Value(std::string(rule.textBytes, 'a')); });
    }
    // Only objects directly inside a root array lose the key; deeper ones keep it.
    if (rule.how == Spoil::WithoutKey && root.isArray()) {
        for (Json::Value& element : root) {
            if (element.isObject()) element.removeMember(rule.key);
        }
    }
    Json::StreamWriterBuilder writer;
    writer["indentation"] = "";
    return Json::writeString(writer, root);
}

}  // namespace

HostileMode::HostileMode(const std::vector<SpoilRule>& rules) {
    for (const SpoilRule& rule : rules) add(rule);
}

// Rules are tried in the order they were added, so an earlier one wins while its window is open.
void HostileMode::add(SpoilRule rule) {
    std::lock_guard<std::mutex> guard(m_lock);
    m_rules.push_back(Rule{std::move(rule), 0});
}

// Empty until spoil() has acted on this path; a reset leaves no entry here.
std::optional<bool> HostileMode::lastSpoiledApplied(const std::string& path) const {
    std::lock_guard<std::mutex> guard(m_lock);
    const auto found = m_spoiledApplied.find(path);
    if (found == m_spoiledApplied.end()) return std::nullopt;
    return found->second;
}

int HostileMode::spoiled() const {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_spoiled;
}

const char* HostileMode::name(Spoil how) {
    switch (how) {
    case Spoil::Status500: return "status500";
    case Spoil::CutMidBody: return "cutMidBody";
    case Spoil::Truncated: return "truncated";
    case Spoil::Trickle: return "trickle";
    case Spoil::NotJson: return "notJson";
    case Spoil::EmptyBody: return "emptyBody";
    case Spoil::EmptyArray: return "emptyArray";
    case Spoil::HugeBody: return "hugeBody";
    case Spoil::Numbers: return "numbers";
    case Spoil::NumbersAsText: return "numbersAsText";
    case Spoil::LongTexts: return "longTexts";
    case Spoil::WithoutKey: return "withoutKey";
    case Spoil::Reset: return "reset";
    }
    return "?";
}

// Finds the first rule of the wanted kind whose window covers this request. With skip 2 and times
// 3, requests 0 and 1 pass, 2 to 4 are spoiled, and from 5 on later rules get their turn. A
// negative times never runs out.
bool HostileMode::take(const std::string& path, bool reset, SpoilRule& taken) {
    std::lock_guard<std::mutex> guard(m_lock);
    for (Rule& r : m_rules) {
        if (r.rule.path != "*" && r.rule.path != path) continue;
        // Checked before counting, so a rule's count advances only in calls for its own kind.
        if ((r.rule.how == Spoil::Reset) != reset) continue;
        const int index = r.seen++;
        if (index < r.rule.skip) continue;
        if (r.rule.times >= 0 && index >= r.rule.skip + r.rule.times) continue;
        // Copied out, since the caller reads the rule after the lock is released, when clear() may
        // have run.
        taken = r.rule;
        ++m_spoiled;
        return true;
    }
    return false;
}

// Drops the rules with their counts; the spoiled total and the applied flags stay.
void HostileMode::clear() {
    std::lock_guard<std::mutex> guard(m_lock);
    m_rules.clear();
}

bool HostileMode::resets(const std::string& path, httplib::Response& response) {
    SpoilRule rule;
    if (!take(path, true, rule)) return false;
    // A head that promises a body, and the connection closed before any of it.
    response.status = 200;
    response.set_content_provider(64, kJson, [](std::size_t, std::size_t, httplib::DataSink&) { return false; });
    return true;
}

bool HostileMode::spoil(const std::string& path, int status, const std::string& body, bool applied,
                        httplib::Response& response) {
    SpoilRule rule;
    if (!take(path, false, rule)) return false;
    {
        // The mutex is not recursive, so this lock must come after take() has released its own.
        std::lock_guard<std::mutex> guard(m_lock);
        m_spoiledApplied[path] = applied;
    }
    response.status = status;
    switch (rule.how) {
    case Spoil::Status500:
        response.status = 500;
        response.set_content("server trouble\n", "text/plain");
        break;
    case Spoil::CutMidBody: {
        // The provider runs after this method has returned, so it shares ownership of a copy of
        // the body.
        auto held = std::make_shared<std::string>(body);
        response.set_content_provider(held->size(), kJson,
            [held](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                // For 101 bytes the head promises 101, but only 50 are sent.
                const std::size_t half = held->size() / 2;
                if (offset >= half) return false;  // the connection goes down here
                return sink.write(held->data() + offset, half - offset);
            });
        break;
    }
    case Spoil::Truncated:
        // Unlike the cut above, the length sent matches the half body, so the transfer completes
        // and only the JSON is broken.
        response.set_content(body.substr(0, body.size() / 2), kJson);
        break;
    case Spoil::Trickle: {
        auto held = std::make_shared<std::string>(body);
        const int total = rule.trickleMs;
        response.set_content_provider(held->size(), kJson,
            [held, total](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                if (offset == 0 && !held->empty()) return sink.write(held->data(), 1);
                // The rest after the whole trickle time, unless the client has gone.
                const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(total);
                while (std::chrono::steady_clock::now() < until) {
                    if (!sink.is_writable()) return false;
                    // Short sleeps let a vanished client free this thread early.
                    std::this_thread::sleep_for(std::chrono::milliseconds(20));
                }
                return sink.write(held->data() + offset, held->size() - offset);
            });
        break;
    }
    case Spoil::NotJson:
        response.set_content("<html><body>502 Bad Gateway</body></html>", "text/html");
        break;
    case Spoil::EmptyBody:
        response.set_content("", kJson);
        break;
    case Spoil::EmptyArray:
        response.set_content("[]", kJson);
        break;
    case Spoil::HugeBody: {
        auto held = std::make_shared<std::string>(body);
        response.set_chunked_content_provider(kJson, [held](std::size_t offset, httplib::DataSink& sink) {
            if (offset == 0) return sink.write(held->data(), held->size());
            // Offsets include the body: after 1,000 bytes of JSON, 1,600 chunks of spaces follow
            // before the end.
            if (offset >= held->size() + kHugeBytes) {
                sink.done();
                return true;
            }
            // JSON may end in white space: only the length is wrong.
            static const std::string spaces(kChunk, ' ');
            return sink.write(spaces.data(), spaces.size());
        });
        break;
    }
    case Spoil::Numbers:
    case Spoil::NumbersAsText:
    case Spoil::LongTexts:
    case Spoil::WithoutKey:
        // Only a 200 body is rewritten; other statuses keep theirs.
        response.set_content(status == 200 ? rewrite(body, rule) : body, kJson);
        break;
    // Not reached, as take() was asked for the other kinds.
    case Spoil::Reset:
        break;
    }
    return true;
}

}  // namespace gameserver
