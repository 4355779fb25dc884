#pragma once

#include <vector>

#include "core/GameManager.h"
#include "core/SaveData.h"
#include "core/Sound.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Widget.h"
#include "guild/GuildCheckTarget.h"

namespace engine {
class Event;
class Label;
class Ref;
class Sprite;
class Touch;
namespace extension {
class ScrollView;
}  // namespace extension
namespace ui {
class Button;
}  // namespace ui
}  // namespace engine

// The master's list of applications over my guild's panel: one row per applicant of
// GameManager::guildAdmissions with the portrait (the applicant's sheet), refuse and approve
// (through the guild confirmation and request 83, approval only below the member limit) and the
// automatic-admission switch (through the confirmation and request 82).
class GuildAdmissionPopup : public engine::Layer, public GuildCheckTarget {
public:
    static constexpr int kCheckZ = 200;
    static constexpr float kRowHeight = 130.f;

    static GuildAdmissionPopup* create();
    ~GuildAdmissionPopup() override;

    const char* getTypeName() const override { return "GuildAdmissionPopup"; }
    bool init() override;
    // The switch rebuilt from the list's own automatic-admission flag.
    void autoAdmissionBtn();
    // An answered switch: the flag turns over and the switch is rebuilt.
    void autoAdmissionSwitched();
    void refresh();
    void valueFunction();
    // An answered approval (code 2 in guildSelectIndex) or refusal (1) of the applicant in
    // guildSecondArg: the entry goes, the panel lists an admitted member at once.
    void admissionUpdate();
    static bool findItem(const GameManager::sGuildAdmissionList& entry);

    // The confirmation's answers: the switch (82) and an approval or refusal (83).
    void guildAutoAdmissionSwitched() override { autoAdmissionSwitched(); }
    void guildAdmissionAnswered() override { admissionUpdate(); }

    void onClickUserInfoBtn(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void onClickGuildCancelBtn(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void onClickGuildAdmissionBtn(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void onClickGuildAutoAdmissionBtn(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;
    void scheduleFunction(float dt);

    int rowCount() const { return shownApplicants; }
    engine::Layer* list() const { return listLayer; }
    engine::ui::Button* autoButton() const { return autoBtn; }
    engine::Sprite* closeCoverSprite() const { return closeCover; }
    // An approval or refusal of this list is being confirmed or answered.
    bool choicePending() const { return pending; }
    int autoAdmission() const { return autoJoin; }

private:
    struct Row {
        engine::Sprite* frame = nullptr;
        engine::Label* name = nullptr;
        engine::Label* level = nullptr;
    };
    // A press on a refuse or approve button that stays within 15 points on both axes.
    bool followButton(engine::Ref* sender, engine::ui::Widget::TouchEventType type, const char* what);
    void askConfirmation(int type);
    void closePopup();

    SaveData savedata;
    Sound sound;
    int originX = 247;
    int originY = 2;
    int shownApplicants = 0;
    bool rowDragged = false;
    int selectedRow = 0;
    bool pending = false;
    // The guild's automatic admission, 0 off or 1 on, as the applicant list's reply left it in
    // guildContext; kept here because guildContext goes on to carry a sheet's source and the
    // verdict of an approval.
    int autoJoin = 0;
    engine::Sprite* panel = nullptr;
    engine::Sprite* closeCover = nullptr;
    engine::Sprite* rowCover = nullptr;
    engine::Layer* listLayer = nullptr;
    engine::extension::ScrollView* listView = nullptr;
    engine::ui::Button* autoBtn = nullptr;
    std::vector<Row> rows;
};
