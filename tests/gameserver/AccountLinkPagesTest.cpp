#include <gtest/gtest.h>

#include <string>

#include "BootedPlayer.h"

namespace {

// Two devices: "Wanderer" (user 1, the fixture's) and "Rover" (user 2).
class AccountLinkPages : public BootedPlayer {
protected:
    void SetUp() override {
        BootedPlayer::SetUp();
        rover.bootNewDevice("device-2", "Rover");
    }
    static GameClient::Reply link(GameClient& who, const std::string& identity, int code) {
        return who.post("googleloginserver", {{"googleloginuid", identity}, {"code", std::to_string(code)}});
    }
    GameClient::Reply session(const std::string& identity, int kind) {
        GameClient device(server.port());
        return device.post("session", {{"phone_key", identity}, {"code", std::to_string(kind)}, {"clientVer", ""}});
    }

    GameClient rover{server.port()};
};

TEST_F(AccountLinkPages, AnIdentityIsLinkedOnceAndFindsItsAccountAfterwards) {
    struct Step {
        bool byRover;
        const char* identity;
        int code;
        long long verdict;
        const char* nickname;
    };
    for (const Step& s : {Step{false, "g-1", 1, 1, "Wanderer"},   // linked
                          Step{false, "g-1", 1, 1, "Wanderer"},   // linked again: nothing changes
                          Step{false, "g-2", 1, 2, "Wanderer"},   // one Google identity an account
                          Step{true, "g-1", 1, 3, "Wanderer"},    // another's identity finds its account
                          Step{true, "g-1", 2, 3, "Wanderer"},    // so does a load
                          Step{true, "g-3", 2, 1, "Rover"},       // a load of a free identity links it
                          Step{false, "g-1", 3, 1, "Wanderer"},   // Game Center is another kind
                          Step{false, "", 1, 4, ""},              // no identity
                          Step{false, "g-9", 0, 4, ""},           // no such kind
                          Step{false, "g-9", 7, 4, ""}}) {
        const GameClient::Reply reply = link(s.byRover ? rover : client, s.identity, s.code);
        EXPECT_EQ(reply.lastInteger("uservalue0"), s.verdict) << s.identity << " code " << s.code << ": " << reply.body;
        EXPECT_EQ(reply.text(0, "uservalue1"), s.nickname) << s.identity << " code " << s.code;
    }
    EXPECT_EQ(server.player(1)->signIns, (std::array<std::string, 3>{"g-1", "g-1", ""}));
    EXPECT_EQ(server.player(2)->signIns, (std::array<std::string, 3>{"g-3", "", ""}));

    // A session of the identity's kind signs in to the linked account; nothing else does.
    EXPECT_EQ(session("g-1", 2).lastInteger("index"), 1);
    EXPECT_EQ(session("g-1", 3).lastInteger("index"), 1);
    EXPECT_EQ(session("g-3", 2).lastInteger("index"), 2);
    EXPECT_EQ(session("g-1", 4).status, 403);
    EXPECT_EQ(session("g-2", 2).status, 403);
    EXPECT_EQ(session("device-1", 2).status, 403) << "a device key is no linked identity";
    // The identity is a credential: the log keeps it masked.
    for (const gameserver::RequestRecord& r : server.requests()) {
        for (const auto& [key, value] : r.params) EXPECT_NE(value, "g-1") << r.path << " " << key;
    }
}

TEST_F(AccountLinkPages, AServerChoiceIsTakenForThisServerAndItsListedCodeOnly) {
    struct Case {
        const char* slot;
        const char* code;
        long long verdict;
    };
    for (const Case& c : {Case{"1", "1", 1}, Case{"1", "2", 0}, Case{"2", "1", 0}, Case{"0", "1", 0}, Case{"31", "0", 0}}) {
        const GameClient::Reply reply =
            client.post("selectserver", {{"user_index", "1"}, {"server_no", c.slot}, {"code", c.code}});
        EXPECT_EQ(reply.integer(0, "return"), c.verdict) << c.slot << "/" << c.code;
    }
    EXPECT_EQ(client.post("selectserver", {{"user_index", "2"}, {"server_no", "1"}, {"code", "1"}}).status, 400)
        << "the user index sent twice must agree";
}

}  // namespace
