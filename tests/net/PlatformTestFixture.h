#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "NetTestFixture.h"
#include "core/GameManager.h"
#include "engine/config/DeploymentSettings.h"
#include "net/ServerHelper.h"
#include "net/ZelOrvelRest.h"
#include "support/PlatformReset.h"
#include "support/PlatformWire.h"

// The publisher platform's client under a test key and a test endpoint, answered by the scripted
// transport with envelopes sealed here. Every JSON text sealed or sent is remembered, and at the
// end no log line may hold one of them: replies, payloads, receipts and records stay out of it.
class PlatformTest : public NetTestFixture {
protected:
    static constexpr const char* kTestKey = "test key 30 *&!";
    static constexpr const char* kEndpoint = "https://platform.test/v1";

    using SentCall = platform_wire::SentCall;

    void SetUp() override {
        NetTestFixture::SetUp();
        setSetting("ORVEL_CRYPTO_KEY", kTestKey);
        setSetting(std::string(Orvel::ZelOrvelRest::kRequestUrlSetting), kEndpoint);
        resetPlatformClient();
        GameManager* manager = GameManager::getInstance();
        manager->liveMainScene = nullptr;
        manager->liveGuildScene = nullptr;
        manager->liveDiaOkPopup = nullptr;
        manager->liveSettingPopup = nullptr;
        manager->platformMail = GameManager::sPlatformMail();
        manager->promoProductId.clear();
        manager->accessIndex = 7;
        data.setrealphoneservercnt(1);
    }

    void TearDown() override {
        while (engine::MainThreadQueue::instance().drain() > 0) {
        }
        resetPlatformClient();
        for (const std::string& line : log.lines()) {
            for (const std::string& secret : m_secrets) {
                EXPECT_EQ(line.find(secret), std::string::npos) << "logged: " << line;
            }
        }
        GameManager* manager = GameManager::getInstance();
        manager->liveMainScene = nullptr;
        manager->liveGuildScene = nullptr;
        manager->liveDiaOkPopup = nullptr;
        manager->liveSettingPopup = nullptr;
        manager->accessIndex = -1;
        engine::DeploymentSettings& settings = engine::DeploymentSettings::getInstance();
        for (auto it = m_settings.rbegin(); it != m_settings.rend(); ++it) settings.set(it->first, it->second);
        NetTestFixture::TearDown();
    }

    // A deployment setting for this test; the value it had comes back at the end.
    void setSetting(const std::string& key, const std::string& value) {
        engine::DeploymentSettings& settings = engine::DeploymentSettings::getInstance();
        if (key == "ORVEL_CRYPTO_KEY") (void)Orvel::ZelOrvelRest::cryptoKey();
        if (key.rfind("ORVEL_", 0) == 0) Orvel::ZelOrvelRest::registerDefaults();
        m_settings.emplace_back(key, settings.getString(key));
        settings.set(key, value);
    }

    static ServerHelper* facade() { return ServerHelper::getInstance(); }

    // The envelope of a text under a key (the test key unless told).
    std::string seal(const std::string& plain, const std::string& key = kTestKey) {
        remember(plain);
        return platform_wire::seal(plain, key);
    }
    // The next platform call is answered with this reply, sealed.
    void reply(const std::string& json, int delayFrames = 0) {
        http->on(engine::HttpMethod::POST, kEndpoint, Reply::ok(seal(json)).after(delayFrames), 1);
    }
    void replyWith(Reply scripted) { http->on(engine::HttpMethod::POST, kEndpoint, std::move(scripted), 1); }
    // A text that must never reach the log (a receipt, a record).
    void remember(const std::string& text) {
        // Short texts ("{}", "1") are everywhere; the long ones are what a leak shows.
        if (text.size() >= 10) m_secrets.insert(text);
    }

    static std::string percentDecoded(const std::string& text) { return platform_wire::percentDecoded(text); }
    static SentCall openedCall(const engine::HttpExchange& exchange) {
        return platform_wire::openedCall(exchange, kTestKey);
    }
    // Every platform call sent so far.
    std::vector<SentCall> sentCalls() {
        std::vector<SentCall> calls;
        for (const engine::HttpExchange& exchange : http->requestsTo(kEndpoint)) {
            calls.push_back(openedCall(exchange));
            remember(calls.back().json);
        }
        return calls;
    }
    std::vector<std::string> sentFunctions() {
        std::vector<std::string> names;
        for (const SentCall& call : sentCalls()) names.push_back(call.function);
        return names;
    }
    // The JSON text of the last call sent (empty when none was).
    std::string lastJson() {
        const std::vector<SentCall> calls = sentCalls();
        return calls.empty() ? std::string() : calls.back().json;
    }

private:
    std::set<std::string> m_secrets;
    std::vector<std::pair<std::string, std::string>> m_settings;
};
