#pragma once

#include <memory>
#include <string>

#include "net/ReturnpostApi.h"
#include "support/OkResponse.h"

// Puts one reply body through every reply reader and completion of the play and PvP families.
// Shared by their fuzz target and the corpus regression test. The test-monster reader is left
// out: its text is the monster table's own format, which that table checks itself. Requests a
// completion sends (the ticket re-read, the ticket sync) go to whatever transport the HTTP
// client has.
class PlayReplyReaderDrill final {
public:
    // How many readers accepted the body.
    static int run(const std::string& body) {
        static const std::shared_ptr<ReturnpostApi> api = ReturnpostApi::create();
        ReturnpostApi& a = *api;
        bool (ReturnpostApi::*const readers[])(const std::string&) = {
            &ReturnpostApi::gameoverParseJson,         &ReturnpostApi::gameover2ParseJson,
            &ReturnpostApi::gameover3ParseJson,        &ReturnpostApi::dragonRaidEndParseJson,
            &ReturnpostApi::questgetParseJson,         &ReturnpostApi::questpostParseJson,
            &ReturnpostApi::questAddParseJson,         &ReturnpostApi::skillgetParseJson,
            &ReturnpostApi::skillupParseJson,          &ReturnpostApi::skillupgradeParseJson,
            &ReturnpostApi::skilllunpostParseJson,     &ReturnpostApi::ticketCheckParseJson,
            &ReturnpostApi::ticketuseParseJson,        &ReturnpostApi::goldmakeParseJson,
            &ReturnpostApi::contentsParseJson,         &ReturnpostApi::vspurerefreshParseJson,
            &ReturnpostApi::loserecordtouchParseJson,  &ReturnpostApi::drahellParseJson,
            &ReturnpostApi::worldvspurerefreshParseJson, &ReturnpostApi::contentsWorldParseJson,
            &ReturnpostApi::worldVsEndParseJson,       &ReturnpostApi::worldBuyTiketEndParseJson,
            &ReturnpostApi::worldloserecordParseJson,  &ReturnpostApi::worldBattleParseJson,
            &ReturnpostApi::rankParseJson,             &ReturnpostApi::drahellmyrankParseJson,
            &ReturnpostApi::worldrankParseJson,        &ReturnpostApi::worldmyrankParseJson,
            &ReturnpostApi::illusionEnterParseJson,    &ReturnpostApi::IllusionRewardParseJson,
            &ReturnpostApi::illusionEndParseJson,      &ReturnpostApi::muhanEndParseJson,
            &ReturnpostApi::muhanSotangEndParseJson,   &ReturnpostApi::GoldMakeEnterParseJson,
            &ReturnpostApi::GoldMakeLevelUpParseJson,  &ReturnpostApi::worldEnterParseJson,
            &ReturnpostApi::worldtopParseJson,         &ReturnpostApi::worldraidinfoParseJson,
            &ReturnpostApi::worldraidtiketParseJson,
        };
        int accepted = 0;
        for (const auto reader : readers) {
            if ((a.*reader)(body)) ++accepted;
        }
        return accepted;
    }

    static constexpr int kReaders = 39;
    // Readers that refuse a reply without the values their screen needs (the three stage
    // reports, the ticket check and the ticket use).
    static constexpr int kReadersWithRequiredValues = 5;

    // Every completion that waits count with the body as a status-200 reply.
    static void complete(const std::string& body) {
        static const std::shared_ptr<ReturnpostApi> api = ReturnpostApi::create();
        ReturnpostApi& a = *api;
        const engine::RefPtr<engine::HttpResponse> response = okResponse(body);
        engine::HttpResponse* r = response.get();
        void (ReturnpostApi::*const completions[])(engine::HttpResponse*) = {
            &ReturnpostApi::gameoverpostCompleted,
            &ReturnpostApi::gameover2postCompleted,
            &ReturnpostApi::gameover3postCompleted,
            &ReturnpostApi::dragonRaidEndCompleted,
            &ReturnpostApi::mirrorendpostRequestCompleted,
            &ReturnpostApi::questgetCompleted,
            &ReturnpostApi::questpostRequestCompleted,
            &ReturnpostApi::questAddCompleted,
            &ReturnpostApi::dayquestinitpostRequestCompleted,
            &ReturnpostApi::tutorialbosangpostRequestCompleted,
            &ReturnpostApi::skillgetRequestCompleted,
            &ReturnpostApi::skilluppostRequestCompleted,
            &ReturnpostApi::skillupgradepostRequestCompleted,
            &ReturnpostApi::skilllunpostRequestCompleted,
            &ReturnpostApi::ticketCheckpostRequestCompleted,
            &ReturnpostApi::asynchronousPeriodicEventCheckCompleted,
            &ReturnpostApi::ticketusepostRequestCompleted,
            &ReturnpostApi::goldmakepostRequestCompleted,
            &ReturnpostApi::contentsGetRequestCompleted,
            &ReturnpostApi::vspurerefreshpostRequestCompleted,
            &ReturnpostApi::loserecordtouchpostRequestCompleted,
            &ReturnpostApi::drahellpostCompleted,
            &ReturnpostApi::worldvspurerefreshpostRequestCompleted,
            &ReturnpostApi::contentsWorldGetRequestCompleted,
            &ReturnpostApi::worldVsEndpostRequestCompleted,
            &ReturnpostApi::worldBuyTiketpostRequestCompleted,
            &ReturnpostApi::worldloserecordpostRequestCompleted,
            &ReturnpostApi::worldBattlepostRequestCompleted,
            &ReturnpostApi::rankpostRequestCompleted,
            &ReturnpostApi::drahellmyrankpostRequestCompleted,
            &ReturnpostApi::worldrankpostRequestCompleted,
            &ReturnpostApi::worldmyrankpostRequestCompleted,
            &ReturnpostApi::illusionEnterRequestCompleted,
            &ReturnpostApi::IllusionRewardRequestCompleted,
            &ReturnpostApi::illusionEndRequestCompleted,
            &ReturnpostApi::muhanEndRequestCompleted,
            &ReturnpostApi::muhanSotangEndRequestCompleted,
            &ReturnpostApi::GoldMakeEnterRequestCompleted,
            &ReturnpostApi::GoldMakeLevelUpRequestCompleted,
            &ReturnpostApi::worldEnterGetRequestCompleted,
            &ReturnpostApi::worldtoppostRequestCompleted,
            &ReturnpostApi::worldraidinfoRequestCompleted,
            &ReturnpostApi::worldraidtiketRequestCompleted,
        };
        for (const auto completion : completions) (a.*completion)(r);
    }
};
