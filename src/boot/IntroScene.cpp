/*
 * Builds and animates the title screen, then decides how a touch leaves it. init sets up the
 * background, the labels and the black cover; after the entry transition scheduleFunction runs
 * each frame, adding the podium and prompt part by part while the cover fades. titlePhase orders
 * the show: 0 the fade, 1 the title's drop, 2 the flash, 3 waiting for a touch. A touch in phase 3
 * opens a notice, goes straight to the lobby, or starts the full load, whose end the same frame
 * function polls for. Both ways into the lobby run through goToMain.
 */
#include "boot/IntroScene.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "boot/HackuserPopup.h"
#include "boot/OutsidePages.h"
#include "boot/StoreUpdatePopup.h"
#include "core/BattleMonsterManager.h"
#include "core/CristalManager.h"
#include "core/GameManager.h"
#include "core/GoldMakeLevelManager.h"
#include "core/HostActivity.h"
#include "core/LayerListeners.h"
#include "core/RewardManager.h"
#include "engine/base/Clock.h"
#include "engine/base/CreateNode.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionFade.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/SettingsStore.h"
#include "host/JavaBridge.h"
#include "lobby/ChattingPopup.h"
#include "lobby/MainScene.h"
#include "lobby/TownPicture.h"
#include "lobby/TownPicturesAhead.h"
#include "net/ServerHelper.h"
#include "net/ServerWait.h"
#include "skeleton/SkeletonAnimation.h"
#include "ui/CheckPopup.h"
#include "ui/EndPopup.h"
#include "ui/ScreenRequests.h"
#include "ui/ScreenWidgets.h"

using engine::Vec2;

namespace {

constexpr int kFullLoad = 1;
constexpr int kFullLoadReplies = 7;
// Arrives as the required build and means the servers are closed. onTouchEnded tests for it before
// comparing builds, so a client with testServer set gets the notice too.
constexpr int kMaintenance = 99999;
// Above the black cover at 10000, so a popup opened during the fade is not hidden by it.
constexpr int kPopupZ = 99999;
// The town's pictures loaded on each frame the title waits, once it is built.
constexpr int kTownPicturesPerFrame = 4;

// Offsets for addChild_WindowCenterOffset. Index 0 is first place, in the middle at full size;
// second and third stand left and right of it at 0.8.
struct PodiumPlace {
    int characterX, characterY;
    float scale;
    int plateX, plateY;
    int nameX, nameY;
};
constexpr PodiumPlace kPodium[IntroScene::kRanks] = {
    {0, -240, 1.0f, 10, -240, 10, -250},
    {-420, -140, 0.8f, -415, -140, -415, -150},
    {440, -140, 0.8f, 445, -140, 445, -150},
};

}  // namespace

IntroScene* IntroScene::createScene() { return engine::createNode<IntroScene>(); }

// The lobby opens here once it exists:
//     return MainScene::createScene();
engine::Scene* IntroScene::createLobbyScene() { return MainScene::createScene(); }

IntroScene::IntroScene() = default;
IntroScene::~IntroScene() = default;

// end is the first byte dropped, and name[99] is in range because shorter names have already
// returned. One ASCII letter and 33 three-byte characters make 100 bytes: name[99] and name[98]
// are continuation bytes, name[97] starts the last character, so 97 bytes are kept.
std::string IntroScene::fitName(const std::string& name) {
    if (name.size() <= kNameBytes) return name;
    std::size_t end = kNameBytes;
    // Back to the first byte of the character that would be cut.
    while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80) --end;
    return name.substr(0, end);
}

