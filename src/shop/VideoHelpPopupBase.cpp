/*
 * Builds the shared parts of a help popup in one pass and handles its two ways out, the OK button
 * and the back key. A derived init calls buildFrame before it places anything, since that stores
 * the node the later widgets hang on, and then schedules the tick that runs the back-button
 * counter down. The texts are made from the counts passed in and are not updated afterwards.
 */
#include "shop/VideoHelpPopupBase.h"

#include "core/GameManager.h"
#include "core/LayerListeners.h"
#include "core/TextFormat.h"
#include "engine/Engine.h"
#include "ui/BackKeyGuard.h"
#include "ui/ScreenWidgets.h"

namespace {


// n mod m within 0 .. m - 1, also for a negative count.
int cycleStep(int n, int m) {
    // The remainder takes the sign of n, so a negative one is shifted up by m; the added 1 makes
    // it a step from 1 to m. With m 10, 12 gives 3, 20 gives 1 and -1 gives 10. m must not be 0.
    const int r = n % m;
    return (r < 0 ? r + m : r) + 1;
}

}  // namespace

VideoHelpPopupBase::~VideoHelpPopupBase() = default;

engine::Label* VideoHelpPopupBase::line(const std::string& text, float size) {
    engine::Label* label = engine::Label::createWithTTF(text, GameManager::getInstance()->getLanguageString3(), size);
    label->setTextColor(engine::Color4B(235, 235, 235, 255));
    label->enableShadow(engine::Color4B(0, 0, 0, 255), engine::Size(2.f, -2.f), 0);
    return label;
}

void VideoHelpPopupBase::place(engine::Node* parent, engine::Node* child, float x, float y, int z, float ax,
                               float ay) {
    child->setAnchorPoint(engine::Vec2(ax, ay));
    child->setPosition(engine::Vec2(x, y));
    parent->addChild(child, z);
}

bool VideoHelpPopupBase::buildFrame(engine::Node* shown, int watched, int limit, int steps) {
    GameManager* manager = GameManager::getInstance();
    LayerListeners::keys(this);
    manager->blackSpriteCreate(this, 150);
    // Stored before the first place call below, which uses it as the parent.
    frame = shown;
    manager->addChild_WindowCenterOffset(this, frame, 1, 0, 0);

    okbutton = ScreenWidgets::makeButton("res/button.png", -1, [this](engine::Ref* sender, engine::ui::Widget::TouchEventType event) {
        onClickOKBtn(sender, event);
    });
    place(frame, okbutton, 495.f, 30.f, 3, 0.f, 0.f);
    oklabel = engine::Label::createWithTTF(manager->getLanguageString("globalstr464"), manager->getLanguageString3(), 25.f);
    oklabel->enableShadow(engine::Color4B(0, 0, 0, 255), engine::Size(2.f, -2.f), 0);
    // A child of the button, so its position counts from the button's corner, not the frame's.
    place(okbutton, oklabel, 101.f, 37.f, 5, 0.5f, 0.5f);

    titlelabel = line(manager->getLanguageString("globalstr1416"), 23.f);
    place(frame, titlelabel, 366.f, 465.f, 5, 0.5f, 1.f);
    countlabel = line(TextFormat::fill(manager->getLanguageString("globalstr675"), {watched, limit}), 18.f);
    place(frame, countlabel, 30.f, 25.f, 3, 0.f, 0.f);
    nextlabel = line(TextFormat::fill(manager->getLanguageString("globalstr676"), {cycleStep(watched, steps)}), 18.f);
    place(frame, nextlabel, 30.f, 55.f, 3, 0.f, 0.f);
    notelabel = line(manager->getLanguageString("globalstr1419"), 18.f);
    place(frame, notelabel, 30.f, 85.f, 3, 0.f, 0.f);
    return true;
}

void VideoHelpPopupBase::onClickOKBtn(engine::Ref* sender, engine::ui::Widget::TouchEventType event) {
    if (!ScreenWidgets::followPress(sender, event)) return;
    sound.normalbuttonsound();
    savedata.setalarmcnt(9999);
    savedata.setalarmnew(0);
    savedata.setalarmremove(0);
    // Comes last, as leaving the parent can release the popup and its members with it.
    removeFromParent();
}

void VideoHelpPopupBase::scheduleFunction(float) {
    // Stops at 0, the value at which newQuestPopup accepts the back key again.
    if (savedata.getbackbuttoncnt() >= 1) savedata.setbackbuttoncnt(savedata.getbackbuttoncnt() - 1);
}

void VideoHelpPopupBase::onKeyReleased(engine::KeyCode key, engine::Event*) {
    if (!BackKeyGuard::take(key)) return;
    removeFromParent();
}
