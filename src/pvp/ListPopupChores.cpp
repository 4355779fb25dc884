/*
 * Runs the requests and messages that several popups share, with no state of its own: everything
 * passes between frames through SaveData. A caller starts a request, asks each tick whether its
 * replies are in, and lets the retry step put the runner back or raise the reload popup. Banners
 * and popups are added to the owner node that the caller passes.
 */
#include "pvp/ListPopupChores.h"

#include "core/GameManager.h"
#include "core/SaveData.h"
#include "engine/scene/Label.h"
#include "net/ReloadCode.h"
#include "net/ReloadPopup.h"
#include "net/ServerLoadingPopup.h"
#include "net/ServerWait.h"
#include "ui/AlarmPopup.h"

namespace {

void place(engine::Node* node, const engine::Vec2& at) {
    node->setAnchorPoint(engine::Vec2(0.f, 0.f));
    node->setPosition(at);
}

void addRunner(engine::Node* owner) {
    if (ServerLoadingPopup* runner = ServerLoadingPopup::create()) {
        place(runner, engine::Vec2(0.f, 0.f));
        owner->addChild(runner, 100000);
    }
}

}  // namespace

void ListPopupChores::showMessage(engine::Node* owner, int kind, const engine::Vec2& at) {
    // AlarmPopup::create takes no kind, so the kind is stored before the banner is made.
    SaveData().setalarmcnt(kind);
    if (AlarmPopup* banner = AlarmPopup::create()) {
        place(banner, at);
        owner->addChild(banner, 99999);
    }
}

void ListPopupChores::resetMessage() {
    SaveData save;
    save.setalarmcnt(9999);
    save.setalarmnew(0);
    save.setalarmremove(0);
}

void ListPopupChores::startRequest(engine::Node* owner, int code) {
    ServerWait::start(code, 1);
    addRunner(owner);
}

// The code must match too, or the finished wait of another request would pass for this one. More
// replies than expected still count as answered.
bool ListPopupChores::answered(int code) {
    const SaveData save;
    return save.getwhatserverloading() == code && save.getnowloadingcnt() >= save.getfullloadingcnt();
}

void ListPopupChores::retryOrGiveUp(engine::Node* owner) {
    SaveData save;
    if (save.getreloadonoff() == RELOAD_RETRY) {
        // Cleared before the runner is added, so one retry signal adds one runner and not one a
        // frame.
        save.setreloadonoff(RELOAD_NORMAL);
        // The replies are counted from 0 again, while the awaited code and the full count stay, so
        // answered() works unchanged for the repeated request.
        save.setnowloadingcnt(0);
        addRunner(owner);
    }
    if (save.getreloadonoff() == RELOAD_GAVE_UP) {
        // Moves the state on, so the next tick does not add a second popup.
        save.setreloadonoff(RELOAD_POPUP_SHOWN);
        if (ReloadPopup* popup = ReloadPopup::create()) {
            popup->setPopupType(0);
            place(popup, engine::Vec2(0.f, 0.f));
            owner->addChild(popup, 99999);
        }
    }
}

void ListPopupChores::backGuardStep() {
    SaveData save;
    if (save.getbackbuttoncnt() > 0) save.setbackbuttoncnt(save.getbackbuttoncnt() - 1);
}

void ListPopupChores::outlineAndShadow(engine::Label* label, int outline) {
    label->enableOutline(engine::Color4B(0, 0, 0, 255), outline);
    label->enableShadow(engine::Color4B(0, 0, 0, 255), engine::Size(2.f, -2.f));
}

std::string ListPopupChores::separated(long long value) {
    // The digits alone are grouped: "-123" never becomes "-,123".
    const bool negative = value < 0;
    // Negated as unsigned, because the smallest long long has no positive counterpart. For example
    // -1234567 gives 1234567, then "1,234,567", and the sign is put back in front.
    const unsigned long long magnitude =
        negative ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    const std::string digits = GameManager::getInstance()->insert_separator(std::to_string(magnitude), ',', 3);
    return negative ? "-" + digits : digits;
}
