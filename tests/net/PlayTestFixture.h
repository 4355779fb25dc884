#pragma once

#include <memory>
#include <string>

#include "NetTestFixture.h"
#include "net/ReturnpostApi.h"

// One client of the game server, the scripted transport, and the reply fixtures of the play
// and PvP families (tests/fixtures/replies).
class PlayTestFixture : public NetTestFixture {
protected:
    void SetUp() override {
        NetTestFixture::SetUp();
        data.setrealphoneservercnt(2);
        data.setrecaccessindex(77);
        GameManager::getInstance()->loginStamp = 5;
    }

    static std::string fixture(const std::string& name) { return fixtureText("replies/" + name); }

    // The body every POST of the client carries ahead of its parameters here.
    static std::string head() { return "server_dist=2&user_index=77&uniid=5"; }
    static std::string withHead(const std::string& parameters) {
        return parameters.empty() ? head() : head() + "&" + parameters;
    }

    // Answers every GET of the page (whatever its query).
    void answerGet(const std::string& path, Reply reply, int times = -1) {
        http->on(engine::HttpMethod::GET, page(path) + "*", std::move(reply), times);
    }

    const engine::HttpExchange& last() const { return http->requests().back(); }

    std::shared_ptr<ReturnpostApi> api = ReturnpostApi::create();
};
