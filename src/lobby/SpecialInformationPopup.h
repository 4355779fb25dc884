#pragma once

#include <string>

#include "core/SaveData.h"
#include "core/ValueData.h"
#include "engine/base/Color.h"
#include "engine/base/CreateNode.h"
#include "engine/scene/Layer.h"

namespace engine {
class Event;
class Label;
class Scale9Sprite;
class Touch;
}  // namespace engine

// The small box that explains the passive of a gear code: the passive's name and a short text
// chosen by the item number on one line, the description with the passive's numbers under it,
// in a nine-slice box that grows with its texts (its left edge at x 889, centred on y 488). It
// has no cover and no button: the first touch anywhere closes it, and that touch ends there.
//
// Input: SaveData geartouchcnt, the code the opening gear popup shows (set by whoever opened
// that popup). The descriptions are specialFunction's (SpecialInformationPopupTexts.cpp).
class SpecialInformationPopup final : public engine::Layer {
public:
    ENGINE_CREATE_FUNC(SpecialInformationPopup)

    // How the gear popups open it: on the parent at `at`, z 99999, so that its origin lies at
    // world (x-offset, -44) (GearInformationPopup: (0, 0) on a popup that stands at the offset
    // and 44 down; the book's viewers: see their tables).
    static SpecialInformationPopup* openOn(engine::Node* parent, const engine::Vec2& at);

    SpecialInformationPopup() = default;
    ~SpecialInformationPopup() override;
    SpecialInformationPopup(const SpecialInformationPopup&) = delete;
    SpecialInformationPopup& operator=(const SpecialInformationPopup&) = delete;

    const char* getTypeName() const override { return "SpecialInformationPopup"; }

    bool init() override;
    void onEnter() override;
    // The name, the item-number text and the description of a code's passive.
    void specialFunction(int code);
    // Colours the label's letters first .. end - 1; letters it does not have are skipped.
    static void labelColorFunction(engine::Label* label, int first, int end, const engine::Color3B& colour);

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    const std::string& getSpecialName() const { return specialName; }
    const std::string& getSpecialKind() const { return specialKind; }
    engine::Label* getSpecialLabel() const { return specialLabel; }
    engine::Scale9Sprite* getSpecialBack() const { return specialBack; }

private:
    SaveData savedata;
    ValueData valuedata;
    engine::Label* specialLabel = nullptr;
    engine::Scale9Sprite* specialBack = nullptr;
    std::string specialName;
    std::string specialKind;
};
