#pragma once

#include <array>

#include "core/SaveData.h"
#include "core/Sound.h"
#include "engine/base/CreateNode.h"
#include "engine/base/RefPtr.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Widget.h"
#include "guild/GuildCloseCorner.h"
#include "guild/GuildHiddenBuild.h"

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

// Another guild's card, over the finder (GameManager::guildSelectIndex 10001: no rank line) or
// the rankings (10000): the guild's mark, level, rank, name and master, and two member buttons a
// line; in the guild-versus layout (GameManager::guildVsMode) the rank and the versus points in
// two columns and each member's versus points. A member's button asks for the member's sheet
// (request 70, context 1001) with the card's own server.
class GuildClickInfoPopup final : public engine::Layer {
public:
    static constexpr int kMostMembers = 20;
    static constexpr int kOpenedFromRankings = 10000;
    static constexpr int kOpenedFromFinder = 10001;

    ENGINE_CREATE_FUNC(GuildClickInfoPopup)

    GuildClickInfoPopup() = default;
    ~GuildClickInfoPopup() override;
    GuildClickInfoPopup(const GuildClickInfoPopup&) = delete;
    GuildClickInfoPopup& operator=(const GuildClickInfoPopup&) = delete;

    const char* getTypeName() const override { return "GuildClickInfoPopup"; }

    // The card the opener's 74 or 122 answer filled in, over the opener at (0, 0), z 99999;
    // `openedFrom` (kOpenedFromFinder or kOpenedFromRankings) goes to GameManager::guildSelectIndex
    // first. Null when it cannot be built.
    static GuildClickInfoPopup* openOn(engine::Node* opener, int openedFrom);
    // The same, made hidden over the three frames after it opens and shown whole on the last (a
    // touch or the back key makes it whole at once).
    static GuildClickInfoPopup* openInStepsOn(engine::Node* opener, int openedFrom);
    bool isBuilt() const { return hiddenBuild.isBuilt(); }
    void finishBuild();

    bool init() override;
    void valueFunction();
    void onClickUserInfoBtn(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void scheduleFunction(float dt);
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;

    int getShownMembers() const { return shownMembers; }
    engine::Layer* getListLayer() const { return listLayer; }
    engine::extension::ScrollView* getListView() const { return listView; }
    engine::Label* getRankingLabel() const { return rankingLabel; }
    engine::Label* getMasterLabel() const { return masterLabel; }
    engine::Sprite* getCloseCover() const { return corner.cover(); }
    // The crown on member button i (null when it has none).
    engine::Sprite* crownOf(int i) const { return crowns[static_cast<std::size_t>(i)]; }

private:
    static GuildClickInfoPopup* openOn(engine::Node* opener, int openedFrom, bool inSteps);
    // The dimming, the close corner and the title.
    void buildFrame();
    // The member list's layer with its highlight and the guild's header.
    void startList();
    // Member buttons [from, to).
    void buildMembers(int from, int to);
    // The list's scroll view and the texts.
    void finishList();
    void buildHeader(float height);
    void buildMember(int i, float height);
    void close();

    SaveData savedata;
    Sound sound;

    int originX = 0;
    int originY = 0;
    int shownMembers = 0;
    bool rowDragged = false;
    bool versus = false;
    bool sheetAsked = false;
    bool inSteps = false;
    float listHeight = 0.f;
    engine::RefPtr<engine::Layer> heldList;
    GuildHiddenBuild hiddenBuild;

    GuildCloseCorner corner;
    engine::Sprite* memberCover = nullptr;
    engine::Label* titleLabel = nullptr;
    engine::Label* rankingLabel = nullptr;
    engine::Label* nameLabel = nullptr;
    engine::Label* masterLabel = nullptr;
    engine::Layer* listLayer = nullptr;
    engine::extension::ScrollView* listView = nullptr;
    std::array<engine::Sprite*, kMostMembers> portraits{};
    std::array<engine::Sprite*, kMostMembers> crowns{};
    std::array<engine::Label*, kMostMembers> memberNames{};
    std::array<engine::Label*, kMostMembers> memberLevels{};
    std::array<engine::Label*, kMostMembers> memberPoints{};
};
