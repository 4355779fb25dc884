#pragma once

#include <string>

#include "core/SaveData.h"
#include "core/Sound.h"
#include "core/ValueData.h"
#include "engine/base/CreateNode.h"
#include "engine/scene/Layer.h"

namespace engine {
class Event;
class Label;
class Sprite;
class Touch;
}  // namespace engine

// The entry of the mirror battle, the daily content (ContentsType 4) fought against a copy of the
// player's own character. It shows the fights left today and one button: with a fight left it
// asks the server for the fight (request 5 with the content code 4), preloads the battle behind
// the loading overlay, fades to black and starts the battle; with none left it buys one for
// diamonds (request 8) within the buys the VIP level allows, and once those are spent it opens
// the diamond shop on its VIP view.
//
// The lobby's mirror building and the quest shortcuts create it and add it to the running scene
// at (0, 0), anchor (0, 0), z-order 99999.
class MirrorPopup final : public engine::Layer {
public:
    ENGINE_CREATE_FUNC(MirrorPopup)

    MirrorPopup() = default;
    ~MirrorPopup() override;
    MirrorPopup(const MirrorPopup&) = delete;
    MirrorPopup& operator=(const MirrorPopup&) = delete;

    const char* getTypeName() const override { return "MirrorPopup"; }

    bool init() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;

    void whatpopupFunction();
    void scheduleFunction(float dt);
    void goToMirrorScene();
    // Re-reads the counts; the set-up and the tick do the same themselves.
    void serverFunction();
    void numbercommaFunction(int value);

    int fightsLeft = 0;
    int boughtCount = 0;
    int buyLimit = 0;
    int price = 0;
    int boxX = 0;
    int boxY = 0;
    int pressedButton = 0;  // 0 none, 1 close, 3 fight or buy
    std::string numberText;

private:
    enum Button { NONE = 0, CLOSE = 1, FIGHT = 3 };

    bool inside(int button, float x, float y) const;
    void pressFight();
    void close();
    void clearBanner();
    void startRequest(int code);
    void showAlarm(int kind);
    void addDiaPopup();
    void buildTexts(bool latin);
    // The counts' texts after a bought fight.
    void showCounts();

    SaveData savedata;
    ValueData valuedata;
    Sound sound;

    engine::Sprite* box = nullptr;
    engine::Sprite* pressCover = nullptr;
    engine::Sprite* buyPicture = nullptr;
    engine::Label* titleLabel = nullptr;
    engine::Label* descriptionLabel = nullptr;
    engine::Label* warningLabel = nullptr;
    engine::Label* fightsLabel = nullptr;
    engine::Label* priceLabel = nullptr;
    engine::Label* buysLabel = nullptr;
    engine::Label* labelA = nullptr;
    engine::Label* labelB = nullptr;
    bool fading = false;
    bool textsPending = false;
};
