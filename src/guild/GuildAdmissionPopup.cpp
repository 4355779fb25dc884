/*
 * Shows the waiting applicants of a guild as a scrolling list and turns presses on a row into an
 * approval, a refusal or a look at the applicant. refresh() builds the rows from
 * GameManager::guildAdmissions, and a button's tag leads back to the entry's index. A press on
 * refuse or approve runs through followButton(), stores a decision code in guildSelectIndex and
 * the applicant's userIndex in guildSecondArg, and askConfirmation() opens the question. The
 * answer arrives at admissionUpdate(), which reads both fields, erases the entry and rebuilds the
 * list. scheduleFunction() frees a choice that ended without an answer.
 */
#include "guild/GuildAdmissionPopup.h"

#include <algorithm>

#include "core/LayerListeners.h"
#include "engine/Engine.h"
#include "engine/extension/ScrollView.h"
#include "engine/input/Touch.h"
#include "engine/ui/Button.h"
#include "guild/GuildCharInfoPopup.h"
#include "guild/GuildInfoPopup.h"
#include "guild/GuildManageOpeners.h"
#include "guild/GuildScreenKit.h"
#include "ui/BackKeyGuard.h"
#include "ui/ScreenWidgets.h"

namespace {

using engine::Vec2;
using Kit = GuildScreenKit;
using TouchType = engine::ui::Widget::TouchEventType;

// Portraits carry the row index plus this offset as their tag, so the third row's portrait has
// 102, while its refuse and approve buttons have plain 2.
constexpr int kPortraitTag = 100;
constexpr int kPortraitTravel = 7;
constexpr int kButtonTravel = 15;
// These two codes go into guildSelectIndex. The Check values below are question types for
// GuildManageOpeners::checkPopup, a separate set of numbers, although kApprove and
// kAutoAdmissionCheck are both 2.
constexpr int kApprove = 2;
constexpr int kRefuse = 1;
constexpr int kAutoAdmissionCheck = 2;
constexpr int kApproveCheck = 3;
constexpr int kRefuseCheck = 4;
constexpr float kListHeight = 579.f;
const engine::Color3B kGrey(130, 130, 130);
const engine::Color3B kLevelRed(255, 60, 0);

GameManager* gm() { return GameManager::getInstance(); }

// Drops the fraction toward zero before comparing, so a tolerance of 7 accepts 7.9 and -7.9 and
// first rejects at 8 or -8.
bool within(float distance, int tolerance) {
    const int whole = static_cast<int>(distance);
    return whole >= -tolerance && whole <= tolerance;
}

}  // namespace

GuildAdmissionPopup* GuildAdmissionPopup::create() { return engine::createNode<GuildAdmissionPopup>(); }

GuildAdmissionPopup::~GuildAdmissionPopup() = default;

bool GuildAdmissionPopup::init() {
    if (!engine::Layer::init()) return false;
    setName("GuildAdmissionPopup");
    rowDragged = false;
    // The origin is set before anything is placed, because autoAdmissionBtn() below already reads
    // it.
    originX = gm()->winWidthOffset + 247;
    originY = 2;
    LayerListeners::keys(this);
    // Values of guildContext other than 1 count as off, which keeps autoJoin at 0 or 1 for the
    // toggle in autoAdmissionSwitched().
    autoJoin = gm()->guildContext == 1 ? 1 : 0;
    autoAdmissionBtn();
    gm()->blackSpriteCreate(this, 150);
    panel = engine::Sprite::create("Popup/rankingpopup.png");
    panel->setAnchorPoint(Vec2(0.f, 0.f));
    panel->setPosition(Vec2(static_cast<float>(originX), static_cast<float>(originY)));
    addChild(panel, 1);
    closeCover = Kit::closeCover(this, Vec2(static_cast<float>(originX + 742), static_cast<float>(originY + 604)), 100);
    engine::Label* title = Kit::label(Kit::text("globalstr619"), 30.f);
    title->setPosition(Vec2(static_cast<float>(gm()->winWidthOffset + 640), static_cast<float>(originY + 619)));
    addChild(title, 3);
    refresh();
    schedule(&GuildAdmissionPopup::scheduleFunction);
    return true;
}

