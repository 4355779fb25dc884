#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "HostileMode.h"
#include "core/SaveData.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/network/HttpClient.h"
#include "net/ReloadCode.h"
#include "net/ReloadPopup.h"
#include "net/ServerLoadingPopup.h"
#include "support/HeldReplyTransport.h"
#include "support/ReloadRetry.h"
#include "testing/Harness.h"

// When the reply to the runner's last sending comes back: the network lost the first four
// sendings of a request before they reached the server, the fourth re-send reached it (the server
// applied it) and the runner gave up in the tick it sent it; its reply comes
enum class Lateness {
    BeforeTheReloadPopup,  // before the screen has seen the runner give up
    UnderTheReloadPopup,   // while the reload popup stands
    AfterItsRetry,         // after the player pressed the popup's retry, whose runner sent it again
};

inline const char* nameOf(Lateness when) {
    switch (when) {
        case Lateness::BeforeTheReloadPopup: return "BeforeTheReloadPopup";
        case Lateness::UnderTheReloadPopup: return "UnderTheReloadPopup";
        case Lateness::AfterItsRetry: return "AfterItsRetry";
    }
    return "?";
}

// The network as above for the page ("/diause.php": its four first sendings cut off before the
// page, the reply to the fifth held), on the real HTTP transport. Set up before the request is sent.
inline std::shared_ptr<HeldReplyTransport> loseTheFirstFourSendings(gameserver::HostileMode& hostile,
                                                                    const std::string& page) {
    gameserver::SpoilRule cut;
    cut.path = page;
    cut.how = gameserver::Spoil::Reset;
    cut.times = 4;
    hostile.add(cut);
    auto held = std::make_shared<HeldReplyTransport>(page, 5);
    engine::HttpClient::getInstance().setTransport(held);
    return held;
}

// Plays the frames from the request's first sending until the held reply is let go at the moment
// named, and lets it go; `frame` runs one frame of the test. Records a failure (and answers false)
// when the screen did not stand as that moment says.
inline bool answerTheLastSendingLate(Lateness when, engine::testkit::Harness& h, HeldReplyTransport& held,
                                     const std::function<void()>& frame) {
    const auto until = [&frame](const std::function<bool()>& done, int limit) {
        for (int i = 0; i < limit && !done(); ++i) frame();
        return done();
    };
    const SaveData save;
    // Eight seconds of re-sends, two seconds apart.
    if (!until([&] { return save.getreloadonoff() == RELOAD_GAVE_UP || h.find<ReloadPopup>() != nullptr; }, 1000)) {
        ADD_FAILURE() << "the runner never gave up";
        return false;
    }
    if (when == Lateness::BeforeTheReloadPopup && h.find<ReloadPopup>() != nullptr) {
        ADD_FAILURE() << "the reload popup showed in the tick its runner gave up";
        return false;
    }
    if (when != Lateness::BeforeTheReloadPopup) {
        // The popup stands a little while, as a player reads it.
        for (int i = 0; i < 30; ++i) frame();
        if (h.find<ReloadPopup>() == nullptr || save.getreloadonoff() != RELOAD_POPUP_SHOWN) {
            ADD_FAILURE() << "no reload popup stands for the request";
            return false;
        }
    }
    if (when == Lateness::AfterItsRetry) {
        if (!tapReloadRetry(h) || h.find<ServerLoadingPopup>() == nullptr || save.getreloadonoff() != RELOAD_NORMAL) {
            ADD_FAILURE() << "the retry sent nothing";
            return false;
        }
    }
    if (!held.waitUntilHolding()) {
        ADD_FAILURE() << "the last sending never reached the server";
        return false;
    }
    // Over real HTTP the reply comes on the client's thread: the frames go on once it is in the
    // main thread's queue (the held exchange is the first of the client's one queue), so that it
    // comes at the moment named whatever the machine's load.
    engine::HttpClient& client = engine::HttpClient::getInstance();
    const std::size_t out = client.exchangesOut();
    held.release();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (client.exchangesOut() >= out && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (client.exchangesOut() >= out) {
        ADD_FAILURE() << "the held reply never came";
        return false;
    }
    return true;
}

// After the test: the held reply let go and every reply in (`frameUntil` as the test runs frames),
// and the client's connections closed, which would otherwise hold the server's stop until they
// time out.
inline void letEveryReplyIn(HeldReplyTransport* held, const std::function<bool(const std::function<bool()>&, int)>& frameUntil) {
    if (held) held->release();
    frameUntil([] { return engine::HttpClient::getInstance().pendingRequests() == 0; }, 600);
    while (engine::MainThreadQueue::instance().drain() > 0) {
    }
    engine::HttpClient::getInstance().reset();
}
