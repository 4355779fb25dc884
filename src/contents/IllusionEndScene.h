#pragma once

#include <string>

#include "contents/ContentResultCards.h"
#include "contents/ContentResultFrame.h"
#include "contents/OwnRequest.h"
#include "core/SaveData.h"
#include "core/Sound.h"
#include "core/ValueData.h"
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

// The end of every illusion trial battle, which replaces the battle once the end request (105)
// was answered. Building it ends the trial's run (the stored offers, choices and step are
// cleared). A won battle (gameovercnt 1) deals one card per reward row that the end reply wrote,
// at most the boxes the battle counted (boxeatcnt, capped at 5): experience (one level at most),
// gold and materials are applied on the device, gear and crystals only shown. A refused end, or
// one whose reply wrote no rows, deals no card and stands done. A lost battle shows the tips with
// their three ways out. It leaves for the town through 55 and then 36, or straight to the
// equipment screen or the gacha hall.
class IllusionEndScene final : public engine::Scene {
public:
    static IllusionEndScene* createScene();
    ENGINE_CREATE_FUNC(IllusionEndScene)
    // Made over frames: beginBuild makes the first part (the outcome booked from the stored
    // values, null when the scene cannot be made) and buildPart one more, answering whether more
    // follow; init makes them back to back.
    static IllusionEndScene* beginBuild();
    bool buildPart();

    IllusionEndScene() = default;
    ~IllusionEndScene() override;
    IllusionEndScene(const IllusionEndScene&) = delete;
    IllusionEndScene& operator=(const IllusionEndScene&) = delete;

    const char* getTypeName() const override { return "IllusionEndScene"; }

    bool init() override;
    void serverFunction();
    void whatitemFunction();
    void dressCard(int slot);
    void whatnameFunction(int category, int star, int item);
    void scheduleFunction(float dt);
    void cardaniFunction();
    void effectFunction();
    void winnameFunction();
    static bool collision(const ScrollRect& a, const ScrollRect& b) { return ScrollRect::collision(a, b); }

    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);
    void onKeyReleased(engine::KeyCode key, engine::Event* event);

    // ----- State (the names of the scene's description)
    ContentResultCards cards;
    ContentResultFrame frame;
    ScrollRect touchRect;
    int rewardType[ContentResultCards::kCards] = {};
    int cardAmount[ContentResultCards::kCards] = {};
    int pressedButton = 0;
    int phase = 0;  // 0 title, 1 dealing, 2 cards openable, 5 done
    int nameFontSize = 18;
    std::string itemName;

private:
    enum Button { NONE = 0, OPEN_ALL = 1, CLOSE = 2, TIP1 = 6, TIP2 = 7, TIP3 = 8 };

    bool won() const { return outcome == 1; }
    bool initHead();
    int rowsShown() const;
    void buildLayout();
    void finish();
    bool insideButton(int button, float x, float y) const;
    void tintButton(int button, bool pressed);
    void runAction(int button);
    void leaveForTown();

    SaveData savedata;
    ValueData valuedata;
    Sound sound;
    OwnRequest request;

    int outcome = 0;
    int partsMade = 0;
    engine::Sprite* openAllButton = nullptr;
    engine::Sprite* closeButton = nullptr;
    engine::Label* openAllLabel = nullptr;
    engine::Label* closeLabel = nullptr;
};
