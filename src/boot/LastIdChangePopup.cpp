/*
 * Shows the pending name, waits for a press on one of two areas, and turns a confirmation into one
 * of three server requests. The touch handlers pair a press with its release, and confirm then
 * picks the request code from the lobby mode and the saved flags. From there the scheduled tick
 * takes over: it finds the finished request, clears the wait and reads the server's return value.
 * A refusal puts an alarm on top and leaves the popup open, while a success updates the saved
 * state and removes it. Cancel and the back key are held back while a request stands.
 */
#include "boot/LastIdChangePopup.h"

#include "boot/NicknameCheck.h"
#include "core/GameManager.h"
#include "core/LayerListeners.h"
#include "engine/base/CreateNode.h"
#include "engine/input/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/SettingsStore.h"
#include "guild/GuildDollPopup.h"
#include "lobby/ChattingPopup.h"
#include "net/ServerWait.h"
#include "ui/PressCover.h"
#include "ui/ScreenRequests.h"
#include "ui/ScreenWidgets.h"

using engine::Vec2;

namespace {
constexpr int kPopupZ = 100000;
constexpr int kWorldGuildTown = 3;
// The return value that means success for both nickname requests. The doll rename reports success
// with 1 instead, so the two answers cannot share one check.
constexpr int kDone = 55;
constexpr int kNameRefused = 78;
const engine::Color4B kMessageColour(169, 196, 239, 255);

engine::SettingsStore& store() { return engine::SettingsStore::getInstance(); }
}  // namespace

// The two touch areas share one height and leave a gap of 40 between them: cancel spans x 400 to
// 620, confirm 660 to 880. No point can therefore hit both.
const engine::Rect LastIdChangePopup::kConfirmRect(660.f, 120.f, 220.f, 113.f);
const engine::Rect LastIdChangePopup::kCancelRect(400.f, 120.f, 220.f, 113.f);

LastIdChangePopup* LastIdChangePopup::create() { return engine::createNode<LastIdChangePopup>(); }

LastIdChangePopup::LastIdChangePopup() = default;
LastIdChangePopup::~LastIdChangePopup() = default;

int LastIdChangePopup::nicknameResultKind(int result) {
    // A result the client has no message for: the name was not taken.
    const int kind = NicknameCheck::serverRefusalKind(result);
    // A kind of 0 from the check means it has no message for this result, so the general name
    // refusal 78 stands in and the alarm still has something to show.
    return kind != 0 ? kind : kNameRefused;
}

// Maps a failed doll rename to its alarm kind, for example 100 to 77. The success value 1 is
// handled by the caller beforehand; here it would fall into the default, as an unlisted result
// does, and give 3.
int LastIdChangePopup::dollResultKind(int result) {
    switch (result) {
        case 100:
            return 77;
        case 2:
            return 78;
        case 3:
            return 75;
        case 4:
            return 82;
        default:
            return 3;
    }
}

void LastIdChangePopup::tellChatOverlays(const std::string& nickname) {
    const GameManager* manager = GameManager::getInstance();
    // Either scene pointer may be null, and a child with the chat tag may be of another type; both
    // cases end as a null chat and are skipped.
    for (engine::Node* scene : {manager->liveMainScene, manager->liveGuildScene}) {
        // A scene without an overlay (chat barred, or below stage 5) has nobody to tell.
        if (auto* chat = scene ? dynamic_cast<ChattingPopup*>(scene->getChildByTag(ChattingPopup::kTag)) : nullptr) {
            chat->setNickname(nickname);
        }
    }
}

// What GuildInfoPopup::refreshDollPopup does: the doll panel of the live my-guild panel redraws.
void LastIdChangePopup::refreshDollPanel() { GuildDollPopup::refreshOn(GameManager::getInstance()->liveGuildInfoPopup); }

