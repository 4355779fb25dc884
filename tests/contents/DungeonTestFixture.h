#pragma once

#include <map>
#include <string>

#include "CaveTestFixture.h"
#include "battle/BattleScene.h"
#include "contents/DragonPopup.h"
#include "contents/HellPopup.h"
#include "engine/scene/Label.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace dungeon_test {

using cave_test::Reply;

// The hubs of hell training and the dragon raid as the town opens them: the cave's fixture (a
// player at level 10 on a 1280 or 1520 wide window, the scripted game server) with the formats
// of the counts and the rank filled in, no VIP points, no diamonds and no record.
class DungeonTest : public cave_test::CaveTest {
protected:
    void SetUp() override {
        CaveTest::SetUp();
        GameManager* manager = gm();
        manager->textTable["globalstr527"]["en"] = "Entries %d";
        manager->textTable["globalstr899"]["en"] = "Tickets %d/%d";
        manager->textTable["globalstr1295"]["en"] = "Rank %s";
        manager->textTable["globalstr172"]["en"] = "%s pts";
        manager->worldRaidTicket = 0;
        manager->worldRaidTicketBuy = 0;
        manager->worldBestRecord = 0;
        manager->guildSelectIndex = 0;
        manager->raidStage = 0;
        manager->selectedName.clear();
        savedata.setmyvippoint(0);
        savedata.setmydiavalue(0);
        savedata.setrecrankvalue(4, 0, 0);
        savedata.setrecrankvalue(3, 0, 0);
        savedata.setraidbest(0);
        savedata.sethellbest(0);
        savedata.setloadingcnt(0);
        savedata.setrealtempvalue5(0);
        savedata.setpopuptouchcnt(0);
        for (int t : {3, 5}) {
            savedata.settodaycontentsuse(t, 0);
            savedata.settodaycontentsbuyonoff(t, 0);
        }
    }
    void TearDown() override {
        gm()->lobbyMode = 0;
        CaveTest::TearDown();
    }

    // The hub of the raid (or hell) opened on the town at (0, 0), z 99999, whole (its panel
    // comes on the frames after it opens).
    DrahellHub* openHub(bool raid) {
        townIsUp();
        DrahellHub* hub = raid ? addPopup<DrahellHub>(DragonPopup::create()) : addPopup<DrahellHub>(HellPopup::create());
        if (hub) {
            EXPECT_TRUE(h().stepUntil([hub] { return hub->isBuilt(); }, 2));
        }
        return hub;
    }

    // The hub taken away as a scene change would take it, with any banner on it.
    void dropHub(engine::Node* hub) {
        hub->removeFromParent();
        savedata.setalarmnew(0);
        savedata.setalarmremove(0);
        h().step();
    }

    // A point of a hub's panel, from its lower left corner (381 + x-offset, 136).
    engine::Vec2 hubPoint(float x, float y) const { return {381.f + offset() + x, 136.f + y}; }
    engine::Vec2 mainButton() const { return hubPoint(344.f, 58.f); }
    engine::Vec2 rankingButton() const { return hubPoint(100.f, 58.f); }
    engine::Vec2 closeButton() const { return hubPoint(489.f, 452.f); }
    engine::Vec2 helpButton() const { return hubPoint(23.f, 445.f); }

    // The world centre of a node's box.
    static engine::Vec2 centreOf(const engine::Node* node) {
        const engine::Size size = node->getContentSize();
        return node->convertToWorldSpace(engine::Vec2(size.width / 2.f, size.height / 2.f));
    }
    // A message of the kind shows, by its text key (every key reads as itself).
    bool showsMessage(int kind) const {
        const std::map<int, std::string> keys = {{1, "globalstr1"},     {3, "globalstr3"},     {27, "globalstr29"},
                                                 {28, "globalstr30"},   {70, "globalstr71"},   {159, "globalstr1730"},
                                                 {179, "globalstr1845"}, {191, "globalstr1972"}, {193, "globalstr1984"}};
        const auto key = keys.find(kind);
        if (key == keys.end()) return false;
        const auto texts = bannerTexts();
        return std::find(texts.begin(), texts.end(), key->second) != texts.end();
    }
    static std::string shown(const engine::Label* label) { return label && label->isVisible() ? label->getString() : ""; }

    BattleScene* battleOf(BATTLE_TYPE type) const {
        BattleScene* battle = h().find<BattleScene>();
        return battle && battle->battletype == type ? battle : nullptr;
    }
};

}  // namespace dungeon_test
