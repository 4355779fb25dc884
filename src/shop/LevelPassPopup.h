#pragma once

#include <string>

#include "core/SaveData.h"
#include "core/Sound.h"
#include "engine/base/CreateNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Widget.h"
#include "ui/HiddenBuild.h"
#include "ui/ScreenTexts.h"

namespace engine {
namespace ui {
class Button;
}  // namespace ui
class Scale9Sprite;
class Sprite;
}  // namespace engine

struct LevelPassRow;

// The level pass: the free and the paid track, five rows each as the server last sent them
// (request 143), in a four-column table of level and reward per track. The next row of a track
// is claimed (142), or everything waiting after a confirmation (ConformPopup 9 or 10); the pass
// itself (product 34) is bought through the purchase popup. Every success is followed by a new
// 143 and a full rebuild, made hidden over the frames after the reply while the grid before
// it stays in view. The town opens it at (0, 0), z 100000, tag 12355. While it waits it
// also serves its own retries and the reload popup of a given-up wait (the town leaves other
// screens' waits to them).
class LevelPassPopup final : public engine::Layer {
public:
    ENGINE_CREATE_FUNC(LevelPassPopup)

    static constexpr int kPaidRow = 1000000;
    static constexpr int kAllFree = 2000000;
    static constexpr int kAllRewards = 3000000;
    static constexpr int kConfirmTag = 12333;
    static constexpr int kRows = 5;

    LevelPassPopup() { setName("LevelPassPopup"); }
    ~LevelPassPopup() override;
    LevelPassPopup(const LevelPassPopup&) = delete;
    LevelPassPopup& operator=(const LevelPassPopup&) = delete;

    const char* getTypeName() const override { return "LevelPassPopup"; }

    bool init() override;
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;
    void createBoxData(bool loaded);
    void scheduledelayFunction(float dt);
    void scheduleFunction(float dt);
    void onClickBtn(engine::Ref* sender, engine::ui::Widget::TouchEventType event);
    void showRewardItem(engine::Sprite* cell, int row, bool paid);
    void onRewardBtn(engine::Ref* sender, engine::ui::Widget::TouchEventType event);
    void onClickBuyBtn(engine::Ref* sender, engine::ui::Widget::TouchEventType event);
    // The picture and the caption of a row's reward; empty for a type outside the table.
    std::string getItemTypeSring(int row, bool paid) const;
    std::string getItemName(int row, bool paid) const;

    engine::Scale9Sprite* getPanel() const { return panel; }
    // False while a grid is being made hidden after a state reply.
    bool isBuilt() const { return !rebuild.isBuilding(); }
    // Cell (column 0 to 3, table row 0 to 5; row 0 the headers).
    engine::Sprite* getCell(int column, int row) const;

private:
    static const LevelPassRow* rowOf(int row, bool paid);
    void startRequest(int code);
    void showMessage(int kind);
    // The press guard is free again and the kind's message shows.
    void refuse(int kind);
    void claim(int tag);
    const std::string& text(const std::string& key) const;
    engine::ui::Button* tintedButton(const std::string& picture);
    void makeHeading();
    // Rows `from` to `to` (exclusive, row 0 the header) of column c, right of the columns before.
    void makeColumn(int c, bool loaded, int from, int to);
    // The claim-everything button and, before the pass is bought, its offer over the paid track.
    void makeClaimAllAndOffer();
    static engine::Label* boxLabel(const std::string& text, float size, const engine::Size& box,
                                   engine::TextVAlignment vertical);

    SaveData savedata;
    Sound sound;
    mutable ScreenTexts texts;
    engine::Scale9Sprite* panel = nullptr;
    engine::Sprite* cells[4][6] = {};
    float columnX = 0.f;
    HiddenBuild rebuild;
};
