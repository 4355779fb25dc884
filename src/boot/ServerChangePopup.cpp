/*
 * Shows the server list over the current screen and records the slot the player picks. After init
 * sends the list request, scheduleFunction waits for the reply and has the board build its rows. A
 * press travels from the board through the choose handler to chooseServer, which may go on to a
 * Google sign-in. Closing by button or back key leaves the same alarm values behind.
 */
#include "boot/ServerChangePopup.h"

#include "boot/GoogleSignIn.h"
#include "core/GameManager.h"
#include "core/LayerListeners.h"
#include "engine/base/CreateNode.h"
#include "engine/ui/Button.h"
#include "net/ServerWait.h"
#include "ui/ScreenRequests.h"
#include "ui/ScreenWidgets.h"

using engine::ui::Widget;

ServerChangePopup* ServerChangePopup::create() { return engine::createNode<ServerChangePopup>(); }

ServerChangePopup::ServerChangePopup() = default;
ServerChangePopup::~ServerChangePopup() = default;

bool ServerChangePopup::init() {
    if (!Layer::init()) return false;
    data.setgooglelogincnt(0);
    data.setwhatserverloading(0);
    data.setalarmcnt(9999);
    data.setalarmnew(0);
    data.setalarmremove(0);
    // Clears an earlier choice, so the slot stays 0 until a server button is pressed.
    data.settempserverchoose(0);

    LayerListeners::keys(this);

    // The dim cover takes the touches that miss the popup's own buttons.
    engine::ui::Button* dim = engine::ui::Button::create("Popup/popupblackcover.png");
    dim->setAnchorPoint(engine::Vec2(0.f, 0.f));
    // The picture hangs from its lower left corner, 300 to the left and at double scale, so it
    // reaches past the layer's left edge; z -1 keeps it beneath the board.
    dim->setPosition(-300.f, 0.f);
    dim->setOpacity(180);
    dim->setScale(2.f);
    addChild(dim, -1);

    ServerListBoard::Options options;
    options.footerKey = "globalstr1402";
    options.statusWords = false;
    options.quietStatusFont = "fonts/nicknamefont.otf";
    m_board.buildFrame(this, options);
    // The handler captures this, which holds because the board is a member and ends with the
    // popup.
    m_board.setChooseHandler([this](int slot) { chooseServer(slot); });

    engine::ui::Button* close = ScreenWidgets::makeButton(
        "Button/xBtn.png", 0, [this](engine::Ref* s, Widget::TouchEventType t) { onClickCloseBtn(s, t); });
    close->setScale(1.1f);
    GameManager::getInstance()->addChild_WindowCenterOffset(this, close, 106, 610, 270);

    ScreenRequests::start(this, kServerList, 1);
    schedule(&ServerChangePopup::scheduleFunction);
    return true;
}

void ServerChangePopup::scheduleFunction(float) {
    if (data.getbackbuttoncnt() >= 1) data.setbackbuttoncnt(data.getbackbuttoncnt() - 1);
    ScreenRequests::retryWhenAsked(this);
    // When the request was given up and a reload begins, the tick ends here and the list is not
    // touched.
    if (ScreenRequests::reloadWhenGivenUp(this)) return;
    if (ScreenRequests::isDone(kServerList)) {
        ServerWait::clear();
        // The rows are built once; a later finished reply only clears the wait and does not add a
        // second set of buttons.
        if (!m_board.built()) {
            // Unsorted here: the buttons stand in slot order.
            m_board.buildLists(GameManager::getInstance()->testServer != 0);
            m_board.placeRows();
        }
    }
}

void ServerChangePopup::onClickServerBtn(engine::Ref* sender, Widget::TouchEventType type) {
    m_board.onClickServerBtn(sender, type);
}

// The slot is stored before the sign-in starts, so the choice is already in place when that
// begins. With a guildSelectIndex other than 1 the press only records the slot, and the popup
// stays open.
void ServerChangePopup::chooseServer(int slot) {
    sound.normalbuttonsound();
    data.settempserverchoose(slot);
    if (GameManager::getInstance()->guildSelectIndex == 1) googleloginFunction();
}

void ServerChangePopup::googleloginFunction() {
    data.setgooglelogincode(2);
    GoogleSignIn::restart();
}

void ServerChangePopup::googleloginhandle(int value) { GoogleSignIn::googleloginhandle(value); }

void ServerChangePopup::onClickCloseBtn(engine::Ref* sender, Widget::TouchEventType type) {
    if (!ScreenWidgets::followPress(sender, type)) return;
    sound.normalbuttonsound();
    data.setalarmcnt(9999);
    data.setalarmnew(0);
    data.setalarmremove(0);
    // Last for a reason: the popup may be destroyed here, so its members must not be used
    // afterwards.
    removeFromParent();
}

void ServerChangePopup::onKeyReleased(engine::KeyCode key, engine::Event*) {
    if (key != engine::KeyCode::KEY_BACK || data.getbackbuttoncnt() != 0) return;
    sound.normalbuttonsound();
    // The counter holds off further back presses for three ticks, also on another screen that
    // counts it down, such as RealServerChoosePopup.
    data.setbackbuttoncnt(3);
    data.setalarmcnt(9999);
    data.setalarmnew(0);
    data.setalarmremove(0);
    removeFromParent();
}
