#pragma once

#include <string>

#include "core/SaveData.h"
#include "core/Sound.h"
#include "engine/base/CreateNode.h"
#include "engine/base/Geometry.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Widget.h"
#include "gear/GanghwaLockList.h"
#include "ui/ScrollRect.h"

namespace engine {
class Event;
class Label;
class Ref;
class Sprite;
class Touch;
namespace extension {
class ScrollView;
}  // namespace extension
}  // namespace engine

// The device's lock switches of the twenty items of GanghwaLockList, in a scrolling grid of
// four columns: a lock icon on each locked item. A tap flips the switch at once; a drag of more
// than 25 points scrolls and flips nothing. Nothing is sent. GanghwaScene adds it at z 50.
class GanghwaLockPopup final : public engine::Layer {
public:
    static constexpr int kRows = 5;
    static constexpr int kColumns = 4;
    static constexpr float kDragLimit = 25.f;

    ENGINE_CREATE_FUNC(GanghwaLockPopup)

    GanghwaLockPopup() = default;
    ~GanghwaLockPopup() override;
    GanghwaLockPopup(const GanghwaLockPopup&) = delete;
    GanghwaLockPopup& operator=(const GanghwaLockPopup&) = delete;

    const char* getTypeName() const override { return "GanghwaLockPopup"; }

    bool init() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;
    void onClickClosebtn(engine::Ref* sender, engine::ui::Widget::TouchEventType event);
    void geartouchFunction();
    void firstgearinFunction();
    void whatnameFunction(int category, int star, int item);
    void scheduleFunction(float dt);
    static bool collision(const ScrollRect& a, const ScrollRect& b) { return ScrollRect::collision(a, b); }

    int itemcount = GanghwaLockList::kCount;
    ScrollRect cellrect[kRows][kColumns] = {};
    int cellactive[kRows][kColumns] = {};
    engine::Sprite* cellframe[kRows][kColumns] = {};
    engine::Sprite* lockicon[kRows][kColumns] = {};
    engine::Label* cellname[kRows][kColumns] = {};
    ScrollRect touchrect;
    engine::Vec2 touchstart;
    int pressedrow = 0;     // 1..5, 0 none
    int pressedcolumn = 0;  // 1..4
    std::string nametext;
    std::string starpath;
    int namefontsize = 18;
    engine::Node* panel = nullptr;
    engine::extension::ScrollView* scrollview = nullptr;
    engine::Layer* content = nullptr;
    engine::Sprite* touchcover = nullptr;

private:
    void dropPress();

    SaveData savedata;
    Sound sound;
};
