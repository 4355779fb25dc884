/*
 * Sums up how many pictures the coming battle needs, asks the texture cache for them and raises
 * the stored done flag when as many have reported or the frame limit is reached. The work is split
 * in two: the head resets the counts and fixes the total, and the later parts ask for the
 * pictures, so no report can meet an unfinished total. The counting and the asking are separate
 * methods that follow the same conditions, and a picture added to one must be added to the other.
 * Reports come back through a ticket looked up in a list of live overlays, not through a pointer.
 */
#include "battle/LoadingPopup.h"

#include <algorithm>
#include <string>
#include <vector>

#include "battle/BattleNodesAhead.h"
#include "battle/BattleScene.h"
#include "battle/NumberedName.h"
#include "core/GameManager.h"
#include "engine/director/NodeBuild.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/director/actions/CallFunc.h"
#include "engine/director/actions/FadeIn.h"
#include "engine/director/actions/Sequence.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "core/LayerListeners.h"

namespace {

// The 19 effect frames and the 16 always-loaded pictures below. The static_assert ties the number
// to the two arrays, so adding a picture to either without raising it stops the build instead of
// upsetting the wait.
constexpr int kFixedPictures = 35;

const char* const kEffectFrames[] = {
    "Effect/31-1.png", "Effect/31-2.png", "Effect/31-3.png", "Effect/31-4.png", "Effect/32-1.png",
    "Effect/32-2.png", "Effect/32-3.png", "Effect/32-4.png", "Effect/32-5.png", "Effect/32-6.png",
    "Effect/33-1.png", "Effect/33-2.png", "Effect/33-3.png", "Effect/33-4.png", "Effect/34-1.png",
    "Effect/34-2.png", "Effect/34-3.png", "Effect/35-1.png", "Effect/35-2.png",
};

const char* const kAlwaysPictures[] = {
    "MainScene/fighter.png", "MainScene/fighter2.png", "Effect/a1.png",        "Effect/a2.png",
    "Effect/a3.png",         "Effect/1.png",           "Effect/2.png",         "Effect/gear3.png",
    "Effect/gear4.png",      "Effect/gear5.png",       "Effect/gear6.png",     "Effect/gearlight.png",
    "Effect/gearlight3.png", "Effect/gearlight4.png",  "Effect/gearlight5.png", "Effect/gearlight6.png",
};

// The overlays alive, by their tickets; rarely more than one.
struct LiveOverlay {
    std::uint64_t ticket;
    LoadingPopup* overlay;
};

std::vector<LiveOverlay>& liveOverlays() {
    static std::vector<LiveOverlay> live;
    return live;
}

// Raised before it is handed out, so the first ticket is 1 and 0 can mean that an overlay has none
// yet.
std::uint64_t g_lastTicket = 0;

static_assert(sizeof kEffectFrames / sizeof kEffectFrames[0] + sizeof kAlwaysPictures / sizeof kAlwaysPictures[0] ==
              kFixedPictures);

}  // namespace

LoadingPopup::LoadingPopup() = default;

LoadingPopup::~LoadingPopup() {
    // Leaving the list is what makes a late report harmless: the lookup by ticket then finds
    // nothing and the callback does not touch the freed overlay.
    std::erase_if(liveOverlays(), [this](const LiveOverlay& live) { return live.overlay == this; });
    BattleNodesAhead::dropMade();
}

// Asked both when the loads are counted and when they are requested, so the two agree on which
// gear codes bring a picture. Code 0, an empty slot, answers false and adds nothing.
bool LoadingPopup::hasEffectPicture(int code) {
    switch (code) {
        case 5: case 9: case 10: case 14: case 15: case 16: case 17: case 20:
        case 21: case 22: case 25: case 26: case 27: case 29: case 30:
            return true;
        default:
            return false;
    }
}

