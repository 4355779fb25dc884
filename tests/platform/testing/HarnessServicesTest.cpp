/*
 * Runs the harness together with the settings store and the scripted HTTP transport, checking that
 * both do their work in step with frames. A write or a request stays pending until harness.step()
 * or stepUntil() moves the frames on.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/base/RefPtr.h"
#include "engine/network/HttpClient.h"
#include "testing/Harness.h"
#include "testing/ScriptedHttpTransport.h"
#include "testing/TemporarySettingsStore.h"

using namespace engine;
using engine::testkit::Harness;
using engine::testkit::ScriptedHttpTransport;
using engine::testkit::ScriptedReply;
using engine::testkit::TemporarySettingsStore;

TEST(HarnessServices, TheSettingsStoreCommitsAtTheEndOfEachFrame) {
    TemporarySettingsStore settings;
    Harness harness;
    settings.store().setInt("savsetcount", 4);
    EXPECT_EQ(settings.store().pendingWrites(), 1u);
    harness.step();
    EXPECT_EQ(settings.store().pendingWrites(), 0u);
    // Reopening before the read shows that the value was committed and not just held in memory.
    settings.reopen();
    EXPECT_EQ(settings.store().getInt("savsetcount"), 4);
}

TEST(HarnessServices, ScriptedRepliesArriveFramesLater) {
    Harness harness;
    auto http = std::make_shared<ScriptedHttpTransport>();
    http->on(HttpMethod::POST, "https://game.test/*", ScriptedReply::ok("[{\"return\":1}]").after(2));
    HttpClient::getInstance().setTransport(http);

    int completedAtFrame = -1;
    RefPtr<HttpRequest> r(new HttpRequest());
    // The RefPtr holds its own reference, so this gives up the one from new and leaves the RefPtr
    // as owner.
    r->release();
    r->setMethod(HttpMethod::POST);
    r->setUrl("https://game.test/login.php");
    r->setCompletion([&](HttpClient*, HttpResponse* response) {
        if (response->succeeded()) completedAtFrame = harness.frames();
    });
    HttpClient::getInstance().send(r.get());
    ASSERT_TRUE(harness.stepUntil([&] { return completedAtFrame >= 0; }, 10));
    // The completion runs at the start of the third frame after the send.
    EXPECT_EQ(completedAtFrame, 2);
    EXPECT_EQ(http->requests().size(), 1u);
}
