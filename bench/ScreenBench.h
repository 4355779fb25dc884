#pragma once

#include <json/value.h>

#include <memory>
#include <string>

#include "BenchGame.h"
#include "core/GameManager.h"
#include "engine/network/HttpClient.h"
#include "engine/resources/FileUtils.h"
#include "testing/Harness.h"
#include "testing/ScriptedHttpTransport.h"

// A screen benchmark's world: pictures from a fixture folder, the scripted server, a harness on
// the wide window in the local town, and the numbered texts, which it answers for the bench to
// add its own to before it sets them.
inline Json::Value openScreenBench(const std::string& fixtureFolder,
                                   const std::shared_ptr<engine::testkit::ScriptedHttpTransport>& http,
                                   std::unique_ptr<engine::testkit::Harness>& h) {
    engine::FileUtils& files = engine::FileUtils::getInstance();
    files.setDefaultResourceRootPath(std::string(THORNVEIL_FIXTURES) + "/" + fixtureFolder);
    files.setSearchPaths({"res"});
    engine::HttpClient::getInstance().setTransport(http);
    h = std::make_unique<engine::testkit::Harness>(engine::Size(1520.f, 720.f));
    GameManager* manager = GameManager::getInstance();
    useWideWindow(manager);
    manager->lobbyMode = 0;
    Json::Value texts(Json::objectValue);
    addNumberedTexts(texts, "globalstr", 2100, "text %s ");
    return texts;
}