// The monster's code is taken first and a stage's own code then replaces it. Chapter 3 with a
// monster picture gives 25 on stage 2, whose entry is 0, but 14 on stage 8. An unlisted chapter,
// or a battle where neither applies, gives 0.
int LoadingPopup::campaignOpponentGear(int chapter, int stage, bool monsterPicture) {
    // Columns: monster picture, stage 2, stage 4, stage 8, stage 9; 0 leaves the code as it is.
    static const int kTable[6][5] = {
        {0, 0, 0, 0, 5},     {5, 0, 0, 9, 10},    {25, 0, 0, 14, 15},
        {21, 16, 17, 0, 20}, {20, 21, 22, 9, 25}, {27, 26, 27, 29, 30},
    };
    if (chapter < 1 || chapter > 6) return 0;
    const int* row = kTable[chapter - 1];
    int code = 0;
    if (monsterPicture && row[0] != 0) code = row[0];
    // Stages without a column map to 0, which is also the index of the monster column. The check
    // on the next line keeps that from being read as a stage entry: chapter 2, stage 5 without a
    // monster picture stays 0 instead of becoming 5.
    const int column = stage == 2 ? 1 : stage == 4 ? 2 : stage == 8 ? 3 : stage == 9 ? 4 : 0;
    if (column != 0 && row[column] != 0) code = row[column];
    return code;
}

bool LoadingPopup::addOverFrames(engine::Node* parent, const engine::Vec2& at, std::function<void()> shown) {
    if (!parent) return false;
    // The parent is held by a RefPtr until the overlay has been added, since the making spans
    // several frames and the parent could otherwise be released in between. The position and the
    // callback are kept by value for the same reason.
    return engine::buildNodeOverFrames<LoadingPopup>(
        [](LoadingPopup* p) { return p->initHead(); }, [](LoadingPopup* p) { return p->makeNextPart(); },
        [holder = engine::RefPtr<engine::Node>(parent), at, shown = std::move(shown)](LoadingPopup* overlay) {
            overlay->setAnchorPoint(engine::Vec2(0.f, 0.f));
            overlay->setPosition(at);
            holder->addChild(overlay, kZ);
            if (shown) shown();
        });
}

// The way without frames in between: the head and then every part within one call, in the same
// order as the spread-out making.
bool LoadingPopup::init() {
    if (!initHead()) return false;
    while (makeNextPart()) {
    }
    return true;
}

// Each call makes one part, and the answer tells the caller whether to call again. Clearing unused
// textures has to stay ahead of the first requests, or pictures just loaded and not yet held by a
// sprite could be dropped with the rest.
bool LoadingPopup::makeNextPart() {
    switch (partsMade++) {
        case 0:
            // Off the opener's frame, which takes the entry's reply: the pictures nothing holds
            // are dropped before the first are asked for, as they were with the head.
            engine::TextureCache::getInstance().removeUnusedTextures();
            makeFace();
            requestGearAndEffectPictures();
            return true;
        default:
            requestScenePictures();
            BattleScene::readEnemyAhead(sceneBackground);
            BattleNodesAhead::startMaking();
            return false;
    }
}

bool LoadingPopup::initHead() {
    if (!Layer::init()) return false;
    // A ticket is given only once, so running the head again resets the counts without listing the
    // overlay twice.
    if (m_ticket == 0) {
        m_ticket = ++g_lastTicket;
        liveOverlays().push_back(LiveOverlay{m_ticket, this});
    }
    loadedcnt = 0;
    needcnt = 0;
    // The flag is lowered before any picture is asked for; a 1 left from an earlier entry would
    // otherwise read as this battle's loads being finished.
    savedata.setloadingcnt(0);
    tickcnt = 0;
    m_doneRaised = false;

    LayerListeners::touches(this, true);
    // Held until the overlay is on the screen, so it finds the mark made by then.
    schedule(&LoadingPopup::scheduleFunction);

    // Slots 0 to 2 are the hero's gear and 3 to 5 the opponent's. Arenas fill all three opponent
    // slots, a campaign battle only slot 3, and the other backgrounds leave them at 0, which
    // counts as no picture.
    for (int& code : whatgear) code = 0;
    whatgear[0] = savedata.getwhatitemgearing1();
    whatgear[1] = savedata.getwhatitemgearing2();
    whatgear[2] = savedata.getwhatitemgearing3();
    const int background = savedata.getloadingbackgroundcnt();
    if (background == 11 || background == 12) {
        whatgear[3] = savedata.getloadingwhatgear1();
        whatgear[4] = savedata.getloadingwhatgear2();
        whatgear[5] = savedata.getloadingwhatgear3();
    } else if (background >= 1 && background <= 6) {
        whatgear[3] = campaignOpponentGear(background, savedata.getrealtempvalue9(), savedata.getloadingmonstercnt() != 0);
    }

    loadingonoffFunction();
    // What the pictures asked for on the next frames follow from, as they stand now.
    sceneBackground = background;
    strongStory = savedata.getnormalstrongcnt() == 2;
    monster = savedata.getloadingmonstercnt();
    return true;
}

