#pragma once

#include <string>
#include <vector>

#include "contents/ContentResultCards.h"
#include "contents/ContentResultFrame.h"
#include "contents/OwnRequest.h"
#include "core/SaveData.h"
#include "core/Sound.h"
#include "engine/base/Color.h"
#include "engine/base/CreateNode.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/Scene.h"
#include "ui/ScrollRect.h"

namespace engine {
class Event;
class Label;
class Sprite;
class Touch;
}  // namespace engine

// The end of every cave run, with three faces chosen by the values present when it is built:
// - a won battle (gameovercnt 1): one reward card of the cave's material per reward box (and
//   the periodic event's card), turned by touch or all at once, then a close button back to the
//   town and a button that opens the cave hub again;
// - a sweep (gameovercnt 1, sendvalue1 105): the same cards, a sweep-again button and the
//   checkbox of the automatic sweep;
// - a lost battle (gameovercnt 2): no cards; three tips that lead to the equipment screen, the
//   skill screen (through the town) and the gacha hall.
// The boxes are credited to the bag, and the cards dealt, only when the cave's result report
// (request 3) was accepted; a refused report shows its message and the scene stands done.
//
// The battle's end, the entry confirmation (after a sweep) and this scene itself (after its own
// sweep) make it over frames and replace the running scene with it. With the repeat switch on,
// it opens its cards on its 44th frame and the entry confirmation on its 84th. It takes the
// replies of its own requests only (55 the way to town, 98 and 3 its sweeps); a popup over it
// answers its own.
class CaveEndScene final : public engine::Scene {
public:
    static CaveEndScene* createScene();
    // The pictures every won cave result shows, whatever its cave, in the game's language: what a
    // cave battle may load before the first cave result has been seen.
    static std::vector<std::string> picturesOfAWin();
    ENGINE_CREATE_FUNC(CaveEndScene)
    // Made over frames: beginBuild makes the first part (the outcome booked from the stored
    // values, null when the scene cannot be made) and buildPart one more, answering whether more
    // follow; init makes them back to back.
    static CaveEndScene* beginBuild();
    bool buildPart();
    // In place of the running scene once made over frames, the first part in this frame; false
    // (nothing changes) when it cannot be made.
    static bool replaceWhenBuilt();

    CaveEndScene() = default;
    ~CaveEndScene() override;
    CaveEndScene(const CaveEndScene&) = delete;
    CaveEndScene& operator=(const CaveEndScene&) = delete;

    const char* getTypeName() const override { return "CaveEndScene"; }

    bool init() override;
    void scheduleFunction(float dt);
    void winnameFunction();
    void cardaniFunction();
    void effectFunction();
    void schReplayOnce(float dt);
    void schReplaySotangOnce(float dt);
    void serverFunction();
    void numbercommaFunction(int value);
    static bool collision(const ScrollRect& a, const ScrollRect& b) { return ScrollRect::collision(a, b); }

    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);
    void onKeyReleased(engine::KeyCode key, engine::Event* event);

    // ----- State (the names of the scene's description)
    ContentResultCards cards;
    ContentResultFrame frame;
    ScrollRect touchRect;
    int cardAmount[ContentResultCards::kCards] = {};
    int pressedButton = 0;
    int phase = 0;  // 0 title, 1 dealing, 2 cards openable, 5 done
    int autoRepeatTicks = 0;
    int autoSweep = 0;
    std::string textBuffer;

private:
    enum Button { NONE = 0, OPEN_ALL = 1, CLOSE = 2, THIRD = 3, CHECKBOX = 4, TIP1 = 6, TIP2 = 7, TIP3 = 8 };

    bool won() const { return outcome == 1; }
    bool lost() const { return outcome == 2; }

    // init's parts.
    bool initHead();
    void countBoxes();
    void buildLayout();
    void dressCard(int slot);
    void buildButtons();
    void buildSweepControls();
    void buildTicketText();
    void refusedReport();

    // Controls.
    bool insideButton(int button, float x, float y) const;
    void tintButton(int button, const engine::Color3B& colour);
    void restoreButtons();
    void runAction(int button);
    void finish();
    void openAllCards(bool byPlayer);
    void showEventCard();

    // The sweep again, the automatic sweep and the repeat entry.
    void sweepAgain();
    void switchAutoSweep();
    void sendSweep();
    void showCheckMark();
    void repeatEntryStep();
    void sweepAnswered();
    // Nothing runs on by itself any more: the automatic sweep, its two timers and the repeat entry.
    void stopRunningOn();
    void openHub();
    void openConfirmation();

    // Requests and messages.
    void leaveForTown();
    void showAlarm(int kind);
    void addPopup(engine::Node* popup, float x, int z);

    SaveData savedata;
    Sound sound;
    OwnRequest request;

    int outcome = 0;
    int cave = 0;
    int tipShift = 0;
    int partsMade = 0;
    int boxes = 0;
    bool sweepResult = false;
    bool reportAccepted = true;
    bool eventCard = false;

    engine::Sprite* openAllButton = nullptr;
    engine::Sprite* closeButton = nullptr;
    engine::Sprite* thirdButton = nullptr;
    engine::Label* openAllLabel = nullptr;
    engine::Label* closeLabel = nullptr;
    engine::Label* thirdLabel = nullptr;
    engine::Sprite* checkbox = nullptr;
    engine::Sprite* checkMark = nullptr;
    engine::Label* sweepTicketLabel = nullptr;
    engine::Label* ticketLabel = nullptr;
};