// Confirmed servers 1 to 8 use globalstr758 to globalstr765; 9 to 30 have no text of their own. A
// chosen slot from 9 to 30 replaces whatever was picked: confirmed 3 with slot 0 gives
// globalstr760, with slot 12 globalstr1446.
std::string IntroScene::serverText(int confirmedServer, int chosenSlot) {
    const GameManager* manager = GameManager::getInstance();
    std::string text;
    if (confirmedServer >= 1 && confirmedServer <= 8) {
        text = manager->getLanguageString("globalstr" + std::to_string(757 + confirmedServer));
    } else if (confirmedServer <= 0 || confirmedServer >= 31) {
        text = "TEST SERVER";
    }
    if (chosenSlot >= 9 && chosenSlot <= 30) text = manager->getLanguageString("globalstr" + std::to_string(1434 + chosenSlot));
    return text;
}

bool IntroScene::init() {
    if (!Scene::init()) return false;
    setName("IntroScene");
    sound.backintrosound();
    // The engine clock, which a scripted run pins, so the title is the same on every replay.
    std::srand(static_cast<unsigned>(engine::Clock::wallSeconds()));

    keyListener = LayerListeners::keys(this);
    TownPicturesAhead::restart();

    GameManager* manager = GameManager::getInstance();
    if (manager->marketCode == 1) {
        host::JavaBridge& bridge = host::JavaBridge::getInstance();
        if (bridge.hasStatic(HostActivity::kClassName, "InitGooglInapp", "()V")) {
            bridge.callStaticVoid(HostActivity::kClassName, "InitGooglInapp", "()V");
        }
    }

    // With 0 here, scheduleFunction does not take a full load to be running when the title starts.
    data.setwhatserverloading(0);
    data.setnowloadingcnt(0);
    data.setfullloadingcnt(0);
    data.setvspurebackbuttononoff(0);
    data.setbackmainsoundonoff(0);

    introCountdown = 255;
    titlePhase = 0;
    titleScale = 5.f;
    titleStep = 0.f;
    flashScale = 1.f;
    flashStep = 0.f;
    flashOpacity = 255;
    pulseCounter = 0;
    promptOpacity = 0;
    // Has to come before the store offer at the end of init and before the podium parts: it fills
    // the build numbers, names and gear codes they use.
    serverFunction();

    touchListener = LayerListeners::touches(this, true);

    cover = engine::Sprite::create("Popup/popupblackcover.png");
    cover->setAnchorPoint(Vec2(0.f, 0.f));
    cover->setPosition(-300.f, 0.f);
    cover->setScale(2.f);
    cover->setOpacity(255);
    addChild(cover, 10000);
    manager->addChild_WindowCenterOffset(this, engine::Sprite::create("MainScene/introscene.png"), 0, 0, 0);

    const std::string titlePicture = manager->getLanguageString2("MainScene", "title.png");
    title = engine::Sprite::create(titlePicture);
    manager->addChild_WindowCenterOffset(this, title, 999, 0, 225);
    title->setVisible(false);
    // A second copy of the title picture, one z-order higher and transparent until phase 2 grows
    // and fades it.
    titleFlash = engine::Sprite::create(titlePicture);
    manager->addChild_WindowCenterOffset(this, titleFlash, 1000, 0, 225);
    titleFlash->setOpacity(0);

    serverLabel = ScreenWidgets::makeLabel(serverText(data.getrealphoneservercnt(), data.gettempserverchoose()), 21.f);
    serverLabel->enableOutline(ScreenWidgets::kBlack, 1);
    ScreenWidgets::shadow(serverLabel);
    manager->addChild_WindowRightOffset(this, serverLabel, 11, -40, -340);

    char version[64];
    std::snprintf(version, sizeof version, manager->marketCode == 2 ? "one(%s),%d" : "gpg(%s),%d",
                  manager->clientVersion.c_str(), manager->clientBuild);
    versionLabel = ScreenWidgets::makeLabelInFont(version, "fonts/nanum.otf", 21.f);
    versionLabel->enableOutline(ScreenWidgets::kBlack, 1);
    ScreenWidgets::shadow(versionLabel);
    manager->addChild_WindowRightOffset(this, versionLabel, 11, -40, -310);

    // An optional update: the client is new enough to play, but the store's release is above
    // announcedBuild. With clientBuild 120, requiredBuild 100 and announcedBuild 120, a
    // storeRelease of 130 opens the offer and one of 120 does not.
    if (manager->clientBuild >= requiredBuild && manager->announcedBuild < storeRelease) {
        CheckPopup* offer = CheckPopup::create();
        if (offer) {
            offer->conformPopup(manager->getLanguageString("globalstr1546"), manager->getLanguageString("globalstr1545"),
                                [this](bool ok) { storeGo(ok); }, false, "globalstr1544", "globalstr464", nullptr);
            ScreenWidgets::addPopup(this, offer, kPopupZ);
        }
    }
    return true;
}

