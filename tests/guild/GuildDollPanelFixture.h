#pragma once

#include <string>

#include "engine/scene/Layer.h"
#include "guild/GuildDollPopup.h"
#include "guild/WorldWarFixture.h"
#include "ui/RQMenuItem.h"

namespace worldwar_test {

// The guild's doll as the doll read (152) leaves it.
struct Doll {
    // Tests rely on these defaults. A value grows by its increment for each level above 1, so the
    // panel shows 1000 + 200 x 2 = 1,400 HP, 50 + 5 x 1 = 55 attack and 40 + 4 x 0 = 40 defence.
    int index = 3;
    std::string name = "Stone Warden";
    int64_t hp = 1000;
    int hpIncrement = 200;
    int hpLevel = 3;
    int attack = 50;
    int attackIncrement = 5;
    int attackLevel = 2;
    int defence = 40;
    int defenceIncrement = 4;
    int defenceLevel = 1;

    void apply() const {
        GameManager* m = GameManager::getInstance();
        // The result popup reads this same field as the outcome, so its meaning depends on the
        // screen in use.
        m->worldGuildState = index;
        m->dollName = name;
        m->dollHp = hp;
        m->dollHpIncrement = hpIncrement;
        m->dollHpLevel = hpLevel;
        m->dollAttack = attack;
        m->dollAttackIncrement = attackIncrement;
        m->dollAttackLevel = attackLevel;
        m->dollDefence = defence;
        m->dollDefenceIncrement = defenceIncrement;
        m->dollDefenceLevel = defenceLevel;
    }
    // The doll read's reply of this doll.
    std::string reply() const {
        // The name goes in without JSON escaping, so it must hold no quote or backslash.
        return R"([{"return":1,"doll_index":)" + std::to_string(index) + R"(,"name":")" + name +
               R"(","hp":)" + std::to_string(hp) + R"(,"hpincre":)" + std::to_string(hpIncrement) +
               R"(,"hplv":)" + std::to_string(hpLevel) + R"(,"att":)" + std::to_string(attack) +
               R"(,"attincre":)" + std::to_string(attackIncrement) + R"(,"attlv":)" + std::to_string(attackLevel) +
               R"(,"def":)" + std::to_string(defence) + R"(,"defincre":)" + std::to_string(defenceIncrement) +
               R"(,"deflv":)" + std::to_string(defenceLevel) +
               R"(,"flag":1,"donation":0,"donationhp":0,"donationatt":0,"donationdef":0}])";
    }
};

// A stand-in for the my-guild panel (GameManager::liveGuildInfoPopup) on the hub, with the
// doll panel opened on it as its 152 branch opens it.
class GuildDollPanelTest : public WorldWarTest {
protected:
    void SetUp() override {
        WorldWarTest::SetUp();
        guildPanel = engine::Layer::create();
        hub->addChild(guildPanel, 99999, 10900);
        gm()->liveGuildInfoPopup = guildPanel;
    }
    GuildDollPopup* openDoll(const Doll& doll) {
        doll.apply();
        return open<GuildDollPopup>(guildPanel);
    }
    GuildDollPopup* dollPanel() const {
        // Null unless a direct child of guildPanel has both the tag and the type.
        return dynamic_cast<GuildDollPopup*>(guildPanel->getChildByTag(GuildDollPopup::kTag));
    }
    engine::Label* panelLabel(int tag) const {
        return dollPanel() ? dynamic_cast<engine::Label*>(dollPanel()->getPanel()->getChildByTag(tag)) : nullptr;
    }
    std::string panelText(int tag) const {
        engine::Label* label = panelLabel(tag);
        // A missing label gives this text, so a comparison fails readably and no null is followed.
        return label ? label->getString() : "<none>";
    }
    // Searches the whole subtree and returns the first match, so small tags such as 8 need a
    // narrow root, for example a single frame.
    RQMenuItem* itemTagged(int tag, const engine::Node* root) const {
        for (RQMenuItem* item : h().findAllOf<RQMenuItem>(root))
            if (item->getTag() == tag) return item;
        return nullptr;
    }

    engine::Layer* guildPanel = nullptr;
};

}  // namespace worldwar_test
