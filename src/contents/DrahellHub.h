#pragma once

#include <cstdint>
#include <string>

#include "core/ContentsType.h"
#include "core/SaveData.h"
#include "core/Sound.h"
#include "core/ValueData.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/Layer.h"
#include "ui/CoverButtons.h"
#include "ui/HiddenBuild.h"

namespace engine {
class Event;
class Label;
class Sprite;
class Touch;
}  // namespace engine

// What sets the hell training hub and the dragon raid hub apart, as data: one row each.
struct HubTwin {
    const char* screen;           // the class name, for the log and the node name
    ContentsType contents;        // 3 the raid, 5 hell
    int purchaseCode;             // whatsendtouchcnt, sent with the entry purchase 8
    int music;                    // nowmusiccnt set by init; 0 leaves it
    bool raid;                    // the raid: its picker, its cross-server mode, its number grouping
    const char* panel;
    const char* crossPanel;       // in the cross-server raid
    const char* titleKey;
    const char* crossTitleKey;
    const char* descriptionKey;
    const char* crossDescriptionKey;
    const char* enterKey;         // the main caption while entries are left
    const char* crossEnterKey;
    int rankingKind;              // whatrankcnt of the ranking list
    int rankingCode;              // sendrankcnt of request 38
    int helpTopic;                // whatpopupcnt of the help page
    float valueSize;              // the best and rank values' font size
    float bestY;                  // the best value's y in the panel; the rank value 35 above
    bool redUnranked;             // the unranked cross-server rank turns red
};

// The hub of a daily content with a few entries a day (hell training, the dragon raid): the best
// record, the rank, the entries left and one main button that enters, buys an entry for
// diamonds within the VIP level's limit, or reports that nothing more can be bought today, with
// a ranking, a help and a close button beside it. HellPopup and DragonPopup are this class with
// their rows of HubTwin; the raid hub also plays the cross-server raid while the guild hub shows
// the cross-server town (GameManager::lobbyMode 1), decided again at each use.
//
// Its buttons are drawn in the panel and hit-tested as rectangles relative to the panel's lower
// left corner (x-offset + 381, 136), edges included; the press cover shows the pressed one while
// the finger stays on it, and a button acts only when the touch ends on the button it began on.
// Every count is re-read from SaveData, ValueData and GameManager (serverFunction). The panel and
// its values are made hidden on the two frames after it opens; it shows whole with the second, or
// at once on a touch, a key or an answer it waits for.
class DrahellHub : public engine::Layer {
public:
    // The unranked cross-server rank.
    static constexpr int kUnranked = 9999999;
    static constexpr int kCrossServerTown = 1;

    explicit DrahellHub(const HubTwin& twin);
    ~DrahellHub() override;
    DrahellHub(const DrahellHub&) = delete;
    DrahellHub& operator=(const DrahellHub&) = delete;

    bool init() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;

    void serverFunction();
    void whatpopupFunction();
    void scheduleFunction(float dt);

    // The hub plays the cross-server raid now.
    bool crossServerRaid() const;

    int entriesLeft = 0;
    int64_t bestRecord = 0;
    int entryPrice = 0;
    int myRank = 0;
    int buysMade = 0;
    int buyLimit = 0;
    int originX = 0;
    int originY = 0;
    CoverButtons buttons;

    engine::Label* getMainCaption() const { return mainCaption; }
    engine::Label* getSecondCaption() const { return secondCaption; }
    engine::Label* getBestValue() const { return bestValue; }
    engine::Label* getRankValue() const { return rankValue; }
    engine::Label* getEntriesLine() const { return entriesLine; }
    engine::Label* getBuysLine() const { return buysLine; }
    engine::Label* getPriceLabel() const { return priceLabel; }
    engine::Label* getDescriptionLabel() const { return description; }
    engine::Sprite* getBuyPlate() const { return buyPlate; }
    bool isBuilt() const { return !build.isBuilding(); }

protected:
    // The enter of the main button with an entry left: the hell hub asks for it (5), the raid
    // hub opens its picker or starts the cross-server raid (145).
    virtual void enter() = 0;
    // The best record as shown: the raid's "%lld" grouped by insert_separator, hell's
    // "globalstr172" with its own grouping.
    virtual std::string bestText() = 0;
    // The hub's own completed requests, after the shared ones (8, 38, 132) of the tick.
    virtual void ownAnswers() {}

    void startRequest(int code);
    bool waitsForOwnRequest() const;
    void showAlarm(int kind, float x = 0.f);
    void clearBanner();
    // The refusals of a request: 191 for 10000, 193 for 11000 where the request names it, 70.
    void showRefusal(int verdict, bool notOpenToo);

    const HubTwin& twin;
    SaveData savedata;
    ValueData valuedata;
    Sound sound;

private:
    enum Button { NONE = 0, CLOSE = 1, RANKING = 2, MAIN = 3, HELP = 4 };

    // A touch in the panel's space, where the buttons are given.
    engine::Vec2 onPanel(const engine::Touch* touch) const;
    void act(int button);
    void pressMain();
    void pressRanking();
    void openDiaPopup();
    void buildDescription(bool latin, const std::string& text);
    void buildPanel(bool cross);
    void buildValues(bool cross);

    HiddenBuild build;

    engine::Sprite* panel = nullptr;
    engine::Sprite* buyPlate = nullptr;
    engine::Label* title = nullptr;
    engine::Label* description = nullptr;
    engine::Label* bestValue = nullptr;
    engine::Label* entriesLine = nullptr;
    engine::Label* rankValue = nullptr;
    engine::Label* priceLabel = nullptr;
    engine::Label* buysLine = nullptr;
    engine::Label* rankingCaption = nullptr;
    engine::Label* mainCaption = nullptr;
    engine::Label* secondCaption = nullptr;
};