bool LastIdChangePopup::init() {
    if (!Layer::init()) return false;
    // Cleared on opening, so that a 1 found here afterwards reports a rename finished by this
    // popup. Cancelling leaves it at 0.
    data.setrealtempvalue18(0);

    LayerListeners::keys(this);
    LayerListeners::touches(this, true);

    GameManager* manager = GameManager::getInstance();
    manager->blackSpriteCreate(this, 150);
    panel = engine::Sprite::create("Popup/okpopup.png");
    panel->setAnchorPoint(Vec2(0.f, 0.f));
    // With its anchor at the lower left corner, the panel's position adds straight onto its
    // children's. At a window offset of 0 the cancel text lands at 322 + 198 = 520 and 110 + 64 =
    // 174, inside the cancel area.
    panel->setPosition(322.f + static_cast<float>(manager->winWidthOffset), 110.f);
    addChild(panel, 1);

    engine::Label* cancelText = ScreenWidgets::makeLabel(manager->getLanguageString("globalstr463"), 27.f);
    ScreenWidgets::shadow(cancelText);
    cancelText->setPosition(198.f, 64.f);
    panel->addChild(cancelText, 3);
    engine::Label* confirmText = ScreenWidgets::makeLabel(manager->getLanguageString("globalstr464"), 27.f);
    ScreenWidgets::shadow(confirmText);
    confirmText->setPosition(438.f, 64.f);
    panel->addChild(confirmText, 3);

    pressCover.build(this);

    // The three labels start empty; positionFunction gives them text, outline and place, so they
    // must all exist before it is called.
    titleLabel = ScreenWidgets::makeLabel("", 28.f);
    addChild(titleLabel, 3);
    nameLabel = ScreenWidgets::makeLabelInFont("", "fonts/nicknamefont.otf", 26.f);
    addChild(nameLabel, 3);
    messageLabel = ScreenWidgets::makeLabel("", 24.f);
    addChild(messageLabel, 3);
    positionFunction();

    schedule(&LastIdChangePopup::scheduleFunction);
    return true;
}

void LastIdChangePopup::positionFunction() {
    GameManager* manager = GameManager::getInstance();
    const float x = static_cast<float>(manager->winWidthOffset);

    titleLabel->setString(manager->getLanguageString("globalstr768"));
    titleLabel->enableOutline(ScreenWidgets::kBlack, 1);
    ScreenWidgets::shadow(titleLabel);
    titleLabel->setPosition(640.f + x, 562.f);

    nameLabel->setString(store().getString("savlastidchange"));
    nameLabel->enableOutline(ScreenWidgets::kBlack, 2);
    ScreenWidgets::shadow(nameLabel);
    nameLabel->setPosition(640.f + x, 415.f);

    messageLabel->setString(manager->getLanguageString("globalstr769"));
    // The width has to be measured before setDimensions, which fixes the box at 560 and would hide
    // the text's own width. A text 400 wide is placed at 340, one of 558 or more at 330.
    const bool oneLine = messageLabel->getContentSize().width < 558.f;
    messageLabel->setPosition(640.f + x, oneLine ? 340.f : 330.f);
    messageLabel->setDimensions(560.f, 150.f);
    messageLabel->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
    messageLabel->enableOutline(ScreenWidgets::kBlack, 1);
    ScreenWidgets::shadow(messageLabel);
    messageLabel->setTextColor(kMessageColour);
}

bool LastIdChangePopup::onTouchBegan(engine::Touch* touch, engine::Event*) {
    const Vec2 at = PressCover::designPoint(touch);
    if (kConfirmRect.containsPoint(at)) pressCover.press("ButtonCover/buttoncover1.png", 659.f, 138.f, 2);
    if (kCancelRect.containsPoint(at)) pressCover.press("ButtonCover/buttoncover1.png", 419.f, 138.f, 1);
    // Returning true claims the touch even outside both areas, so its move and end events come
    // here too.
    return true;
}

void LastIdChangePopup::onTouchMoved(engine::Touch* touch, engine::Event*) {
    const Vec2 at = PressCover::designPoint(touch);
    pressCover.follow(2, kConfirmRect.containsPoint(at));
    pressCover.follow(1, kCancelRect.containsPoint(at));
}

