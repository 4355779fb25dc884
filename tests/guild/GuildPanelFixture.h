#pragma once

#include <string>
#include <vector>

#include "GuildCardOf.h"
#include "GuildManageFixture.h"
#include "engine/extension/ScrollView.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/Button.h"
#include "guild/GuildAdmissionPopup.h"
#include "guild/GuildCheckPopup.h"
#include "guild/GuildInfoPopup.h"
#include "guild/GuildMarkChangePopup.h"

namespace guild_manage_test {

// My guild's panel, its applicant list and its mark chooser, with the card's formats filled
// in ("globalstr657" "%d/%d members", "globalstr1295" "Rank %s", "globalstr1967" "Server %s").
class GuildPanelTest : public GuildManageTest {
protected:
    void SetUp() override {
        GuildManageTest::SetUp();
        gm()->textTable["globalstr657"]["en"] = "%d/%d members";
        gm()->textTable["globalstr1295"]["en"] = "Rank %s";
        gm()->textTable["globalstr1967"]["en"] = "Server %s";
        savedata.setrealphoneservercnt(2);
        gm()->dollDonationPool = 0;
    }

    // My guild's card as 73 leaves it (GuildCardOf.h).
    static void guildOf(int members, int ranking = 12, int mark = 4) { guildCardOf(members, ranking, mark); }
    GuildInfoPopup* openPanel() {
        GuildInfoPopup* panel = GuildInfoPopup::create();
        EXPECT_NE(panel, nullptr);
        if (panel) panel->setTag(GuildInfoPopup::kTag);
        return addPopup(panel, GuildInfoPopup::kZ);
    }
    std::vector<engine::ui::Button*> memberButtons() const {
        std::vector<engine::ui::Button*> out;
        for (engine::Node* n : named("member")) out.push_back(dynamic_cast<engine::ui::Button*>(n));
        std::sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->getTag() < b->getTag(); });
        return out;
    }
    static std::vector<std::string> captions(const GuildInfoPopup* panel) {
        std::vector<std::string> out;
        for (engine::ui::Button* b : panel->buttons()) {
            for (engine::Node* child : b->getChildren()) {
                if (auto* label = dynamic_cast<engine::Label*>(child)) out.push_back(label->getString());
            }
        }
        return out;
    }
    void press(engine::ui::Button* button) { tapNode(button); }

    // A touch that begins at `from` and ends at `to` after a few moves.
    void dragOn(const engine::Vec2& from, const engine::Vec2& to) {
        h().drag(from, to, 3);
        h().step();
    }
    // The confirmation of a type is up on the screen that asked for it.
    bool askedCheck(const std::string& caller, int type) const {
        for (GuildCheckPopup* check : h().findAllOf<GuildCheckPopup>()) {
            const engine::Node* parent = check->getParent();
            if (check->getPopupType() == type && parent && caller == parent->getTypeName()) return true;
        }
        return false;
    }
    // The player says yes to the open confirmation, and the request it sends is answered.
    bool confirm() {
        const std::vector<GuildCheckPopup*> checks = h().findAllOf<GuildCheckPopup>();
        EXPECT_EQ(checks.size(), 1u);
        if (checks.size() != 1) return false;
        const std::vector<engine::Node*> yes = named("yesCover", checks.front());
        EXPECT_EQ(yes.size(), 1u);
        if (yes.size() != 1) return false;
        tapNode(yes.front());
        return settle();
    }
    // The player turns an open confirmation down, as its cancel would.
    void dismissChecks() {
        for (GuildCheckPopup* check : h().findAllOf<GuildCheckPopup>()) check->removeFromParent();
    }
};

}  // namespace guild_manage_test
