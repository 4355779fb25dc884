#pragma once

#include <cstdint>

#include "core/SaveData.h"
#include "core/Sound.h"
#include "engine/base/CreateNode.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Widget.h"

namespace engine {
class Event;
class Ref;
}  // namespace engine

// The grade picker of the dragon raid: ten grades on two sliding pages of five (cell 6 of each
// page an empty box). The grades above the highest one opened (GameManager::raidStage, below 1
// counted as 1) are locked and carry the name of the grade below them. An open grade asks the
// server for a raid entry (request 5 with the content code 3); granted, the entry is counted,
// the loading overlay preloads the battle, a black cover fades in and the raid battle of that
// grade replaces the running scene. Only the raid hub opens it (z 99999 on the hub).
//
// A page slide takes 0.4 s and a 0.2 s pause; meanwhile the arrows, the grades and the close
// buttons do nothing, but the back key still closes the picker. The picker leaves the
// request's failures to its hub, whose retry sends the entry again.
class DragonChoosePopup final : public engine::Layer {
public:
    using TouchEventType = engine::ui::Widget::TouchEventType;
    static constexpr int kGrades = 10;
    static constexpr int kArrowMenuTag = 999;
    static constexpr int kNextArrowTag = 0;
    static constexpr int kBackArrowTag = 1;
    static constexpr int kFirstPageTag = 111;

    ENGINE_CREATE_FUNC(DragonChoosePopup)

    DragonChoosePopup() = default;
    ~DragonChoosePopup() override;
    DragonChoosePopup(const DragonChoosePopup&) = delete;
    DragonChoosePopup& operator=(const DragonChoosePopup&) = delete;

    const char* getTypeName() const override { return "DragonChoosePopup"; }

    // The name key of a grade 1 to 10 (empty outside).
    static const char* gradeNameKey(int grade);

    bool init() override;
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;

    void createPage(int page);
    engine::Node* dragonBtn(int cell);
    engine::Node* dragonBtn2(int cell);
    void onClickButton(engine::Ref* sender);
    void onClickDragonEnterBtn(engine::Ref* sender, TouchEventType type);
    void onClickCloseBtn(engine::Ref* sender, TouchEventType type);
    void scheduleFunction(float dt);
    void goToDragonScene();

    int topGrade = 1;
    uint8_t pageSliding = 0;

private:
    engine::Node* gradeCell(int cell, int grade);
    // The press tint of the grade and close buttons; answers whether the touch ended on one.
    bool followPress(engine::Ref* sender, TouchEventType type);

    SaveData savedata;
    Sound sound;
    int slideDistance = 0;
};