void LastIdChangePopup::onTouchEnded(engine::Touch* touch, engine::Event*) {
    const Vec2 at = PressCover::designPoint(touch);
    // The release yields the number of the button that was pressed. It must match the area under
    // the finger, so a press begun on cancel and let go over confirm does nothing.
    const int pressed = pressCover.release();
    if (kConfirmRect.containsPoint(at) && pressed == 2) {
        // A second confirmation is ignored while the first request stands, so a double tap cannot
        // send the rename twice.
        if (ScreenRequests::standsFor(this)) return;
        sound.normalbuttonsound();
        confirm();
    } else if (kCancelRect.containsPoint(at) && pressed == 1) {
        // Gone while its request stands, the popup would leave the retry's answer to no screen:
        // the server would rename the player and take the diamonds, the device not.
        if (ScreenRequests::standsFor(this)) return;
        sound.normalbuttonsound();
        data.setalarmcnt(9999);
        data.setalarmnew(0);
        data.setalarmremove(0);
        removeFromParent();
    }
}

// Chooses the request. The guild town is tested first, so there the name goes to the doll whatever
// the nickname flag says; elsewhere the flag separates a change from a first nickname.
void LastIdChangePopup::confirm() {
    int code = kFirstNickname;
    if (GameManager::getInstance()->lobbyMode == kWorldGuildTown) {
        code = kDollRename;
    } else if (data.getidmakeonoff() == 1) {
        // The count differs by request, 9 for a change and 11 for a first nickname, and is set
        // before the request starts.
        data.setsenduservaluecnt(9);
        code = kNicknameChange;
    } else {
        data.setsenduservaluecnt(11);
    }
    ScreenRequests::start(this, code, 1);
}

void LastIdChangePopup::scheduleFunction(float) {
    if (data.getbackbuttoncnt() > 0) data.setbackbuttoncnt(data.getbackbuttoncnt() - 1);
    ScreenRequests::retryWhenAsked(this);
    ScreenRequests::reloadWhenGivenUp(this);

    if (ScreenRequests::isDone(kDollRename)) {
        ServerWait::clear();
        const int result = data.getserverreturnvalue();
        // The wait is already cleared here, so this answer is handled once and the player can
        // confirm again after the alarm.
        if (result != 1) {
            ScreenRequests::showAlarm(this, dollResultKind(result), kPopupZ);
            return;
        }
        if (GameManager::getInstance()->lobbyMode == kWorldGuildTown) refreshDollPanel();
        data.setrealtempvalue18(1);
        removeFromParent();
        // removeFromParent may release the popup, so the tick ends here without touching its
        // members again.
        return;
    }
    if (ScreenRequests::isDone(kNicknameChange)) {
        finishNickname(kNicknameChange);
    } else if (ScreenRequests::isDone(kFirstNickname)) {
        finishNickname(kFirstNickname);
    }
}

// Shared end of both nickname requests; the code decides which saved values change once the result
// is a success.
void LastIdChangePopup::finishNickname(int code) {
    ServerWait::clear();
    const int result = data.getserverreturnvalue();
    if (result != kDone) {
        ScreenRequests::showAlarm(this, nicknameResultKind(result), kPopupZ);
        return;
    }
    const std::string nickname = store().getString("savlastidchange");
    if (code == kNicknameChange) {
        // Takes the price off the device's own copy of the balance, so 1000 becomes 700. A refusal
        // has returned above and leaves it untouched.
        data.setmydiavalue(data.getmydiavalue() - 300);
        store().setString("savsetmyidchar", nickname);
        tellChatOverlays(nickname);
        data.setrealtempvalue18(1);
        data.setmainvaluenew(3);
    } else {
        // From now on confirm sees the flag as 1 and sends a nickname change instead of a first
        // nickname.
        data.setidmakeonoff(1);
        store().setString("savsetmyidchar", nickname);
        data.setrealtempvalue19(1);
    }
    removeFromParent();
}

void LastIdChangePopup::onKeyReleased(engine::KeyCode key, engine::Event*) {
    // The count must have run down to 0. A handled key sets it to 3 and the tick lowers it by one
    // each time, so further back keys are ignored for three ticks.
    if (key != engine::KeyCode::KEY_BACK || data.getbackbuttoncnt() != 0) return;
    // Held here, the key goes to no screen beneath either while the request stands.
    if (ScreenRequests::standsFor(this)) {
        data.setbackbuttoncnt(3);
        return;
    }
    sound.normalbuttonsound();
    data.setalarmcnt(9999);
    data.setalarmnew(0);
    data.setalarmremove(0);
    data.setbackbuttoncnt(3);
    removeFromParent();
}
