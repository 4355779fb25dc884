#pragma once

#include <string>

#include "contents/OwnRequest.h"
#include "core/SaveData.h"
#include "core/Sound.h"
#include "engine/base/CreateNode.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/Layer.h"

namespace engine {
class Event;
class Label;
class Ref;
class Sprite;
class Touch;
}  // namespace engine

// The confirmation of a run of the chosen cave (realtempvalue7): its reward material, a sweep
// button and an enter button. Entering asks the server's ticket check (22, code 2), spends three
// tickets, preloads behind the loading overlay, fades to black and starts the cave battle (99).
// Sweeping spends three tickets and three sweep tickets through the ticket use (98, content
// 105), draws the reward boxes, reports them (3) and replaces the scene with the cave result.
//
// The cave selector opens it (z 99999 on the selector); the cave result scene opens it over
// itself (at (-x-offset, 0)) for the repeat road, on which, with the repeat switch autoreonoff
// on, it enters by itself on its 14th frame, or on the first frame after that on which no other
// request waits. The enter button is then ignored for the popup's life.
class CaveOkPopup final : public engine::Layer {
public:
    ENGINE_CREATE_FUNC(CaveOkPopup)

    static constexpr int kSweepTag = 0;
    static constexpr int kEnterTag = 1;

    CaveOkPopup() = default;
    ~CaveOkPopup() override;
    CaveOkPopup(const CaveOkPopup&) = delete;
    CaveOkPopup& operator=(const CaveOkPopup&) = delete;

    const char* getTypeName() const override { return "CaveOkPopup"; }

    bool init() override;
    void createButton();
    void onClickConfirm(engine::Ref* sender);
    void goToCaveScene();
    void numbercommaFunction(int value);
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;
    void scheduleFunction(float dt);

    std::string textBuffer;

private:
    bool insideClose(const engine::Vec2& point) const;
    void enter();
    void sweep();
    void sendTicketCheck();
    void ticketCheckAnswered();
    void sweepAnswered();
    void showAlarm(int kind);
    void startFade();

    SaveData savedata;
    Sound sound;
    OwnRequest request;

    engine::Sprite* panel = nullptr;
    engine::Sprite* pressCover = nullptr;
    engine::Label* titleLabel = nullptr;
    int baseX = 0;
    int baseY = 0;
    int pressedButton = 0;  // 0 none, 1 close
    int ticketCap = 0;
    int repeatTicks = 0;
    bool repeatEntrySent = false;
    bool loading = false;
    bool fading = false;
};