// The black cover stands nearly whole over the title's first frames, so what it hides comes one
// part a frame then: first the tables (while little is drawn), then each podium place, then the
// prompt with the captions. Each part has a z-order of its own or comes in its old order.
void IntroScene::buildNextPart() {
    // partsBuilt is the number of the next part. kParts must match the cases: if it were larger,
    // the default branch would return without counting and finishBuild would loop forever. The
    // prompt comes last because its captions are also hung on the three plates.
    switch (partsBuilt) {
        case 0: CristalManager::getInstance()->createList(); break;
        case 1:
            BattleMonsterManager::getInstance()->createList();
            RewardManager::getInstance()->createList();
            GoldMakeLevelManager::getInstance()->createLvList();
            GoldMakeLevelManager::getInstance()->createExpList();
            break;
        case 2:
        case 3:
        case 4: buildPlace(partsBuilt - 2); break;
        case 5: buildPrompt(); break;
        default: return;
    }
    ++partsBuilt;
}

// Touches count from phase 3 on, long after the sixth part is made, so on that path the loop finds
// nothing left to do.
void IntroScene::finishBuild() {
    while (!isBuilt()) buildNextPart();
}

void IntroScene::buildPlace(int i) {
    GameManager* manager = GameManager::getInstance();
    const PodiumPlace& place = kPodium[i];
    skeleton::SkeletonAnimation* character =
        skeleton::SkeletonAnimation::createWithJsonFile("MainScene/fighter.json", "MainScene/fighter.atlas", 1.f);
    character->setAnimation(0, "idle", true);
    // Z-orders step down by rank: characters 135, 100, 65 and plates 250, 215, 180. Every plate
    // thus lies above every character, and the names at 302 lie above the plates.
    manager->addChild_WindowCenterOffset(this, character, 135 - 35 * i, place.characterX, place.characterY);
    character->setScale(place.scale);
    characters[i] = character;

    plates[i] = engine::Sprite::create("MainScene/introrank" + std::to_string(i + 1) + ".png");
    manager->addChild_WindowCenterOffset(this, plates[i], 250 - 35 * i, place.plateX, place.plateY);

    const std::string& name = playerNames[i];
    // size() counts bytes, so three characters of three bytes each (9) already take the smaller
    // font.
    nameLabels[i] = ScreenWidgets::makeLabelInFont(name, "fonts/nicknamefont.otf", name.size() > 8 ? 18.f : 21.f);
    nameLabels[i]->enableOutline(ScreenWidgets::kBlack, 1);
    ScreenWidgets::shadow(nameLabels[i]);
    nameLabels[i]->setTextColor(engine::Color4B(255, 255, 255, 255));
    manager->addChild_WindowCenterOffset(this, nameLabels[i], 302, place.nameX, place.nameY);

    shadows[i] = engine::Sprite::create("Ingame/shadow.png");
    shadows[i]->setPosition(6.f, 27.f);
    character->addChild(shadows[i], 3);

    pets[i] = skeleton::SkeletonAnimation::createWithJsonFile("MainScene/pet.json", "MainScene/pet.atlas", 1.f);
    pets[i]->setPosition(-150.f, 170.f);
    pets[i]->setScaleX(-1.f);
    character->addChild(pets[i]);
    // Dressing reads characters[i] and pets[i], so both have to be stored by now.
    wearPlace(i);
    wearPet(i);
}

