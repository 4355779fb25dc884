#pragma once

#include <cstddef>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace httplib {
struct Response;
}

namespace gameserver {

// The ways a hostile or broken server (or the network between) spoils a reply.
enum class Spoil {
    Status500,      // status 500 after the page was applied
    CutMidBody,     // the connection closes halfway through the body
    Truncated,      // the first half of the body, as a whole reply
    Trickle,        // a byte at a time, past any read timeout
    NotJson,        // an error page
    EmptyBody,      // status 200 and nothing
    EmptyArray,     // "[]"
    HugeBody,       // the reply followed by a hundred megabytes
    Numbers,        // every number of the reply replaced by SpoilRule::number
    NumbersAsText,  // every number of the reply replaced by SpoilRule::text
    LongTexts,      // every text of the reply replaced by SpoilRule::textBytes bytes
    WithoutKey,     // SpoilRule::key taken out of every element of the reply
    Reset,          // the connection goes down before the request reaches its page: nothing applied
};

// One way to spoil the replies of one page ("*" for every page): `skip` replies pass, the next
// `times` are spoiled (-1: all of them).
struct SpoilRule {
    std::string path;
    Spoil how = Spoil::Status500;
    int times = 1;
    int skip = 0;
    double number = 2147483647.0;
    std::string text = "abc";
    // Numbers and NumbersAsText leave the reply's verdicts ("return", "returnvalue") as they are:
    // a reply the client takes as agreed, spoiled in everything else.
    bool keepVerdict = false;
    std::size_t textBytes = 5 * 1024 * 1024;
    // The member WithoutKey takes out.
    std::string key;
    // How long a trickle takes in all, in milliseconds.
    int trickleMs = 3000;
};

// The hostile mode of the loopback server, a test fixture: the server makes and applies its
// answer as always, then hands it here, and the rules say what of it reaches the client; a reset
// is the one spoiling that comes before: the page never sees the request. Shared by the server's
// threads.
class HostileMode final {
public:
    explicit HostileMode(const std::vector<SpoilRule>& rules = {});

    void add(SpoilRule rule);
    // Spoils the answer to a request of the path into the response; false when no rule takes it
    // (the server then sends the answer as it is). `applied`: the answer changed the record.
    bool spoil(const std::string& path, int status, const std::string& body, bool applied, httplib::Response& response);
    // Whether the last answer of the path that a rule spoiled had changed the record; none when
    // no answer of it was spoiled. A client that never read its reply cannot tell.
    std::optional<bool> lastSpoiledApplied(const std::string& path) const;
    // Whether the request is cut off before its page: a Reset rule takes it (into the response,
    // which then fails on the client's side as a dropped connection).
    bool resets(const std::string& path, httplib::Response& response);
    // Replies spoiled so far (resets among them).
    int spoiled() const;
    // The network is well again: no rule spoils anything from now on.
    void clear();

    static const char* name(Spoil how);

private:
    // The rule that takes the next request of the path among the resets (or the others), or none.
    bool take(const std::string& path, bool reset, SpoilRule& taken);

    struct Rule {
        SpoilRule rule;
        int seen = 0;
    };
    mutable std::mutex m_lock;
    std::vector<Rule> m_rules;
    int m_spoiled = 0;
    std::map<std::string, bool> m_spoiledApplied;
};

}  // namespace gameserver
