#pragma once

#include "core/SaveData.h"
#include "core/Sound.h"
#include "engine/scene/Layer.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/EditBoxDelegate.h"
#include "ui/PressCover.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

// The nickname entry (and, in the world-guild town, the guardian doll's new name). The change
// button checks the typed name on the device (NicknameCheck); a passed name is stored under
// "savlastidchange" and either asked about on the server (request 43) or, for the doll, taken
// straight to the confirmation (LastIdChangePopup). The popup closes itself once the
// confirmation has finished a change.
class IdChangePopup final : public engine::Layer, public engine::ui::EditBoxDelegate {
public:
    static constexpr int kCheckRequest = 43;
    static const engine::Rect kCloseRect;
    static const engine::Rect kChangeRect;
    static const engine::Rect kNameRect;

    static IdChangePopup* create();

    IdChangePopup();
    ~IdChangePopup() override;

    bool init() override;
    void positionFunction();
    void scheduleFunction(float dt);
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;

    void editBoxEditingDidBegin(engine::ui::EditBox* editBox) override;
    void editBoxEditingDidEnd(engine::ui::EditBox* editBox) override;
    void editBoxTextChanged(engine::ui::EditBox* editBox, const std::string& text) override;
    void editBoxReturn(engine::ui::EditBox* editBox) override;

    engine::ui::EditBox* getNameField() const { return nameField; }
    engine::Label* getPriceLabel() const { return priceLabel; }
    engine::Label* getTitleLabel() const { return titleLabel; }

private:
    void checkName();

    SaveData data;
    Sound sound;
    int baseY = 150;
    engine::Sprite* panel = nullptr;
    PressCover pressCover;
    engine::Label* titleLabel = nullptr;
    engine::Label* priceLabel = nullptr;
    engine::Label* hintLabel = nullptr;
    engine::ui::EditBox* nameField = nullptr;
};
