/*
 * Polls saved flags on a scheduled tick to carry the server list request from waiting to a screen
 * of buttons. Entering the scene starts the wait and the tick; the tick handles a retry, a
 * given-up load and a finished reply, and builds the lists one tick after that reply.
 * ServerListBoard makes and places the buttons, while this code sorts the board's rows between
 * those two steps. A press returns through the board's choose handler, which stores the slot
 * before the next popup is made, since ServerMoveChoosePopup reads it while it is being set up.
 */
#include "boot/ServerChoosePopup.h"

#include <algorithm>

#include "boot/RealServerChoosePopup.h"
#include "boot/ServerMoveChoosePopup.h"
#include "core/GameManager.h"
#include "engine/base/CreateNode.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/Button.h"
#include "net/ReloadCode.h"
#include "net/ReloadPopup.h"
#include "net/RequestDispatch.h"
#include "net/ServerLoadingPopup.h"
#include "net/ServerWait.h"
#include "ui/ScreenWidgets.h"

namespace {
constexpr int kServerList = 54;
// One above the 99999 of the reload popup, so loading and choice popups lie over it.
constexpr int kPopupZ = 100000;
}  // namespace

ServerChoosePopup* ServerChoosePopup::createScene() { return engine::createNode<ServerChoosePopup>(); }

ServerChoosePopup::ServerChoosePopup() = default;
ServerChoosePopup::~ServerChoosePopup() = default;

bool ServerChoosePopup::init() {
    if (!Scene::init()) return false;
    setName("ServerChoosePopup");
    m_board.setChooseHandler([this](int slot) { chooseServer(slot); });
    RequestDispatch::makeAhead();
    // Made with the launch, before the first frame, what the list's frame shows costs it nothing.
    if (engine::Director::getInstance()->getRunningScene() == nullptr) {
        // The parts hang on a node outside any scene until buildList moves them over. If a scene
        // is already running, m_frameAhead stays null and buildList makes the frame itself.
        m_frameAhead = engine::RefPtr<engine::Node>(engine::Node::create());
        m_frameAheadLines = std::make_unique<engine::LogCapture>();
        m_frameAheadLines->start();
        buildFrameOn(m_frameAhead.get());
        m_frameAheadLines->stop();
    }
    return true;
}

void ServerChoosePopup::onEnterTransitionDidFinish() {
    Scene::onEnterTransitionDidFinish();
    // A scene can be entered more than once; the flag keeps a second entry from starting another
    // request and wiping the stored choice.
    if (m_started) return;
    m_started = true;
    data.setalarmcnt(9999);
    data.setalarmnew(0);
    data.setalarmremove(0);
    data.settempserverchoose(0);
    data.seteffectsoundonoff(1);
    ServerWait::start(kServerList, 1);
    addRunner();
    schedule(&ServerChoosePopup::scheduleFunction);
}

void ServerChoosePopup::addRunner() { ScreenWidgets::addPopup(this, ServerLoadingPopup::create(), kPopupZ); }

void ServerChoosePopup::scheduleFunction(float) {
    // Flag and count are reset together, so one retry adds one loading popup and a count left from
    // the failed load does not pass for a finished one.
    if (data.getreloadonoff() == RELOAD_RETRY) {
        data.setreloadonoff(RELOAD_NORMAL);
        data.setnowloadingcnt(0);
        addRunner();
    }
    if (data.getreloadonoff() == RELOAD_GAVE_UP) {
        // The state moves on before the popup is made, so the next tick does not add a second one.
        data.setreloadonoff(RELOAD_POPUP_SHOWN);
        ReloadPopup* popup = ReloadPopup::create();
        popup->setPopupType(0);
        ScreenWidgets::addPopup(this, popup, 99999);
    }
    // Tested ahead of the reply branch, so a flag set there waits for the following tick.
    if (m_listDue) {
        m_listDue = false;
        buildList();
    } else if (data.getnowloadingcnt() >= data.getfullloadingcnt() && data.getwhatserverloading() == kServerList) {
        ServerWait::clear();
        if (ServerListBoard::listsAny(GameManager::getInstance()->testServer != 0)) {
            // The reply's frame reads it; the lists are made on the frame after, which has
            // nothing else to do.
            m_listDue = true;
        } else {
            // A list without a server to choose is no way on: the reload popup asks again.
            engine::log("!!!! ServerChoosePopup: the server list names no server");
            ServerWait::failAnswered(kServerList, 1);
        }
    }
    // ServerMoveChoosePopup sets this count to 3 on the back key and removes itself; the ticks
    // here then bring it down to 0.
    if (data.getbackbuttoncnt() >= 1) data.setbackbuttoncnt(data.getbackbuttoncnt() - 1);
}

