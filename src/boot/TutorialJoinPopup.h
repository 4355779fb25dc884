#pragma once

#include <string>

#include "core/SaveData.h"
#include "core/Sound.h"
#include "engine/scene/Layer.h"
#include "engine/ui/EditBoxDelegate.h"

namespace engine {
class Label;
class Scene;
class Sprite;
namespace ui {
class EditBox;
}
}  // namespace engine

// The new player's nickname entry at tutorial step 2, laid over the guide's dialogue (or over the
// lobby of a test build that has no nickname yet). The right button checks the typed name on the
// device (no special characters, no forbidden word of "filter.json") and then with the game
// server; a name the server accepts goes on to the nickname confirmation, which makes it. The left
// button loads an existing account instead: the server list, a Google sign-in and the sign-in
// request, after which the app starts again from the logo scene with that account.
//
// Every touch is taken. Touch-downs wait while a request is out, while a sign-in is running, after
// an account was found and once the nickname has been made. The device back key does nothing here.
class TutorialJoinPopup final : public engine::Layer, public engine::ui::EditBoxDelegate {
public:
    static TutorialJoinPopup* create();

    TutorialJoinPopup();
    ~TutorialJoinPopup() override;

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

    // What the confirm button does with a typed name, apart from the screen: the name as it is
    // sent (spaces removed), and why it is refused on the device (0 when it may be sent: the
    // message kind 75 for a forbidden word, 82 for a special character).
    static std::string nameToSend(const std::string& typed);
    static int refusalOf(const std::string& name);

    // The boot screens this popup opens (the server list of an account load, the nickname
    // confirmation, the logo scene the app starts again from).
    static engine::Node* createServerChangePopup();
    static engine::Node* createNicknameConfirmPopup();
    static engine::Scene* createLogoScene();

    SaveData savedata;
    Sound sound;
    engine::Sprite* panelSprite = nullptr;
    engine::Sprite* buttonCover = nullptr;
    engine::Sprite* waitCover = nullptr;
    engine::Label* titleLabel = nullptr;
    engine::Label* subtitleLabel = nullptr;
    engine::Label* noticeLabel = nullptr;
    engine::ui::EditBox* nicknameBox = nullptr;
    int panelBaseY = 150;
    int pressedButton = 0;
    int restartFrames = 0;

private:
    enum Button { NONE = 0, LOAD = 1, CONFIRM = 2 };

    int buttonAt(float x, float y) const;
    void loadAccount();
    void confirmName();
    void showAlarm(int kind);
    void startRequest(int code);
    void signInReply();
    void restart();
};
