#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <json/json.h>

#include "BattleTestFixture.h"
#include "audio/AudioEngine.h"
#include "audio/RecordingAudioBackend.h"
#include "battle/SkillButtonPopup.h"
#include "engine/scene/ProgressTimer.h"
#include "net/ServerAddresses.h"
#include "net/ServerWait.h"
#include "ui/AlarmKind.h"
#include "ui/AlarmPopup.h"

namespace hud_test {

using Reply = engine::testkit::ScriptedReply;

// The battle's HUD as the engine drives it: on its own scene (the shared values set as the
// battle would leave them), or on a real battle. Texts of the HUD's messages and popups come from
// a fixture of their own, laid over the battle's.
class HudTest : public battle_test::BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        audio::AudioEngine::end();
        addTexts();
        ServerWait::clear();
        savedata.settutorialcnt(999);
        savedata.setbackgroundsoundonoff(1);
        savedata.seteffectsoundonoff(1);
        savedata.setbackbuttoncnt(0);
        savedata.setautoonoff(0);
        savedata.setautoreonoff(0);
        savedata.setstopcnt(0);
        savedata.setskilluseonoff(0);
        savedata.setfightcnt(0);
        savedata.setgameovercnt(0);
        gm()->backAutoPause = 0;
        gm()->worldGuildState = 0;
    }

    void TearDown() override {
        harness.reset();
        if (m_sides) {
            m_sides->release();
            m_sides = nullptr;
        }
        audio::AudioEngine::end();
        BattleTest::TearDown();
    }

    // The HUD of a battle kind on a scene of its own, with the values the battle's set-up leaves.
    SkillButtonPopup* hudAlone(BATTLE_TYPE type) {
        savedata.setwhatcontentcnt(type);
        savedata.setstopcnt(0);
        savedata.setskilluseonoff(0);
        savedata.setskillusecnt(0);
        savedata.setvsautocnt(type == BATTLE_TYPE_ARENA || type == BATTLE_TYPE_GUILDVS ? 1
                              : type == BATTLE_TYPE_PUREARENA                          ? 2
                                                                                       : 0);
        engine::Scene* scene = engine::Scene::create();
        SkillButtonPopup* popup = SkillButtonPopup::create();
        scene->addChild(popup, 11999999);
        harness->run(scene);
        return popup;
    }

    // Both sides' HP for the HUD's health draws, as a live battle holds them.
    BattleScene& sides(double ownShare, double enemyShare) {
        if (!m_sides) m_sides = new BattleScene();
        gm()->liveBattleScene = m_sides;
        m_sides->maxhp[0] = 10000.0;
        m_sides->maxhp[1] = 10000.0;
        m_sides->hp[0] = 10000.0 * ownShare;
        m_sides->hp[1] = 10000.0 * enemyShare;
        return *m_sides;
    }

    SkillButtonPopup* hudOf(BattleScene* battle) const { return harness->find<SkillButtonPopup>(battle); }

    // ---- input in design points
    void tapSlot(int slot) { harness->touch(340.f + 150.f * static_cast<float>(slot), 70.f); }
    void tapAuto() { harness->touch(1090.f, 80.f); }
    void tapPause() { harness->touch(1200.f, 80.f); }
    void tapNext() { harness->touch(1150.f, 380.f); }

    // ---- what shows
    // Banners on screen showing the text of a message kind.
    int alarmsShowing(int kind) const {
        const std::string text = gm()->getLanguageString(AlarmKind::keyOf(kind));
        return textBanners(text);
    }
    int textBanners(const std::string& text) const {
        int count = 0;
        for (AlarmPopup* banner : harness->findAllOf<AlarmPopup>()) {
            for (engine::Label* label : harness->findAllOf<engine::Label>(banner)) {
                if (!text.empty() && label->getString() == text) ++count;
            }
        }
        return count;
    }
    std::string sceneName() const { return harness->scene() ? harness->scene()->getName() : std::string(); }

    // ---- the server
    static std::string page(const std::string& path) { return ServerAddresses::gameServerBase() + "/" + path + ".php"; }
    void answer(const std::string& path, Reply reply, int times = -1) {
        http->on(engine::HttpMethod::POST, page(path), std::move(reply), times);
    }
    // The pages posted to, in order, without the server address and ".php".
    std::vector<std::string> pagesPosted() const {
        std::vector<std::string> pages;
        const std::string base = ServerAddresses::gameServerBase() + "/";
        for (const engine::HttpExchange& exchange : http->requests()) {
            std::string url = exchange.url;
            if (url.rfind(base, 0) == 0) url = url.substr(base.size());
            if (url.size() > 4 && url.compare(url.size() - 4, 4, ".php") == 0) url.resize(url.size() - 4);
            pages.push_back(url);
        }
        return pages;
    }

    // ---- sound
    static audio::RecordingAudioBackend& recording() { return *audio::AudioEngine::getInstance()->getRecording(); }
    static int played(audio::AudioCommand::Kind kind, const std::string& file) {
        int count = 0;
        for (const audio::AudioCommand& command : recording().commandsOfKind(kind)) count += command.file == file;
        return count;
    }
    static int clicks() { return played(audio::AudioCommand::Kind::PlayEffect, "Sound/normalbutton.mp3"); }

private:
    void addTexts() {
        std::ifstream in(battle_test::fixtures() + "/hud/texts.json", std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        Json::Value root;
        Json::Reader().parse(text.str(), root);
        const Json::Value& language = root["language"];
        for (const std::string& key : language.getMemberNames()) gm()->textTable[key] = language[key];
    }

    BattleScene* m_sides = nullptr;
};

}  // namespace hud_test
