#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/SaveData.h"
#include "engine/base/CreateNode.h"
#include "engine/director/FreedAtOnce.h"
#include "engine/scene/Layer.h"

namespace engine {
class Event;
class Sprite;
class Texture2D;
class Touch;
}  // namespace engine

// The overlay a battle-entry screen lays over itself (z 99999) once the server has accepted the
// entry: a dark cover, a spinning mark and a line of text, taking every touch, while the pictures
// of the coming battle load into the texture cache. When every load has reported, or at the
// latest on the 300th frame, it raises SaveData loadingcnt to 1, once: the entry screen then
// resets it, fades out and creates the battle. The overlay goes with the entry screen.
//
// What it loads follows from loadingbackgroundcnt (1 to 6 campaign chapter, 7 cave, 8 dragon raid,
// 9 hell training, 10 mirror and illusion, 11 pure arena, 12 arena), loadingmonstercnt, the
// opponent's gear in loadingwhatgear1..3 (arenas) and the hero's in whatitemgearing1..3.
class LoadingPopup final : public engine::Layer {
public:
    ENGINE_CREATE_FUNC(LoadingPopup)

    // The frame on which the wait ends whatever has reported.
    static constexpr int kTickLimit = 300;
    static constexpr int kZ = 99999;

    // Makes the overlay over the frames after this one and then lays it over `parent` (z kZ),
    // its anchor (0, 0) at `at`: its head (the flag and counts reset, the gear read and the loads
    // counted) at once, then the unused pictures dropped from the cache, the cover, the mark, the
    // text and the gear and effect pictures asked for on one frame, the scene's on the next, with the battle's nodes to make ahead. The screen stands
    // still meanwhile, so the loads report on the frames after it shows, as they did after the
    // frame that made it at once. `shown` runs on the frame it is laid over the parent, after it
    // is. False when it cannot be made (`shown` then never runs).
    static bool addOverFrames(engine::Node* parent, const engine::Vec2& at, std::function<void()> shown = {});

    LoadingPopup();
    ~LoadingPopup() override;
    LoadingPopup(const LoadingPopup&) = delete;
    LoadingPopup& operator=(const LoadingPopup&) = delete;

    const char* getTypeName() const override { return "LoadingPopup"; }

    bool init() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    void scheduleFunction(float dt);
    // Counts the loads the overlay waits for; it is complete before the first load starts, since
    // a cached picture reports during the call that asks for it.
    void loadingonoffFunction();
    void loadingimageFunction();
    // One load has reported; a picture that failed counts like one that loaded.
    void loadingcallback(engine::Texture2D* texture);

    // What the entry screen does once the loads are in: a black cover over it (z 1000000) that
    // fades in over 0.2 s, then the change of scene. The battle's nodes are made ahead over the
    // overlay's frames and the fade's (BattleNodesAhead).
    static void fadeToBattle(engine::Node* owner, const std::function<void()>& then);

    // Whether a gear code has an effect picture ("Effect/<code>.png").
    static bool hasEffectPicture(int code);
    // The opponent's gear code of a campaign battle, from its chapter, stage and monster picture.
    static int campaignOpponentGear(int chapter, int stage, bool monsterPicture);

    engine::Sprite* loadingsprite = nullptr;
    int rotationcnt = 0;
    int loadedcnt = 0;
    int needcnt = 0;
    int whatgear[6] = {};
    int tickcnt = 0;

private:
    bool initHead();
    // The next part after the head; false once the last is made.
    bool makeNextPart();
    void makeFace();
    void requestGearAndEffectPictures();
    void requestScenePictures();
    void requestImage(const std::string& path);
    void raiseDone();

    SaveData savedata;
    bool m_doneRaised = false;
    int partsMade = 0;
    // What the scene's pictures follow from, read with the head.
    int sceneBackground = 0;
    bool strongStory = false;
    int monster = 0;
    // Reports carry the overlay's ticket, a plain number that a callback keeps without a block of
    // its own: a report that arrives after the overlay has gone finds no overlay and is dropped.
    std::uint64_t m_ticket = 0;
    static LoadingPopup* liveWithTicket(std::uint64_t ticket);
    // Its destructor does more than free memory: it runs in the frame the scene goes, never later.
    engine::FreedAtOnce m_freedAtOnce{this};
};