// Builds a new switch each time, since picture and caption both depend on autoJoin: 1 gives
// autojoinoffbutton.png with globalstr623, 0 gives autojoinonbutton.png with globalstr622. On the
// first call, from init(), there is no old button to remove.
void GuildAdmissionPopup::autoAdmissionBtn() {
    if (autoBtn) autoBtn->removeFromParentAndCleanup(true);
    const bool on = autoJoin != 0;
    autoBtn = ScreenWidgets::makeButton(on ? "GuildScene/autojoinoffbutton.png" : "GuildScene/autojoinonbutton.png", 0,
                                      [this](engine::Ref* s, TouchType t) { onClickGuildAutoAdmissionBtn(s, t); });
    autoBtn->setName("autoAdmission");
    autoBtn->setAnchorPoint(Vec2(0.f, 0.f));
    autoBtn->setPosition(Vec2(static_cast<float>(originX + 15), static_cast<float>(originY + 599)));
    addChild(autoBtn, 15);
    engine::Label* caption = Kit::label(Kit::text(on ? "globalstr623" : "globalstr622"), 20.f);
    gm()->addChild_LayerCenterOffset(autoBtn, caption, 1, 0, 0);
}

// Reached through guildAutoAdmissionSwitched() when the answer arrives; the press on the switch
// leaves autoJoin alone.
void GuildAdmissionPopup::autoAdmissionSwitched() {
    autoJoin = autoJoin == 0 ? 1 : 0;
    autoAdmissionBtn();
}

// Throws the whole list away and builds it again from guildAdmissions, so that button tags and
// applicants match once more after an entry has been erased. An empty list gives a container of
// height 0 and no rows. The scroll position is not kept.
void GuildAdmissionPopup::refresh() {
    if (listLayer) listLayer->removeFromParentAndCleanup(true);
    if (listView) listView->removeFromParentAndCleanup(true);
    const std::vector<GameManager::sGuildAdmissionList>& applicants = gm()->guildAdmissions;
    const int n = static_cast<int>(applicants.size());
    shownApplicants = n;
    listLayer = engine::Layer::create();
    listView = engine::extension::ScrollView::create(engine::Size(755.f, kListHeight));
    addChild(listView, 2);
    LayerListeners::follow(this, listLayer);

    rowCover = engine::Sprite::create("ButtonCover/rankingframecover.png");
    rowCover->setAnchorPoint(Vec2(0.f, 0.f));
    rowCover->setVisible(false);
    listLayer->addChild(rowCover, 16);
    const float height = kRowHeight * static_cast<float>(n);
    listLayer->setContentSize(engine::Size(755.f, height));
    engine::log("!!!!!  refresh 승인 대기 리스트 갯수 : %d", n);
    pending = false;

    // Drops the pointers into the removed list. The nodes belong to the listLayer tree, so a Row
    // is valid only until the next refresh().
    rows.assign(static_cast<std::size_t>(n), Row{});
    for (int i = 0; i < n; ++i) {
        const GameManager::sGuildAdmissionList& entry = applicants[static_cast<std::size_t>(i)];
        Row& row = rows[static_cast<std::size_t>(i)];
        row.frame = engine::Sprite::create("GuildScene/wattingframe.png");
        row.frame->setAnchorPoint(Vec2(0.f, 0.f));
        // The y axis points up, so the first applicant gets the highest position: three rows of
        // 130 stand at 260, 130 and 0.
        row.frame->setPosition(Vec2(1.f, static_cast<float>(n - 1 - i) * kRowHeight));
        listLayer->addChild(row.frame, 4);

        engine::ui::Button* portrait = ScreenWidgets::makeButton(
            "GuildScene/userframe.png", i + kPortraitTag, [this](engine::Ref* s, TouchType t) { onClickUserInfoBtn(s, t); });
        portrait->setName("applicant");
        // Not swallowing the touch lets the scroll view see the same gesture, so a drag that
        // starts on a button can still move the list.
        portrait->setSwallowTouches(false);
        portrait->setAnchorPoint(Vec2(0.f, 0.f));
        portrait->setPosition(Vec2(4.f, 3.f));
        row.frame->addChild(portrait, 1);
        engine::Sprite* face = engine::Sprite::create(Kit::faceFile(entry.face));
        face->setName("face");
        face->setPosition(Vec2(60.f, 60.f));
        portrait->addChild(face, 2);
        engine::Sprite* badge = engine::Sprite::create("MainScene/lvframe.png");
        badge->setPosition(Vec2(60.f, 12.f));
        portrait->addChild(badge, 3);
        row.level = engine::Label::createWithTTF("", "fonts/nanum.otf", 24.f);
        row.level->setPosition(badge->getPosition());
        portrait->addChild(row.level, 5);
        row.name = engine::Label::createWithTTF("", "fonts/nanum.otf", 25.f);
        row.name->setAnchorPoint(Vec2(0.5f, 0.f));
        row.name->setPosition(Vec2(240.f, 45.f));
        portrait->addChild(row.name, 6);

        engine::ui::Button* refuse = ScreenWidgets::makeButton(
            "GuildScene/redbutton.png", i, [this](engine::Ref* s, TouchType t) { onClickGuildCancelBtn(s, t); });
        refuse->setName("refuse");
        refuse->setSwallowTouches(false);
        refuse->setAnchorPoint(Vec2(0.f, 0.f));
        refuse->setPosition(Vec2(410.f, 28.f));
        row.frame->addChild(refuse, 1);
        gm()->addChild_LayerCenterOffset(refuse, Kit::label(Kit::text("globalstr620"), 24.f), 1, 0, 0);
        engine::ui::Button* approve = ScreenWidgets::makeButton(
            "GuildScene/bluebutton.png", i, [this](engine::Ref* s, TouchType t) { onClickGuildAdmissionBtn(s, t); });
        approve->setName("approve");
        approve->setSwallowTouches(false);
        approve->setAnchorPoint(Vec2(0.f, 0.f));
        approve->setPosition(Vec2(580.f, 28.f));
        row.frame->addChild(approve, 1);
        gm()->addChild_LayerCenterOffset(approve, Kit::label(Kit::text("globalstr621"), 24.f), 1, 0, 0);
    }
    valueFunction();

    listView->setContainer(listLayer);
    listLayer->setAnchorPoint(Vec2(0.f, 0.f));
    listView->setAnchorPoint(Vec2(0.f, 0.f));
    listView->setPosition(Vec2(static_cast<float>(originX + 16), static_cast<float>(originY + 14)));
    listView->setDirection(engine::extension::ScrollView::Direction::VERTICAL);
    listView->setContentSize(listLayer->getContentSize());
    // Puts the top of the content at the top of the view. Three rows are 390 high and give an
    // offset of 579 - 390 = 189; six rows are 780 high and give -201, with the surplus below the
    // visible part.
    listView->setContentOffset(Vec2(0.f, kListHeight - height), false);
}

