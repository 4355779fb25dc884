/*
 * Asks the player to confirm a guild change, sends it on yes and carries the result to the screens
 * around the popup. A type number leads through one table to the request code and the number of
 * replies. Yes hands both to the request object, the tick polls that object, and answered()
 * branches on the code rather than the type, so types that share a code share their handling.
 * Arguments and live screens are read from GameManager when they are needed, also after the reply,
 * so the opener's values must stay in place until then.
 */
#include "guild/GuildCheckPopup.h"

#include <algorithm>

#include "core/LayerListeners.h"
#include "core/Saturate.h"
#include "core/TextFormat.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/NodeReleaseQueue.h"
#include "engine/input/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "guild/GuildCheckTarget.h"
#include "guild/GuildPopupKit.h"
#include "ui/BackKeyGuard.h"
#include "ui/ScreenWidgets.h"

namespace {

using Kit = GuildPopupKit;

// The verdict that means success for creation (code 77). The other changes that check a verdict
// compare it with Kit::kDone, which is why answered() treats 77 on its own.
constexpr int kCreated = 55;
// Booked twice in created(): taken off the diamonds and added to the VIP points.
constexpr int kGuildCreatePrice = 999;
// The VIP points booked once a mark change has been accepted. The limit below is checked earlier,
// before the request is sent, so a new price has to be entered in both constants.
constexpr int kMarkPrice = 300;
constexpr int kMarkDiamondsNeeded = 300;

// What a type needs: the key of its body text, the request code, and the replies to wait for.
// bodyOf() bypasses the body column for AUTO_ADMISSION, CREATE and CONSOLE, and repliesOf()
// bypasses the replies column for the two join types.
struct TypeRow {
    int type;
    const char* body;
    int code;
    int replies;
};

// Types 2, 5, 11 and 13 build their body themselves; 6 and 7 wait for one reply on join flag 1
// and two on join flag 0 (the account reload).
constexpr TypeRow kTypes[] = {
    {GuildCheckPopup::LEAVE, "globalstr634", 80, 2},
    {GuildCheckPopup::AUTO_ADMISSION, "", 82, 1},
    {GuildCheckPopup::APPROVE, "globalstr637", 83, 1},
    {GuildCheckPopup::REFUSE, "globalstr638", 83, 1},
    {GuildCheckPopup::CREATE, "globalstr631", 77, 1},
    {GuildCheckPopup::JOIN_PENDING, "globalstr632", 79, 1},
    {GuildCheckPopup::JOIN_NOW, "globalstr633", 79, 2},
    {GuildCheckPopup::PASS_MASTER, "globalstr639", 84, 1},
    {GuildCheckPopup::EXPEL, "globalstr640", 85, 1},
    {GuildCheckPopup::CANCEL_APPLICATION, "globalstr641", 87, 1},
    {GuildCheckPopup::MARK_CHANGE, "globalstr642", 89, 1},
    {GuildCheckPopup::CLOSE_GUILD, "globalstr643", 91, 1},
    {GuildCheckPopup::CONSOLE, "", 1001, 1},
};

// Null for a type without a row, such as the 0 that popupType holds before conformPopup(). The
// callers turn that into code 0, no replies or an empty text.
const TypeRow* rowOf(int type) {
    for (const TypeRow& row : kTypes) {
        if (row.type == type) return &row;
    }
    return nullptr;
}

GameManager* gm() { return GameManager::getInstance(); }

engine::Vec2 at(float x, float y) { return engine::Vec2(x, y); }

// Null both for a missing node and for a screen that does not derive from GuildCheckTarget, so
// callers can pass a parent unchecked and simply skip the call when nothing comes back.
GuildCheckTarget* targetOf(engine::Node* node) { return dynamic_cast<GuildCheckTarget*>(node); }

// A screen the answer closes is a large tree (the finder, my guild's panel): it leaves the screen
// now, and its nodes are freed over the frames after, a few a frame, as those of a scene that went.
void removeNode(engine::Node* node) { engine::NodeReleaseQueue::takeOffScreen(node, 0); }
// The finder's own destructor frees only memory, so it waits for the next frame too. (My guild's
// panel goes at once: its destructor clears the live panel that the next answers look for.)
void removeFinder(engine::Node* finder) { engine::NodeReleaseQueue::takeOffScreen(finder, 1); }

// Reads GameManager while the popup is being built. The text is not refreshed later, so the name
// or flag it shows must be set before conformPopup() runs.
std::string bodyOf(int type) {
    GameManager* manager = gm();
    switch (type) {
        case GuildCheckPopup::AUTO_ADMISSION:
            // The same flag that a successful answer to code 82 flips: the question depends on the
            // current setting, and a value other than 0 or 1 gives an empty body.
            if (manager->guildContext == 1) return Kit::text("globalstr635");
            if (manager->guildContext == 0) return Kit::text("globalstr636");
            return "";
        case GuildCheckPopup::CREATE:
            // A translated format: filled by checked substitution, the typed name as its text.
            return TextFormat::fill(Kit::text("globalstr631"), {manager->selectedName});
        case GuildCheckPopup::CONSOLE:
            // The console's confirmation text (the guild message member).
            return manager->sessionText;
        default: {
            const TypeRow* row = rowOf(type);
            return row ? Kit::text(row->body) : std::string();
        }
    }
}

}  // namespace

