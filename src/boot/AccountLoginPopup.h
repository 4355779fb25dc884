#pragma once

#include "core/SaveData.h"
#include "core/Sound.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Button.h"

// The choice of sign-in kind (Apple ID, Game Center, Google) for loading an existing account.
// With the load kind at 500 (GameManager::guildSelectIndex) a kind button writes its kind there
// and opens the server list on the opener; otherwise Google starts a sign-in and the other two
// only close. Every button closes the popup.
class AccountLoginPopup final : public engine::Layer {
public:
    static constexpr int kChooseKind = 500;

    static AccountLoginPopup* create();

    AccountLoginPopup();
    ~AccountLoginPopup() override;

    bool init() override;
    void scheduleFunction(float dt);
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;
    void onClickappleIDbtn(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void onClickGameCenterbtn(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void onClickGoogleLoginbtn(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void onClickClosebtn(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void appleIDFunction();
    void gamecenterFunction();
    void googleloginFunction();
    void googleloginhandle(int value);

    engine::ui::Button* getGoogleButton() const { return googleButton; }
    engine::ui::Button* getAppleIdButton() const { return appleIdButton; }
    engine::ui::Button* getGameCenterButton() const { return gameCenterButton; }

private:
    // Writes the kind and opens the server list on the opener, while the load kind is 500.
    void openServerList(int kind);

    SaveData data;
    Sound sound;
    engine::ui::Button* googleButton = nullptr;
    engine::ui::Button* appleIdButton = nullptr;
    engine::ui::Button* gameCenterButton = nullptr;
};
