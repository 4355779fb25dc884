/*
 * Shows the raid grades on two sliding pages and takes the chosen one into battle. init builds
 * both pages and the arrows, which onClickButton later finds by their tags. Touches on a grade or
 * a close button pass through followPress, and a finished press on a grade stores the choice and
 * starts a server request. scheduleFunction polls for the answer each frame: a grant leads to the
 * loading popup and then, once loadingcnt reads 1, to the fade and the battle scene, while another
 * verdict raises an alarm. pageSliding blocks arrows and buttons during a slide.
 */
#include "contents/DragonChoosePopup.h"

#include <string>

#include "battle/BattleScene.h"
#include "battle/LoadingPopup.h"
#include "battle/ResultCardRules.h"
#include "battle/ResultLinks.h"
#include "core/ContentsType.h"
#include "core/GameManager.h"
#include "core/LayerListeners.h"
#include "engine/director/Director.h"
#include "engine/director/actions/CallFunc.h"
#include "engine/director/actions/DelayTime.h"
#include "engine/director/actions/MoveTo.h"
#include "engine/director/actions/Sequence.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "net/ServerWait.h"
#include "ui/AlarmPopup.h"
#include "ui/BackKeyGuard.h"
#include "ui/RQMenu.h"
#include "ui/RQMenuItem.h"
#include "ui/ScreenRequests.h"

namespace {

// onClickDragonEnterBtn starts the request under this number and scheduleFunction asks for it
// under the same one.
constexpr int kEntry = 5;
constexpr int kRefused = 10000;
constexpr int kCellsPerPage = 6;
constexpr float kSlideSeconds = 0.4f;
constexpr float kSlidePause = 0.2f;
const engine::Color3B kPressTint(130, 130, 130);

constexpr const char* kNameKeys[DragonChoosePopup::kGrades] = {
    "globalstr1555", "globalstr1556", "globalstr1557", "globalstr1558", "globalstr1559",
    "globalstr1818", "globalstr1819", "globalstr1820", "globalstr1821", "globalstr1822",
};
// Lower left corners of cells 1 to 6 from the panel's centre.
constexpr float kCellCorners[kCellsPerPage][2] = {{-323.f, -20.f}, {-106.f, -20.f}, {111.f, -20.f},
                                                  {-323.f, -304.f}, {-106.f, -304.f}, {111.f, -304.f}};

engine::Vec2 at(float x, float y) { return engine::Vec2(x, y); }
std::string textOf(const std::string& key) { return GameManager::getInstance()->getLanguageString(key); }
std::string font() { return GameManager::getInstance()->getLanguageString3(); }

bool latinLanguage(int language) { return language == 0 || ResultCardRules::textTitleLanguage(language); }

engine::ui::Button* boxButton(const char* picture) {
    // Both states use one picture and the zoom is off, so the tint is what shows the press.
    engine::ui::Button* button = engine::ui::Button::create(picture, picture);
    button->setPressedActionEnabled(false);
    if (engine::Scale9Sprite* pressed = button->getRendererClicked()) pressed->setColor(kPressTint);
    return button;
}

// A name or lock text: two lines at most in a 200 x 150 box, centred both ways.
engine::Label* cellText(const std::string& text) {
    const float size = latinLanguage(GameManager::getInstance()->language) ? 19.f : 22.f;
    engine::Label* label = engine::Label::createWithTTF(text, font(), size, engine::Size(200.f, 150.f),
                                                        engine::TextHAlignment::CENTER,
                                                        engine::TextVAlignment::CENTER);
    label->enableOutline(engine::Color4B::BLACK, 1);
    label->enableShadow(engine::Color4B::BLACK, engine::Size(2.f, -2.f));
    label->setLineSpacing(0.f);
    return label;
}

}  // namespace

DragonChoosePopup::~DragonChoosePopup() = default;

const char* DragonChoosePopup::gradeNameKey(int grade) {
    // Grades count from 1 and the table from 0; a grade outside it gives an empty key instead of a
    // read past the end.
    return grade >= 1 && grade <= kGrades ? kNameKeys[grade - 1] : "";
}