GuildCheckPopup::~GuildCheckPopup() = default;

// create() runs init(), which makes the content layer that conformPopup() fills, so the order of
// these calls is fixed. The popup joins the opener last, already complete. A null opener returns
// before anything is created.
GuildCheckPopup* GuildCheckPopup::open(engine::Node* opener, int type, int z) {
    if (!opener) return nullptr;
    GuildCheckPopup* popup = GuildCheckPopup::create();
    if (!popup) return nullptr;
    popup->setAnchorPoint(at(0.f, 0.f));
    popup->setPosition(at(0.f, 0.f));
    popup->conformPopup(type);
    opener->addChild(popup, z);
    return popup;
}

// Code 0 stands for a type that sends nothing; confirm() and scheduleFunction() both stop on it.
int GuildCheckPopup::requestOf(int type) {
    const TypeRow* row = rowOf(type);
    return row ? row->code : 0;
}

int GuildCheckPopup::repliesOf(int type) {
    // For the join types guildTargetUser is the join flag, not a member's index as in findItem().
    // It overrides the table: JOIN_PENDING with flag 0 waits for 2 replies, although its row says
    // 1.
    if (type == JOIN_PENDING || type == JOIN_NOW) return gm()->guildTargetUser == 1 ? 1 : 2;
    const TypeRow* row = rowOf(type);
    return row ? row->replies : 0;
}

bool GuildCheckPopup::init() {
    if (!engine::Layer::init()) return false;
    setName("GuildCheckPopup");
    contentLayer = engine::Layer::create();
    addChild(contentLayer, 210);
    LayerListeners::keys(this);
    // The content layer hears the finger before the dimmer inside it takes it.
    LayerListeners::touchesAt(this, contentLayer, true);
    // The tick is scheduled before the type is known. Until conformPopup() sets it, popupType is
    // 0, requestOf() gives 0 and the tick ends before it looks for an answer.
    schedule(&GuildCheckPopup::scheduleFunction);
    return true;
}

