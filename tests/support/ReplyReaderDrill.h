#pragma once

#include <memory>
#include <string>
#include <vector>

#include "net/CredentialMask.h"
#include "net/ReturnpostApi.h"
#include "net/ServerReply.h"
#include "support/OkResponse.h"
#include "support/ReplyStep.h"

// The reply readers and completions of the account, title, load and check endpoints, the
// envelope's readers and the credential mask, one step per endpoint. Shared by the fuzz target
// (one step per input) and the corpus regression test (every step). Requests a completion sends
// (the user load after a test code) go to whatever transport the HTTP client has.
class ReplyReaderDrill final {
public:
    // Built once: the steps hold one client of their own.
    static const std::vector<ReplyStep>& steps() {
        static const std::vector<ReplyStep> all = build();
        return all;
    }

    // Which readers accepted the body, one bit per reader in the order of the steps.
    static unsigned run(const std::string& body) {
        unsigned accepted = 0;
        unsigned bit = 1;
        for (const ReplyStep& step : steps()) {
            if (!step.read) continue;
            if (step.read(body)) accepted |= bit;
            bit <<= 1;
        }
        return accepted;
    }

    // Every completion with the body as a status-200 reply.
    static void complete(const std::string& body) {
        const engine::RefPtr<engine::HttpResponse> response = okResponse(body);
        for (const ReplyStep& step : steps()) {
            if (step.complete) step.complete(response.get());
        }
    }

private:
    using Reader = bool (ReturnpostApi::*)(const std::string&);
    using Completion = void (ReturnpostApi::*)(engine::HttpResponse*);

    static std::vector<ReplyStep> build() {
        const std::shared_ptr<ReturnpostApi> api = ReturnpostApi::create();
        std::vector<ReplyStep> out;
        const auto add = [&out, api](const char* name, Reader read, Completion complete) {
            out.push_back(clientStep(api, name, read, complete));
        };
        add("version", &ReturnpostApi::versionParseJson, &ReturnpostApi::versionpostRequestCompleted);
        add("servercode", &ReturnpostApi::servercodeParseJson, &ReturnpostApi::servercodepostRequestCompleted);
        add("user5", &ReturnpostApi::usermakeParseJson, &ReturnpostApi::usermakepostRequestCompleted);
        add("session", &ReturnpostApi::sessionParseJson, &ReturnpostApi::sessionpostRequestCompleted);
        add("googlelogin", &ReturnpostApi::googleloginParseJson, &ReturnpostApi::googleloginpostRequestCompleted);
        add("pushtoken", nullptr, &ReturnpostApi::pushtokenpostRequestCompleted);
        add("selectserver", &ReturnpostApi::selectserverParseJson, &ReturnpostApi::selectserverpostRequestCompleted);
        add("delete", &ReturnpostApi::deleteParseJson, &ReturnpostApi::deleteRequestCompleted);
        add("introrank2", &ReturnpostApi::introrankParseJson, &ReturnpostApi::introrankpostRequestCompleted);
        add("uservalue", &ReturnpostApi::uservalueParseJson, &ReturnpostApi::uservaluepostRequestCompleted);
        add("ticketallvalue", &ReturnpostApi::ticketallvalueParseJson,
            &ReturnpostApi::ticketallvaluepostRequestCompleted);
        add("ticket sync", nullptr, &ReturnpostApi::ticketSyncRequestCompleted);
        add("userallvalue9", &ReturnpostApi::userallvalueParseJson, &ReturnpostApi::userallvaluepostRequestCompleted);
        add("servertime", &ReturnpostApi::getCurrentTimeParseJson, &ReturnpostApi::getCurrentTimeRequestCompleted);
        add("servercheck", &ReturnpostApi::cyclicCheckParseJson, &ReturnpostApi::cyclicCheckCompleted);
        add("maintenance window", &ReturnpostApi::serverCheckParseJson, &ReturnpostApi::serverCheckCompleted);
        add("chatting block", &ReturnpostApi::chattingBlockParseJson, &ReturnpostApi::chattingBlockRequestCompleted);
        add("test code", &ReturnpostApi::testCodeParseJson, &ReturnpostApi::testCodeRequestCompleted);
        add("admin", &ReturnpostApi::adminParseJson, &ReturnpostApi::adminRequestCompleted);
        out.push_back({"envelope", [](const std::string& body) {
                           readEnvelope(body);
                           return false;
                       },
                       nullptr});
        return out;
    }

    // The envelope's own readers over every element, and the credential mask.
    static void readEnvelope(const std::string& body) {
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
    }
};