void IntroScene::buildPrompt() {
    touchPrompt = engine::Sprite::create("MainScene/introtouch.png");
    // Shares z-order 100 with the second character, so the order in which the two are added
    // matters; the prompt comes later.
    GameManager::getInstance()->addChild_WindowCenterOffset(this, touchPrompt, 100, 0, -315);
    touchPrompt->setOpacity(0);
    touchPrompt->setVisible(false);
    buildCaptions();
}

// The first three captions hang on the plates, the fourth on the prompt, where it pulses with its
// parent. All four parents must exist before this runs.
void IntroScene::buildCaptions() {
    GameManager* manager = GameManager::getInstance();
    const char* keys[4] = {"globalstr1379", "globalstr1380", "globalstr1381", "globalstr1208"};
    const engine::Color4B colours[4] = {{225, 190, 70, 255}, {180, 180, 180, 255}, {177, 152, 133, 255},
                                        {235, 235, 235, 255}};
    for (int c = 0; c < 4; ++c) {
        engine::Label* caption = ScreenWidgets::makeLabel(manager->getLanguageString(keys[c]), c < 3 ? 18.f : 20.f);
        ScreenWidgets::shadow(caption);
        caption->enableOutline(ScreenWidgets::kBlack);
        caption->setTextColor(colours[c]);
        ScreenWidgets::shrinkToWidth(caption, c < 3 ? 18.f : 20.f, c < 3 ? 120.f : 400.f);
        if (c < 3) {
            caption->setPosition(126.f, 54.f);
            plates[c]->addChild(caption, 3);
        } else {
            caption->setPosition(217.f, 16.f);
            touchPrompt->addChild(caption, 3);
        }
        captions[c] = caption;
    }
}

void IntroScene::serverFunction() {
    engine::SettingsStore& store = engine::SettingsStore::getInstance();
    for (int i = 0; i < kRanks; ++i) {
        playerNames[i] = fitName(store.getString("introbestallid" + std::to_string(i)));
        // getintrogear takes the slot first and the rank second, the reverse of gearCodes. Slots 0
        // to 2 dress the character; slot 3 is the pet.
        for (int k = 0; k < 4; ++k) gearCodes[i][k] = data.getintrogear(k, i);
    }
    requiredBuild = data.getserverversion(0);
    iosRelease = data.getserverversion(2);
    storeRelease = data.getserverversion(3);
    engine::log("!!!!! IntroScene serverversion : %d", requiredBuild);
}

void IntroScene::wearFunction() {
    for (int i = 0; i < kRanks; ++i) {
        if (characters[i]) wearPlace(i);
    }
}

void IntroScene::petwearFunction() {
    for (int i = 0; i < kRanks; ++i) wearPet(i);
}

// Passes characters[i] on unchecked: buildPlace has just set it, and wearFunction tests it first.
void IntroScene::wearPlace(int i) {
    GameManager::getInstance()->wearFunction({gearCodes[i][0], gearCodes[i][1], gearCodes[i][2]}, characters[i]);
}

// Code 0 leaves the pet's skin and animation alone. Codes 28 and 30 have a second skin for
// language 1 but keep their animation: 28 then gives skin 28_2 with idle28.
void IntroScene::wearPet(int i) {
    const int pet = gearCodes[i][3];
    if (pet == 0 || !pets[i]) return;
    std::string skin = std::to_string(pet);
    if ((pet == 28 || pet == 30) && GameManager::getInstance()->language == 1) skin += "_2";
    pets[i]->setSkin(skin);
    pets[i]->setAnimation(0, "idle" + std::to_string(pet), true);
}

// Scheduling here and not in init keeps the fade and the building from starting during the
// transition into the scene.
void IntroScene::onEnterTransitionDidFinish() {
    Scene::onEnterTransitionDidFinish();
    schedule(&IntroScene::scheduleFunction);
}

