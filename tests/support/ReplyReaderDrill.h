#pragma once

#include <memory>
#include <string>

#include "net/CredentialMask.h"
#include "net/ReturnpostApi.h"
#include "net/ServerReply.h"
#include "support/OkResponse.h"

// Puts one reply body through every reply reader and completion of the account, title, load
// and check endpoints, the envelope's readers and the credential mask. Shared by the fuzz
// target and the corpus regression test. Requests a completion sends (the user load after a
// test code) go to whatever transport the HTTP client has.
class ReplyReaderDrill final {
public:
    // Which readers accepted the body, one bit per reader in the order below.
    static unsigned run(const std::string& body) {
        static const std::shared_ptr<ReturnpostApi> api = ReturnpostApi::create();
        ReturnpostApi& a = *api;
        unsigned accepted = 0;
        unsigned bit = 1;
        const auto note = [&accepted, &bit](bool ok) {
            if (ok) accepted |= bit;
            bit <<= 1;
        };
        note(a.versionParseJson(body));
        note(a.servercodeParseJson(body));
        note(a.usermakeParseJson(body));
        note(a.sessionParseJson(body));
        note(a.googleloginParseJson(body));
        note(a.selectserverParseJson(body));
        note(a.deleteParseJson(body));
        note(a.introrankParseJson(body));
        note(a.uservalueParseJson(body));
        note(a.ticketallvalueParseJson(body));
        note(a.userallvalueParseJson(body));
        note(a.getCurrentTimeParseJson(body));
        note(a.cyclicCheckParseJson(body));
        note(a.serverCheckParseJson(body));
        note(a.chattingBlockParseJson(body));
        note(a.testCodeParseJson(body));
        note(a.adminParseJson(body));

        const ServerReply reply = ServerReply::parse(body);
        for (int i = 0; i < reply.size() && i < 64; ++i) {
            const Json::Value& element = reply.at(i);
            (void)ServerReply::intOf(element, "return");
            (void)ServerReply::int64Of(element, "index");
            (void)ServerReply::realOf(element, "uservalue5");
            (void)ServerReply::textOf(element, "uservalue0", "unknown");
            if (element.isArray()) {
                for (const Json::Value& entry : element) {
                    (void)ServerReply::asInt(entry);
                    (void)ServerReply::asReal(entry);
                }
            }
        }
        (void)CredentialMask::apply(body);
        return accepted;
    }

    // Every completion with the body as a status-200 reply.
    static void complete(const std::string& body) {
        static const std::shared_ptr<ReturnpostApi> api = ReturnpostApi::create();
        ReturnpostApi& a = *api;
        const engine::RefPtr<engine::HttpResponse> response = okResponse(body);
        engine::HttpResponse* r = response.get();
        a.versionpostRequestCompleted(r);
        a.servercodepostRequestCompleted(r);
        a.usermakepostRequestCompleted(r);
        a.sessionpostRequestCompleted(r);
        a.googleloginpostRequestCompleted(r);
        a.pushtokenpostRequestCompleted(r);
        a.selectserverpostRequestCompleted(r);
        a.deleteRequestCompleted(r);
        a.introrankpostRequestCompleted(r);
        a.uservaluepostRequestCompleted(r);
        a.ticketallvaluepostRequestCompleted(r);
        a.ticketSyncRequestCompleted(r);
        a.userallvaluepostRequestCompleted(r);
        a.getCurrentTimeRequestCompleted(r);
        a.cyclicCheckCompleted(r);
        a.serverCheckCompleted(r);
        a.chattingBlockRequestCompleted(r);
        a.testCodeRequestCompleted(r);
        a.adminRequestCompleted(r);
    }
};
