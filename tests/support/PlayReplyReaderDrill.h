#pragma once

#include <memory>
#include <string>
#include <vector>

#include <json/json.h>

#include "battle/DraHellVsPureEndScene.h"
#include "contents/MuhanTopScene.h"
#include "core/GameManager.h"
#include "core/SaveData.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "net/ReturnpostApi.h"
#include "net/ServerReply.h"
#include "support/OkResponse.h"
#include "support/ReplyStep.h"
#include "support/SpoiledNumbers.h"

// The reply readers and completions of the play and PvP endpoints, one step per endpoint (the
// mirror end, the day-quest reset, the tutorial reward and the background event check have a
// completion only), and the end reports of the arena, hell, the raid, the cross-server arena and
// the guild tower once more, each followed by the result scene it opens; then the end reports
// (with the guild duel's and the tower's) a third time as a server answers them agreed: a
// realistic reply with every number but its verdict spoiled by the first number or text of the
// input, each followed by its result scene (the tower's by the tower scene). Shared by the fuzz target (one step per input) and the corpus regression
// test (every step).
class PlayReplyReaderDrill final {
public:
    static const std::vector<ReplyStep>& steps() {
        static const std::vector<ReplyStep> all = build();
        return all;
    }

    // How many readers took the body for a reply.
    static int run(const std::string& body) {
        int accepted = 0;
        for (const ReplyStep& step : steps()) {
            if (step.read && step.read(body)) ++accepted;
        }
        return accepted;
    }

    static constexpr int kReaders = 39;
    // Readers that refuse a reply without the values their screen needs (the three stage
    // reports, the ticket check, the ticket use, the raid's end, the tower's battle and sweep
    // reports, the quest claim, the gold mine's collect and level-up, the World entry buy and the
    // World raid's ticket).
    static constexpr int kReadersWithRequiredValues = 13;
    // Readers that refuse a reply without its verdict, or with one that is no number, as the
    // server spends or books on it (the three skill spends, the illusion trial's entry and end,
    // the build fetch, the arena's and hell's end, the World build fetch and the World end).
    static constexpr int kReadersWithRequiredVerdicts = 9;
    // Readers whose verdict may be left out but refuse one that is there and no number (the
    // arena's and the World's refresh, the World battle check, the two rankings, the illusion reward table, the gold
    // mine's entry, and the World town's, top tower's and raid's entries).
    static constexpr int kReadersWithTypedVerdicts = 10;

    static void complete(const std::string& body) {
        const engine::RefPtr<engine::HttpResponse> response = okResponse(body);
        for (const ReplyStep& step : steps()) step.complete(response.get());
    }

private:
    using Reader = bool (ReturnpostApi::*)(const std::string&);
    using Completion = void (ReturnpostApi::*)(engine::HttpResponse*);

