#pragma once

#include <string>
#include <vector>

#include "core/PlayData.h"
#include "core/SaveData.h"
#include "core/Sound.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"
#include "guild/GuildHiddenBuild.h"

namespace engine {
class Event;
class Label;
class Layer;
class Sprite;
namespace ui {
class ScrollView;
}  // namespace ui
}  // namespace engine
namespace skeleton {
class SkeletonAnimation;
}  // namespace skeleton

// The guild point shop, pushed over the guild hub: the rows of "guildShop" for the member's
// donation points (97) or, in the world-guild town, of "guildShop2" for the world-guild points
// (164). Each row needs a guild level (its button is disabled below it) and its points; the
// server grants the reward. Two rows of five cards; more cards continue to the right inside a
// card area that scrolls sideways, so that no card is drawn outside the panel. The back key
// pops the shop whatever `backbuttoncnt` holds, except while a request holds the wait (or its
// reload popup stands). The top bar shows the stored balances, also after a buy over the shop.
class GuildShopScene final : public engine::Scene {
public:
    using TouchEventType = engine::ui::Widget::TouchEventType;

    // One row of "guildShop" / "guildShop2", as the guild table's reader gives it.
    using sShopStruct = PlayData::ShopRow;

    static constexpr int kCardsPerRow = 5;
    static constexpr float kCardWidth = 154.f;
    static constexpr float kCardHeight = 316.f;

    static constexpr int kCardsPerStep = 2;

    static GuildShopScene* createScene();
    // The same shop hidden with its clouds and rows alone: the street and panel come with the
    // first cards, the cards two a frame on the frames after, the bar with the last; it shows whole then (at once without cards). A touch meanwhile makes it whole and
    // goes no further, the back key makes it whole first.
    static GuildShopScene* createInSteps();
    // The rows of "guildShop", or of "guildShop2" in the world-guild town; none when the table
    // is missing, broken (`broken` set, when given) or has no such array.
    static std::vector<sShopStruct> readRows(bool* broken = nullptr);

    GuildShopScene() = default;
    ~GuildShopScene() override;
    GuildShopScene(const GuildShopScene&) = delete;
    GuildShopScene& operator=(const GuildShopScene&) = delete;

    const char* getTypeName() const override { return "GuildShopScene"; }

    bool init() override;
    engine::Node* shopItem(int number, const std::string& nameKey, const std::string& iconName, int rewardCount,
                           int needPoint, int openLevel);
    void valueUpdate();
    void scheduleFunction(float dt);
    void onClickBuyBtn(engine::Ref* sender, TouchEventType type);
    void okBuy(bool yes);
    void onKeyReleased(engine::KeyCode key, engine::Event* event);
    void onClickBackBtn(engine::Ref* sender, TouchEventType type);
    void onClickHelpBtn(engine::Ref* sender, TouchEventType type);
    void onClickGoldBtn(engine::Ref* sender, TouchEventType type);
    void onClickDiaBtn(engine::Ref* sender, TouchEventType type);

    const std::vector<sShopStruct>& shopRows() const { return rows; }
    engine::ui::ScrollView* cardArea() const { return cards; }
    engine::Label* points() const { return pointLabel; }
    engine::Label* gold() const { return goldLabel; }
    engine::Label* diamonds() const { return diaLabel; }
    int cloud(int i) const { return i >= 0 && i < 3 ? cloudX[i] : 0; }
    bool isBuilt() const { return hiddenBuild.isBuilt(); }

private:
    bool buildScenery();
    void buildStreet();
    void buildTopBar();
    void addCard(int index);
    void startTicking();
    void placeCard(engine::Node* card, int index);
    void leave();

    // The three values of the top bar, as stored and as last drawn.
    struct Balances {
        int points = 0;
        double gold = 0.0;
        int diamonds = 0;
        bool operator==(const Balances&) const = default;
    };
    Balances storedBalances() const;

    SaveData savedata;
    Sound sound;
    engine::Layer* farLayer = nullptr;
    engine::Layer* midLayer = nullptr;
    int chosenRow = 0;
    int cloudX[4] = {0, 1280, 2560, 0};
    engine::Sprite* clouds[3] = {};
    engine::Label* pointLabel = nullptr;
    engine::Label* goldLabel = nullptr;
    engine::Label* diaLabel = nullptr;
    Balances shown;
    std::string pendingItemText;
    std::vector<sShopStruct> rows;
    skeleton::SkeletonAnimation* guildSpine = nullptr;
    engine::ui::ScrollView* cards = nullptr;
    bool inSteps = false;
    GuildHiddenBuild hiddenBuild;
};