bool DragonChoosePopup::init() {
    if (!engine::Layer::init()) return false;
    setName("DragonChoosePopup");
    GameManager* manager = GameManager::getInstance();
    // At least 1, so the first grade is open whatever the stored stage.
    topGrade = manager->raidStage < 1 ? 1 : manager->raidStage;
    pageSliding = 0;
    // Needed before createPage, which stands page 2 this far to the right, and before a slide,
    // which moves both pages by the same amount. A centre offset of 640 gives 1290.
    slideDistance = static_cast<int>(manager->getWindowCenterOffset().x + 650.f);

    LayerListeners::keys(this);

    RQMenuItem* next = RQMenuItem::create("Button/nextbutton.png", "Button/nextbutton.png",
                                          [this](engine::Ref* sender) { onClickButton(sender); });
    next->setTag(kNextArrowTag);
    next->setPosition(at(500.f, 0.f));
    RQMenuItem* back = RQMenuItem::create("Button/nextbutton.png", "Button/nextbutton.png",
                                          [this](engine::Ref* sender) { onClickButton(sender); });
    back->setTag(kBackArrowTag);
    back->setPosition(at(-500.f, 0.f));
    back->setRotation(-180.f);
    back->setVisible(false);
    RQMenu* arrows = RQMenu::create(next, back, nullptr);
    arrows->setTag(kArrowMenuTag);
    arrows->setPosition(manager->getWindowCenterOffset());
    addChild(arrows, 100);

    manager->blackSpriteCreate(this, 150);
    createPage(1);
    createPage(2);
    schedule(&DragonChoosePopup::scheduleFunction);
    // Grade 6 is the first on page 2, so from there on the popup slides to that page as it opens.
    // The arrow menu and both panels must be in place by now, as onClickButton looks them up.
    if (topGrade >= 6) onClickButton(next);
    return true;
}

void DragonChoosePopup::createPage(int page) {
    GameManager* manager = GameManager::getInstance();
    engine::Scale9Sprite* panel = engine::Scale9Sprite::create(
        "Popup/popup.png", engine::Rect(0.f, 0.f, 635.f, 483.f), engine::Rect(50.f, 50.f, 550.f, 380.f));
    panel->setPreferredSize(engine::Size(684.f, 650.f));
    panel->setTag(110 + page);
    manager->addChild_WindowCenterOffset(this, panel, 1, page == 1 ? 0 : slideDistance, -26);
    const engine::Size size = panel->getContentSize();
    const engine::Vec2 centre(size.width / 2.f, size.height / 2.f);

    engine::ui::Button* close = boxButton("Button/xBtn.png");
    close->setScale(1.1f);
    close->setName("closeButton");
    close->addTouchEventListener([this](engine::Ref* sender, TouchEventType type) { onClickCloseBtn(sender, type); });
    close->setAnchorPoint(at(1.f, 0.5f));
    close->setPosition(at(size.width - 20.f, size.height / 2.f + 293.f));
    panel->addChild(close, 106);

    engine::Label* title = engine::Label::createWithTTF(textOf("globalstr1562"), font(), 28.f);
    title->enableOutline(engine::Color4B::BLACK, 1);
    title->enableShadow(engine::Color4B::BLACK, engine::Size(2.f, -2.f));
    title->setPosition(centre + at(0.f, 293.f));
    panel->addChild(title, 1);

    for (int cell = 1; cell <= kCellsPerPage; ++cell) {
        // Page 1 holds grades 1 to 5 and page 2 grades 6 to 10. The sixth cell would come out as
        // grade 6 or 11, but gradeCell returns it as an empty box before it looks at the grade.
        engine::Node* layer = page == 1 ? dragonBtn(cell) : dragonBtn2(cell);
        layer->setPosition(centre + at(kCellCorners[cell - 1][0], kCellCorners[cell - 1][1]));
        panel->addChild(layer, 1);
    }
}

