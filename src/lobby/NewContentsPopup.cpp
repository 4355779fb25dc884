/*
 * Builds a notice for one kind number and animates it until it is dismissed. init creates the
 * nodes, whatpopupFunction gives the picture and the name label their content, and
 * scheduleFunction then runs the pulse, the flash and the frame count. The kind is read from
 * savedata in both init and whatpopupFunction, so it must be stored before the popup is created.
 * framecount gates both ways out: a finished touch and the back key are ignored until it reaches
 * kFramesBeforeClosing.
 */
#include "lobby/NewContentsPopup.h"

#include <cstdio>

#include "core/GameManager.h"
#include "core/LayerListeners.h"
#include "engine/Engine.h"
#include "lobby/LightPulse.h"
#include "lobby/MainScene.h"
#include "ui/BackKeyGuard.h"

using engine::Vec2;

namespace {

// pictureNumber goes into the file name and can differ from kind: kind 20 loads contens22.png.
// picturePoint is the middle of the picture's bottom edge, because the anchor ends up at (0.5, 0).
struct Kind {
    int kind;
    const char* nameKey;
    int pictureNumber;
    Vec2 picturePoint;
    bool nameAtSecondPlace;
};

// The kinds with a row; any other kind shows its own picture number and no name.
const Kind kKinds[] = {
    {1, "globalstr784", 1, Vec2(645.f, 255.f), false},   {2, "globalstr785", 2, Vec2(640.f, 255.f), false},
    {4, "globalstr786", 4, Vec2(640.f, 255.f), false},   {5, "globalstr787", 5, Vec2(644.f, 255.f), false},
    {6, "globalstr788", 6, Vec2(646.f, 255.f), false},   {7, "globalstr789", 7, Vec2(647.f, 265.f), false},
    {8, "globalstr790", 8, Vec2(653.f, 260.f), false},   {9, "globalstr791", 9, Vec2(650.f, 263.f), false},
    {10, "globalstr792", 20, Vec2(647.f, 265.f), false}, {12, "globalstr793", 12, Vec2(646.f, 255.f), false},
    {13, "globalstr794", 13, Vec2(646.f, 288.f), false}, {14, "globalstr795", 14, Vec2(646.f, 288.f), false},
    {15, "globalstr796", 15, Vec2(646.f, 288.f), false}, {16, "globalstr797", 16, Vec2(646.f, 288.f), false},
    {18, "globalstr798", 18, Vec2(646.f, 288.f), false}, {19, "globalstr799", 19, Vec2(647.f, 238.f), true},
    {20, "globalstr800", 22, Vec2(647.f, 248.f), true},  {21, "globalstr801", 21, Vec2(647.f, 278.f), true},
    {22, "globalstr1811", 23, Vec2(647.f, 278.f), true},
};

}  // namespace

NewContentsPopup::~NewContentsPopup() = default;

bool NewContentsPopup::init() {
    if (!engine::Layer::init()) return false;
    sound.warning2sound();
    centrex = 640;
    centrey = 346;
    framecount = 0;
    flashopacity = 0;

    savedata.setrealtempvalue14(1);
    // The cast gives null when there is no live town or it is another type, and the check is then
    // skipped.
    if (auto* town = dynamic_cast<MainScene*>(GameManager::getInstance()->liveMainScene)) town->checkLevelUp();

    LayerListeners::keys(this);
    LayerListeners::touches(this, true);

    engine::ui::Button* cover = engine::ui::Button::create("Popup/popupblackcover.png");
    cover->setPosition(-300.f, 0.f);
    cover->setAnchorPoint(Vec2(0.f, 0.f));
    cover->setOpacity(150);
    cover->setScale(2.f);
    addChild(cover, -1);

    const Vec2 centre(static_cast<float>(centrex), static_cast<float>(centrey));
    light = engine::Sprite::create("Popup/newcontentslight1.png");
    light->setPosition(centre);
    addChild(light, 1);
    ribbon = engine::Sprite::create("Popup/newcontentsddi.png");
    ribbon->setPosition(centre);
    addChild(ribbon, 3);
    picture = engine::Sprite::create();
    addChild(picture, 2);
    namelabel = engine::Label::createWithTTF("", GameManager::getInstance()->getLanguageString3(), 26.f);
    namelabel->setPosition(299.f, 198.f);
    namelabel->enableShadow(engine::Color4B(0, 0, 0, 255), engine::Size(2.f, -2.f));
    // The label is a child of the ribbon, so its positions count from the ribbon's corner and not
    // from the window's.
    ribbon->addChild(namelabel, 3);

    const int kind = savedata.getrealtempvalue6();
    // Kinds 12 to 18 start with a full flash that scheduleFunction fades; for the others it starts
    // at 0. This tests the kind, not the picture number.
    if (kind >= 12 && kind <= 18) flashopacity = 255;
    flash = engine::Sprite::create("MainScene/light.png");
    flash->setPosition(-300.f, 0.f);
    flash->setAnchorPoint(Vec2(0.f, 0.f));
    flash->setScale(2.f);
    flash->setOpacity(static_cast<uint8_t>(flashopacity));
    addChild(flash, 99999);

    // Has to follow the creation of picture and namelabel, which it uses without a null check.
    whatpopupFunction();
    schedule(&NewContentsPopup::scheduleFunction);
    return true;
}

