/*
 * Runs leaving a battle as a chain of server requests. confirmAction picks and starts the first
 * one; each call of serverWaitStep then reads the progress in savedata and retries, reports a
 * failure or takes the next step. An accepted ticket leads to the account load, and only the
 * answer to that load brings the town.
 */
#include "ui/HomeOkPopup.h"

#include "core/GameManager.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "net/ReloadCode.h"
#include "net/ReloadPopup.h"
#include "net/ServerLoadingPopup.h"
#include "net/ServerWait.h"
#include "ui/AlarmPopup.h"
#include "ui/ScreenOpeners.h"

namespace {
// The server refused to spend the ticket.
constexpr int kTicketRefused = 10000;
constexpr int kTicketRefusedAlarm = 191;

bool spendsTicket(int content) {
    switch (content) {
        case 3: case 4: case 5: case 101: case 102: case 104: case 106: return true;
        default: return false;
    }
}

void addAtOrigin(engine::Node* parent, engine::Node* child, int z) {
    child->setAnchorPoint(engine::Vec2(0.f, 0.f));
    child->setPosition(engine::Vec2(0.f, 0.f));
    parent->addChild(child, z);
}
}  // namespace

HomeOkPopup::~HomeOkPopup() = default;

// The town to return to: the guild hub in the cross-server town, the lobby otherwise.
engine::Scene* HomeOkPopup::createTownScene() { return ScreenOpeners::createTownScene(); }

// Either is made over frames.
void HomeOkPopup::replaceWithTownScene() { ScreenOpeners::replaceWithTownScene(); }

void HomeOkPopup::touchStarted() { engine::log("!!!!winWidthOffset : %d", GameManager::getInstance()->winWidthOffset); }

void HomeOkPopup::confirmAction() {
    sound.normalbuttonsound();
    const int content = savedata.getsendvalue1();
    if (spendsTicket(content)) {
        startRequest(kTicketUseCode);
    } else if (content == 105) {
        // Content 105 loads without touching contentLeftFlag; the other contents without a ticket
        // set it before their load.
        startRequest(kUserLoadCode);
    } else {
        GameManager::getInstance()->contentLeftFlag = 1;
        startRequest(kUserLoadCode);
    }
}

// The loading cover goes above the popups at 99999. The request is started even if the cover
// cannot be made.
void HomeOkPopup::startRequest(int code) {
    ServerWait::start(code, 1);
    if (ServerLoadingPopup* runner = ServerLoadingPopup::create()) addAtOrigin(this, runner, 100000);
}

void HomeOkPopup::serverWaitStep() {
    if (savedata.getreloadonoff() == RELOAD_RETRY) {
        savedata.setreloadonoff(RELOAD_NORMAL);
        // Back to 0 first, so that the answered test below does not count the progress of the
        // failed try.
        savedata.setnowloadingcnt(0);
        if (ServerLoadingPopup* runner = ServerLoadingPopup::create()) addAtOrigin(this, runner, 100000);
    }
    if (savedata.getreloadonoff() == RELOAD_GAVE_UP) {
        // The state moves on before the popup is made, so that the next step does not open a
        // second one.
        savedata.setreloadonoff(RELOAD_POPUP_SHOWN);
        if (ReloadPopup* popup = ReloadPopup::create()) {
            popup->setPopupType(0);
            addAtOrigin(this, popup, 99999);
        }
    }
    const bool answered = savedata.getnowloadingcnt() >= savedata.getfullloadingcnt();
    if (answered && savedata.getwhatserverloading() == kUserLoadCode) {
        ServerWait::clear();
        // The town follows whatever the full load answered.
        replaceWithTownScene();
        return;
    }
    if (answered && savedata.getwhatserverloading() == kTicketUseCode) {
        ServerWait::clear();
        // The answer is read after the clear, which therefore has to leave it alone.
        if (savedata.getserverreturnvalue() == kTicketRefused) {
            savedata.setalarmcnt(kTicketRefusedAlarm);
            if (AlarmPopup* alarm = AlarmPopup::create()) addAtOrigin(this, alarm, 99999);
            // A refusal ends here: the flag is not set and the account is not loaded.
            return;
        }
        GameManager::getInstance()->contentLeftFlag = 1;
        startRequest(kUserLoadCode);
    }
}