void IntroScene::scheduleFunction(float) {
    // The full load's replies are handled one a frame; until the last is in, those frames are
    // theirs. The frame of the last makes its part ahead before the hand-over, as before.
    const bool loading = data.getwhatserverloading() == kFullLoad && !ScreenRequests::isDone(kFullLoad);
    if (!isBuilt()) {
        buildNextPart();
    } else if (!banLookupSealed) {
        // The town's first frame sends the ban lookup; its envelope is sealed while the title
        // shows, on a frame of its own: the entry frame makes the scene and the build's frames
        // their parts.
        banLookupSealed = true;
        ServerHelper::getInstance()->sealBanLookupAhead();
    } else if (!handedOver && !loading) {
        // The town's pictures first, then its picture made of them, then its chat overlay.
        if (!TownPicturesAhead::loadSome(kTownPicturesPerFrame) && !TownPicture::makeAheadPart()) {
            ChattingPopup::makeAheadPart();
        }
    }
    if (data.getbackbuttoncnt() > 0) data.setbackbuttoncnt(data.getbackbuttoncnt() - 1);

    if (introCountdown > 0) {
        // The countdown must land exactly on 185 (255 - 10 * 7) and 115 (255 - 20 * 7); another
        // start or step could miss them. Frames 10 and 20 also come after frames 4 and 5, which
        // build those two characters, so the pointer below is set.
        introCountdown -= 7;
        // The podium's second and third characters start their idle a little later.
        if (introCountdown == 185 || introCountdown == 115) {
            skeleton::SkeletonAnimation* character = characters[introCountdown == 185 ? 1 : 2];
            character->setMix("idle", "idle", 0.5f);
            character->setAnimation(0, "idle", true);
        }
        // The 37th step goes from 3 to -4. Cast to uint8_t that would be 252 and bring the cover
        // back, hence the reset to 0.
        if (introCountdown <= 0) {
            introCountdown = 0;
            titlePhase = 1;
            title->setVisible(true);
            title->setScale(titleScale);
        }
        cover->setOpacity(static_cast<uint8_t>(introCountdown));
    }

    // The drop speeds up by 0.01 a frame. After n frames the scale is 5 - 0.01 * n * (n - 1) / 2,
    // which falls below 1 on the 29th (0.94) and is then set to 1. The phases are separate ifs, so
    // the flash starts on that same frame.
    if (titlePhase == 1) {
        titleScale -= titleStep;
        titleStep += 0.01f;
        if (titleScale < 1.f) {
            sound.titlesound();
            titlePhase = 2;
            titleScale = 1.f;
        }
        title->setScale(titleScale);
    }

    // The flash loses 7 opacity a frame and is gone on the 37th, grown to about 1.67. That frame
    // opens phase 3, in which onTouchEnded starts to accept touches.
    if (titlePhase == 2) {
        flashScale += flashStep;
        flashStep += 0.001f;
        flashOpacity -= 7;
        if (flashOpacity <= 0) {
            flashOpacity = 0;
            titlePhase = 3;
            touchPrompt->setVisible(true);
        }
        titleFlash->setScale(flashScale);
        titleFlash->setOpacity(static_cast<uint8_t>(flashOpacity));
    }
    if (titlePhase == 2 || titlePhase == 3) {
        // The title scale is the prompt's pulse from here on.
        if (pulseCounter % 2 == 0) {
            // An even pulseCounter shrinks the prompt, an odd one grows it. Reaching 0.95 or 1
            // adds one and so turns the direction, about every 50 frames.
            titleScale -= 0.001f;
            if (titleScale < 0.95f) {
                titleScale = 0.95f;
                ++pulseCounter;
            }
        } else {
            titleScale += 0.001f;
            if (titleScale >= 1.f) {
                titleScale = 1.f;
                ++pulseCounter;
            }
        }
        touchPrompt->setScale(titleScale);
        if (promptOpacity <= 254) {
            // The cap keeps 250 + 10 from wrapping to 4 in the uint8_t cast below.
            promptOpacity = std::min(255, promptOpacity + 10);
            touchPrompt->setOpacity(static_cast<uint8_t>(promptOpacity));
        }
    }

    ScreenRequests::retryWhenAsked(this);
    ScreenRequests::reloadWhenGivenUp(this);

    if (ScreenRequests::isDone(kFullLoad)) {
        ServerWait::clear();
        // A suspended player stops here: the return skips goToMain. Counts of 0, or of 10000 and
        // up, go on to the lobby.
        if (HackuserPopup::isSuspended(data.getrechackusercnt())) {
            ScreenWidgets::addPopup(this, HackuserPopup::create(), kPopupZ);
            return;
        }
        goToMain();
    }
}