void GuildAdmissionPopup::valueFunction() {
    const std::vector<GameManager::sGuildAdmissionList>& applicants = gm()->guildAdmissions;
    for (std::size_t i = 0; i < rows.size() && i < applicants.size(); ++i) {
        rows[i].name->setString(applicants[i].userName);
        rows[i].name->enableOutline(engine::Color4B::BLACK, 1);
        rows[i].name->enableShadow(engine::Color4B::BLACK, engine::Size(2.f, -2.f));
        rows[i].level->setString(std::to_string(applicants[i].level));
        rows[i].level->setTextColor(engine::Color4B(kLevelRed));
        rows[i].level->enableOutline(engine::Color4B(0, 0, 0, 130), 2);
    }
}

// Predicate for the search in admissionUpdate(). The index it looks for comes from guildSecondArg
// and not from a parameter, so that field must keep the chosen applicant until the search is over.
bool GuildAdmissionPopup::findItem(const GameManager::sGuildAdmissionList& entry) {
    const int sought = gm()->guildSecondArg;
    engine::log("!!!!! GuildAdmissionPopup::findItem 찾을 index: %d  ,  서치중 index: %d", sought, entry.userIndex);
    if (entry.userIndex != sought) return false;
    engine::log("!!!!! GuildAdmissionPopup 검색 성공 index : %d", entry.userIndex);
    return true;
}

