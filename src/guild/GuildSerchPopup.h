#pragma once

#include <array>
#include <string>

#include "contents/OwnRequest.h"
#include "core/SaveData.h"
#include "core/Sound.h"
#include "engine/base/CreateNode.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Widget.h"
#include "guild/GuildCheckTarget.h"
#include "guild/GuildCloseCorner.h"
#include "guild/GuildHiddenBuild.h"

namespace engine {
class Event;
class Label;
class Ref;
class Sprite;
class Touch;
namespace ui {
class Button;
}  // namespace ui
}  // namespace engine

// The guild finder over the hub: up to four guilds of GameManager::guildSearchResults (the
// recommended list, the guild applied to, a search result), with a refresh, the name input for a
// search or a creation, and per row the guild's card and an apply button (a cancel button for
// the player's pending application). In guild-versus mode (GameManager::guildVsMode) it lists
// the duel's targets under a heading row, with the defence record and a help page instead of the
// creation. Closing it clears the versus mode.
class GuildSerchPopup final : public engine::Layer, public GuildCheckTarget {
public:
    static constexpr int kRows = 4;
    static constexpr int kUnranked = 9999999;

    ENGINE_CREATE_FUNC(GuildSerchPopup)

    GuildSerchPopup() = default;
    ~GuildSerchPopup() override;
    GuildSerchPopup(const GuildSerchPopup&) = delete;
    GuildSerchPopup& operator=(const GuildSerchPopup&) = delete;

    const char* getTypeName() const override { return "GuildSerchPopup"; }

    // The hub's road: the wait cleared, built, GameManager::guildPendingAction 2000, added at
    // (0, 0), z 99999. Null when it cannot be built.
    static GuildSerchPopup* open(engine::Node* hub);
    // The same, but made hidden over the three frames after it opens and shown whole on the last
    // (a touch, the back key or a new list makes it whole at once).
    static GuildSerchPopup* openInSteps(engine::Node* hub);
    bool isBuilt() const { return hiddenBuild.isBuilt(); }
    void finishBuild();

    bool init() override;
    void refreshList(int count);
    void searchResult();
    void valueFunction(int count);
    void recommendBtn();
    void AdmssionCancelUpdate();
    void guildApplicationCancelled() override { AdmssionCancelUpdate(); }
    void scheduleFunction(float dt);

    void onClickGuildCreateBtn(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void onClickGuildSerchBtn(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void onClickMulumBtn(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void onClickGuildLoseBtn(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void onClickGuildRefreshBtn(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void onClickGuildInfoBtn(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void onClickGuildAdmissionBtn(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void onClickGuildAdmissionCancelBtn(engine::Ref* sender, engine::ui::Widget::TouchEventType type);

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;

    bool isApplicationPending() const { return applicationPending; }
    engine::Layer* getListContainer() const { return listContainer; }
    engine::Sprite* getRowHighlight() const { return rowHighlight; }
    engine::Sprite* getCloseCover() const { return corner.cover(); }
    int getMemberLimit(int row) const { return memberLimits[static_cast<std::size_t>(row)]; }

private:
    // A new empty list layer with its highlight and touch listener, at (frameX + 16, frameY + 14).
    void newListLayer();
    // Row i of the records copied into the popup's arrays.
    void copyRow(int i);
    // The member limits of the guild table for the first `slots` rows (a level outside the table
    // leaves its slot).
    void lookUpLimits(int slots);
    void buildRow(int i, float y, bool heading, bool searched);
    static GuildSerchPopup* openOn(engine::Node* hub, bool inSteps);
    // The title, the close corner and the buttons above the list.
    void buildFrame();
    // The cover, the corner, the title and the buttons left of the search button.
    void buildFrameTop();
    // The search and refresh buttons and, in the war's finder, the entries left.
    void buildFrameBottom();
    engine::ui::Button* topButton(const char* picture, float x, float y, const char* name,
                                  void (GuildSerchPopup::*handler)(engine::Ref*, engine::ui::Widget::TouchEventType));
    static engine::Label* caption(engine::ui::Button* button, const char* key, float x, float y, int z);
    // The list's first `count` records copied (at most kRows) and a new empty list layer.
    void startList(int count);
    // Rows [from, to) of the list.
    void buildRows(int from, int to);
    void sendRequest(int code);
    // The name input of a kind, or the notice while an application is pending.
    void openNameInput(int kind);
    void close();

    SaveData savedata;
    Sound sound;
    OwnRequest request;

    GuildCloseCorner corner;
    engine::Sprite* rowHighlight = nullptr;
    std::array<engine::Label*, kRows> nameLabels{};
    std::array<engine::Label*, kRows> memberLabels{};
    std::array<engine::Label*, kRows> captionLabels{};
    std::array<engine::Label*, kRows> rankingLabels{};
    std::array<engine::Label*, kRows> buttonLabels{};
    std::array<engine::Label*, kRows> vsCaptionLabels{};
    std::array<engine::Label*, kRows> vsPointLabels{};
    engine::Layer* listContainer = nullptr;
    bool applicationPending = false;
    int frameX = 0;
    int frameY = 0;
    std::array<int, kRows> marks{};
    std::array<int, kRows> guildIndexes{};
    std::array<int, kRows> rankings{};
    std::array<int, kRows> memberCounts{};
    std::array<int, kRows> autoJoins{};
    std::array<int, kRows> levels{};
    std::array<int, kRows> memberLimits{};
    std::array<std::string, kRows> names;
    int shownRows = 0;
    bool inSteps = false;
    GuildHiddenBuild hiddenBuild;
};
