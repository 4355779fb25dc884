// The main road against a hostile server: the host plays the main job's script while the
// loopback server, in its hostile mode, spoils the replies of one page in one way (after it has
// applied the request). Whatever the spoiling, the host never crashes or runs into undefined
// behaviour (the sanitizer build runs these too), and the road either finishes or ends on a
// message with a way on (the reload popup's retry, a message's button).
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "GameServer.h"
#include "HostRun.h"
#include "HostileMode.h"

namespace {

using gameserver::HostileMode;
using gameserver::Spoil;
using gameserver::SpoilRule;
using mainroad_test::HostRun;

struct HostileCase {
    std::string name;
    SpoilRule rule;
};

void PrintTo(const HostileCase& c, std::ostream* os) { *os << c.name; }

// The pages of the road, as the server sees them.
const char* const kPages[] = {"/dist/servercode.php", "/dist/version.php", "/user5.php",      "/session.php",
                              "/uservalue.php",       "/introrank2.php",   "/booknewtouch.php", "/bag.php",
                              "/quest2.php",          "/skill.php",        "/userallvalue9.php", "/pushtoken.php",
                              "/event_check2.php",    "/ticketcheck3.php", "/ticketallvalue.php", "/ticketuse3.php",
                              "/gameover.php"};

std::string pageName(const std::string& path) {
    std::string name = path.substr(path.rfind('/') + 1);
    return name.substr(0, name.find('.'));
}

HostileCase makeCase(const char* page, Spoil how, int times, double number = 0, const char* label = nullptr) {
    HostileCase c;
    c.rule.path = page;
    c.rule.how = how;
    c.rule.times = times;
    c.rule.number = number;
    c.rule.text = "x";
    c.rule.trickleMs = 2500;
    c.name = pageName(page) + "_" + HostileMode::name(how) + (label ? std::string("_") + label : "") +
             (times < 0 ? "_always" : "");
    return c;
}

std::vector<HostileCase> cases() {
    std::vector<HostileCase> out;
    // Faults of the transport, once: the runner's retry takes the road on.
    const Spoil transport[] = {Spoil::Status500, Spoil::CutMidBody, Spoil::Truncated, Spoil::NotJson,
                               Spoil::EmptyBody, Spoil::HugeBody, Spoil::Trickle};
    const int pages = static_cast<int>(std::size(kPages));
    for (int i = 0; i < pages; ++i) {
        out.push_back(makeCase(kPages[i], transport[i % 7], 1));
        out.push_back(makeCase(kPages[i], transport[(i + 3) % 7], 1));
    }
    // Hostile contents, every time: the road ends on a message or finishes with values in range.
    for (const char* page : kPages) out.push_back(makeCase(page, Spoil::Numbers, -1, 2147483647.0, "intmax"));
    for (const char* page : {"/user5.php", "/session.php", "/introrank2.php", "/userallvalue9.php", "/bag.php",
                             "/skill.php", "/ticketcheck3.php", "/ticketallvalue.php", "/ticketuse3.php",
                             "/gameover.php"}) {
        out.push_back(makeCase(page, Spoil::Numbers, -1, 1e26, "1e26"));
        out.push_back(makeCase(page, Spoil::Numbers, -1, 1e308, "1e308"));
        out.push_back(makeCase(page, Spoil::Numbers, -1, -2147483649.0, "belowintmin"));
        out.push_back(makeCase(page, Spoil::Numbers, -1, -1, "minusone"));
        out.push_back(makeCase(page, Spoil::NumbersAsText, -1));
        out.push_back(makeCase(page, Spoil::EmptyArray, -1));
        out.push_back(makeCase(page, Spoil::LongTexts, 1));
    }
    return out;
}

// What ends the road on a message with a way on (a lost battle's result, with its buttons,
// ends it too).
const char* const kMessages[] = {"ReloadPopup",   "AlarmPopup",    "CheckPopup",
                                 "StoreUpdatePopup", "HackuserPopup", "GameOverScene"};

class HostileRoad : public ::testing::TestWithParam<HostileCase> {
protected:
    HostileRoad() : server(options()) {}
    gameserver::GameServerOptions options() {
        gameserver::GameServerOptions o = mainroad_test::roadServerOptions();
        o.hostile = std::make_shared<HostileMode>(std::vector<SpoilRule>{GetParam().rule});
        return o;
    }
    void SetUp() override { ASSERT_TRUE(server.start()); }
    void TearDown() override { server.stop(); }

    gameserver::GameServer server;
};

TEST_P(HostileRoad, FinishesOrEndsOnAMessageWithAWayOn) {
    // A trickle runs into a short read timeout, and the script's waits give up sooner.
    HostRun host(server.port(), {}, "http.connectTimeoutMs = 1000\nhttp.readTimeoutMs = 1000\n");
    ASSERT_TRUE(host.run(280)) << "the host did not end in time";
    const std::string errors = host.errors();
    EXPECT_EQ(errors.find("runtime error"), std::string::npos) << errors;
    EXPECT_EQ(errors.find("Sanitizer"), std::string::npos) << errors;
    ASSERT_TRUE(host.exitCode() == 0 || host.exitCode() == 3) << "exit " << host.exitCode() << "\n" << errors;
    if (host.exitCode() == 3) {
        const std::string dump = host.dump();
        bool message = false;
        for (const char* kind : kMessages) message = message || dump.find(kind) != std::string::npos;
        EXPECT_TRUE(message) << "the road stopped without a message:\n" << errors << dump.substr(0, 4000);
    } else {
        EXPECT_NE(host.summary(), "") << host.output();
    }
    EXPECT_GT(server.requests().size(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Spoiled, HostileRoad, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<HostileCase>& info) { return info.param.name; });

}  // namespace
