/*
 * Builds the mailbox popup in parts, then runs it from scheduleFunction, which polls once a frame
 * for finished server requests and for the platform's gifts. Server posts fill the last slots of
 * the list and gifts come before them, so a slot's position tells which way it is claimed. A claim
 * goes from the touch handlers to the server, then to a second request that reads the mailbox
 * again, and then to the reward popup or the event card scene. While the list and its rows are out
 * of step, the ready flag is false and touches do nothing. The rewards screen and the requests
 * learn about the claim through savedata and GameManager, which are filled before the request
 * starts.
 */
#include "shop/PostPopup.h"

#include <utility>

#include "core/GameManager.h"
#include "core/LayerListeners.h"
#include "net/ReloadCode.h"
#include "net/ReloadPopup.h"
#include "net/SERVER_STATE.h"
#include "net/ServerHelper.h"
#include "engine/director/NodeBuild.h"
#include "engine/Engine.h"
#include "engine/base/RefPtr.h"
#include "engine/extension/ScrollView.h"
#include "net/ServerWait.h"
#include "shop/BosangPopup.h"
#include "shop/EventCardScene.h"
#include "shop/PostBoxInfoPopup.h"
#include "shop/PostKinds.h"
#include "shop/ShopLabel.h"
#include "ui/BackKeyGuard.h"
#include "ui/ScreenRequests.h"
#include "ui/ScreenWidgets.h"

namespace {

using engine::Vec2;
using TouchEventType = engine::ui::Widget::TouchEventType;

// Request numbers: scheduleFunction matches them against finished requests, and a successful
// kClaim starts kReread.
constexpr int kClaim = 27;
constexpr int kReread = 28;
// Verdicts that claimAnswered tells apart; other values count as a failed claim.
constexpr int kClaimed = 1;
constexpr int kNothingLeft = 2;
constexpr int kNothingLeftMessage = 88;
// The message of a request that failed.
constexpr int kNetworkFailureMessage = 70;
constexpr int kPlatformRetries = 3;
constexpr float kPlatformRetryDelay = 2.f;
constexpr int kLegendZ = 100000;
constexpr int kRewardZ = 99999;
constexpr int kEventPostMode = 2;
constexpr float kCloseEnough = 25.f;

GameManager* gm() { return GameManager::getInstance(); }
float xoff() { return static_cast<float>(gm()->winWidthOffset); }

}  // namespace

// The reload state is shared, so it is reset only if this mailbox raised the popup and the state
// still says it is showing.
PostPopup::~PostPopup() {
    // The platform's reload popup goes with the mailbox: no retry is left to ask for.
    if (platformReloadShown && savedata.getreloadonoff() == RELOAD_POPUP_SHOWN) savedata.setreloadonoff(RELOAD_NORMAL);
}

void PostPopup::openOverFrames(std::function<void(PostPopup*)> show) {
    engine::buildNodeOverFrames<PostPopup>([](PostPopup* p) { return p->makeFirstPart(); },
                                           [](PostPopup* p) { return p->makeNextPart(); }, std::move(show));
}

// Runs the same parts as openOverFrames, but all within one call.
bool PostPopup::init() {
    if (!makeFirstPart()) return false;
    while (makeNextPart()) {
    }
    return true;
}

bool PostPopup::makeFirstPart() {
    if (!engine::Layer::init()) return false;
    GameManager* manager = gm();
    manager->lobbyMode = 0;
    closePressed = 0;
    serverPosts = 0;
    // The panel's lower left corner; the touch areas in inClose and onTouchBegan are measured from
    // it, so they move with the panel.
    panelX = 355 + manager->winWidthOffset;
    panelY = 2;
    kinds.fill(0);
    amounts.fill(0);
    secondsLeft.fill(0);
    values.fill(0);
    manager->claimedPostKind = 0;
    return true;
}

