/*
 * Builds the surroundings of a daily quest list and handles the actions around its rows. build
 * attaches the dimming cover, panel, title and buttons to the popup and hands back the two nodes a
 * caller may need later. A press on the reset-time button should lead to startServerTime, and the
 * finished reply to showServerTime. The class holds no state: the request travels through
 * SaveData, and close works directly on the caller's own pointers.
 */
#include "shop/QuestListFrame.h"

#include "core/GameManager.h"
#include "core/SaveData.h"
#include "engine/Engine.h"
#include "lobby/InformationPopup.h"
#include "lobby/InitTimeHelpPopup.h"
#include "lobby/MainScene.h"
#include "net/ServerWait.h"
#include "shop/ShopLabel.h"
#include "ui/CoverButtons.h"
#include "ui/ScreenRequests.h"

namespace {

constexpr int kQuestHelpTopic = 1;
constexpr int kInitTimeZ = 7777;

}  // namespace

QuestListFrame::Built QuestListFrame::build(engine::Node* popup, int x0, int y0, CoverButtons& buttons,
                                            const ScreenWidgets::TouchHandler& onInitTime) {
    GameManager* manager = GameManager::getInstance();
    Built built;
    auto* cover = engine::ui::Button::create("Button/allcheckbutton.png");
    cover->setScale(50.f);
    // Black at opacity 150 of 255 lets the screen behind show through faintly.
    cover->setColor(engine::Color3B(0, 0, 0));
    cover->setOpacity(150);
    const engine::Vec2 centre = manager->getWindowCenterOffset();
    ShopLabel::place(popup, cover, centre.x, centre.y, 0);

    built.panel = engine::Sprite::create("Popup/questpopup.png");
    ShopLabel::place(popup, built.panel, static_cast<float>(x0), static_cast<float>(y0), 1, 0.f, 0.f);
    const engine::Size panelSize = built.panel->getContentSize();

    engine::Label* title = ShopLabel::make(ShopLabel::text("globalstr834"), 28.f);
    ShopLabel::darkEdge(title);
    ShopLabel::place(popup, title, static_cast<float>(manager->winWidthOffset) + 640.f, static_cast<float>(y0 + 619), 3);

    built.initTimeButton = ScreenWidgets::makeButton("Button/initTimeBtn.png", -1, onInitTime);
    built.initTimeButton->setScale(1.06f);
    // This button is a child of the panel, so it is placed from the panel's centre, while the
    // title and the press areas below are in popup coordinates.
    ShopLabel::place(built.panel, built.initTimeButton, panelSize.width / 2.f - 260.f, panelSize.height / 2.f + 295.f, 5);

    buttons.build(popup, 100);
    const float x = static_cast<float>(x0);
    const float y = static_cast<float>(y0);
    // Press areas are left, right, bottom, top, then the cover's position. With x0 = 300 the close
    // area runs from x 931 to 1071.
    buttons.add({kClose, x + 631.f, x + 771.f, y + 593.f, y + 720.f, "ButtonCover/xcover.png",
                 engine::Vec2(x + 671.f, y + 604.f)});
    // The help area begins 60 left of the panel's edge, so a press outside the panel can still
    // count.
    buttons.add({kHelp, x - 60.f, x + 66.f, y + 590.f, y + 720.f, "ButtonCover/mulumcover.png",
                 engine::Vec2(x + 13.f, y + 598.f)});
    return built;
}

void QuestListFrame::startServerTime(engine::Node* owner) {
    // The request number and counters are written before the runner is added, so they are in place
    // when it starts work.
    SaveData data;
    data.setwhatserverloading(kServerTime);
    data.setfullloadingcnt(1);
    data.setnowloadingcnt(0);
    ScreenRequests::addRunner(owner);
}

void QuestListFrame::showServerTime(engine::Node* owner) {
    // The wait is cleared first, so it ends even when the popup cannot be created.
    ServerWait::clear();
    if (InitTimeHelpPopup* help = InitTimeHelpPopup::create()) {
        help->setAnchorPoint(engine::Vec2(0.f, 0.f));
        help->setPosition(engine::Vec2(0.f, 0.f));
        owner->addChild(help, kInitTimeZ);
    }
}

void QuestListFrame::help(engine::Node* owner) { InformationPopup::openOn(owner, kQuestHelpTopic); }

// The three pointers are references, so the caller's own fields become null and the listeners are
// not removed twice. The caller must not use the popup afterwards unless it holds a reference
// itself.
void QuestListFrame::close(engine::Node* popup, engine::EventListener*& keys, engine::EventListener*& touches,
                           engine::Node*& container) {
    // Holds the popup through the lobby call and both removals, any of which could drop its last
    // other reference.
    engine::RefPtr<engine::Node> keep(popup);
    if (keys) popup->getEventDispatcher()->removeEventListener(keys);
    if (touches) popup->getEventDispatcher()->removeEventListener(touches);
    keys = nullptr;
    touches = nullptr;
    // The cast gives null when no lobby scene is live, and the shortcut is then skipped.
    if (auto* town = dynamic_cast<MainScene*>(GameManager::getInstance()->liveMainScene)) town->questmoveFunction();
    if (container) container->removeFromParent();
    container = nullptr;
    popup->removeFromParent();
}
