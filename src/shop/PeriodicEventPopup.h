#pragma once

#include <cstdint>
#include <string>

#include <json/value.h>

#include "core/SaveData.h"
#include "core/Sound.h"
#include "engine/director/FreedAtOnce.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Widget.h"
#include "net/ReplyGuard.h"

namespace engine {
class Event;
class Label;
class Node;
class Ref;
class Scale9Sprite;
namespace ui {
class Button;
}
}  // namespace engine

// The running periodic event over the town: its picture and texts, the player's event goods,
// the countdowns to its end and to the end of its draw period (from the server's time, in 1 s
// ticks), two draws paid in event goods ("event_gacha2", outside the request runner under the
// network-wait overlay), and while it is on sale and unsold the super pack (product 32) through
// the purchase popup. A drawn item opens the event reveal in draw mode.
//
// A failed draw is sent again 2 s later, up to three times; the fourth failure shows the reload
// popup (type 1), whose close sends once more. A draw that succeeds on a retry ends the wait.
//
// The town creates it, calls initText with the event check's nine values and adds it at z 100000.
class PeriodicEventPopup final : public engine::Layer {
public:
    using TouchEventType = engine::ui::Widget::TouchEventType;

    static PeriodicEventPopup* create();

    static constexpr int kPackBoardTag = 5555;
    static constexpr int kFirstDrawTag = 5555;
    static constexpr int kSecondDrawTag = 6666;
    static constexpr int kSuperPack = 32;

    PeriodicEventPopup() = default;
    ~PeriodicEventPopup() override;
    PeriodicEventPopup(const PeriodicEventPopup&) = delete;
    PeriodicEventPopup& operator=(const PeriodicEventPopup&) = delete;

    const char* getTypeName() const override { return "PeriodicEventPopup"; }

    bool init() override;
    void initText(int uniqueId, int currentServertime, int eventEnddate, int eventRewarddate, int useEventGoods,
                  int gear4Probability, int gear5Probability, int cri4Per, int cri5Per);
    void onInappbtn(engine::Ref* sender, TouchEventType type);
    void onClickMulumbtn(engine::Ref* sender, TouchEventType type);
    void onClosebtn(engine::Ref* sender, TouchEventType type);
    void onClickGachabtn(engine::Ref* sender, TouchEventType type);
    void scheduleSec(float dt);
    void scheduleFunction(float dt);
    void updateValue();
    void eventGachaCallbackFun(bool ok, const Json::Value& reply);
    void tryAgain(float dt);
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;

    // The title, description and goods-text keys of an event.
    struct EventKeys {
        std::string title;
        std::string description;
        std::string goods;
    };
    static EventKeys keysOf(int uniqueId);

    engine::Scale9Sprite* eventPanel() const { return panel; }
    engine::ui::Button* drawButton(int which) const { return which == 1 ? gachaButton1 : gachaButton2; }
    engine::ui::Button* infoButton() const { return mulumButton; }
    engine::Label* endTime() const { return endTimeLabel; }
    engine::Label* rewardTime() const { return rewardTimeLabel; }
    engine::Label* goods() const { return goodsLabel; }

private:
    // What a button's touch comes to: true on a release over it (the tint is handled).
    bool released(engine::Ref* sender, TouchEventType type, bool wholeTree);
    void sendDraw();
    void setDrawsEnabled(bool enabled);
    void setCountdown(engine::Label* label, const std::string& format, int remain, const char* overKey);
    engine::Label* outlined(const std::string& text, float size);
    void buildPackBoard();

    SaveData savedata;
    Sound sound;
    ReplyGuard replyGuard;

    engine::Scale9Sprite* panel = nullptr;
    engine::Label* endTimeLabel = nullptr;
    engine::Label* rewardTimeLabel = nullptr;
    engine::Label* goodsLabel = nullptr;
    engine::ui::Button* gachaButton1 = nullptr;
    engine::ui::Button* gachaButton2 = nullptr;
    engine::ui::Button* mulumButton = nullptr;
    std::string endTimeFormat;
    std::string rewardTimeFormat;
    std::string textBuffer;
    int endRemain = 0;
    int rewardRemain = 0;
    int useEventGoods = 0;
    int gear5Probability = 0;
    int cri5Per = 0;
    int64_t openTime = 0;
    int packFlags = 0;
    bool drawPeriodOver = false;
    // Its destructor does more than free memory: it runs in the frame the scene goes, never later.
    engine::FreedAtOnce freedAtOnce{this};
};