    static std::vector<ReplyStep> build() {
        const std::shared_ptr<ReturnpostApi> api = ReturnpostApi::create();
        std::vector<ReplyStep> out;
        const auto add = [&out, api](Reader read, Completion complete) {
            out.push_back(clientStep(api, "", read, complete));
        };
        add(&ReturnpostApi::gameoverParseJson, &ReturnpostApi::gameoverpostCompleted);
        add(&ReturnpostApi::gameover2ParseJson, &ReturnpostApi::gameover2postCompleted);
        add(&ReturnpostApi::gameover3ParseJson, &ReturnpostApi::gameover3postCompleted);
        add(&ReturnpostApi::dragonRaidEndParseJson, &ReturnpostApi::dragonRaidEndCompleted);
        add(nullptr, &ReturnpostApi::mirrorendpostRequestCompleted);
        add(&ReturnpostApi::questgetParseJson, &ReturnpostApi::questgetCompleted);
        add(&ReturnpostApi::questpostParseJson, &ReturnpostApi::questpostRequestCompleted);
        add(&ReturnpostApi::questAddParseJson, &ReturnpostApi::questAddCompleted);
        add(nullptr, &ReturnpostApi::dayquestinitpostRequestCompleted);
        add(nullptr, &ReturnpostApi::tutorialbosangpostRequestCompleted);
        add(&ReturnpostApi::skillgetParseJson, &ReturnpostApi::skillgetRequestCompleted);
        add(&ReturnpostApi::skillupParseJson, &ReturnpostApi::skilluppostRequestCompleted);
        add(&ReturnpostApi::skillupgradeParseJson, &ReturnpostApi::skillupgradepostRequestCompleted);
        add(&ReturnpostApi::skilllunpostParseJson, &ReturnpostApi::skilllunpostRequestCompleted);
        add(&ReturnpostApi::ticketCheckParseJson, &ReturnpostApi::ticketCheckpostRequestCompleted);
        add(nullptr, &ReturnpostApi::asynchronousPeriodicEventCheckCompleted);
        add(&ReturnpostApi::ticketuseParseJson, &ReturnpostApi::ticketusepostRequestCompleted);
        add(&ReturnpostApi::goldmakeParseJson, &ReturnpostApi::goldmakepostRequestCompleted);
        add(&ReturnpostApi::contentsParseJson, &ReturnpostApi::contentsGetRequestCompleted);
        add(&ReturnpostApi::vspurerefreshParseJson, &ReturnpostApi::vspurerefreshpostRequestCompleted);
        add(&ReturnpostApi::loserecordtouchParseJson, &ReturnpostApi::loserecordtouchpostRequestCompleted);
        add(&ReturnpostApi::drahellParseJson, &ReturnpostApi::drahellpostCompleted);
        add(&ReturnpostApi::worldvspurerefreshParseJson, &ReturnpostApi::worldvspurerefreshpostRequestCompleted);
        add(&ReturnpostApi::contentsWorldParseJson, &ReturnpostApi::contentsWorldGetRequestCompleted);
        add(&ReturnpostApi::worldVsEndParseJson, &ReturnpostApi::worldVsEndpostRequestCompleted);
        add(&ReturnpostApi::worldBuyTiketEndParseJson, &ReturnpostApi::worldBuyTiketpostRequestCompleted);
        add(&ReturnpostApi::worldloserecordParseJson, &ReturnpostApi::worldloserecordpostRequestCompleted);
        add(&ReturnpostApi::worldBattleParseJson, &ReturnpostApi::worldBattlepostRequestCompleted);
        add(&ReturnpostApi::rankParseJson, &ReturnpostApi::rankpostRequestCompleted);
        add(&ReturnpostApi::drahellmyrankParseJson, &ReturnpostApi::drahellmyrankpostRequestCompleted);
        add(&ReturnpostApi::worldrankParseJson, &ReturnpostApi::worldrankpostRequestCompleted);
        add(&ReturnpostApi::worldmyrankParseJson, &ReturnpostApi::worldmyrankpostRequestCompleted);
        add(&ReturnpostApi::illusionEnterParseJson, &ReturnpostApi::illusionEnterRequestCompleted);
        add(&ReturnpostApi::IllusionRewardParseJson, &ReturnpostApi::IllusionRewardRequestCompleted);
        add(&ReturnpostApi::illusionEndParseJson, &ReturnpostApi::illusionEndRequestCompleted);
        add(&ReturnpostApi::muhanEndParseJson, &ReturnpostApi::muhanEndRequestCompleted);
        add(&ReturnpostApi::muhanSotangEndParseJson, &ReturnpostApi::muhanSotangEndRequestCompleted);
        add(&ReturnpostApi::GoldMakeEnterParseJson, &ReturnpostApi::GoldMakeEnterRequestCompleted);
        add(&ReturnpostApi::GoldMakeLevelUpParseJson, &ReturnpostApi::GoldMakeLevelUpRequestCompleted);
        add(&ReturnpostApi::worldEnterParseJson, &ReturnpostApi::worldEnterGetRequestCompleted);
        add(&ReturnpostApi::worldtopParseJson, &ReturnpostApi::worldtoppostRequestCompleted);
        add(&ReturnpostApi::worldraidinfoParseJson, &ReturnpostApi::worldraidinfoRequestCompleted);
        add(&ReturnpostApi::worldraidtiketParseJson, &ReturnpostApi::worldraidtiketRequestCompleted);
        // The end reports once more, each followed by the result scene it opens.
        const auto end = [&out, api](Completion complete, int content, int lobbyMode) {
            out.push_back({"", nullptr, [api, complete, content, lobbyMode](engine::HttpResponse* response) {
                               ((*api).*complete)(response);
                               openEndScene(content, lobbyMode);
                           }});
        };
        end(&ReturnpostApi::drahellpostCompleted, 1, 0);
        end(&ReturnpostApi::drahellpostCompleted, 5, 0);
        end(&ReturnpostApi::dragonRaidEndCompleted, 3, 0);
        end(&ReturnpostApi::worldVsEndpostRequestCompleted, 1, 1);
        end(&ReturnpostApi::guildDefendTopMissionCompleteRequestCompleted, 8, 0);
        const auto agreed = [&out, api](const char* reply, Completion complete, int content, int lobbyMode) {
            out.push_back({"", nullptr, [api, reply, complete, content, lobbyMode](engine::HttpResponse* response) {
                               Json::Value with;
                               if (!response || !spoilingOf(response->body(), with)) return;
                               SaveData().setgameovercnt(1);
                               const engine::RefPtr<engine::HttpResponse> spoiled =
                                   okResponse(SpoiledNumbers::of(reply, with, true));
                               ((*api).*complete)(spoiled.get());
                               if (content == kTower) {
                                   openTowerScene();
                               } else {
                                   openEndScene(content, lobbyMode);
                               }
                           }});
        };
        agreed(kArenaEnd, &ReturnpostApi::drahellpostCompleted, 1, 0);
        agreed(kArenaEnd, &ReturnpostApi::drahellpostCompleted, 5, 0);
        agreed(kRaidEnd, &ReturnpostApi::dragonRaidEndCompleted, 3, 0);
        agreed(kWorldEnd, &ReturnpostApi::worldVsEndpostRequestCompleted, 1, 1);
        agreed(kGuildTowerEnd, &ReturnpostApi::guildDefendTopMissionCompleteRequestCompleted, 8, 0);
        agreed(kDuelEnd, &ReturnpostApi::SetGuildVsRequestCompleted, 2, 0);
        agreed(kTowerEnd, &ReturnpostApi::muhanEndRequestCompleted, kTower, 0);
        return out;
    }

