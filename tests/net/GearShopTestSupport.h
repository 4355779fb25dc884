#pragma once

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "NetTestFixture.h"
#include "net/ReturnpostApi.h"

// A realistic reply of tests/fixtures/replies.
inline std::string replyFixture(const std::string& name) {
    std::ifstream in(std::string(THORNVEIL_FIXTURES) + "/replies/" + name, std::ios::binary);
    EXPECT_TRUE(in.good()) << name;
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The account of the gear and shop tests: server 3, user 501, login stamp 77, and a client
// of its own. Every request body begins with prefix().
class GearShopTest : public NetTestFixture {
protected:
    void SetUp() override {
        NetTestFixture::SetUp();
        data.setrealphoneservercnt(3);
        data.setrecaccessindex(501);
        GameManager::getInstance()->loginStamp = 77;
    }

    static std::string prefix() { return "server_dist=3&user_index=501&uniid=77"; }
    static std::string withPrefix(const std::string& parameters) {
        return parameters.empty() ? prefix() : prefix() + "&" + parameters;
    }

    // The one request sent since the test began (fails the test when there is not exactly one).
    const engine::HttpExchange& sent() const {
        EXPECT_EQ(http->requests().size(), 1u);
        return http->requests().back();
    }

    // Answers the path with the body, then runs the completions.
    void reply(const std::string& path, const std::string& body) { answer(path, Reply::ok(body)); }

    // The wait as a screen left it: its code in place, one reply expected.
    void waitFor(int code) {
        data.setwhatserverloading(code);
        data.setfullloadingcnt(1);
        data.setnowloadingcnt(0);
        data.setreloadonoff(0);
    }

    std::shared_ptr<ReturnpostApi> api = ReturnpostApi::create();
};