void ServerChoosePopup::buildList() {
    if (m_board.built()) return;
    GameManager* manager = GameManager::getInstance();

    // The backdrop takes every touch that misses the lists.
    engine::ui::Button* backdrop = engine::ui::Button::create("Popup/popupblackcover.png");
    backdrop->setAnchorPoint(engine::Vec2(0.f, 0.f));
    backdrop->setPosition(-300.f, 0.f);
    backdrop->setOpacity(180);
    backdrop->setScale(2.f);
    addChild(backdrop, -1);
    if (m_frameAhead) {
        m_frameAheadLines->writeAll();
        m_frameAheadLines.reset();
        // In the order they were made, so that they draw as when made here.
        const std::vector<engine::Node*> parts = m_frameAhead->getChildren();
        // The loop walks a copy, because removeChild changes the child list, and the held
        // reference keeps a part alive while it has no parent.
        for (engine::Node* part : parts) {
            const engine::RefPtr<engine::Node> held(part);
            m_frameAhead->removeChild(part, false);
            addChild(part, part->getLocalZOrder());
        }
        m_frameAhead = nullptr;
    } else {
        buildFrameOn(this);
    }
    // buildLists fills the rows, the sorts reorder them, and placeRows turns that order into
    // positions, so the three steps cannot change places.
    m_board.buildLists(manager->testServer != 0);
    sortList();
    sortList2();
    sortList3();
    m_board.placeRows();
}

void ServerChoosePopup::buildFrameOn(engine::Node* owner) {
    engine::Sprite* background = engine::Sprite::create("MainScene/introscene.png");
    background->setAnchorPoint(engine::Vec2(0.f, 0.f));
    background->setPosition(0.f, 0.f);
    owner->addChild(background, 0);

    ServerListBoard::Options options;
    options.footerKey = "globalstr1633";
    options.statusWords = true;
    m_board.buildFrame(owner, options);
}

// Ascending by sortKey. Rows with equal keys compare false both ways, and the stable sorts then
// leave them in creation order.
bool ServerChoosePopup::serverListDescList(sServerListStruct a, sServerListStruct b) { return a.sortKey < b.sortKey; }

// Reorders the rows but not the board's entries: buttonNo in band 1 is a place in the entries,
// which must stay as created.
void ServerChoosePopup::sortList() {
    std::stable_sort(m_board.rows(1).begin(), m_board.rows(1).end(), serverListDescList);
}

void ServerChoosePopup::sortList2() {
    std::stable_sort(m_board.rows(2).begin(), m_board.rows(2).end(), serverListDescList);
}

void ServerChoosePopup::sortList3() {
    std::stable_sort(m_board.rows(3).begin(), m_board.rows(3).end(), serverListDescList);
}

void ServerChoosePopup::onClickServerBtn(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
    m_board.onClickServerBtn(sender, type);
}

void ServerChoosePopup::chooseServer(int slot) {
    sound.normalbuttonsound();
    data.settempserverchoose(slot);
    const int moveState = engine::SettingsStore::getInstance().getInt("saveServerMoveState", 0);
    engine::Node* popup = nullptr;
    if (moveState == 1) {
        popup = ServerMoveChoosePopup::create();
    } else if (moveState == 0) {
        popup = RealServerChoosePopup::create();
    }
    ScreenWidgets::addPopup(this, popup, kPopupZ);
}