void GuildAdmissionPopup::admissionUpdate() {
    GameManager* manager = gm();
    engine::log("!!!!!  admissionUpdate 승인2 거절1 : %d, index : %d", manager->guildSelectIndex, manager->guildSecondArg);
    // Message 150 stands unless the decision was an approval, which uses 149 and also refreshes
    // the guild panel when that is this popup's parent.
    int kind = 150;
    if (manager->guildSelectIndex == kApprove) {
        if (auto* guildPanel = dynamic_cast<GuildInfoPopup*>(getParent())) guildPanel->refresh();
        kind = 149;
    }
    std::vector<GameManager::sGuildAdmissionList>& applicants = manager->guildAdmissions;
    // Searches by userIndex and not by row, so the right entry goes even if the order has changed
    // since the press. When nothing matches, nothing is erased and the list is still rebuilt.
    const auto found = std::find_if(applicants.begin(), applicants.end(), &GuildAdmissionPopup::findItem);
    if (found != applicants.end()) applicants.erase(found);
    Kit::message(this, kind);
    refresh();
    // Cleared last, because findItem() reads it during the search above.
    manager->guildSecondArg = 0;
}

// ----- the rows' buttons ------------------------------------------------------------------------

void GuildAdmissionPopup::onClickUserInfoBtn(engine::Ref* sender, TouchType type) {
    auto* button = dynamic_cast<engine::ui::Widget*>(sender);
    if (!button) return;
    const int row = button->getTag() - kPortraitTag;
    if (row < 0 || row >= static_cast<int>(rows.size())) return;
    switch (type) {
        case TouchType::BEGAN:
            rowDragged = false;
            rowCover->setPosition(rows[static_cast<std::size_t>(row)].frame->getPosition());
            rowCover->setVisible(true);
            return;
        case TouchType::MOVED:
            // Only vertical travel counts here, as the list scrolls that way. Once the press is a
            // drag it stays one until the next BEGAN, even if the finger returns to its start.
            if (!rowDragged &&
                within(button->getTouchMovePosition().y - button->getTouchBeganPosition().y, kPortraitTravel))
                return;
            rowCover->setVisible(false);
            rowDragged = true;
            return;
        case TouchType::CANCELED:
            rowCover->setVisible(false);
            return;
        case TouchType::ENDED:
            break;
    }
    rowCover->setVisible(false);
    if (rowDragged) return;
    GameManager* manager = gm();
    const GameManager::sGuildAdmissionList& entry = manager->guildAdmissions[static_cast<std::size_t>(row)];
    engine::log("!!!!! GuildAdmissionPopup btn tag : %d", row);
    // This field holds a userIndex here but a decision code after refuse or approve, so its
    // meaning follows the last press.
    manager->guildSelectIndex = entry.userIndex;
    engine::log("!!!!! GuildAdmissionPopup index : %d", entry.userIndex);
    if (entry.userIndex < 1) {
        Kit::message(this, 138);
        return;
    }
    manager->guildSelectServer = savedata.getrealphoneservercnt();
    sound.normalbuttonsound();
    // An applicant has no guild name or mark on the sheet.
    GuildCharInfoPopup::askFor(this, GuildCharInfoPopup::kApplicants, entry.userIndex, entry.userName, entry.level, "",
                               0);
}

// Tracks one press on a refuse or approve button and tints it grey while it is held. It returns
// true at ENDED even when the finger has wandered, so callers must test rowDragged themselves.
// selectedRow is taken from the tag on each event and names the row once this returns true.
bool GuildAdmissionPopup::followButton(engine::Ref* sender, TouchType type, const char* what) {
    auto* button = dynamic_cast<engine::ui::Widget*>(sender);
    if (!button) return false;
    selectedRow = button->getTag();
    engine::log("!!!!!  %s tag : %d", what, selectedRow);
    switch (type) {
        case TouchType::BEGAN:
            rowDragged = false;
            gm()->FindChildNodeSetColor(button, kGrey);
            return false;
        case TouchType::MOVED: {
            const Vec2 travel = button->getTouchMovePosition() - button->getTouchBeganPosition();
            const bool inside = within(travel.x, kButtonTravel) && within(travel.y, kButtonTravel);
            if (rowDragged) return false;
            if (inside) {
                gm()->FindChildNodeSetColor(button, kGrey);
            } else {
                gm()->FindChildNodeSetColor(button, engine::Color3B::WHITE);
                rowDragged = true;
            }
            return false;
        }
        case TouchType::CANCELED:
            gm()->FindChildNodeSetColor(button, engine::Color3B::WHITE);
            return false;
        case TouchType::ENDED:
            gm()->FindChildNodeSetColor(button, engine::Color3B::WHITE);
            return true;
    }
    return false;
}