// Meant to run once, after init(): it adds new nodes without removing old ones, so a second call
// would stack another frame on the first.
void GuildCheckPopup::conformPopup(int type) {
    popupType = type;
    GameManager* manager = gm();
    manager->blackSpriteCreate(contentLayer, 150);
    frame = engine::Sprite::create("Popup/okpopup.png");
    frame->setAnchorPoint(at(0.f, 0.f));
    frame->setPosition(at(static_cast<float>(manager->winWidthOffset) + 322.f, 110.f));
    contentLayer->addChild(frame, 29);

    engine::Label* title = Kit::outlined(Kit::label(Kit::text(type == MARK_CHANGE ? "globalstr654" : "globalstr528"), 28.f));
    title->setAnchorPoint(at(0.5f, 1.f));
    title->setPosition(at(320.f, 472.f));
    frame->addChild(title, 30);

    engine::Label* no = Kit::shadowed(Kit::label(Kit::text("globalstr463"), 27.f));
    no->setPosition(at(198.f, 64.f));
    frame->addChild(no, 30);
    engine::Label* yes = nullptr;
    if (type == MARK_CHANGE) {
        yes = Kit::shadowed(Kit::label("", 27.f));
        yes->setString(Kit::text("globalstr630"));
        // The text is fitted to 88 and anchored by its right edge at 425, so it spans 337 to 425
        // at its widest. That keeps it right of the yes cover's left edge (335) and 5 short of the
        // price picture at 430.
        Kit::shrinkToWidth(yes, 27.f, 88.f);
        yes->setAnchorPoint(at(1.f, 0.5f));
        yes->setPosition(at(425.f, 64.f));
        engine::Sprite* price = engine::Sprite::create("GuildScene/guilddia300.png");
        price->setAnchorPoint(at(0.f, 0.f));
        price->setPosition(at(430.f, 42.f));
        frame->addChild(price, 13);
    } else {
        yes = Kit::shadowed(Kit::label(Kit::text("globalstr464"), 27.f));
        yes->setPosition(at(438.f, 64.f));
    }
    frame->addChild(yes, 30);

    bodyLabel = Kit::shadowed(Kit::label(bodyOf(type), 25.f));
    bodyLabel->setDimensions(520.f, 350.f);
    bodyLabel->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
    bodyLabel->setAnchorPoint(at(0.5f, 0.5f));
    // With a mark to show, the text centre drops from 290 to 220, because the mark's picture
    // stands on y 300 above it.
    bodyLabel->setPosition(at(320.f, type == MARK_CHANGE ? 220.f : 290.f));
    frame->addChild(bodyLabel, 30);
    if (type == MARK_CHANGE) {
        markSprite = engine::Sprite::create(Kit::markPicture(manager->guildPendingAction));
        markSprite->setAnchorPoint(at(0.5f, 0.f));
        markSprite->setPosition(at(320.f, 300.f));
        frame->addChild(markSprite, 31);
    }

    // The two covers are both the pressed look and the hit areas. They start invisible, yet the
    // touch methods test the finger against them, so moving or resizing a cover moves the button
    // itself.
    noCover = engine::Sprite::create("ButtonCover/buttoncover1.png");
    noCover->setName("noCover");
    noCover->setAnchorPoint(at(0.f, 0.f));
    noCover->setPosition(at(100.f, 31.f));
    noCover->setVisible(false);
    frame->addChild(noCover, 99);
    yesCover = engine::Sprite::create("ButtonCover/buttoncover1.png");
    yesCover->setName("yesCover");
    yesCover->setAnchorPoint(at(0.f, 0.f));
    yesCover->setPosition(at(335.f, 30.f));
    yesCover->setVisible(false);
    frame->addChild(yesCover, 99);
}

// Returns true beside the buttons as well, so the popup keeps following the finger wherever it
// went down. The covers are null until conformPopup() has run, hence the check.
bool GuildCheckPopup::onTouchBegan(engine::Touch* touch, engine::Event*) {
    GameManager* manager = gm();
    for (engine::Sprite* cover : {yesCover, noCover}) {
        if (cover && manager->containsPointWorld(cover, touch->getLocation(), 0)) cover->setVisible(true);
    }
    return true;
}

// Moving can only switch a cover off. The release is judged by position alone, so a finger that
// slides off yes and back still presses it, though the cover stays dark.
void GuildCheckPopup::onTouchMoved(engine::Touch* touch, engine::Event*) {
    GameManager* manager = gm();
    for (engine::Sprite* cover : {yesCover, noCover}) {
        if (cover && !manager->containsPointWorld(cover, touch->getLocation(), 0)) cover->setVisible(false);
    }
}

void GuildCheckPopup::onTouchEnded(engine::Touch* touch, engine::Event*) {
    GameManager* manager = gm();
    if (!yesCover || !noCover) return;
    if (manager->containsPointWorld(yesCover, touch->getLocation(), 0)) {
        sound.normalbuttonsound();
        yesCover->setVisible(false);
        // The popup stays on screen after yes; it is the tick that closes it, once the reply is
        // in.
        confirm();
        return;
    }
    if (manager->containsPointWorld(noCover, touch->getLocation(), 0)) {
        if (popupType == APPROVE || popupType == REFUSE) manager->guildSecondArg = 0;
        noCover->setVisible(false);
        sound.normalbuttonsound();
        close();
    }
}

void GuildCheckPopup::onKeyReleased(engine::KeyCode key, engine::Event*) {
    if (!BackKeyGuard::take(key)) return;
    close();
}