void NewContentsPopup::whatpopupFunction() {
    GameManager* manager = GameManager::getInstance();
    const int kind = savedata.getrealtempvalue6();
    int number = kind == 10 ? 20 : kind;
    // Number, place and empty name are the fallback for a kind without a row: kind 3 loads
    // contens3.png at (640, 235).
    picture->setPosition(640.f, 235.f);
    std::string name;
    for (const Kind& row : kKinds) {
        if (row.kind != kind) continue;
        name = manager->getLanguageString(row.nameKey);
        picture->setPosition(row.picturePoint);
        number = row.pictureNumber;
        if (kind == 21) picture->setScale(1.5f);
        if (row.nameAtSecondPlace) namelabel->setPosition(302.f, 199.f);
        break;
    }
    float size = 26.f;
    namelabel->initWithTTF(name, manager->getLanguageString3(), size);
    // Goes down one point at a time until the name is at most 280 wide. The lower bound on size
    // ends the loop for a text that never fits, and an empty name keeps 26.
    while (namelabel->getContentSize().width > 280.f && size > 1.f) {
        size -= 1.f;
        namelabel->initWithTTF(name, manager->getLanguageString3(), size);
    }
    char file[48];
    std::snprintf(file, sizeof file, "MainScene/contens%i.png", number);
    // Place and scale are read before the load and set again after it, so the row's point and the
    // 1.5 of kind 21 hold whatever initWithFile resets.
    const Vec2 at = picture->getPosition();
    const float scale = picture->getScale();
    picture->initWithFile(file);
    picture->setPosition(at);
    picture->setScale(scale);
    picture->setAnchorPoint(Vec2(0.5f, 0.f));
    namelabel->enableOutline(engine::Color4B(8, 34, 67, 255), 1);
}

void NewContentsPopup::scheduleFunction(float) {
    BackKeyGuard::countDown();
    LightPulse::breathe(pulsescale, pulsestep, 0.003, 0.93f);
    light->setScale(pulsescale);
    framecount += 1;
    LightPulse::fadeFlash(flashopacity, flash);
}

bool NewContentsPopup::onTouchBegan(engine::Touch*, engine::Event*) { return true; }

void NewContentsPopup::onTouchMoved(engine::Touch*, engine::Event*) {}

void NewContentsPopup::onTouchEnded(engine::Touch*, engine::Event*) {
    // With a limit of 21, touches ending before the 21st scheduled call are ignored, so the tap
    // that opened the notice can't close it at once.
    if (framecount < kFramesBeforeClosing) return;
    sound.normalbuttonsound();
    removeFromParent();
}

void NewContentsPopup::onKeyReleased(engine::KeyCode key, engine::Event*) {
    // A count other than 0 means a back press was handled a moment ago, so this one is left alone.
    if (key != engine::KeyCode::KEY_BACK || savedata.getbackbuttoncnt() != 0 || framecount < kFramesBeforeClosing) {
        return;
    }
    sound.normalbuttonsound();
    // Stored before the removal, which can destroy this object and its savedata member.
    savedata.setbackbuttoncnt(3);
    removeFromParent();
}