void GuildAdmissionPopup::onClickGuildCancelBtn(engine::Ref* sender, TouchType type) {
    if (!followButton(sender, type, "onClickGuildCancelBtn")) return;
    sound.normalbuttonsound();
    if (rowDragged || selectedRow < 0 || selectedRow >= static_cast<int>(gm()->guildAdmissions.size())) return;
    GameManager* manager = gm();
    manager->guildSelectIndex = kRefuse;
    manager->guildSecondArg = manager->guildAdmissions[static_cast<std::size_t>(selectedRow)].userIndex;
    engine::log("!!!!! onClickGuildCancelBtn  index : %d, ", manager->guildSecondArg);
    askConfirmation(kRefuseCheck);
}

void GuildAdmissionPopup::onClickGuildAdmissionBtn(engine::Ref* sender, TouchType type) {
    if (!followButton(sender, type, "onClickGuildAdmissionBtn")) return;
    // An approval is ignored while an earlier choice is still being confirmed or answered.
    if (rowDragged || pending) return;
    if (selectedRow < 0 || selectedRow >= static_cast<int>(gm()->guildAdmissions.size())) return;
    sound.normalbuttonsound();
    GameManager* manager = gm();
    const int current = manager->guildCard.memberCount;
    const int maximum = manager->guildMemberLimit;
    engine::log("!!!!! onClickGuildAdmissionBtn  current : %d, max : %d", current, maximum);
    // A full guild stops here, before the shared fields are written: 30 members with a limit of 30
    // give message 143 and no question.
    if (current >= maximum) {
        Kit::message(this, 143);
        return;
    }
    manager->guildSelectIndex = kApprove;
    manager->guildSecondArg = manager->guildAdmissions[static_cast<std::size_t>(selectedRow)].userIndex;
    askConfirmation(kApproveCheck);
}

// Marks the choice as open before the question appears. The flag falls again in refresh(), or in
// scheduleFunction() when the question has gone and request 83 is not loading. The caller must set
// guildSelectIndex and guildSecondArg first, as admissionUpdate() reads them.
void GuildAdmissionPopup::askConfirmation(int type) {
    pending = true;
    GuildManageOpeners::checkPopup(this, "GuildAdmissionPopup", type);
}

void GuildAdmissionPopup::onClickGuildAutoAdmissionBtn(engine::Ref* sender, TouchType type) {
    if (!ScreenWidgets::followPress(sender, type)) return;
    sound.normalbuttonsound();
    // The confirmation words its question by the flag it finds there.
    gm()->guildContext = autoJoin;
    // This does not go through askConfirmation(), so pending stays reserved for approvals and
    // refusals.
    GuildManageOpeners::checkPopup(this, "GuildAdmissionPopup", kAutoAdmissionCheck);
}

// ----- closing ----------------------------------------------------------------------------------

bool GuildAdmissionPopup::onTouchBegan(engine::Touch* touch, engine::Event*) {
    if (Kit::closeArea(closeCover).containsPoint(touch->getLocation())) closeCover->setVisible(true);
    return true;
}

void GuildAdmissionPopup::onTouchMoved(engine::Touch* touch, engine::Event*) {
    closeCover->setVisible(Kit::closeArea(closeCover).containsPoint(touch->getLocation()));
}

void GuildAdmissionPopup::onTouchEnded(engine::Touch* touch, engine::Event*) {
    // Only the point of release decides: a finger that slid off the close area before lifting
    // closes nothing.
    if (!Kit::closeArea(closeCover).containsPoint(touch->getLocation())) return;
    closeCover->setVisible(false);
    sound.normalbuttonsound();
    closePopup();
}

void GuildAdmissionPopup::onKeyReleased(engine::KeyCode key, engine::Event*) {
    if (!BackKeyGuard::take(key)) return;
    closePopup();
}

void GuildAdmissionPopup::closePopup() {
    // The message is reset before the popup leaves its parent, as removal may destroy this object
    // and its members must not be touched afterwards.
    Kit::resetMessage();
    removeFromParent();
}

// ----- tick -------------------------------------------------------------------------------------

void GuildAdmissionPopup::scheduleFunction(float) {
    BackKeyGuard::countDown();
    Kit::followFailures(this);
    // A confirmation of this list that went without an answer (its No, the back key) frees
    // the list for the next choice.
    if (pending && !getChildByName("GuildCheckPopup") && savedata.getwhatserverloading() != 83) pending = false;
    GuildCharInfoPopup::pushWhenAnswered(GuildCharInfoPopup::kApplicants);
}
