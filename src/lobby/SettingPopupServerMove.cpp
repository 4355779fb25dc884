// The server move and the account deletion of the settings popup: their confirmations, what
// each resets, and the end of the application after a deletion.
#include <string>

#include "boot/ServerChoosePopup.h"
#include "core/GameManager.h"
#include "core/TextFormat.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionFade.h"
#include "engine/director/actions/CallFunc.h"
#include "engine/director/actions/DelayTime.h"
#include "engine/director/actions/FadeTo.h"
#include "engine/director/actions/Sequence.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/SettingsStore.h"
#include "gear/GanghwaLockList.h"
#include "lobby/SettingPopup.h"
#include "net/ServerWait.h"
#include "ui/CheckPopup.h"
#include "ui/ScreenRequests.h"
#include "ui/ScreenWidgets.h"

namespace {

constexpr int kAccepted = 1;
constexpr int kFailedMessage = 70;
constexpr float kMoveFadeSeconds = 2.f;

// The enhancement locks (category, code) that stay on the device and go back to locked.

std::string textOf(const std::string& key) { return GameManager::getInstance()->getLanguageString(key); }

// One match is enough, and each login kind counts as linked only at its own value: 3, 1 or 5. The
// resets further down write zeros into these flags, so the question has to be asked before they
// run.
bool linkedAccount(const SaveData& savedata) {
    return savedata.getgamecenterloginonoff() == 3 || savedata.getgoogleloginonoff() == 1 ||
           savedata.getappleIDloginonoff() == 5;
}

// What the server move and the new game both forget: the daily quests, the red dots, the
// first-run switches and the guild donations.
void resetShared(SaveData& savedata) {
    // Both bounds are inclusive: 22 quest values (0 to 21) and 8 red dots (0 to 7). Dot 6 is the
    // one attendanceReply clears as well.
    for (int i = 0; i <= 21; ++i) savedata.setquestvalue(i, 0);
    for (int i = 0; i <= 7; ++i) savedata.setnewredonoff(i, 0);
    savedata.setidmakeonoff(0);
    savedata.setuuidonoff(0);
    savedata.setenhancewaringonoff(0);
    savedata.setgearwaringonoff(0);
    savedata.setskilljeryucnt(0);
}

void resetDonations(SaveData& savedata) {
    for (int i = 0; i <= 2; ++i) savedata.setMyGuildDonationValue(i, 0);
}

}  // namespace

// The names lie in two separate runs of text keys, so the offset changes at 9: server 8 reads
// globalstr765, server 9 globalstr1443 and server 30 globalstr1464. Above 30 the name is empty.
std::string SettingPopup::serverName(int serverNumber) {
    if (serverNumber < 9) return textOf("globalstr" + std::to_string(serverNumber + 757));
    if (serverNumber <= 30) return textOf("globalstr" + std::to_string(serverNumber + 1434));
    return {};
}

// Only a linked account gets a real question, whose yes resets the device through okNewGame.
// Without a link the popup is a mere notice: its answer goes to the empty okEnd and nothing is
// reset. The flag after the handler follows this split, false for a question and true for a
// notice.
void SettingPopup::commentServerMoveCheck() {
    CheckPopup* confirm = CheckPopup::create();
    if (!confirm) return;
    if (linkedAccount(savedata)) {
        const std::string joined = textOf("globalstr1637") + "\n" + textOf("globalstr1638") + "\n" +
                                   textOf("globalstr1639") + "\n" + textOf("globalstr1640") + "\n\n" +
                                   textOf("globalstr1641");
        // The joined texts are a format of the resource: the server name fills its conversions.
        const std::string name = serverName(savedata.getrealphoneservercnt());
        confirm->conformPopup(textOf("globalstr528"), TextFormat::fill(joined, {name, name}),
                              [this](bool ok) { okNewGame(ok); }, false, "globalstr464", "globalstr463", nullptr);
    } else {
        confirm->conformPopup(textOf("globalstr528"), textOf("globalstr1635") + "\n\n" + textOf("globalstr1636"),
                              [this](bool ok) { okEnd(ok); }, true, "globalstr464", "globalstr463", nullptr);
    }
    ScreenWidgets::addPopup(this, confirm, kNoticeZ);
}

// A no leaves everything as it was. A yes sends no request from here: it clears the local state
// first and creates the server choice last, so that scene starts on data already reset.
void SettingPopup::okNewGame(bool ok) {
    if (!ok) return;
    resetShared(savedata);
    ServerWait::clear();
    savedata.setgoogleloginonoff(0);
    savedata.setgooglelogincode(0);
    savedata.setrealphoneservercnt(0);
    resetDonations(savedata);
    savedata.setgamecenterloginonoff(0);
    engine::SettingsStore::getInstance().setInt("saveServerMoveState", 1);
    GanghwaLockList::lockAll();
    if (ServerChoosePopup* choice = ServerChoosePopup::createScene()) {
        engine::Director::getInstance()->replaceScene(engine::TransitionFade::create(kMoveFadeSeconds, choice));
    }
}

// The yes only sends the request. Local data stays whole until deletionReply has seen an accepted
// answer.
void SettingPopup::okDeleteNotice(bool ok) {
    if (ok) ScreenRequests::start(this, kDeleteRequest, 1);
}

// Handler of showTrialNotice, which has nothing to decide.
void SettingPopup::okMove(bool) {}

void SettingPopup::okEnd(bool) {}

// Runs from the tick once the deletion request is done. It reads the verdict itself instead of
// calling accepted(), so every refusal shows message 70, even the 10000 that accepted() answers
// with 191. The resets stand after this check because a refused deletion must leave the login and
// the progress in place.
void SettingPopup::deletionReply() {
    ServerWait::clear();
    if (savedata.getserverreturnvalue() != kAccepted) {
        showAlarm(kFailedMessage);
        return;
    }
    resetShared(savedata);
    savedata.setgoogleloginonoff(0);
    savedata.setgooglelogincode(0);
    savedata.setreloadonoff(0);
    savedata.setrealphoneservercnt(0);
    resetDonations(savedata);
    savedata.setgamecenterloginonoff(0);
    savedata.setrecaccessindex(0);
    savedata.setreviewcnt(0);
    savedata.setappleIDloginonoff(0);
    engine::SettingsStore& store = engine::SettingsStore::getInstance();
    store.setString("savgoogleuid2", "");
    store.setString("savlastidchange", "");
    store.setString("savsetmyidchar", "beginner");
    // Written out before the fade starts, because the application ends when the fade is through.
    store.flush();

    GameManager::getInstance()->showLoading(this, true);
    engine::Sprite* cover = engine::Sprite::create("Popup/popupblackcover.png");
    cover->setPosition(engine::Vec2(-300.f, 0.f));
    cover->setAnchorPoint(engine::Vec2(0.f, 0.f));
    // Starts invisible. The fade takes 2 seconds and the pause 0.2, so the application ends about
    // 2.2 seconds after the accepted answer is handled.
    cover->setOpacity(0);
    cover->setScale(2.f);
    addChild(cover, kEndCoverZ);
    cover->runAction(engine::Sequence::create(engine::FadeTo::create(2.f, 255), engine::DelayTime::create(0.2f),
                                              engine::CallFunc::create([this] { endApplication(); })));
}

// The next start finds no account and begins a new game.
void SettingPopup::endApplication() { engine::Director::getInstance()->end(); }
