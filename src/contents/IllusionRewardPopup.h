#pragma once

#include "core/SaveData.h"
#include "core/Sound.h"
#include "engine/base/CreateNode.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Widget.h"
#include "ui/HiddenBuild.h"

namespace engine {
class Event;
class Label;
class Ref;
class Scale9Sprite;
class Sprite;
class Touch;
}  // namespace engine

// The reward table of one illusion difficulty: five stages (numbered 5 x step - 4 to 5 x step,
// step = GameManager::selectedTag + 1), each with its reward picture and a line of text
// (experience, a material, a gear's step range, a crystal's step range, gold), read from the
// stored table that the reply to request 113 wrote (recgameover rows 0 to 5, column = stage).
// The trial opens it only on that reply's success. It takes every touch; its OK button and the
// back key close it.
class IllusionRewardPopup final : public engine::Layer {
public:
    using TouchEventType = engine::ui::Widget::TouchEventType;
    static constexpr int kColumns = 5;

    ENGINE_CREATE_FUNC(IllusionRewardPopup)

    IllusionRewardPopup() = default;
    ~IllusionRewardPopup() override;
    IllusionRewardPopup(const IllusionRewardPopup&) = delete;
    IllusionRewardPopup& operator=(const IllusionRewardPopup&) = delete;

    const char* getTypeName() const override { return "IllusionRewardPopup"; }

    bool init() override;
    void serverFunction();
    void scheduleFunction(float dt);
    void onClickCloseBtn(engine::Ref* sender, TouchEventType type);
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;
    bool onTouchBegan(engine::Touch*, engine::Event*) override { return true; }
    void onTouchMoved(engine::Touch*, engine::Event*) override {}
    void onTouchEnded(engine::Touch*, engine::Event*) override {}
    // Shown once its panel, its button and its columns are made, on the eighth frame after it opens.
    bool isBuilt() const { return !build.isBuilding(); }

    engine::Scale9Sprite* panel = nullptr;
    engine::Sprite* rewardFrames[kColumns] = {};
    engine::Sprite* stageNumbers[kColumns] = {};
    engine::Sprite* itemFrames[kColumns] = {};
    engine::Sprite* rewardIcons[kColumns] = {};
    engine::Label* rewardLabels[kColumns] = {};
    engine::Sprite* stepArrows[kColumns - 1] = {};
    int shownStep = 1;

private:
    // The dimmer and the panel with its title.
    void makePanel();
    // The panel's OK button with its text.
    void makeOkButton();
    void buildColumns(int first, int last);
    // The reward pictures and texts of columns first..last, from the stored table.
    void showRewards(int first, int last);
    void close();

    SaveData savedata;
    Sound sound;
    HiddenBuild build;
};
