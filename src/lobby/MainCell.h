#pragma once

#include <cstdint>

#include "core/SaveData.h"
#include "engine/base/Color.h"
#include "engine/base/CreateNode.h"
#include "engine/base/Geometry.h"
#include "engine/scene/MenuItem.h"
#include "ui/RQTableViewCell.h"
#include "ui/RQTableViewCellDelegate.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

// One row of the daily quest list: a frame, the quest's icon, its title with the progress, the
// green reward line and one button whose look says what a press does: go to the quest's
// content, take the reward, or (quests 17 and 19, tied to bought products) show that today's
// reward was taken. The list handles the press: the button's tag is the quest kind.
class MainCell final : public RQTableViewCell, public RQTableViewCellDelegate {
public:
    using Callback = engine::MenuCallback;

    ENGINE_CREATE_FUNC(MainCell)

    MainCell() = default;
    ~MainCell() override;
    MainCell(const MainCell&) = delete;
    MainCell& operator=(const MainCell&) = delete;

    const char* getTypeName() const override { return "MainCell"; }

    // What a row shows of its quest: the quest, complete or not, the count its title shows and
    // whether today's reward of a product quest was taken. A row made with the same look needs
    // no new nodes.
    struct Look {
        int quest = -1;
        bool complete = false;
        int count = 0;
        int takenToday = 0;
        bool operator==(const Look&) const = default;
    };
    static Look lookOf(int questKind, bool complete);
    // The look the row was made with; quest -1 while it is not made.
    const Look& shownLook() const { return look; }
    // Takes the row's nodes away before the cell is made again for another row.
    void clear();

    // Builds the row; a recycled cell has had its children removed first. The index is not used.
    void initWithCellSize(const engine::Size& size, int64_t index, const Callback& callback, int questKind,
                          bool complete);
    void createLabel(engine::Sprite* frame, int questKind);

    void changeLabelColor(engine::Color4B color) override;
    void combackLabelColor() override;

    int getQuestKind() const { return questKind; }

private:
    SaveData savedata;
    Callback callback;
    int questKind = 0;
    Look look;
    // The label the delegate operations recolour; the quest row sets none.
    engine::Label* highlightLabel = nullptr;
    engine::Color4B savedLabelColor{0, 0, 0, 0};
};