// Checks what the device can know before sending. The popup stays open when the check fails, so
// the player can still choose no.
void GuildCheckPopup::confirm() {
    const int code = requestOf(popupType);
    if (code == 0) return;
    // Compares the balance held on the device: 300 diamonds go through, while 299 show alarm 3 and
    // send nothing.
    if (popupType == MARK_CHANGE && savedata.getmydiavalue() < kMarkDiamondsNeeded) {
        Kit::showAlarm(this, 3);
        return;
    }
    request.start(this, code, repliesOf(popupType));
}

void GuildCheckPopup::close() {
    Kit::resetHandoff();
    // Last, because leaving the parent may drop the final reference to this popup.
    removeFromParent();
}

// Predicate for std::find_if when an expelled member's row is looked up. It is static and takes
// its target from GameManager, since find_if hands it nothing but the row.
bool GuildCheckPopup::findItem(const GameManager::sGuildUserInfo& row) {
    const int target = gm()->guildTargetUser;
    engine::log("!!!!! GuildCheckPopup::findItem 찾을 index: %d  ,  서치중 index: %d", target, row.userIndex);
    if (row.userIndex != target) return false;
    engine::log("!!!!! GuildCheckPopup 검색 성공 index : %d", row.userIndex);
    return true;
}

// Runs the waiting side of confirm(). Failures are followed before the answer is looked for, and
// the code is worked out from the type again on each tick instead of being stored.
void GuildCheckPopup::scheduleFunction(float) {
    BackKeyGuard::countDown();
    request.followFailures(this);
    const int code = requestOf(popupType);
    if (code == 0 || !request.answered(code)) return;
    answered(code);
    // An answer that took the confirmation off the screen (alone or on the screen it closed) lets
    // go of it on the next frame, when this tick no longer holds it: the queue then frees its
    // nodes over the frames after instead of all in the answer's frame.
    if (!getParent()) engine::NodeReleaseQueue::takeOffScreen(this, 1);
}

void GuildCheckPopup::refused() {
    const int verdict = savedata.getserverreturnvalue();
    engine::log("!!!! guild change %d refused, return %d", requestOf(popupType), verdict);
    // The message goes on the opener, since the popup itself is about to leave. It has to come
    // before the removal, after which getParent() would be null.
    Kit::showAlarm(getParent(), Kit::refusalKind(verdict));
    removeFromParent();
}

// With 1500 diamonds and 200 VIP points the device ends up with 501 and 1199; the Saturate calls
// do the sums. All values are stored before the hub is told, so what it reads in
// guildValuesChanged() is already new.
void GuildCheckPopup::created() {
    GameManager* manager = gm();
    // Server-trusted: the reply carries no balance, so the device books the price and its VIP
    // points itself.
    savedata.setmyvippoint(Saturate::add(savedata.getmyvippoint(), kGuildCreatePrice));
    savedata.setmydiavalue(Saturate::subtract(savedata.getmydiavalue(), kGuildCreatePrice));
    savedata.setserverGuildCode(1);
    savedata.setserverTowerDamage(0.0);
    manager->guildTowerDamageDate = "0000-00-00";
    if (GuildCheckTarget* hub = targetOf(manager->liveGuildScene)) hub->guildValuesChanged();
    // For creation the popup stands on the name input, which stands on the finder. Taking off the
    // finder takes all three, so the message goes one level further down; without a finder just
    // the confirmation closes.
    engine::Node* nameInput = getParent();
    engine::Node* finder = nameInput ? nameInput->getParent() : nullptr;
    Kit::showAlarm(finder ? finder->getParent() : nullptr, 134);
    if (finder) {
        removeFinder(finder);
    } else {
        removeFromParent();
    }
}

// Turns creation's own verdicts into message kinds. The kinds are a separate numbering: kind 77
// here has nothing to do with request code 77. Verdict 5, for instance, gives kind 3, the alarm
// confirm() shows when diamonds are short.
void GuildCheckPopup::createRefused() {
    int kind = 0;
    switch (savedata.getserverreturnvalue()) {
        case 1:
        case 100: kind = 77; break;
        case 2: kind = 78; break;
        case 3: kind = 75; break;
        case 4: kind = 82; break;
        case 5: kind = 3; break;
        default: kind = Kit::refusalKind(savedata.getserverreturnvalue()); break;
    }
    Kit::showAlarm(getParent(), kind, Kit::kRunnerZ);
    removeFromParent();
}