engine::Node* DragonChoosePopup::dragonBtn(int cell) { return gradeCell(cell, cell); }
engine::Node* DragonChoosePopup::dragonBtn2(int cell) { return gradeCell(cell, cell + 5); }

// An open cell carries its icon, name and listener on the box. A locked one keeps a box without a
// listener and has the lock and its text laid above it in the layer. The caller places the layer
// and adds it to the panel.
engine::Node* DragonChoosePopup::gradeCell(int cell, int grade) {
    engine::Layer* layer = engine::Layer::create();
    layer->setContentSize(engine::Size(210.f, 276.f));
    layer->setName("dragonLayer" + std::to_string(cell));
    const engine::Vec2 middle(105.f, 138.f);

    engine::ui::Button* box = boxButton("Popup/boxIcon.png");
    box->setPosition(middle);
    layer->addChild(box, 101);
    if (cell == kCellsPerPage) return layer;

    if (topGrade >= grade) {
        // The touch handler is given just the sender and the event, so the grade travels in the
        // tag and its text key in the name.
        box->setTag(grade);
        box->setName(gradeNameKey(grade));
        box->addTouchEventListener(
            [this](engine::Ref* sender, TouchEventType type) { onClickDragonEnterBtn(sender, type); });
        const engine::Size size = box->getContentSize();
        const engine::Vec2 boxCentre(size.width / 2.f, size.height / 2.f);
        // Numbered by cell, not by grade: grades 1 and 6 share icon 1.
        engine::Sprite* icon = engine::Sprite::create("MainScene/dragon/dragonIcon/dragonIcon" + std::to_string(cell) + ".png");
        icon->setScale(1.1f);
        icon->setPosition(boxCentre + at(0.f, 10.f));
        box->addChild(icon, 105);
        engine::Label* name = cellText(textOf(gradeNameKey(grade)));
        name->setPosition(boxCentre + at(0.f, -100.f));
        box->addChild(name, 106);
        return layer;
    }
    engine::Sprite* lock = engine::Sprite::create("Button/lockIcon.png");
    lock->setScale(1.5f);
    lock->setPosition(middle + at(0.f, 10.f));
    layer->addChild(lock, 106);
    // Names the grade before: with topGrade 3, the cell of grade 4 shows the name of grade 3. As
    // topGrade is at least 1, a locked grade is at least 2 and grade - 1 stays within the table.
    engine::Label* text = cellText(textOf(gradeNameKey(grade - 1)) + " " + textOf("globalstr1563"));
    text->setPosition(middle + at(0.f, -60.f));
    layer->addChild(text, 106);
    return layer;
}

void DragonChoosePopup::onClickButton(engine::Ref* sender) {
    // The targets are worked out from where the panels stand now, so a press in mid-slide would
    // leave them off their places.
    if (pageSliding == 1) return;
    auto* arrow = dynamic_cast<engine::Node*>(sender);
    engine::Node* menu = getChildByTag(kArrowMenuTag);
    if (!arrow || !menu) return;
    const bool forward = arrow->getTag() == kNextArrowTag;
    arrow->setVisible(false);
    if (engine::Node* other = menu->getChildByTag(forward ? kBackArrowTag : kNextArrowTag)) other->setVisible(true);
    // Going forward, page 1 moves from c to c - slideDistance and page 2 from c + slideDistance to
    // c; going back undoes it.
    const float shift = static_cast<float>(forward ? -slideDistance : slideDistance);
    for (int page = 1; page <= 2; ++page) {
        engine::Node* panel = getChildByTag(110 + page);
        if (!panel) continue;
        auto* move = engine::MoveTo::create(kSlideSeconds, at(panel->getPositionX() + shift, panel->getPositionY()));
        if (page == 1) {
            pageSliding = 1;
            // Page 1 alone carries the release, so the flag falls once, 0.6 s after the start: 0.4
            // s of slide and 0.2 s of pause.
            panel->runAction(engine::Sequence::create(move, engine::DelayTime::create(kSlidePause),
                                                      engine::CallFunc::create([this] { pageSliding = 0; }), nullptr));
        } else {
            panel->runAction(move);
        }
    }
}

