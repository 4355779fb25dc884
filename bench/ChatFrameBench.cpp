/*
 * Measures whole director frames of the lobby while its chat window is open and busy, with an
 * in-process hub and scripted HTTP replies in place of servers. Settings, resource paths, the HTTP
 * transport, the chat transport factory and the player's data are set first, so that they are
 * there when the town is created. Lines are then published into the hub under another sender's
 * name and a touch unfolds the window before timing starts. Much of this state sits in
 * process-wide singletons, which outlive the run.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <json/value.h>

#include "FrameTimes.h"
#include "chat/ChatHub.h"
#include "chat/HubTransport.h"
#include "BenchGame.h"
#include "core/GameManager.h"
#include "core/SaveData.h"
#include "engine/Engine.h"
#include "engine/network/HttpClient.h"
#include "engine/storage/SettingsStore.h"
#include "lobby/ChattingPopup.h"
#include "lobby/MainScene.h"
#include "net/ReturnpostApi.h"
#include "testing/Harness.h"
#include "testing/ScriptedHttpTransport.h"
#include "testing/TemporarySettingsStore.h"

namespace {

// The town of a Korean player in a guild with the chat unfolded: four tabs of sixty lines each,
// and an announcement waiting at the start of every frame, so that each frame services the
// client, publishes seventeen times, hears its own announcement back on the world tab (the
// oldest of sixty lines goes, the tab is stacked again) and draws the window.
void BM_LobbyFrameWithFullChatTabs(benchmark::State& state) {
    engine::testkit::TemporarySettingsStore settings;
    engine::FileUtils& files = engine::FileUtils::getInstance();
    files.setDefaultResourceRootPath(std::string(THORNVEIL_FIXTURES) + "/lobby");
    files.setSearchPaths({std::string(THORNVEIL_FIXTURES) + "/chat/res", "res"});
    files.addSearchPath(std::string(THORNVEIL_FIXTURES) + "/ui/res");
    auto http = std::make_shared<engine::testkit::ScriptedHttpTransport>();
    // Nothing is scripted by address here, so this fallback answers whatever the town requests
    // while it starts and runs.
    http->setUnmatchedReply(engine::testkit::ScriptedReply::ok(R"([{"return":1}])"));
    engine::HttpClient::getInstance().setTransport(http);
    chat::ChatHub hub;
    hub.setHistoryLimit(12);
    chat::Transport::setDefaultFactory([&hub] { return std::make_unique<chat::HubTransport>(hub); });

    {
        // The inner block destroys the harness before the hub declared outside it, because
        // transports made by the factory refer to that hub.
        engine::testkit::Harness h(engine::Size(1280.f, 720.f));
        GameManager* manager = GameManager::getInstance();
        manager->winWidth = 1280;
        manager->winHeight = 720;
        manager->winWidthOffset = 0;
        manager->language = 8;
        Json::Value texts(Json::objectValue);
        addNumberedTexts(texts, "globalstr", 2100, "text ", "kr");
        manager->textTable = texts;
        ReturnpostApi::attachToGameManager();

        SaveData save;
        save.settutorialcnt(999);
        save.setmainlv(90);
        save.setnowstage(60);
        save.setdayquestinitcnt(1);
        save.setserverGuildIndex(5);
        engine::SettingsStore::getInstance().setInt("savsetrealphoneservercnt", 12);
        engine::SettingsStore::getInstance().setString("savsetmyidchar", "Hero");

        MainScene* town = MainScene::createScene();
        h.run(town);
        h.step(3);
        auto* chat = dynamic_cast<ChattingPopup*>(town->getChildByTag(ChattingPopup::kTag));
        if (!chat) {
            state.SkipWithError("no chat overlay");
            return;
        }
        // The channel names agree with the values saved above: localCh_KR12 ends in the stored 12,
        // and guild_KR125 in that 12 followed by the guild index 5.
        for (const char* channel : {"noticeCh", "worldCh_KR", "localCh_KR12", "guild_KR125"}) {
            for (int n = 0; n < 60; ++n) {
                hub.publishAs(ExitGames::Common::JString("12_Mira"), ExitGames::Common::JString(channel),
                              ExitGames::Common::Object(ExitGames::Common::JString(
                                  "9#\"a line of ordinary length, number " + std::to_string(n))));
            }
        }
        h.step(2);
        // Unfolded: the window with the shown tab's sixty lines is drawn.
        const engine::Size down = chat->getDownButton()->getContentSize();
        // Half the button's content size is its centre in its own coordinates; the conversion
        // gives the screen point to touch.
        h.touch(chat->getDownButton()->convertToWorldSpace(engine::Vec2(down.width / 2.f, down.height / 2.f)));
        h.step();

        GameManager::sChattingInfo announcement;
        announcement.text = "12_Hero made a six-star sword";
        announcement.r = 242;
        announcement.g = 150;
        announcement.b = 97;
        FrameTimes frames;
        for (auto _ : state) {
            manager->chatAnnouncements.push_back(announcement);
            frames.runFrame(h.director());
        }
        frames.report(state);
        // The sum over tabs 1 to 4, read once after the loop; sixty lines in each would give 240.
        state.counters["lines"] = static_cast<double>(chat->getLines(1).size() + chat->getLines(2).size() +
                                                      chat->getLines(3).size() + chat->getLines(4).size());
        // A 0 here means the touch did not leave the window open, so the times are not those of
        // the unfolded chat.
        state.counters["unfolded"] = chat->isUnfolded() ? 1 : 0;
        manager->chatAnnouncements.clear();
        manager->language = 0;
    }
    // The installed lambda refers to the local hub, so it is dropped before the hub is destroyed.
    chat::Transport::setDefaultFactory({});
}
BENCHMARK(BM_LobbyFrameWithFullChatTabs)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
