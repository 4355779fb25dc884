#pragma once

#include <string>

#include "core/GameManager.h"
#include "core/SaveData.h"
#include "core/Sound.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"

namespace engine {
class Event;
class Label;
class Ref;
class Sprite;
namespace extension {
class ScrollView;
}  // namespace extension
namespace ui {
class Button;
}  // namespace ui
}  // namespace engine

// The guild's notice board, pushed by my guild's panel once the notice list (94) is in: the
// notices of GameManager::guildNotices newest first in a bouncing list, the count against the
// guild's limit, a viewer for every member and, for the master, the write, modify and delete
// controls. A delete runs 93 from here; after every change the list is asked for again (94)
// and rebuilt. Leaving pops the board and empties the list.
class GuildNoticeScene : public engine::Scene {
public:
    static constexpr int kPopupZ = 200;
    static constexpr float kRowStep = 225.f;

    static GuildNoticeScene* createScene();

    const char* getTypeName() const override { return "GuildNoticeScene"; }
    bool init() override;
    void updateNoticeList();
    engine::Node* noticeItem(int index, const std::string& title, const std::string& body,
                             const std::string& createDate, const std::string& creatorName);
    // The board's order: the higher notice index first.
    static bool descList(const GameManager::sGuildNoticeStruct& a, const GameManager::sGuildNoticeStruct& b);

    void onClickWriteBtn(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void onClickBackBtn(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void onClickHelpBtn(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void onClickSelectBtn(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void onClickDeleteBtn(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void onClickModifyBtn(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void okDeleteNotice(bool confirmed);
    void scheduleFunction(float dt);
    void onKeyReleased(engine::KeyCode key, engine::Event* event);

    // An editor is open: the completion of 94 is the editor's.
    bool popupOpen = false;

    bool isMaster() const { return master; }
    int noticeCount() const { return count; }
    int noticeLimit() const { return limit; }
    engine::extension::ScrollView* listView() const { return scrollView; }
    engine::Node* listContainer() const { return container; }
    engine::Label* countText() const { return countLabel; }
    const int* driftPositions() const { return drift; }

private:
    void leave();
    // The first notice of the list with the index (two empty texts when none has it).
    void textsOf(int index, std::string& title, std::string& body) const;
    void buildView();
    engine::ui::Button* addRowButton(engine::Node* row, const char* picture, int index, int dx,
                                     void (GuildNoticeScene::*handler)(engine::Ref*, engine::ui::Widget::TouchEventType));

    SaveData savedata;
    Sound sound;
    engine::Layer* backA = nullptr;
    engine::Layer* backB = nullptr;
    engine::Layer* container = nullptr;
    int drift[3] = {0, 1280, 2560};
    int driftTick = 0;
    engine::Sprite* strips[3] = {nullptr, nullptr, nullptr};
    engine::extension::ScrollView* scrollView = nullptr;
    bool master = false;
    engine::Label* countLabel = nullptr;
    engine::Node* listBox = nullptr;
    int count = 0;
    int limit = 0;
    // This board's own request (93, or the 94 that follows it), so that the back key leaves
    // nothing waiting for it.
    bool requestRunning = false;
};
