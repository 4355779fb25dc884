#pragma once

#include <string>

#include "core/SaveData.h"
#include "core/Sound.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Button.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

// The account link popup of the settings: link the running account to a Google sign-in, or
// load a game account tied to a Google sign-in from a chosen server. Its tick sends the sign-in
// lookup (request 51) once the host reports a finished sign-in, and acts on the answer: linked,
// refused, an account found (adopted; the game restarts at the boot scene) or an error.
//
// This unit also owns the sign-in native the host activity calls, which every sign-in screen
// relies on: it records the finished sign-in (googlelogincnt 1) and pulls its id and e-mail.
class LoginPopup final : public engine::Layer {
public:
    static constexpr int kSignInRequest = 51;

    static LoginPopup* create();
    // Makes the sign-in native known to the host bridge.
    static void defineNatives();

    LoginPopup();
    ~LoginPopup() override;

    bool init() override;
    void scheduleFunction(float dt);
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;

    // The signed-in id ("savgoogleuid2") and e-mail ("savemail2") from the host activity; empty
    // when the activity does not offer them (nothing is stored then).
    static std::string googleloginJNIFunction1();
    static std::string googleloginJNIFunction2();
    static void googleloginhandle(int value);

    void onClickClosebtn(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void onClickGoogleLoginbtn(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void onClickGoogleLoadbtn(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    // Handlers no button of this build carries.
    void onClickGameCenterbtn(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void onClickGameCenterLoadbtn(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void onClickAppleIDbtn(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void onClickAppleIDLoadbtn(engine::Ref* sender, engine::ui::Widget::TouchEventType type);

    void googleloginFunction();
    void googleloginLoadFunction();
    void gamecenterFunction() {}
    void appleIdFunction() {}
    void gamecenterLoadFunction() {}
    void appleIDLoadFunction() {}

    engine::ui::Button* getLinkButton() const { return linkButton; }
    engine::ui::Button* getLoadButton() const { return loadButton; }
    engine::Label* getInfoLabel() const { return infoLabel; }
    engine::Sprite* getDarkCover() const { return darkCover; }
    bool isRestarting() const { return restartFlag != 0; }

private:
    void handleSignInResult();

    SaveData data;
    Sound sound;
    engine::Node* frame = nullptr;
    engine::Sprite* darkCover = nullptr;
    engine::ui::Button* linkButton = nullptr;
    engine::ui::Button* loadButton = nullptr;
    engine::Label* infoLabel = nullptr;
    int restartFlag = 0;
};

// Called by the host activity when a Google sign-in has finished.
extern "C" void Java_org_lumenkit_cpp_AppActivity_googleloginJNIFunction();
