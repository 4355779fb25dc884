#pragma once

#include <functional>
#include <string>

#include "core/SaveData.h"
#include "core/Sound.h"
#include "engine/scene/Layer.h"

// The material preview of the stage detail: the material the chosen stage's slot stands for in
// the chosen chapter and, beside it, the same slot one chapter higher, each with the count the
// player holds (read once, when the layer is built). It closes on its close area or the back key
// and takes every touch while it is up.
class ChangeItemLayer final : public engine::Layer {
public:
    // What the stage detail popup shows again when this layer closes on its close area over it;
    // false when the parent is not the stage detail popup. The popup registers it.
    using StageDetailRestore = std::function<bool(engine::Node* parent)>;
    static void setStageDetailRestore(StageDetailRestore restore);

    static ChangeItemLayer* create();

    ChangeItemLayer();
    ~ChangeItemLayer() override;

    bool init() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;

    // Stages 1, 3, 5, 7 and 10 stand for slots 1 to 5; any other stage is used as the slot.
    static int slotOfStage(int stage);
    // The picture of the material of a chapter's slot on a difficulty.
    static std::string pictureOf(int difficulty, int chapter, int slot);
    // The count of that material in the first material bag; 0 for a chapter and slot that name
    // no entry of the bag.
    static int countOf(int chapter, int slot);

private:
    void addMaterial(engine::Node* panel, int chapter, float x, int pictureTag, int countTag);
    void raiseTutorialNotice();

    int panelx = 0;
    int panely = 136;
    Sound sound;
    SaveData savedata;
};
