#pragma once

#include "core/SaveData.h"
#include "core/Sound.h"
#include "engine/base/CreateNode.h"
#include "engine/scene/Layer.h"

namespace engine {
class Event;
class Label;
class Sprite;
class Touch;
enum class KeyCode;
}  // namespace engine

// The entry of the guild tower defence (guild town) and of the World top tower (lobby mode 1):
// the records the opening reply left, the entries left, the one-day wait after joining a guild,
// the ticket check or the World entry and its bought entries, the rankings and the help page,
// then the tower-defence battle. The hub builds it after request 71 or 138 and adds it at
// (0, 0), z-order 99999.
class GuildDefendTopPopup final : public engine::Layer {
public:
    static constexpr int kWorldTown = 1;
    static constexpr int kDiamondTag = 10001;
    static constexpr int kPriceTag = 10002;
    static constexpr int kBuysTag = 10003;
    static constexpr int kDay = 86400;

    ENGINE_CREATE_FUNC(GuildDefendTopPopup)

    // Builds it on the hub as the hub's tick does; null when it could not be built.
    static GuildDefendTopPopup* openOn(engine::Node* hub);
    // The same made over frames: its stored values and clock read and its panel made now, its
    // texts a part a frame on the frames after while the hub stands still, added to the hub with
    // the last.
    static void openOverFramesOn(engine::Node* hub);

    GuildDefendTopPopup() = default;
    ~GuildDefendTopPopup() override;
    GuildDefendTopPopup(const GuildDefendTopPopup&) = delete;
    GuildDefendTopPopup& operator=(const GuildDefendTopPopup&) = delete;

    const char* getTypeName() const override { return "GuildDefendTopPopup"; }

    bool init() override;
    void whatpopupFunction();
    void enterbtnchange();
    int getTicketPrice() const;
    void scheduleFunction(float dt);
    void scheduleSec(float dt);
    void goToDefendTopScene();
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;

    engine::Sprite* panel = nullptr;
    engine::Sprite* closeCover = nullptr;
    engine::Sprite* infoCover = nullptr;
    engine::Sprite* rankingCover = nullptr;
    engine::Sprite* enterCover = nullptr;
    engine::Label* titleLabel = nullptr;
    engine::Label* descriptionLabel = nullptr;
    engine::Label* rankingLabel = nullptr;
    engine::Label* enterLabel = nullptr;
    engine::Label* rankLabel = nullptr;
    engine::Label* guildDamageLabel = nullptr;
    engine::Label* myDamageLabel = nullptr;
    engine::Label* entriesLabel = nullptr;
    int clock = 0;
    int panelX = 0;
    int panelY = 136;

private:
    friend class PopupPlacement;  // makes it over frames from its parts

    static constexpr int kTextParts = 4;

    bool makeFirstPart();
    bool makeNextPart();
    void makeTitle();
    void makeButtonTexts();
    void makeLines();
    void makeRecords();
    bool worldMode() const;
    void startRequest(int code);
    void showAlarm(int kind, float x = 0.f);
    void showJoinWait(int64_t elapsed);
    void close();
    void enter();
    void startBattle();
    void afterWorldEntry();
    void afterBoughtEntry();
    void afterWorldRanking();
    void afterGuildRanking();
    void afterTicketCheck();

    SaveData saveData;
    Sound sound;
    int entriesOpening = 0;
    int partsMade = 0;
};
