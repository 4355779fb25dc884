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
#include "guild/GuildCloseCorner.h"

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

// The guild rankings, in the mode its opener wrote into GameManager::guildRankingMode: 1 guild
// points (the world guild ranking in the world-guild town), 2 guild tower damage, 3 versus
// points, 4 weekly versus points. The own guild is row 0, the ranked guilds (at most 50) follow
// in a 755 x 579 scroll list. A row's tap opens that guild's card (request 74); in modes 3 and 4
// a switch asks for the other versus ranking (125 / 126), which the hub answers by replacing
// this popup (tag 19900).
class GuildRankingPopup final : public engine::Layer {
public:
    static constexpr int kRows = 50;
    static constexpr int kHubTag = 19900;
    static constexpr int kUnranked = 9999999;

    ENGINE_CREATE_FUNC(GuildRankingPopup)

    GuildRankingPopup() = default;
    ~GuildRankingPopup() override;
    GuildRankingPopup(const GuildRankingPopup&) = delete;
    GuildRankingPopup& operator=(const GuildRankingPopup&) = delete;

    const char* getTypeName() const override { return "GuildRankingPopup"; }

    // An opener's road: the wait cleared, the mode written, built and added at (0, 0), z 99999,
    // with the tag when one is given (a popup already carrying that tag is removed first).
    static GuildRankingPopup* open(engine::Node* parent, int mode, int tag = -1);
    // The damage of the tower ranking: the low part alone while the high part (units of
    // 100,000,000) is below 1, else both as one number; commas every three digits.
    static std::string damageText(int low, int high);

    bool init() override;
    void valueFunction();
    void onClickGuildInfoBtn(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void onClickVsBtn(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void onClickHelpBtn(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void scheduleFunction(float dt);
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;

    int getRowCount() const { return rowCount; }
    int getMode() const { return mode; }
    engine::Layer* getListContainer() const { return listContainer; }
    engine::extension::ScrollView* getScrollView() const { return scrollView; }
    engine::Sprite* getRowHighlight() const { return rowHighlight; }
    engine::Sprite* getCloseCover() const { return corner.cover(); }
    engine::Label* getTitleLabel() const { return titleLabel; }
    engine::Label* rankLabelOf(int row) const { return rankLabels[static_cast<std::size_t>(row)]; }
    engine::Label* nameLabelOf(int row) const { return nameLabels[static_cast<std::size_t>(row)]; }
    engine::Label* detailLabelOf(int row) const { return detailLabels[static_cast<std::size_t>(row)]; }
    engine::Label* pointLabelOf(int row) const { return pointLabels[static_cast<std::size_t>(row)]; }
    engine::Sprite* medalOf(int row) const { return medalSprites[static_cast<std::size_t>(row)]; }

private:
    void buildRow(int i);
    void ownRowTexts();
    void rankedRowTexts(int i);
    void close();

    SaveData savedata;
    Sound sound;
    OwnRequest request;

    int mode = 1;
    bool world = false;
    int frameX = 0;
    int frameY = 0;
    int rowCount = 0;
    bool rowDragged = false;
    GuildCloseCorner corner;
    engine::Label* titleLabel = nullptr;
    engine::extension::ScrollView* scrollView = nullptr;
    engine::Layer* listContainer = nullptr;
    engine::Sprite* rowHighlight = nullptr;
    std::array<engine::Sprite*, kRows + 1> medalSprites{};
    std::array<engine::Label*, kRows + 1> rankLabels{};
    std::array<engine::Label*, kRows + 1> nameLabels{};
    std::array<engine::Label*, kRows + 1> captionLabels{};
    std::array<engine::Label*, kRows + 1> detailLabels{};
    std::array<engine::Label*, kRows + 1> pointLabels{};
    engine::Label* myGuildCaption = nullptr;
};