void PostPopup::makePanel() {
    GameManager* manager = gm();
    LayerListeners::keys(this);
    manager->blackSpriteCreate(this, 150);

    panel = engine::Sprite::create("Popup/postpopup.png");
    ShopLabel::place(this, panel, static_cast<float>(panelX), static_cast<float>(panelY), 1, 0.f, 0.f);
    const engine::Size panelSize = panel->getContentSize();

    // Starts without a picture; onTouchBegan loads one when the close area is pressed.
    closeCover = engine::Sprite::create();
    closeCover->setAnchorPoint(Vec2(0.f, 0.f));
    closeCover->setVisible(false);
    addChild(closeCover, 100);

    emptyLabel = engine::Label::createWithTTF(ShopLabel::text("globalstr1698"), ShopLabel::font(), 22.f,
                                              engine::Size(460.f, 150.f), engine::TextHAlignment::CENTER,
                                              engine::TextVAlignment::CENTER);
    emptyLabel->setLineSpacing(8.f);
    emptyLabel->setTextColor(engine::Color4B(235, 235, 235, 255));
    ShopLabel::darkEdge(emptyLabel);
    manager->addChild_LayerCenterOffset(panel, emptyLabel, 50, 0, 50);

    // Made empty because ShopLabel::fit supplies the text together with the size and width limits.
    titleLabel = ShopLabel::make("", 28.f);
    ShopLabel::fit(titleLabel, ShopLabel::text("globalstr1206"), 28.f, 52.f);
    ShopLabel::darkEdge(titleLabel);
    ShopLabel::place(this, titleLabel, 640.f + xoff(), 621.f, 3);

    infoButton = ScreenWidgets::makeButton("Popup/bosanglistbutton.png", -1,
                                         [this](engine::Ref* sender, TouchEventType event) { onClickBtn(sender, event); });
    ShopLabel::place(panel, infoButton, panelSize.width - 100.f, panelSize.height - 7.f, 102, 1.f, 1.f);
    engine::Label* infoCaption = ShopLabel::make("", 24.f);
    ShopLabel::fit(infoCaption, ShopLabel::text("globalstr2017"), 24.f, infoButton->getContentSize().width);
    ShopLabel::place(infoButton, infoCaption, infoButton->getContentSize().width / 2.f,
                     infoButton->getContentSize().height / 2.f, 1);
}

void PostPopup::makeList() {
    countLabel = ShopLabel::make("", 23.f);
    ShopLabel::place(this, countLabel, 370.f + xoff(), 622.f, 3, 0.f, 0.5f);

    container = engine::Layer::create();
    container->setContentSize(engine::Size(549.f, 10.f));
    scrollView = engine::extension::ScrollView::create(engine::Size(549.f, 579.f));
    scrollView->setDirection(engine::extension::ScrollView::Direction::VERTICAL);

    // The list hears the finger before its scroll view does, and lets it scroll on.
    LayerListeners::follow(this, container);

    for (int slot = 0; slot < kSlots; ++slot) {
        // Touch areas in the container's coordinates: slot 0 is the highest and each later one
        // lies kSlotStep lower. onTouchBegan tests against these, not against the row nodes.
        slotRects[static_cast<std::size_t>(slot)] = ScrollRect{0, kTopSlotY - kSlotStep * slot, 800, 102};
    }

    scrollView->setContainer(container);
    ShopLabel::place(this, scrollView, 373.f + xoff(), 16.f, 2, 0.f, 0.f);
    selectionCover = engine::Sprite::create("ButtonCover/suryungcover.png");
    selectionCover->setAnchorPoint(Vec2(0.f, 0.f));
    selectionCover->setVisible(false);
    container->addChild(selectionCover, 10);
    // Must come before the two values below, which are worked out from the serverPosts it leaves.
    serverFunction();
    serverRowCounter = 0;
    // Server posts take the slots from here to the end. With no posts this is already kSlots, and
    // no row part runs.
    nextRow = kSlots - serverPosts;
    // A row a frame, unless a full mailbox would hold the town longer than kMostRowFrames frames.
    rowsPerPart = std::max(1, (serverPosts + kMostRowFrames - 1) / kMostRowFrames);
}

// After the first part: the panel, the list, each server row, then the list's end.
bool PostPopup::makeNextPart() {
    // The counter picks the panel, then the list; from the third call on, nextRow decides what is
    // left to do. True means another call is needed.
    switch (partsMade++) {
        case 0: makePanel(); return true;
        case 1: makeList(); return true;
        default: break;
    }
    if (nextRow < kSlots) {
        for (int n = 0; n < rowsPerPart && nextRow < kSlots; ++n) dressServerRow(nextRow++);
        return true;
    }
    // Reached on the call after the last row, or straight after makeList when there are no posts.
    endServerRows();
    // A one by one rectangle; a touch moves only its x and y.
    probe = ScrollRect{-1, -1, 1, 1};
    schedule(&PostPopup::scheduleFunction);
    // The server's posts are in: their rows and the close button answer from now on, whether
    // or not the platform's list ever comes.
    ready = true;

    // Asked for last, when scheduleFunction is already scheduled to pick up the answer.
    ServerHelper::getInstance()->GetItemFromOrvel();
    selected = 0;
    return false;
}

