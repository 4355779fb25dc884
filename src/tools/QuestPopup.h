#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/SaveData.h"
#include "core/Sound.h"
#include "core/ValueData.h"
#include "engine/base/CreateNode.h"
#include "engine/base/Geometry.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Widget.h"
#include "ui/CoverButtons.h"
#include "ui/ScrollRect.h"

namespace engine {
class Event;
class EventListener;
class Label;
class Sprite;
class Touch;
namespace extension {
class ScrollView;
}  // namespace extension
namespace ui {
class Button;
}  // namespace ui
}  // namespace engine

// The older daily quest list: the day's open quests of 22 in a scroll view, one row each with
// its picture, title with progress, reward and one action (go to the content, claim, claim a
// product's daily goods, or taken today), the reset-time button, help and close. Claims go
// through request 19 and are granted on the device as the live list grants them. Nothing in
// the game opens it; it stands at (0, 0) over a screen.
class QuestPopup final : public engine::Layer {
public:
    using TouchEventType = engine::ui::Widget::TouchEventType;

    static constexpr int kQuests = 22;
    static constexpr int kRowStep = 112;

    ENGINE_CREATE_FUNC(QuestPopup)

    QuestPopup() { setName("QuestPopup"); }
    ~QuestPopup() override;
    QuestPopup(const QuestPopup&) = delete;
    QuestPopup& operator=(const QuestPopup&) = delete;

    const char* getTypeName() const override { return "QuestPopup"; }

    bool init() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;

    void serverFunction();
    void onClickInitTimeBtn(engine::Ref* sender, TouchEventType type);
    void positionFunction();
    void scheduleFunction(float dt);
    void bosangFunction();
    void contentsbonginFunction();
    void firstFunction();
    void labelFunction(int quest);
    static bool collision(const ScrollRect& a, const ScrollRect& b) { return ScrollRect::collision(a, b); }
    void closeThis();

    // The quest numbers listed, top row first, and whether a quest number is complete.
    std::vector<int> shownQuests() const;
    bool completeQuest(int quest) const { return quest >= 1 && quest <= kQuests && m_complete[quest - 1] == 1; }
    // The texts labelFunction wrote last.
    const std::string& titleText() const { return m_titleText; }
    const std::string& rewardText() const { return m_rewardText; }
    // The row frame showing the k-th listed quest (k from 0), and its button.
    engine::Sprite* rowOf(int k) const;
    engine::Sprite* buttonOf(int k) const;
    engine::Label* buttonLabelOf(int k) const;
    engine::Label* titleLabelOf(int k) const;
    engine::extension::ScrollView* scrollView() const { return m_scroll; }
    engine::ui::Button* initTimeButton() const { return m_initTimeButton; }

private:
    void claim(int quest);
    void claimReply();
    int filledRow(int k) const { return kQuests - m_shown + k; }
    int originX() const { return m_x; }

    SaveData data;
    ValueData values;
    Sound sound;
    CoverButtons m_buttons;

    int m_x = 280;
    int m_y = 2;
    std::array<int, kQuests> m_taken{};
    std::array<int, kQuests> m_visible{};
    std::array<int, kQuests> m_order{};
    std::array<int, kQuests> m_complete{};
    int m_shown = 0;
    int m_rowComplete = 0;
    std::string m_titleText;
    std::string m_rewardText;
    std::array<ScrollRect, kQuests> m_rows{};
    ScrollRect m_touchRect{-1, -1, 1, 1};
    engine::Vec2 m_touchStart;
    int m_pressedRow = 0;

    std::array<engine::Sprite*, kQuests> m_rowFrames{};
    std::array<engine::Sprite*, kQuests> m_pictures{};
    std::array<engine::Label*, kQuests> m_titles{};
    std::array<engine::Label*, kQuests> m_rewards{};
    std::array<engine::Sprite*, kQuests> m_actions{};
    std::array<engine::Label*, kQuests> m_actionLabels{};
    engine::ui::Button* m_initTimeButton = nullptr;
    engine::Sprite* m_rowCover = nullptr;
    engine::extension::ScrollView* m_scroll = nullptr;
    engine::Node* m_container = nullptr;
    engine::EventListener* m_keyListener = nullptr;
    engine::EventListener* m_touchListener = nullptr;
};
