#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/PlayData.h"
#include "core/SaveData.h"
#include "core/Sound.h"
#include "engine/base/CreateNode.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Widget.h"

namespace engine {
class Event;
class Label;
class Scale9Sprite;
class Sprite;
class Touch;
namespace ui {
class Button;
}  // namespace ui
}  // namespace engine

// The guild's three buffs: per buff its name, value, the guild's donation to it and its level
// against the thresholds of "guildBuf", an icon that opens its progress popup and a donate
// button; above them the guild level line. A donation first asks the server's time (1002,
// marked as this screen's by `GameManager::guildTargetUser` 4000): a member of a day or more
// gets the donation popup, a newer one a banner with the time left.
//
// In the world-guild town (`LobbyMode` 3) the rows are the guardian doll's attack, defence and
// HP with their levels, increments and upgrade costs, the line shows the guild's doll pool, and
// the master's row buttons buy an upgrade (156) when the pool covers the cost.
//
// Opened only from my guild's panel, at z 100000 (openOn).
class GuildBufPopup final : public engine::Layer {
public:
    using TouchEventType = engine::ui::Widget::TouchEventType;

    // One buff level (needGold, stat) and one buff of "guildBuf", as the guild table's reader
    // gives them.
    using sBufInfoStruct = PlayData::BuffStep;
    using sBufShopStruct = PlayData::Buff;

    static constexpr int kRows = 3;
    // Marks request 1002 as the buff screen's.
    static constexpr int kTimeMarker = 4000;
    static constexpr int kOneDay = 86400;
    static constexpr int kIconTagBase = 100;

    ENGINE_CREATE_FUNC(GuildBufPopup)

    // The panel's buff button: the screen on the panel at z 100000, anchor and position (0, 0).
    static GuildBufPopup* openOn(engine::Node* panel);

    // The buffs of "guildBuf" in file order; empty when the table is missing, broken or has no
    // such array.
    static std::vector<sBufShopStruct> readBufList();
    // The level rule: levels from the first are reached while their threshold is at most the
    // total; the first one above it stops the walk. Answers the summed value; writes the level
    // only when the first level is reached.
    static int getCurretStat(double total, const std::vector<sBufInfoStruct>& levels, int& level);
    // The guild level bar in percent for a level and the guild's accumulated donation; 0 when the
    // level has no next mark, the table cannot be read or the two marks are equal.
    static double levelPercent(int level, int64_t total);

    GuildBufPopup() = default;
    ~GuildBufPopup() override;
    GuildBufPopup(const GuildBufPopup&) = delete;
    GuildBufPopup& operator=(const GuildBufPopup&) = delete;

    const char* getTypeName() const override { return "GuildBufPopup"; }

    bool init() override;
    void cleanup() override;
    engine::Node* bufItem(int buffId, double total, const std::string& nameKey, const std::string& iconName,
                          int maxUpgrade, const std::vector<sBufInfoStruct>& levels);
    // Redraws the level line and the rows after a change (the donation popup calls it).
    void popupInfoUpdate();
    void guildLvText();
    void scheduleFunction(float dt);

    void onClickHelpBtn(engine::Ref* sender, TouchEventType type);
    void onClickBufInfoBtn(engine::Ref* sender, TouchEventType type);
    void onClickGuildDonationBtn(engine::Ref* sender, TouchEventType type);

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;

    int rowCount() const { return static_cast<int>(bufShopList.size() < kRows ? bufShopList.size() : kRows); }
    engine::Label* guildLvLabelNode() const { return guildLvLabel; }
    engine::Label* statLabel(int row) const { return row >= 0 && row < kRows ? statLabels[row] : nullptr; }
    engine::Label* levelLabel(int row) const { return row >= 0 && row < kRows ? levelLabels[row] : nullptr; }
    engine::Label* donationLabel(int row) const { return row >= 0 && row < kRows ? donationLabels[row] : nullptr; }
    engine::Node* row(int index) const { return index >= 0 && index < kRows ? bufRows[index] : nullptr; }

private:
    void redrawBuffRow(int index);
    void redrawDollRows();
    void onTimeAnswer();
    void onUpgradeAnswer();
    void closePopup();

    SaveData savedata;
    Sound sound;
    std::vector<sBufShopStruct> bufShopList;
    engine::Node* bufRows[kRows] = {};
    engine::Scale9Sprite* background = nullptr;
    engine::Sprite* closeCover = nullptr;
    engine::Label* donationLabels[kRows] = {};
    engine::Label* levelLabels[kRows] = {};
    engine::Label* statLabels[kRows] = {};
    engine::Sprite* goldIcons[kRows] = {};
    engine::ui::Button* helpButton = nullptr;
    engine::Label* guildLvLabel = nullptr;
};