// ----- the frame ------------------------------------------------------------------------------

void PostPopup::rebuild() {
    // The same three steps, in the same order, are also spread over time: by mailboxReread with
    // drawReread, and by scheduleFunction when gifts arrive. A change to the sequence concerns all
    // of them.
    serverFunction();
    positionFunction();
    addOrvelPost();
}

void PostPopup::scheduleFunction(float) {
    // Draws a pending reread on the next run if the reward popup's callback has not done so by
    // then; whichever comes first clears the flag.
    drawReread();
    // Stands before the block that sets giftsPending, so the gift rows are dressed one run later
    // than the list is laid out.
    if (std::exchange(giftsPending, false)) {
        addOrvelPost();
        ready = true;
    }
    GameManager::sPlatformMail& mail = gm()->platformMail;
    if (ServerHelper::getInstance()->mailFailed) platformFailed();
    if (ServerHelper::getInstance()->mailUnanswered) platformUnanswered();
    // Gifts that arrive before the list is built stay flagged and are taken in on a later run.
    if (mail.arrived && listBuilt) {
        mail.arrived = 0;
        platformRetries = 0;
        // A new list: its items are all unclaimed.
        giftClaimed.assign(mail.items.size(), 0);
        serverFunction();
        positionFunction();
        // The list's size and count take the gifts now; their rows are dressed on the next frame,
        // and until then the rows take no touch.
        finishList(serverPosts + giftsFitting());
        ready = false;
        giftsPending = true;
    }
    // The 3 set by PostBoxInfoPopup::onKeyReleased runs down to 0 here over three runs.
    if (savedata.getbackbuttoncnt() >= 1) savedata.setbackbuttoncnt(savedata.getbackbuttoncnt() - 1);
    // Only a retry of the popup this mailbox raised is taken. Flag and state are reset before
    // asking again, so one press leads to one request.
    if (platformReloadShown && savedata.getreloadonoff() == RELOAD_RETRY_OWN) {
        platformReloadShown = false;
        savedata.setreloadonoff(RELOAD_NORMAL);
        ServerHelper::getInstance()->GetItemFromOrvel();
    }
    // Either call can end the run here; finished requests are then looked at on a later one.
    if (ScreenRequests::retryWhenAsked(this)) return;
    if (ScreenRequests::reloadWhenGivenUp(this)) return;
    // One finished request at most is handled in a run.
    if (ScreenRequests::isDone(kClaim)) {
        claimAnswered();
    } else if (ScreenRequests::isDone(kReread)) {
        mailboxReread();
    } else if (ScreenRequests::isDone(SERVER_REQUEST_DIA) || ScreenRequests::isDone(SERVER_REQUEST_TICKET)) {
        // A gift's report: the gift was granted as it was claimed and the reply wrote the balance
        // it names; its wait ends here, or no screen would end it.
        ServerWait::clear();
    }
}

void PostPopup::platformFailed() {
    // Cleared first, or the alarm would be raised again on every frame.
    ServerHelper::getInstance()->mailFailed = false;
    engine::log("!!!! the platform refused the mail's request: the player is told");
    ScreenRequests::showAlarm(this, kNetworkFailureMessage, 100000);
}

void PostPopup::platformUnanswered() {
    ServerHelper::getInstance()->mailUnanswered = false;
    // Three silent retries, each after a delay of 2 seconds; the fourth unanswered request in a
    // row falls through to the player.
    if (platformRetries < kPlatformRetries) {
        ++platformRetries;
        engine::log("!!!! the platform's mail did not answer: read again (%d)", platformRetries);
        scheduleOnce(&PostPopup::readPlatformAgain, kPlatformRetryDelay);
        return;
    }
    // Starting from 0 again gives a retry from the popup its own three silent attempts.
    platformRetries = 0;
    // A reload state already in use is not overwritten; a plain alarm is shown instead.
    if (platformReloadShown || savedata.getreloadonoff() != RELOAD_NORMAL) {
        engine::log("!!!! the platform's mail did not answer: the player is told");
        ScreenRequests::showAlarm(this, kNetworkFailureMessage, 100000);
        return;
    }
    engine::log("!!!! the platform's mail did not answer: the reload popup");
    ReloadPopup* popup = ReloadPopup::create();
    // The shared state is set only once the popup exists; otherwise it would report a popup that
    // nobody can answer.
    if (!popup) return;
    savedata.setreloadonoff(RELOAD_POPUP_SHOWN);
    platformReloadShown = true;
    popup->setPopupType(1);
    ScreenWidgets::addPopup(this, popup, ScreenRequests::kReloadZ);
}

