#pragma once

#include <cstdint>
#include <string>

#include "core/SaveData.h"
#include "engine/base/Geometry.h"
#include "engine/scene/MenuItem.h"
#include "ui/RQTableViewCell.h"
#include "ui/RQTableViewCellDelegate.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

class ObjRewardInfo;

// One day of the daily rewards: the normal row above (open to everybody, with the points bar
// of the day's 100 points) and the special row below (the super pass). Each row shows the
// day's reward from the reward table and whether it can be claimed, was taken or is locked; a
// taken gear step shows the gear its stored code names, and the day just claimed plays the
// light over the gear that was won. Row value a: 2n for the special row of day n + 1, 2n + 1 for
// the normal row; a claim button carries the tag a + 1. The mailbox's legend builds the same
// rows.
class DailyRewardCell final : public RQTableViewCell, public RQTableViewCellDelegate {
public:
    using Callback = engine::MenuCallback;

    ENGINE_CREATE_FUNC(DailyRewardCell)

    // How a stored gear step code decodes: the gear category, the picture folder and the gear
    // code; category 0 when the code names no gear.
    struct GearCode {
        int category = 0;
        int folder = 0;
        int code = 0;
    };
    static GearCode decodeStep(int value);
    // The gear category and picture folder of a gear REWARD_KIND (8 to 12); category 0 otherwise.
    static GearCode gearOfKind(int kind, int code);
    // "itemname%i" and "Item/%i/%i-%i.png" of a gear.
    static std::string gearNameKey(const GearCode& gear);
    static std::string gearPicture(const GearCode& gear);
    // The day's first reward row of the normal (kind 2) or special (kind 3) line, or null.
    static const ObjRewardInfo* rewardRowOf(int day, bool special);

    // What a row shows, read from the season and the reward table. A row whose look is the same
    // after the season is read again needs no new nodes.
    struct RowLook {
        int a = -1;
        int endDay = 0;
        bool owned = false;       // the super pass
        bool claimable = false;
        int step = 0;             // the stored step: taken, and the gear it names
        int points = 0;           // the day's points bar (the normal row)
        bool light = false;       // the light over the gear just won plays on it
        int item = 0;             // the reward row's kind, code and amount; -1 without one
        int itemIndex = 0;
        int amount = 0;
        bool operator==(const RowLook&) const = default;
    };
    static RowLook lookOf(int a, int rowKind);
    // Both rows are made and show what the season and the reward table say now; a row playing
    // the gear's light is always made anew, as is its light.
    bool showsCurrentLook() const;

    DailyRewardCell() = default;
    ~DailyRewardCell() override;
    DailyRewardCell(const DailyRewardCell&) = delete;
    DailyRewardCell& operator=(const DailyRewardCell&) = delete;

    const char* getTypeName() const override { return "DailyRewardCell"; }

    void initWithCellSize(const engine::Size& size, int64_t index, const Callback& callback);
    // rowKind 0 the special row, 1 the normal row; anything else builds nothing.
    void setRow(int a, int rowKind);
    // The same row in two halves, made on frames of their own: the row with its day and reward,
    // then its claim button and points bar (nothing before the first half).
    void setRowReward(int a, int rowKind);
    void setRowButton(int a, int rowKind);
    void createItemSprite(engine::Sprite* row, int a, bool special);
    void createButtonSprite(engine::Sprite* row, int a, bool special);
    void createProgress(engine::Sprite* row, int a);
    engine::Sprite* getItemSpite(int kind, int index, bool special) const;
    // The name of a reward kind, as the rows and the mailbox legend's headers show it.
    static std::string getItemName(int kind, int index);
    void showEquipAnimation(engine::Sprite* row, engine::Sprite* icon, engine::Label* nameLabel, int dayIndex,
                            bool special);
    void changeEquipItem(engine::Sprite* row, engine::Sprite* icon, engine::Label* nameLabel, int dayIndex,
                         bool special);

private:
    // Name and picture of a gear onto the row's label and icon.
    static void showGear(const GearCode& gear, engine::Sprite* icon, engine::Label* nameLabel);

    SaveData savedata;
    Callback callback;
    // The look each row (0 special, 1 normal) was made with; a row not made has a = -1.
    RowLook looks[2];
};
