#pragma once

#include <cstdint>

#include "guild/WorldWarPanelPopup.h"
#include "net/SERVER_STATE.h"

namespace engine {
class Ref;
}  // namespace engine

// The guild's guardian doll: its figure, its name and one line with HP, attack and defence as
// the last doll read (152) left them. For the guild's master in the world-guild town it offers
// the doll change and the rename. After a change it reads the doll again itself (its own
// request code, so that no screen opens a second panel on the answer) and redraws the name and
// the values together with the figure.
class GuildDollPopup final : public WorldWarPanelPopup {
public:
    // Its tag on the my-guild panel.
    static constexpr int kTag = 124514;
    static constexpr int kFigureTag = 15542;
    static constexpr int kHpCaptionTag = 15543;
    static constexpr int kHpTag = 15544;
    static constexpr int kAttackCaptionTag = 15545;
    static constexpr int kAttackTag = 15546;
    static constexpr int kDefenceCaptionTag = 15547;
    static constexpr int kDefenceTag = 15548;
    static constexpr int kNameTag = 15549;
    static constexpr int kChangeTag = 15550;
    static constexpr int kRenameTag = 15551;
    // The panel's own read of the doll: the doll request under a code no other screen acts on.
    static constexpr int kDollRead = SERVER_GUILD_DOLL_READ;

    static GuildDollPopup* create();
    // What the my-guild panel calls when 152 answered 1 for the doll: the panel on it at
    // z-order 100000 with tag 124514.
    static GuildDollPopup* openOn(engine::Node* guildPanel);
    // What GuildInfoPopup::refreshDollPopup calls: refreshDoll on the doll panel of the
    // my-guild panel, when one is up.
    static void refreshOn(engine::Node* guildPanel);
    // HP = base + increment x (level - 1), wide, never below 0; attack and defence the same,
    // kept in the int range, negative as computed.
    static int64_t shownHp();
    static int shownValue(int base, int increment, int level);

    GuildDollPopup() = default;
    ~GuildDollPopup() override;
    GuildDollPopup(const GuildDollPopup&) = delete;
    GuildDollPopup& operator=(const GuildDollPopup&) = delete;

    const char* getTypeName() const override { return "GuildDollPopup"; }

    bool init() override;
    void createDoll();
    // After a rename: redraws from the doll block. After a change (the block names another
    // doll than the one drawn): reads the doll first, and redraws once the read answered.
    void refreshDoll();
    void onClickButton(engine::Ref* sender);
    void scheduleFunction(float dt);

private:
    void createButtons();

    bool buttonsBuilt = false;
    // The doll index the figure shows.
    int drawnDoll = 0;
};