    // The realistic end reports the agreed steps spoil.
    static constexpr const char* kArenaEnd =
        R"([{"return":1,"realbox":3},{"realcode0":12,"realcode1":7,"realcode2":21,"realcode3":0,"realcode4":0},{"realrank":19}])";
    static constexpr const char* kRaidEnd =
        R"([{"return":1,"realbox":4},{"realcode0":17,"realcode1":3,"realcode2":22,"realcode3":8,"realcode4":0},{"realrank":37},{"raidstage":6,"gold":15000}])";
    static constexpr const char* kWorldEnd =
        R"([{"realbox":5,"return":1},{"realcode0":14,"realcode1":22,"realcode2":3,"realcode3":9,"realcode4":30,"category0":1,"category1":2,"category2":100,"category3":3,"category4":101},{"realrank":8,"prerank":1234567890123.7},{"score":2450,"count":17,"total":41650},{"newvson":1,"newpureon":2}])";
    static constexpr const char* kGuildTowerEnd =
        R"([{"realbox":3},{"realcode0":12,"realcode1":5,"realcode2":30,"realcode3":0,"realcode4":0},{"guildrank":5},{"guilddamage1":67890123},{"guilddamage2":2},{"guild_tower_count":1}])";
    static constexpr const char* kDuelEnd =
        R"([{"return":1,"vs_point":1500,"reward":100,"winbonus":30,"levelbonus":5,"guildbonus":7}])";
    static constexpr const char* kTowerEnd =
        R"([{"return":1,"best_stage":42,"now_stage":43,"result_ticket":18,"take_event_goods":3,"result_event_goods":57}])";
    // The content code the agreed tower step stands for.
    static constexpr int kTower = 55;

    // What an input spoils the numbers with: the first number or text of an input that is a
    // JSON array; none for any other input.
    static bool spoilingOf(const std::string& body, Json::Value& with) {
        Json::Value root;
        if (!ServerReply::parseText(body, root) || !root.isArray()) return false;
        return firstScalar(root, with);
    }
    static bool firstScalar(const Json::Value& value, Json::Value& with) {
        if (value.isArray() || value.isObject()) {
            for (const Json::Value& inner : value)
                if (firstScalar(inner, with)) return true;
            return false;
        }
        if (!(value.isNumeric() && !value.isBool()) && !value.isString()) return false;
        with = value;
        return true;
    }

    // The tower scene on the floors the agreed report left, let go as a scene that leaves is.
    static void openTowerScene() {
        {
            const engine::RefPtr<MuhanTopScene> scene(MuhanTopScene::createScene());
            if (scene) scene->cleanup();
        }
        engine::AutoreleasePool::current().clear();
        engine::Director::getInstance()->mainLoop(1.f / 59.f);
    }

    // The result scene the battle's end controller opens once a content's end report is
    // answered, for a won battle: it books what the report left, lays out the content's panel,
    // and every card is named as it is turned.
    static void openEndScene(int content, int lobbyMode) {
        SaveData data;
        data.setwhatcontentcnt(content);
        data.setgameovercnt(1);
        GameManager* manager = GameManager::getInstance();
        manager->lobbyMode = lobbyMode;
        {
            const engine::RefPtr<DraHellVsPureEndScene> scene(DraHellVsPureEndScene::create());
            if (scene) {
                for (int i = 0; i < scene->cardCount; ++i) scene->whatnameFunction(scene->cardStar[i], scene->cardItem[i]);
                // Let go as a scene that leaves the stage is: its schedule and listeners with it.
                scene->cleanup();
            }
        }
        manager->lobbyMode = 0;
        // The frame after: what the scene let go of (its listeners, its nodes) is freed there.
        engine::AutoreleasePool::current().clear();
        engine::Director::getInstance()->mainLoop(1.f / 59.f);
    }
};
