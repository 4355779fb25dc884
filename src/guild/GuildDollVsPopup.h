#pragma once

#include <cstdint>
#include <string>

#include "guild/WorldWarPanelPopup.h"

namespace engine {
class Ref;
}  // namespace engine

// The world guild war's versus screen over the world-guild town: my guild's card and the
// matched guild's card, the opposing guardian doll with its HP, attack and defence, the tickets
// left, the attack button and the help page. Everything shown is what reply 160 left in the
// world-guild block. An attack with tickets asks the kind-11 confirmation, whose yes sends 162;
// this screen's tick takes the answer: 1 fades to black and replaces the scene with the doll
// battle (type 11), refusals show their messages and the screen stays.
class GuildDollVsPopup final : public WorldWarPanelPopup {
public:
    static constexpr int kAttackTag = 100;
    static constexpr int kHelpTag = 0;
    static constexpr int kConfirmTag = 12333;
    static constexpr int kStartRequest = 162;
    static constexpr int kHelpTopic = 34;

    static GuildDollVsPopup* create();
    // How the hub opens it: anchor and position (0, 0), z-order 99999 on the hub.
    static GuildDollVsPopup* openOn(engine::Node* hub);

    GuildDollVsPopup() = default;
    ~GuildDollVsPopup() override;
    GuildDollVsPopup(const GuildDollVsPopup&) = delete;
    GuildDollVsPopup& operator=(const GuildDollVsPopup&) = delete;

    const char* getTypeName() const override { return "GuildDollVsPopup"; }

    bool init() override;
    void createUI();
    // One guild's card: mark, server line, name and score, 320 x 700.
    engine::Layer* createInfo(int mark, int server, std::string name, int64_t score);
    void onClickButton(engine::Ref* sender);
    void goToBattleScene();
    void scheduleFunction(float dt);

};
