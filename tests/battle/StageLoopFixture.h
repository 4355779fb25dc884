#pragma once

// The campaign's whole loop against the loopback game server over real HTTP: an account booted
// through the boot screens' requests, the town, its stage-map building, a stage's detail, the
// battle fought out on a seeded draw and its result scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "GameServer.h"
#include "support/LoopbackTown.h"
#include "HostileMode.h"
#include "StageTestFixture.h"
#include "battle/BattleScene.h"
#include "battle/GameOverScene.h"
#include "GameRules.h"
#include "battle/SkillButtonPopup.h"
#include "battle/StageMapGeometry.h"
#include "engine/ui/ScrollView.h"
#include "lobby/LvUpPopup.h"
#include "lobby/MainScene.h"
#include "lobby/NewContentsPopup.h"
#include "engine/director/Director.h"
#include "net/ServerLoadingPopup.h"

namespace stage_loop {

constexpr std::int64_t kServerNow = 1766830000;

class StageLoop : public LoopbackTown {
protected:
    // With a hostile mode, the server spoils the replies its rules name.
    explicit StageLoop(std::shared_ptr<gameserver::HostileMode> hostile = nullptr)
        : LoopbackTown(23, kServerNow, {"battle", "stages"}, stage_test::stageTexts(), std::move(hostile)) {}

    // The boot road's requests as the boot screens send them: the account, its session, the
    // title ranking (which brings the login stamp) and the full load.
    bool bootAccount() { return LoopbackTown::bootAccount("device-stage-loop"); }

    // The stage-map building of the town, scrolled into view and touched.
    StageMapPopup* touchTheStageMapBuilding(MainScene* town) {
        touchInTown(town, engine::Vec2(700.f, 300.f));
        StageMapPopup* map = h().find<StageMapPopup>();
        return map && map->getParent() == town ? map : nullptr;
    }
    // Stage s of the map's shown chapter, touched at its middle.
    void touchStage(int stage) {
        StageMapGeometry::Rect rect;
        ASSERT_TRUE(StageMapGeometry::stageRect(1, 1, stage, rect));
        h().touch(static_cast<float>(64 + rect.x + rect.width / 2), static_cast<float>(10 + rect.y + rect.height / 2));
        frame();
    }

    // The battle fights itself out; between its waves the player taps the move-on arrow once it
    // shows. Answers the move-ons, or -1 when no result scene came.
    int fightUntilTheResult() {
        int moveOns = 0;
        const bool ended = frameUntil(
            [&] {
                if (!h().drawnWithTexture("Button/nextbutton.png").empty()) {
                    h().touch(1171.f, 350.f);
                    ++moveOns;
                }
                return h().find<GameOverScene>() != nullptr;
            },
            59 * 600);
        return ended ? moveOns : -1;
    }
    // Every card of the result turned at once, as its open-all button does, once the player has
    // closed the notices over it (the first stage's win unlocks a content): they take every touch.
    bool openTheCards() {
        GameOverScene* result = h().find<GameOverScene>();
        if (!result || !frameUntil([&] { return result->phase == 2; }, 59 * 20)) return false;
        for (int n = 0; n < 4; ++n) {
            NewContentsPopup* notice = h().find<NewContentsPopup>();
            if (!notice && !h().find<LvUpPopup>()) break;
            frameUntil([&] { return !notice || notice->getFrameCount() >= NewContentsPopup::kFramesBeforeClosing; }, 60);
            // On the level-up's OK button; the notice closes with any touch.
            h().touch(640.f + static_cast<float>(GameManager::getInstance()->winWidthOffset), 183.f);
            frame();
        }
        h().touch(540.f, 50.f);
        frame();
        return result->phase == 3;
    }

    std::vector<std::string> serverPaths() const {
        std::vector<std::string> paths;
        for (const auto& request : server.requests()) paths.push_back(request.path);
        return paths;
    }
};

}  // namespace stage_loop