// The cover, the spinning mark and the line: nothing reads them before the overlay shows.
void LoadingPopup::makeFace() {
    GameManager* gm = GameManager::getInstance();
    engine::ui::Button* cover = engine::ui::Button::create("Popup/popupblackcover.png");
    cover->setAnchorPoint(engine::Vec2(0.f, 0.f));
    cover->setPosition(-300.f, 0.f);
    cover->setOpacity(120);
    cover->setScale(2.f);
    addChild(cover, -1);
    loadingsprite = engine::Sprite::create("Popup/loadingjum.png");
    gm->addChild_WindowCenterOffset(this, loadingsprite, 50, 0, 30);
    engine::Label* text = engine::Label::createWithTTF(gm->getLanguageString("globalstr1325"), gm->getLanguageString3(),
                                                       27.f, engine::Size(), engine::TextHAlignment::LEFT,
                                                       engine::TextVAlignment::TOP);
    text->setTextColor(engine::Color4B(235, 235, 235, 255));
    text->enableOutline(engine::Color4B(50, 120, 255, 180), 2);
    gm->addChild_WindowCenterOffset(this, text, 100000, 0, -53);
}

// Adds to needcnt and does not reset it, so it must run once after the head has zeroed it and
// filled whatgear. A campaign battle with a monster and two gear codes that have pictures waits
// for 2 + 35 + 6 + 1 = 44 reports. A code held in two slots is counted twice here and also
// requested twice.
void LoadingPopup::loadingonoffFunction() {
    for (int code : whatgear) {
        if (hasEffectPicture(code)) needcnt += 1;
    }
    needcnt += kFixedPictures;
    const int background = savedata.getloadingbackgroundcnt();
    if (background >= 1 && background <= 6) {
        // Five story pictures and one chapter background.
        needcnt += 6;
        if (savedata.getloadingmonstercnt() != 0) needcnt += 1;
    }
    if (background >= 7) needcnt += 1;
    // Four raids with three pictures each, on top of the scene picture counted just above: 35 + 1
    // + 12 = 48 before gear.
    if (background == 8) needcnt += 12;
}

// Answers null once the overlay with this ticket has gone. Since tickets are not handed out again,
// a new overlay placed at the same address cannot receive its predecessor's reports.
LoadingPopup* LoadingPopup::liveWithTicket(std::uint64_t ticket) {
    for (const LiveOverlay& live : liveOverlays())
        if (live.ticket == ticket) return live.overlay;
    return nullptr;
}

// The callback captures the ticket by value and not this, because the load may finish after the
// overlay has been destroyed.
void LoadingPopup::requestImage(const std::string& path) {
    engine::TextureCache::getInstance().addImageAsync(path, [ticket = m_ticket](engine::Texture2D* texture) {
        if (LoadingPopup* overlay = liveWithTicket(ticket)) overlay->loadingcallback(texture);
    });
}

void LoadingPopup::loadingimageFunction() {
    requestGearAndEffectPictures();
    requestScenePictures();
}

void LoadingPopup::requestGearAndEffectPictures() {
    for (int code : whatgear) {
        if (hasEffectPicture(code)) requestImage(NumberedName::of("Effect/", code, ".png"));
    }
    for (const char* frame : kEffectFrames) requestImage(frame);
}

