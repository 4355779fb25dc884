#pragma once

#include <string>

#include "core/SaveData.h"
#include "core/Sound.h"
#include "engine/input/Event.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/scene/Scene.h"

namespace engine {
class EventListenerKeyboard;
class EventListenerTouchOneByOne;
class Label;
class Sprite;
}  // namespace engine

namespace skeleton {
class SkeletonAnimation;
}  // namespace skeleton

// The title screen: the server's three best players on a podium in their gear with their pets,
// the title with its drop-in and flash, the server and the client version. Once ready, a touch
// runs the full user load (request 1, seven replies) and hands over to the lobby, or shows the
// suspension notice when the server reports a sanction. An outdated client or closed servers
// get the update or maintenance notice instead of the load.
class IntroScene final : public engine::Scene {
public:
    static constexpr int kRanks = 3;
    static constexpr int kLoadRunnerTag = 9991;
    static constexpr std::size_t kNameBytes = 99;

    static IntroScene* createScene();
    // The lobby, where the title hands over. Null until the lobby exists; the title then stays
    // inert after the full load.
    static engine::Scene* createLobbyScene();

    IntroScene();
    ~IntroScene() override;

    bool init() override;
    void onEnterTransitionDidFinish() override;
    void scheduleFunction(float dt);
    void serverFunction();
    // Dress the podium places built so far.
    void wearFunction();
    void petwearFunction();
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);
    void onKeyReleased(engine::KeyCode key, engine::Event* event);
    void storeGo(bool ok);
    void goToMain();
    void removeListener();

    // A stored name cut to the slot's 99 bytes without splitting a character.
    static std::string fitName(const std::string& name);
    // The server label's text for the confirmed server and the chosen slot.
    static std::string serverText(int confirmedServer, int chosenSlot);

    int getTitlePhase() const { return titlePhase; }
    skeleton::SkeletonAnimation* getCharacter(int rank) const { return characters[rank - 1]; }
    skeleton::SkeletonAnimation* getPet(int rank) const { return pets[rank - 1]; }
    engine::Label* getNameLabel(int rank) const { return nameLabels[rank - 1]; }
    engine::Label* getServerLabel() const { return serverLabel; }
    engine::Label* getVersionLabel() const { return versionLabel; }
    engine::Sprite* getTouchPrompt() const { return touchPrompt; }
    bool isHandedOver() const { return handedOver; }
    // The podium, the prompt and the tables come over the first frames, under the cover.
    bool isBuilt() const { return partsBuilt >= kParts; }

private:
    static constexpr int kParts = 6;

    void buildNextPart();
    void finishBuild();
    void buildPlace(int i);
    void wearPlace(int i);
    void wearPet(int i);
    void buildPrompt();
    void buildCaptions();
    void startLoad();
    void addStoreUpdatePopup();

    SaveData data;
    Sound sound;
    engine::EventListenerKeyboard* keyListener = nullptr;
    engine::EventListenerTouchOneByOne* touchListener = nullptr;
    std::string playerNames[kRanks];
    int gearCodes[kRanks][4] = {};
    int requiredBuild = 0;
    int storeRelease = 0;
    int iosRelease = 0;
    skeleton::SkeletonAnimation* characters[kRanks] = {};
    skeleton::SkeletonAnimation* pets[kRanks] = {};
    engine::Sprite* shadows[kRanks] = {};
    engine::Sprite* plates[kRanks] = {};
    engine::Label* nameLabels[kRanks] = {};
    engine::Label* captions[4] = {};
    engine::Sprite* cover = nullptr;
    engine::Sprite* title = nullptr;
    engine::Sprite* titleFlash = nullptr;
    engine::Sprite* touchPrompt = nullptr;
    engine::Label* serverLabel = nullptr;
    engine::Label* versionLabel = nullptr;
    int introCountdown = 255;
    int titlePhase = 0;
    float titleScale = 5.f;
    float titleStep = 0.f;
    float flashScale = 1.f;
    float flashStep = 0.f;
    int flashOpacity = 255;
    int pulseCounter = 0;
    int promptOpacity = 0;
    bool handedOver = false;
    int partsBuilt = 0;
    bool banLookupSealed = false;
};
