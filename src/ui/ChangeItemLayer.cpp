/*
 * Shows one or two material pictures with their counts on a panel, all built in init() from the
 * stage, chapter and difficulty held in SaveData. addMaterial() turns the stage into a slot, and
 * the slot with a chapter into a picture path and a bag entry. Both ways of closing are refused
 * with a notice banner until the tutorial is done. The close area calls the registered restore
 * function before the layer goes; the back key resets stored values instead.
 */
#include "ui/ChangeItemLayer.h"

#include "core/GameManager.h"
#include "core/LayerListeners.h"
#include "engine/base/CreateNode.h"
#include "engine/input/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "ui/AlarmPopup.h"

namespace {

constexpr int kTutorialDone = 999;
constexpr int kTutorialNotice = 65;
constexpr int kBackKeyHold = 3;
// Seven chapters of five slots, so the last entry is 5 * 6 + 4 = 34.
constexpr int kBagEntries = 35;
constexpr int kLastChapter = 7;

// Held inside a function so that it exists on first use, whenever the registration comes. It is
// empty until then, which onTouchEnded() tests for.
ChangeItemLayer::StageDetailRestore& stageDetailRestore() {
    static ChangeItemLayer::StageDetailRestore restore;
    return restore;
}

}  // namespace

void ChangeItemLayer::setStageDetailRestore(StageDetailRestore restore) { stageDetailRestore() = std::move(restore); }

ChangeItemLayer* ChangeItemLayer::create() { return engine::createNode<ChangeItemLayer>(); }

ChangeItemLayer::ChangeItemLayer() = default;

ChangeItemLayer::~ChangeItemLayer() = default;

int ChangeItemLayer::slotOfStage(int stage) {
    switch (stage) {
        case 1: return 1;
        case 3: return 2;
        case 5: return 3;
        case 7: return 4;
        case 10: return 5;
        default: return stage;
    }
}

// Difficulty 2, chapter 3, slot 4 gives "Item/7/3-4.png". A difficulty other than 1 or 2 gets one
// fixed picture, whatever the chapter and slot.
std::string ChangeItemLayer::pictureOf(int difficulty, int chapter, int slot) {
    const std::string place = std::to_string(chapter) + "-" + std::to_string(slot) + ".png";
    if (difficulty == 1) return "Item/5/" + place;
    if (difficulty == 2) return "Item/7/" + place;
    return "Item/5/1-1.png";
}

// Chapter 3, slot 4 is entry 5 * 2 + 3 = 13. Chapter 0 gives a negative index for slots 1 to 5 and
// chapter 8 starts at 35, so neither reaches the bag.
int ChangeItemLayer::countOf(int chapter, int slot) {
    const long index = 5L * (chapter - 1L) + (slot - 1L);
    if (index < 0 || index >= kBagEntries) return 0;
    return SaveData().getbagvalue(static_cast<int>(index));
}

bool ChangeItemLayer::init() {
    if (!Layer::init()) return false;
    // The close area is measured from panelx and panely too, so it moves with the panel.
    panelx = GameManager::getInstance()->winWidthOffset + 381;
    panely = 136;

    LayerListeners::keys(this);

    LayerListeners::touches(this, true);

    engine::Sprite* panel = engine::Sprite::create("Popup/stagetouchpopup.png");
    panel->setAnchorPoint(engine::Vec2(0.f, 0.f));
    panel->setPosition(static_cast<float>(panelx), static_cast<float>(panely));
    addChild(panel, 1, 10);

    const int chapter = savedata.getrealtempvalue8();
    addMaterial(panel, chapter, 0.f, 10, 100);
    // Chapter 7 has no chapter above it and shows a single material.
    if (chapter <= kLastChapter - 1) {
        // Tag 10 is looked up among the panel's children, so the panel's own tag 10 in this layer
        // does not clash. A first picture 120 wide puts the second at 0 + 120 + 100 = 220.
        const engine::Node* first = panel->getChildByTag(10);
        addMaterial(panel, chapter + 1, first->getPositionX() + first->getContentSize().width + 100.f, 20, 200);
    }
    return true;
}

void ChangeItemLayer::addMaterial(engine::Node* panel, int chapter, float x, int pictureTag, int countTag) {
    const int slot = slotOfStage(savedata.getrealtempvalue9());
    const float height = panel->getContentSize().height;

    engine::Sprite* picture = engine::Sprite::create(pictureOf(savedata.getnormalstrongcnt(), chapter, slot));
    picture->setAnchorPoint(engine::Vec2(0.f, 1.f));
    picture->setPosition(x, height);
    panel->addChild(picture, 2, pictureTag);

    engine::Label* count = engine::Label::createWithTTF(
        std::to_string(countOf(chapter, slot)), GameManager::getInstance()->getLanguageString3(), 26.f,
        engine::Size(panel->getContentSize().width, 150.f), engine::TextHAlignment::LEFT,
        engine::TextVAlignment::CENTER);
    count->setAnchorPoint(engine::Vec2(0.f, 1.f));
    count->setPosition(picture->getPositionX() + picture->getContentSize().width + 10.f, picture->getPositionY());
    count->setTextColor(engine::Color4B(255, 0, 0, 255));
    panel->addChild(count, 3, countTag);
}

bool ChangeItemLayer::onTouchBegan(engine::Touch*, engine::Event*) { return true; }

void ChangeItemLayer::onTouchMoved(engine::Touch*, engine::Event*) {}

void ChangeItemLayer::onTouchEnded(engine::Touch* touch, engine::Event*) {
    const engine::Vec2 at = touch->getLocation();
    // A square of 140 by 140. With winWidthOffset at 0 it spans x 800 to 940 and y 518 to 658.
    // Only the point of release counts, not where the touch began.
    const bool onClose = at.x >= panelx + 419 && at.x <= panelx + 559 && at.y >= panely + 382 && at.y <= panely + 522;
    if (!onClose) return;
    if (savedata.gettutorialcnt() != kTutorialDone) {
        raiseTutorialNotice();
        return;
    }
    sound.normalbuttonsound();
    // Has to come before the removal, after which getParent() is null and the layer itself may be
    // gone.
    if (stageDetailRestore() && getParent()) stageDetailRestore()(getParent());
    removeFromParent();
}

void ChangeItemLayer::onKeyReleased(engine::KeyCode key, engine::Event*) {
    if (key != engine::KeyCode::KEY_BACK) return;
    if (savedata.getbackbuttoncnt() == 0 && savedata.gettutorialcnt() != kTutorialDone) {
        savedata.setbackbuttoncnt(kBackKeyHold);
        raiseTutorialNotice();
    }
    // Closing also waits until no request is loading. The branch above cannot lead into this one
    // in the same call, since it has just raised backbuttoncnt to 3.
    if (savedata.getbackbuttoncnt() == 0 && savedata.gettutorialcnt() == kTutorialDone &&
        savedata.getfullloadingcnt() <= 0) {
        sound.normalbuttonsound();
        savedata.setrealtempvalue16(0);
        savedata.setalarmcnt(9999);
        savedata.setalarmnew(0);
        savedata.setalarmremove(0);
        savedata.setbackbuttoncnt(kBackKeyHold);
        removeFromParent();
    }
}

void ChangeItemLayer::raiseTutorialNotice() {
    // Stored before create(), because the banner reads its kind while it is being set up.
    savedata.setalarmcnt(kTutorialNotice);
    if (AlarmPopup* banner = AlarmPopup::create()) {
        banner->setAnchorPoint(engine::Vec2(0.f, 0.f));
        banner->setPosition(engine::Vec2(0.f, 0.f));
        addChild(banner, 99999);
    }
}