void GuildCheckPopup::answered(int code) {
    GameManager* manager = gm();
    const int verdict = savedata.getserverreturnvalue();
    // Both ancestors are fetched before a branch removes anything, because the links upwards are
    // gone afterwards.
    engine::Node* parent = getParent();
    engine::Node* grandparent = parent ? parent->getParent() : nullptr;
    // Has to come before the general check below: creation succeeds with 55, which that check
    // would take for a refusal.
    if (code == 77) {
        if (verdict == kCreated) {
            created();
        } else {
            createRefused();
        }
        return;
    }
    // Every other change acts only on the server's yes; the approval carries its own verdict.
    if (code != 83 && code != 1001 && verdict != Kit::kDone) {
        refused();
        return;
    }
    switch (code) {
        case 79:
            Kit::resetHandoff();
            Kit::showAlarm(grandparent, manager->guildTargetUser == 1 ? 141 : 142);
            // The finder is the parent here and goes with the popup on it, which is why the
            // message was put on the screen underneath.
            removeFinder(parent);
            return;
        case 80:
            Kit::resetHandoff();
            Kit::showAlarm(grandparent, 144);
            removeNode(parent);
            return;
        case 89:
            if (GuildCheckTarget* panel = targetOf(grandparent)) panel->guildMarkChanged();
            if (GuildCheckTarget* hub = targetOf(manager->liveGuildScene)) hub->guildValuesChanged();
            Kit::resetHandoff();
            // Adds 300 VIP points. Unlike created(), this branch writes no diamond balance.
            savedata.setmyvippoint(Saturate::add(savedata.getmyvippoint(), kMarkPrice));
            Kit::showAlarm(grandparent, 145);
            removeNode(parent);
            return;
        case 87:
            // The finder stays open after a cancelled application: it is told of the change and
            // just the confirmation leaves.
            if (GuildCheckTarget* finder = targetOf(parent)) finder->guildApplicationCancelled();
            Kit::resetHandoff();
            removeFromParent();
            return;
        case 84:
            // The top scene is popped, so what follows works on the live panel and hub instead of
            // this popup's parents.
            engine::Director::getInstance()->popScene();
            if (manager->liveGuildInfoPopup) {
                Kit::resetHandoff();
                removeNode(manager->liveGuildInfoPopup);
            }
            Kit::showAlarm(manager->liveGuildScene, 147);
            return;
        case 85: {
            std::vector<GameManager::sGuildUserInfo>& members = manager->guildCard.members;
            const auto found = std::find_if(members.begin(), members.end(), &GuildCheckPopup::findItem);
            // Erased before the panel is told, so it finds the list already shortened: with
            // members 11, 12, 13 and target 12 it reads 11, 13. A target not in the list leaves it
            // unchanged.
            if (found != members.end()) members.erase(found);
            if (manager->liveGuildInfoPopup) {
                Kit::showAlarm(manager->liveGuildInfoPopup, 151);
                if (GuildCheckTarget* panel = targetOf(manager->liveGuildInfoPopup)) panel->guildMembersChanged();
            }
            engine::Director::getInstance()->popScene();
            return;
        }
        case 82:
            // Flips the setting between 0 and 1 and leaves other values alone. The else matters:
            // with two separate ifs, a 0 turned into 1 would be turned straight back. The list is
            // told after the flip.
            if (manager->guildContext == 0) {
                manager->guildContext = 1;
            } else if (manager->guildContext == 1) {
                manager->guildContext = 0;
            }
            if (GuildCheckTarget* list = targetOf(parent)) list->guildAutoAdmissionSwitched();
            Kit::resetHandoff();
            removeFromParent();
            return;
        case 83:
            Kit::resetHandoff();
            if (manager->guildContext == 1) {
                Kit::showAlarm(parent, 138);
            } else if (GuildCheckTarget* list = targetOf(parent)) {
                list->guildAdmissionAnswered();
            }
            removeFromParent();
            return;
        case 91: {
            // The panel that opened this popup takes it along; without one it closes itself.
            engine::Node* panel = manager->liveGuildInfoPopup;
            if (panel) {
                Kit::resetHandoff();
                removeNode(panel);
            }
            Kit::showAlarm(manager->liveGuildScene, 144);
            // Tests the local copy, since freeing the panel can clear liveGuildInfoPopup in the
            // meantime.
            if (!panel) removeFromParent();
            return;
        }
        case 1001:
            if (GuildCheckTarget* console = targetOf(parent)) console->guildConsoleAnswered();
            removeFromParent();
            return;
        default:
            return;
    }
}
