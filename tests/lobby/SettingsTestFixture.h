#pragma once

#include <string>
#include <vector>

#include "LobbyTestFixture.h"
#include "engine/config/DeploymentSettings.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "lobby/InformationPopup.h"
#include "lobby/PushPopup.h"
#include "lobby/SettingPopup.h"
#include "net/ZelOrvelRest.h"
#include "support/EffectsPlayed.h"
#include "support/PlatformWire.h"

// The settings, help and push popups as a player meets them: the town's fixture (store, texts,
// scripted game server, recording host and audio) with the text formats these screens fill, and
// the publisher platform under a test key at a test endpoint. Popups are opened over an empty
// scene of the window's width, as their openers add them.
class SettingsTestFixture : public LobbyTestFixture {
public:
    static constexpr const char* kPlatformKey = "settings test key";
    static constexpr const char* kPlatformEndpoint = "https://platform.test/v1";

    void SetUp() override {
        LobbyTestFixture::SetUp();
        Json::Value table = texts();
        for (int n = 2101; n <= 2200; ++n) table["globalstr" + std::to_string(n)]["en"] = "globalstr" + std::to_string(n);
        const std::pair<const char*, const char*> formats[] = {
            {"globalstr703", "daily reset %s"},   {"globalstr709", "arena reset %s"},
            {"globalstr1954", "world arena %s"},  {"globalstr735", "weekly %s"},
            {"globalstr1483", "donate %s, count %s"}, {"globalstr893", "Level %d"},
            {"globalstr894", "EXP %s / %s"},      {"globalstr1637", "leave %s"},
            {"globalstr1640", "stays on %s"},
        };
        for (const auto& [key, text] : formats) table[key]["en"] = text;
        GameManager* manager = GameManager::getInstance();
        manager->textTable = table;
        manager->testServer = 0;
        manager->testServerList = 0;
        manager->liveSettingPopup = nullptr;
        manager->liveMainScene = nullptr;
        manager->accessIndex = 7;
        save.setrealphoneservercnt(3);
        engine::DeploymentSettings& settings = engine::DeploymentSettings::getInstance();
        settings.set("ORVEL_CRYPTO_KEY", kPlatformKey);
        settings.set(std::string(Orvel::ZelOrvelRest::kRequestUrlSetting), kPlatformEndpoint);
    }

    void TearDown() override {
        LobbyTestFixture::TearDown();
        GameManager* manager = GameManager::getInstance();
        manager->testServer = 0;
        manager->testServerList = 0;
        manager->liveSettingPopup = nullptr;
        manager->accessIndex = -1;
        // The new game's loading layer is never taken down: the application ends under it.
        manager->loadingOverlayShown = 0;
        engine::DeploymentSettings::getInstance().reset();
    }

    // ---- opening
    SettingPopup* openSettings(float width = 1280.f) {
        openWindow(width);
        // No banner of an earlier window is still counted as up.
        save.setalarmcnt(0);
        save.setalarmnew(0);
        save.setalarmremove(0);
        settings = SettingPopup::create();
        h().scene()->addChild(settings, SettingPopup::kPopupZ);
        h().step();
        return settings;
    }
    InformationPopup* openHelp(int topic, float width = 1280.f) {
        openWindow(width);
        help = InformationPopup::openOn(h().scene(), topic);
        h().step();
        return help;
    }
    PushPopup* openPush(float width = 1280.f) {
        openWindow(width);
        push = PushPopup::create();
        push->setAnchorPoint(engine::Vec2(0.f, 0.f));
        push->setPosition(engine::Vec2(0.f, 0.f));
        h().scene()->addChild(push, 99999);
        h().step();
        return push;
    }

    // ---- touches in design points (before the wide-screen offset)
    float offset() const { return static_cast<float>(GameManager::getInstance()->winWidthOffset); }
    void tapAt(float x, float y) { h().touch(x + offset(), y); }
    void downAt(float x, float y) { h().touchDown(x + offset(), y); }
    void moveTo(float x, float y) { h().touchMove(x + offset(), y); }
    void upAt(float x, float y) { h().touchUp(x + offset(), y); }
    // The middle of a settings button.
    engine::Vec2 middleOf(int button) const {
        const engine::Rect r = settings->buttonRect(button);
        return engine::Vec2(r.getMidX(), r.getMidY());
    }
    void tapButton(int button) {
        const engine::Vec2 at = middleOf(button);
        tapAt(at.x, at.y);
    }

    // ---- the publisher platform
    // The next platform call is answered with this reply, sealed under the test key.
    void platformReplies(const std::string& json) {
        http->on(engine::HttpMethod::POST, kPlatformEndpoint, Reply::ok(platform_wire::seal(json, kPlatformKey)), 1);
    }
    std::vector<platform_wire::SentCall> platformCalls() const {
        return platform_wire::openedCalls(http->requestsTo(kPlatformEndpoint), kPlatformKey);
    }

    // ---- what is shown
    std::vector<std::string> toasts(const engine::Node* root) const {
        std::vector<std::string> out;
        for (engine::Label* label : h().findAllOf<engine::Label>(root)) {
            if (label->getLocalZOrder() == 999999) out.push_back(label->getString());
        }
        return out;
    }
    bool laterScreen(const std::string& caller, const std::string& screen) const {
        return h().logContains("!!!! " + caller + " -> " + screen + ": not in the game yet");
    }

    SettingPopup* settings = nullptr;
    InformationPopup* help = nullptr;
    PushPopup* push = nullptr;
};