void PostPopup::readPlatformAgain(float) { ServerHelper::getInstance()->GetItemFromOrvel(); }

void PostPopup::claimAnswered() {
    ServerWait::clear();
    const int verdict = savedata.getserverreturnvalue();
    if (verdict == kClaimed) {
        // The reward is not shown yet: that waits until the mailbox has been read again.
        ScreenRequests::start(this, kReread, 1);
    } else if (verdict == kNothingLeft) {
        // The post is gone on the server, so the list is redrawn before the message covers it.
        rebuild();
        ScreenRequests::showAlarm(this, kNothingLeftMessage, 100000);
    } else {
        // A verdict this screen does not know leaves no way on but to ask again.
        ServerWait::failAnswered(kClaim, 1);
    }
}

void PostPopup::mailboxReread() {
    ServerWait::clear();
    GameManager* manager = gm();
    manager->lobbyMode = 0;
    // claimedPostKind was set by claimServerPost and decides which screen shows the reward. For an
    // event box the list is redrawn at once, and lobbyMode, reset to 0 just above, becomes
    // kEventPostMode before the scene opens.
    if (PostKinds::isEventBox(manager->claimedPostKind)) {
        rebuild();
        manager->balanceChanged = 1;
        manager->lobbyMode = kEventPostMode;
        EventCardScene::openPost();
        return;
    }
    // The list read again and the reward granted are read now, with the clock of the reply's
    // frame; the rows are drawn with the reward's show, and take no touch until then.
    serverFunction();
    // The slot data is already new while the old rows are still on screen, so a touch now could
    // claim a different post from the one seen.
    ready = false;
    rereadPending = true;
    // The captured reference keeps the mailbox alive while the reward popup is being built, even
    // if it is closed meanwhile.
    BosangPopup::openOverFrames([mailbox = engine::RefPtr<PostPopup>(this)](BosangPopup* reward) {
        mailbox->drawReread();
        ScreenWidgets::addPopup(mailbox.get(), reward, kRewardZ);
    });
}

void PostPopup::drawReread() {
    // Reads and clears the flag in one step, so the second caller, scheduleFunction or the
    // reward's callback, does nothing.
    if (!std::exchange(rereadPending, false)) return;
    positionFunction();
    addOrvelPost();
    ready = true;
}

// ----- touches ----------------------------------------------------------------------------------

bool PostPopup::inClose(const Vec2& point) const {
    // An area 140 wide and 125 high, edges included. With no width offset it covers x 826 to 966
    // and y 597 to 722, just above the rows' touch band, which ends at 595, so one press cannot
    // hit both.
    const float x = point.x;
    const float y = point.y;
    return x >= static_cast<float>(panelX + 471) && x <= static_cast<float>(panelX + 611) &&
           y >= static_cast<float>(panelY + 595) && y <= static_cast<float>(panelY + 720);
}

bool PostPopup::onTouchBegan(engine::Touch* touch, engine::Event*) {
    // The touch is claimed even when the list is not ready; the later handlers test ready for
    // themselves.
    if (!ready) return true;
    selected = 0;
    const Vec2 at = touch->getLocation();
    const float column = at.x - xoff();
    // Only a strip 163 wide on the right of each row starts a claim.
    if (column >= 725.f && column <= 888.f && at.y >= static_cast<float>(panelY + 14) &&
        at.y <= static_cast<float>(panelY + 593)) {
        startX = at.x;
        startY = at.y;
        probe.x = static_cast<int32_t>(at.x - 248.f);
        // Takes the scroll position out of the touch: at y 300 with a content offset of -400 and
        // panelY 2, the probe lands at 300 + 400 - 14 + 2 = 688.
        probe.y = static_cast<int32_t>(at.y - scrollView->getContentOffset().y - 14.f + static_cast<float>(panelY));
        for (int slot = 0; slot < kSlots; ++slot) {
            const std::size_t i = static_cast<std::size_t>(slot);
            if (inUse[i] != 1 || !ScrollRect::collision(slotRects[i], probe)) continue;
            // One more than the slot index, so that 0 can mean no selection. The loop goes on
            // after a hit, so a later match would replace this one.
            selected = slot + 1;
            selectionCover->setPosition(Vec2(static_cast<float>(slotRects[i].x), static_cast<float>(slotRects[i].y)));
            selectionCover->setVisible(true);
        }
    }
    if (inClose(at)) {
        closeCover->initWithFile("ButtonCover/xcover.png");
        // Anchor and position follow the loading of the picture, so that the loading cannot undo
        // them.
        closeCover->setAnchorPoint(Vec2(0.f, 0.f));
        closeCover->setPosition(Vec2(static_cast<float>(panelX + 521), static_cast<float>(panelY + 604)));
        closeCover->setVisible(true);
        closePressed = 1;
    }
    return true;
}

