#pragma once

#include <string>

namespace engine::testkit {

// What the scripted HTTP transport answers: a reply with a status and a body, or a transport
// failure (no status). The completion runs delayFrames frames later than it would at once:
// with 0 at the next drain of the main-thread queue (the start of the next frame).
struct ScriptedReply {
    long status = 200;
    std::string body;
    bool transportFailure = false;
    std::string error;
    int delayFrames = 0;

    static ScriptedReply ok(std::string body) { return withStatus(200, std::move(body)); }
    static ScriptedReply withStatus(long status, std::string body = {}) {
        ScriptedReply r;
        r.status = status;
        r.body = std::move(body);
        return r;
    }
    static ScriptedReply failure(std::string error = "scripted transport failure") {
        ScriptedReply r;
        r.status = 0;
        r.transportFailure = true;
        r.error = std::move(error);
        return r;
    }
    ScriptedReply& after(int frames) {
        delayFrames = frames;
        return *this;
    }
};

}  // namespace engine::testkit
