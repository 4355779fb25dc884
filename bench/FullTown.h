#pragma once

#include <memory>
#include <string>

#include <json/value.h>

#include "BenchGame.h"
#include "core/DailyRewardManager.h"
#include "core/GameManager.h"
#include "core/SaveData.h"
#include "engine/Engine.h"
#include "engine/network/HttpClient.h"
#include "lobby/MainScene.h"
#include "net/ReturnpostApi.h"
#include "testing/Harness.h"
#include "testing/ScriptedHttpTransport.h"
#include "testing/TemporarySettingsStore.h"

// The whole town up: every content unlocked, the tower lit, all dots due, the video and daily
// reward buttons, an event counting down; two seconds run, so that the event check is in, the
// cover has faded and the clocks run.
struct FullTown {
    engine::testkit::TemporarySettingsStore settings;
    std::shared_ptr<engine::testkit::ScriptedHttpTransport> http = std::make_shared<engine::testkit::ScriptedHttpTransport>();
    // The resources and the server's replies are there before the engine starts.
    bool prepared = prepare(http);
    engine::testkit::Harness h{engine::Size(1520.f, 720.f)};
    SaveData save;

    FullTown() {
        GameManager* manager = GameManager::getInstance();
        useWideWindow(manager);
        Json::Value texts(Json::objectValue);
        addNumberedTexts(texts, "globalstr", 2100, "text ");
        manager->textTable = texts;
        ReturnpostApi::attachToGameManager();
        DailyRewardManager::getInstance()->setDailyEnable(true);

        save.settutorialcnt(999);
        save.setmainlv(90);
        save.setnowstage(60);
        save.setdayquestinitcnt(1);
        save.setvsnewonoff(1);
        save.setgoldmakenewonoff(1);
        for (int i = 0; i <= 6; ++i) save.setnewredonoff(i, 1);
        save.setservernowtime(1000000);
        save.setticketstarttime(1000000 + 1800);
        save.setmyticketvalue(80, false);

        h.run(MainScene::createScene());
        h.step(120);
    }

    static bool prepare(const std::shared_ptr<engine::testkit::ScriptedHttpTransport>& http) {
        engine::FileUtils& files = engine::FileUtils::getInstance();
        files.setDefaultResourceRootPath(std::string(THORNVEIL_FIXTURES) + "/lobby");
        files.setSearchPaths({"res"});
        files.addSearchPath(std::string(THORNVEIL_FIXTURES) + "/ui/res");
        http->setUnmatchedReply(engine::testkit::ScriptedReply::ok(
            R"([{"unique_id":3,"event_startdate":1003600,"event_enddate":1090000,"event_rewarddate":1095000,)"
            R"("current_servertime":1000000}])"));
        engine::HttpClient::getInstance().setTransport(http);
        return true;
    }
};