// Answers true just for a release that ends the press, which is when the handlers act. A finger
// that slides off the button takes the tint away. While the pages slide, touches are dropped with
// no tint or sound.
bool DragonChoosePopup::followPress(engine::Ref* sender, TouchEventType type) {
    auto* button = dynamic_cast<engine::ui::Widget*>(sender);
    if (!button || pageSliding == 1) return false;
    GameManager* manager = GameManager::getInstance();
    switch (type) {
        case TouchEventType::BEGAN: manager->FindChildNodeSetColor(button, kPressTint); return false;
        case TouchEventType::MOVED:
            if (!manager->containsPointWorld(button, button->getTouchMovePosition(), 0))
                manager->FindChildNodeSetColor(button, engine::Color3B::WHITE);
            return false;
        case TouchEventType::ENDED:
            manager->FindChildNodeSetColor(button, engine::Color3B::WHITE);
            sound.normalbuttonsound();
            return true;
        default: return false;
    }
}

void DragonChoosePopup::onClickDragonEnterBtn(engine::Ref* sender, TouchEventType type) {
    if (!followPress(sender, type)) return;
    auto* button = static_cast<engine::Node*>(sender);
    GameManager* manager = GameManager::getInstance();
    // The choice is stored before the request starts. selectedName receives the text key, not the
    // translated name.
    manager->selectedName = button->getName();
    manager->guildSelectIndex = button->getTag();
    savedata.setsendvalue1(CONTENTS_DRAGON_RAID);
    ScreenRequests::start(this, kEntry, 1);
}

void DragonChoosePopup::onClickCloseBtn(engine::Ref* sender, TouchEventType type) {
    if (!followPress(sender, type)) return;
    savedata.setalarmcnt(9999);
    savedata.setalarmnew(0);
    savedata.setalarmremove(0);
    // Comes last, because leaving the parent may destroy this popup.
    removeFromParent();
}

void DragonChoosePopup::onKeyReleased(engine::KeyCode key, engine::Event*) {
    if (key != engine::KeyCode::KEY_BACK || savedata.getbackbuttoncnt() != 0) return;
    sound.normalbuttonsound();
    savedata.setalarmcnt(9999);
    savedata.setalarmnew(0);
    savedata.setalarmremove(0);
    // A handler that tests this counter for 0, as this one does, passes over the back key until
    // the count has run down.
    savedata.setbackbuttoncnt(3);
    removeFromParent();
}

void DragonChoosePopup::scheduleFunction(float) {
    BackKeyGuard::countDown();
    if (ScreenRequests::isDone(kEntry)) {
        ServerWait::clear();
        const int verdict = savedata.getserverreturnvalue();
        if (verdict == 1) {
            // The day's count goes down here only on a grant, so a refusal leaves it as it was.
            savedata.settodaycontentsuse(CONTENTS_DRAGON_RAID, savedata.gettodaycontentsuse(CONTENTS_DRAGON_RAID) - 1);
            ResultLinks::addLoadingPopup(this, at(0.f, 0.f));
        } else {
            // Stored before the popup is made, as create() is given no number.
            savedata.setalarmcnt(verdict == kRefused ? 191 : 70);
            if (AlarmPopup* alarm = AlarmPopup::create()) {
                alarm->setAnchorPoint(at(0.f, 0.f));
                alarm->setPosition(at(0.f, 0.f));
                addChild(alarm, 99999);
            }
        }
    }
    if (savedata.getloadingcnt() == 1) {
        // Cleared before the fade starts, so that the next frame does not start a second one.
        savedata.setloadingcnt(0);
        // The callback holds this popup, which must live until the fade has called it.
        LoadingPopup::fadeToBattle(this, [this] { goToDragonScene(); });
    }
}

void DragonChoosePopup::goToDragonScene() {
    BattleScene::replaceWhenBuilt(BATTLE_TYPE_DRAGONRAID);
}