void PostPopup::onTouchMoved(engine::Touch* touch, engine::Event*) {
    if (!ready) return;
    const Vec2 at = touch->getLocation();
    if (selected != 0) {
        const float dx = at.x - startX;
        const float dy = at.y - startY;
        // Tested on each axis alone: a move of 25 keeps the row, 26 drops it until the next press.
        // This is what tells scrolling from a claim.
        if (dx > kCloseEnough || dx < -kCloseEnough || dy > kCloseEnough || dy < -kCloseEnough) {
            selectionCover->setVisible(false);
            selected = 0;
        }
    }
    // Unlike a row, the close button recovers when the finger slides back onto it.
    if (closePressed == 1) closeCover->setVisible(inClose(at));
}

void PostPopup::onTouchEnded(engine::Touch* touch, engine::Event*) {
    if (!ready) return;
    const Vec2 at = touch->getLocation();
    closeCover->setVisible(false);
    selectionCover->setVisible(false);
    // Cleared before the claim below, which sets it again for a server post.
    gm()->claimedPostKind = 0;
    if (selected != 0) {
        sound.normalbuttonsound();
        engine::log("postbuttoncnt: %d", selected);
        // Server posts sit at the end: were kSlots 50 with 3 posts, selections 48 to 50 would be
        // posts and 1 to 47 gifts. The claim functions take the index, hence the minus 1.
        if (selected > kSlots - serverPosts) {
            claimServerPost(selected - 1);
        } else {
            claimGift(selected - 1);
        }
    }
    // Both press and release must lie in the close area. The return matters, as the mailbox may no
    // longer exist after close.
    if (closePressed == 1 && inClose(at)) {
        sound.normalbuttonsound();
        close();
        return;
    }
    selected = 0;
    closePressed = 0;
}

// Leaves the list untouched; the rows change only once the server has answered. Everything the
// request and the reward screens read about the post must be stored before the request starts.
void PostPopup::claimServerPost(int slot) {
    const std::size_t i = static_cast<std::size_t>(slot);
    savedata.setsendpostindex(savedata.getrecpostvalue(3, entries[i]));
    savedata.setbosangvalue(amounts[i]);
    savedata.setrealtempvalue17(PostKinds::rewardCodeOf(kinds[i]));
    gm()->claimedPostKind = kinds[i];
    savedata.setreloadonoff(0);
    ScreenRequests::start(this, kClaim, 1);
}

void PostPopup::onClickBtn(engine::Ref* sender, TouchEventType event) {
    if (!ScreenWidgets::followPress(sender, event)) return;
    sound.normalbuttonsound();
    // Nothing opens if the legend cannot be created.
    if (PostBoxInfoPopup* legend = PostBoxInfoPopup::create()) ScreenWidgets::addPopup(this, legend, kLegendZ);
}

void PostPopup::onKeyReleased(engine::KeyCode key, engine::Event*) {
    // A gift's report that gave up is the player's only way to the server for the diamonds the
    // device granted: the mailbox stays until its retry.
    if (ScreenRequests::standsFor(this)) return;
    if (!BackKeyGuard::take(key)) return;
    close();
}

void PostPopup::close() {
    // Holds the mailbox until the end of this function, since removal may drop its last other
    // reference.
    engine::RefPtr<PostPopup> keep(this);
    savedata.setalarmcnt(9999);
    savedata.setalarmnew(0);
    savedata.setalarmremove(0);
    removeFromParent();
}