// Works from the values copied in the head, not from the store, because it can run frames later
// and a changed background would make the requests differ from the count. Chapter 3 with
// strongStory set and monster 2 asks for storybackground2_3.png and monster3_2.png, besides the
// five story pictures.
void LoadingPopup::requestScenePictures() {
    if (sceneBackground >= 1 && sceneBackground <= 6) {
        for (int n = 1; n <= 5; ++n) requestImage(NumberedName::of("MainScene/story", n, ".png"));
        // The difficulty lives in memory and the background in the store: a difficulty other
        // than 2 takes the first background, so the one picture counted is always asked for.
        const char* stem = strongStory ? "MainScene/storybackground2_" : "MainScene/storybackground1_";
        requestImage(NumberedName::of(stem, sceneBackground, ".png"));
        if (monster != 0)
            requestImage(NumberedName::of(NumberedName::of("MainScene/monster", sceneBackground, "_"), monster, ".png"));
    }
    switch (sceneBackground) {
        case 7: requestImage("MainScene/cavescene.png"); break;
        case 8:
            requestImage("MainScene/dragonscene.png");
            for (int raid = 1; raid <= 4; ++raid) {
                const std::string folder = NumberedName::of("MainScene/dragon/dragonRaid", raid, "/dragon");
                requestImage(folder + ".png");
                requestImage(folder + "2.png");
                requestImage(folder + "3.png");
            }
            break;
        case 9: requestImage("MainScene/hellscene.png"); break;
        case 10: requestImage("MainScene/mirrorscene.png"); break;
        case 11: requestImage("MainScene/purescene.png"); break;
        case 12: requestImage("MainScene/vsscene.png"); break;
        default: break;
    }
    for (const char* picture : kAlwaysPictures) requestImage(picture);
}

void LoadingPopup::loadingcallback(engine::Texture2D*) {
    loadedcnt += 1;
    // Compared with >= so that a report beyond the total still passes; raiseDone ignores every
    // call after the first.
    if (loadedcnt >= needcnt) raiseDone();
}

// The entry screen starts the battle on the flag and resets it: raised a second time it would
// start the battle again.
void LoadingPopup::raiseDone() {
    if (m_doneRaised) return;
    m_doneRaised = true;
    savedata.setloadingcnt(1);
}

void LoadingPopup::scheduleFunction(float) {
    rotationcnt += 4;
    loadingsprite->setRotation(static_cast<float>(rotationcnt));
    // The value before the increment is tested, so the first frame sees 0 and the 300th sees 299,
    // which ends the wait. Later frames get here too and are stopped by m_doneRaised. The mark
    // turns 4 degrees a frame, a full turn in 90.
    const int before = tickcnt;
    tickcnt += 1;
    if (before >= kTickLimit - 1) raiseDone();
    BattleNodesAhead::makeSome();
}

bool LoadingPopup::onTouchBegan(engine::Touch*, engine::Event*) { return true; }

void LoadingPopup::onTouchMoved(engine::Touch*, engine::Event*) {}

void LoadingPopup::onTouchEnded(engine::Touch*, engine::Event*) {}

void LoadingPopup::fadeToBattle(engine::Node* owner, const std::function<void()>& then) {
    engine::Sprite* cover = engine::Sprite::create("Popup/popupblackcover.png");
    cover->setPosition(engine::Vec2(640.f, 360.f));
    // FadeIn raises the opacity from where it stands, so the cover has to start at 0 for the fade
    // to be seen.
    cover->setOpacity(0);
    cover->setScale(2.f);
    owner->addChild(cover, 1000000);
    // The coming battle's nodes are made over the fade too, where no overlay has made them.
    BattleNodesAhead::makeOver(cover);
    // The change of scene is the last step of the sequence, so it comes only after the fade has
    // finished. The closing nullptr ends the argument list and must stay last.
    cover->runAction(engine::Sequence::create(engine::FadeIn::create(0.2f), engine::CallFunc::create(then), nullptr));
}