bool IntroScene::onTouchBegan(engine::Touch*, engine::Event*) {
    engine::EventDispatcher* dispatcher = getEventDispatcher();
    dispatcher->setEnabled(false);
    dispatcher->setEnabled(true);
    return true;
}

void IntroScene::onTouchMoved(engine::Touch*, engine::Event*) {}

void IntroScene::onTouchEnded(engine::Touch*, engine::Event*) {
    if (titlePhase != 3 || handedOver) return;
    sound.normalbuttonsound();
    if (requiredBuild == kMaintenance) {
        addStoreUpdatePopup();
        return;
    }
    const GameManager* manager = GameManager::getInstance();
    // With requiredBuild 120, a client of build 110 gets the update notice unless testServer is
    // set. Past this test, uuidonoff 99 sends the touch through the full load; other values go to
    // the lobby without it.
    if (manager->clientBuild >= requiredBuild || manager->testServer) {
        if (data.getuuidonoff() != 99) {
            goToMain();
        } else {
            startLoad();
        }
        return;
    }
    addStoreUpdatePopup();
}

void IntroScene::startLoad() { ScreenRequests::start(this, kFullLoad, kFullLoadReplies, kLoadRunnerTag); }

void IntroScene::addStoreUpdatePopup() { ScreenWidgets::addPopup(this, StoreUpdatePopup::create(), kPopupZ); }

// Works in every title phase, even under the cover. Setting backbuttoncnt to 3 holds off further
// back keys until scheduleFunction has counted it down.
void IntroScene::onKeyReleased(engine::KeyCode key, engine::Event*) {
    if (key != engine::KeyCode::KEY_BACK || data.getbackbuttoncnt() != 0) return;
    sound.normalbuttonsound();
    data.setbackbuttoncnt(3);
    ScreenWidgets::addPopup(this, EndPopup::create(), kPopupZ);
}

// The store offer's answer; declining does nothing. The required build is read again here, and the
// closed-servers value opens the community page in place of the store.
void IntroScene::storeGo(bool ok) {
    if (!ok) return;
    if (data.getserverversion(0) != kMaintenance) {
        OutsidePages::open(OutsidePages::storePage(GameManager::getInstance()->marketCode));
    } else {
        OutsidePages::open(OutsidePages::communityPage());
    }
}

// handedOver stops both the work ahead in scheduleFunction and further touches, which matters
// because the title stays on screen while the town is made.
void IntroScene::goToMain() {
    GameManager* manager = GameManager::getInstance();
    manager->promoCheckPending = manager->marketCode != 2 ? 1 : 0;
    removeListener();
    handedOver = true;
    // The lobby reads the tables the title loads.
    finishBuild();
    // The town is made over the next frames, under the title standing still.
    MainScene::replaceRunningScene(
        [](MainScene* lobby) { return engine::TransitionFade::create(1.f, lobby, engine::Color3B(0, 0, 0)); });
}

// Each listener is removed while its pointer is set and the pointers are then cleared, so a second
// call does nothing.
void IntroScene::removeListener() {
    engine::EventDispatcher* dispatcher = getEventDispatcher();
    if (keyListener) dispatcher->removeEventListener(keyListener);
    if (touchListener) dispatcher->removeEventListener(touchListener);
    keyListener = nullptr;
    touchListener = nullptr;
}
