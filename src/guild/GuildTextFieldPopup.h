#pragma once

#include <string>

#include "contents/OwnRequest.h"
#include "core/SaveData.h"
#include "core/Sound.h"
#include "engine/base/CreateNode.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/Layer.h"
#include "engine/ui/EditBox.h"

namespace engine {
class Event;
class Sprite;
class Touch;
}  // namespace engine

// The guild name input over the finder (z 20): kind 1 creates a guild (the name without its
// spaces, checked against the forbidden characters and the words of "filter.json", for 999
// diamonds, confirmed in GuildCheckPopup type 5), kind 2 searches a guild by the name as typed
// (request 78, answered into the finder's searchResult).
class GuildTextFieldPopup final : public engine::Layer, public engine::ui::EditBoxDelegate {
public:
    enum EPopupType { CREATE = 1, SEARCH = 2 };

    static constexpr int kCreatePrice = 999;

    ENGINE_CREATE_FUNC(GuildTextFieldPopup)

    GuildTextFieldPopup() = default;
    ~GuildTextFieldPopup() override;
    GuildTextFieldPopup(const GuildTextFieldPopup&) = delete;
    GuildTextFieldPopup& operator=(const GuildTextFieldPopup&) = delete;

    const char* getTypeName() const override { return "GuildTextFieldPopup"; }

    // The finder's road: created, placed at (0, 0), built for the kind and added at z 20.
    static GuildTextFieldPopup* open(engine::Node* finder, int kind);

    bool init() override;
    void textFieldPopup(int kind);
    // Whether the typed name may name a new guild; on false its message is shown. The name
    // without spaces is kept in GameManager::selectedName either way.
    bool checkText();
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;
    void scheduleFunction(float dt);

    void editBoxEditingDidBegin(engine::ui::EditBox*) override {}
    void editBoxEditingDidEnd(engine::ui::EditBox*) override {}
    void editBoxTextChanged(engine::ui::EditBox*, const std::string&) override {}
    void editBoxReturn(engine::ui::EditBox*) override {}

    engine::ui::EditBox* getEditBox() const { return editBox; }
    engine::Sprite* getOkCover() const { return okCover; }
    engine::Sprite* getCancelCover() const { return cancelCover; }
    int getPopupType() const { return popupType; }

private:
    void confirm();
    void createGuild();
    void searchGuild();
    void close();

    SaveData savedata;
    Sound sound;
    OwnRequest request;

    engine::Sprite* background = nullptr;
    engine::Sprite* okCover = nullptr;
    engine::Sprite* cancelCover = nullptr;
    int popupType = 0;
    engine::Layer* contentLayer = nullptr;
    engine::ui::EditBox* editBox = nullptr;
};
