#pragma once

#include "guild/WorldWarPanelPopup.h"

namespace engine {
class Ref;
}  // namespace engine

// The master's choice of the guild's guardian doll among the fourteen: two rows of seven framed
// figures, the current doll (GameManager::worldGuildState) marked and every other one with a
// choose button that sends 154. On 1 the mark moves and the doll panel below is refreshed;
// the popup stays up until it is closed.
class GuildDollChangePopup final : public WorldWarPanelPopup {
public:
    static constexpr int kDolls = 14;
    static constexpr int kColumns = 7;
    static constexpr int kFirstFrameTag = 12000;
    static constexpr int kSlotTag = 100;
    static constexpr int kChangeRequest = 154;

    static GuildDollChangePopup* create();

    GuildDollChangePopup() = default;
    ~GuildDollChangePopup() override;
    GuildDollChangePopup(const GuildDollChangePopup&) = delete;
    GuildDollChangePopup& operator=(const GuildDollChangePopup&) = delete;

    const char* getTypeName() const override { return "GuildDollChangePopup"; }

    bool init() override;
    void scheduleFunction(float dt);
    void createDolls();
    // The mark or the choose button of grid position i (doll i + 1); a missing frame is skipped.
    void createMenus(int i);
    void onClickButton(engine::Ref* sender);

};
