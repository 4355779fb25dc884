/*
 * Turns a plant's name into one deliberate fault and works it into the running game frame by
 * frame. The attached transport reports each completed reply, noteInput takes the keys, and
 * beforeFrame keeps the stored balances, the scene in front and the reply count, against which
 * afterFrame judges what the frame changed. Both therefore belong around the same frame, in that
 * order. Most kinds act once and then set a done flag, while some go on afterwards to keep their
 * effect standing.
 */
#include "ExplorePlants.h"

#include <algorithm>

#include "BalanceLabels.h"
#include "ExploreControls.h"
#include "ExploreTransport.h"
#include "NodeClassName.h"
#include "ReadableTexts.h"
#include "core/GameManager.h"
#include "core/SaveData.h"
#include "engine/base/Geometry.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/network/HttpClient.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "lobby/MainScene.h"
#include "net/ReloadCode.h"

namespace {

// One row per plant name; argument tells whether the name must come with a value after the equals
// sign or must come without one.
struct Named {
    const char* name;
    ExplorePlants::Kind kind;
    bool argument;
};
constexpr Named kKinds[] = {
    {"double-credit", ExplorePlants::Kind::DoubleCredit, false},
    {"town-over-town", ExplorePlants::Kind::TownOverTown, false},
    {"missing-text", ExplorePlants::Kind::MissingText, true},
    {"lost-reply", ExplorePlants::Kind::LostReply, false},
    {"stale-balance", ExplorePlants::Kind::StaleBalance, false},
    {"back-to-new-town", ExplorePlants::Kind::BackToNewTown, false},
    {"wait-left-set", ExplorePlants::Kind::WaitLeftSet, false},
    {"text-over-text", ExplorePlants::Kind::TextOverText, false},
};

// The frames the label the text plant chose stands still before another is drawn over it: fewer
// than a screen stands before its texts are read.
constexpr int kStillFrames = 10;

}  // namespace

// Splits at the first equals sign, so "missing-text=a=b" gives the argument "a=b". On failure the
// plant is left as it was and only the error is written.
bool ExplorePlants::parse(const std::string& option, std::optional<ExplorePlants>& plant, std::string& error) {
    const std::size_t equals = option.find('=');
    const std::string name = option.substr(0, equals);
    const std::string argument = equals == std::string::npos ? std::string() : option.substr(equals + 1);
    for (const Named& kind : kKinds) {
        if (name != kind.name) continue;
        // Equal flags mean a mismatch: "missing-text" needs a value and has none (true, true),
        // "lost-reply=x" takes none and has one (false, false). "lost-reply=" passes, as its
        // argument is empty.
        if (kind.argument == argument.empty()) {
            error = std::string("--plant ") + kind.name + (kind.argument ? " needs =ARGUMENT" : " takes no argument");
            return false;
        }
        plant.emplace(kind.kind, argument);
        return true;
    }
    error = "--plant names no fault: \"" + option + "\"";
    return false;
}

// Written by hand, not built from kKinds: a kind added to the table has to be added here too.
const char* ExplorePlants::usage() {
    return "double-credit, town-over-town, missing-text=KEY, lost-reply, stale-balance, back-to-new-town, wait-left-set or text-over-text";
}

ExplorePlants::Balances ExplorePlants::stored() {
    const SaveData data;
    return Balances{data.getmygoldvalue(), data.getmydiavalue()};
}

// The listener keeps this object's address, so the plant must stay where it is, neither moved nor
// destroyed, for as long as the transport can call it.
void ExplorePlants::attach(ExploreTransport& transport) {
    m_transport = &transport;
    transport.addCompletionListener([this](const ExploreTransport::Request&, bool wasHeld) {
        // The back key's mark is read before the next line drops it, so that the reply that ends
        // the holding still counts as one that came after the key.
        if (wasHeld && m_backSinceHold) m_heldReplyAfterBack = true;
        if (m_transport != nullptr && !m_transport->holding()) m_backSinceHold = false;
    });
}

void ExplorePlants::noteInput(bool back) {
    m_wayBack.noteInput(back);
    if (!back) return;
    if (m_transport != nullptr && m_transport->holding()) m_backSinceHold = true;
    // Keeps the wait as it stands at the key press, since by the time the screen is gone its
    // values may be cleared. A later back key during a wait overwrites the note until the fault is
    // planted.
    if (m_kind == Kind::WaitLeftSet && !m_done && storedWait().code != 0) {
        m_waitAtBack = storedWait();
        m_screenAtBack = m_frontBefore;
    }
}

ExplorePlants::StoredWait ExplorePlants::storedWait() {
    const SaveData data;
    return StoredWait{data.getwhatserverloading(), data.getnowloadingcnt(), data.getfullloadingcnt()};
}

void ExplorePlants::beforeFrame(engine::Director& director, bool startDone) {
    m_before = stored();
    m_frontBefore = director.getRunningScene();
    m_completionsBefore = m_transport != nullptr ? m_transport->completions() : 0;
    // The done flag is not set for this kind: the key is looked up before each frame and taken out
    // again should the table have it once more.
    if (m_kind == Kind::MissingText && !m_done) {
        TextTable& table = GameManager::getInstance()->textTable;
        if (table.find(m_argument) != nullptr) {
            table.edit().removeMember(m_argument);
            engine::log("explore: the text \"%s\" is taken out of the table (a planted fault)", m_argument.c_str());
        }
    }
    if (m_kind == Kind::TownOverTown && !m_done && startDone && director.getTransition() == nullptr &&
        !director.isBuildingOverFrames() && sceneClassName(director.getRunningScene()) == "MainScene") {
        m_done = true;
        engine::log("explore: a town is pushed over the town (a planted fault)");
        director.pushScene(MainScene::createScene());
    }
}

void ExplorePlants::afterFrame(engine::Director& director, bool startDone) {
    if (m_kind == Kind::StaleBalance) {
        keepStale(director);
        return;
    }
    if (m_kind == Kind::TextOverText) {
        if (startDone) drawTextOver(director);
        return;
    }
    // Asked before the checks on the start and the done flag, so that the watch follows the
    // start's frames too.
    const WayBackWatch::Seen back = m_wayBack.afterFrame(director);
    if (m_kind == Kind::WaitLeftSet && startDone) {
        leaveWaitSet(director);
        return;
    }
    if (m_done || !startDone) return;
    if (m_kind == Kind::BackToNewTown && back.verdict == WayBackWatch::Verdict::Landed &&
        sceneClassName(director.getRunningScene()) == "MainScene") {
        m_done = true;
        engine::log("explore: the back key to the town builds a new town (a planted fault)");
        director.replaceScene(MainScene::createScene());
        return;
    }

    const Balances now = stored();
    SaveData data;
    // A rise counts only in a frame in which a reply completed. Gold going from 100 to 150 is
    // stored as 200; a balance that fell or stayed is not touched.
    if (m_kind == Kind::DoubleCredit && m_transport != nullptr && m_transport->completions() > m_completionsBefore &&
        (now.gold > m_before.gold || now.diamonds > m_before.diamonds)) {
        m_done = true;
        engine::log("explore: the reply to %s is credited twice (a planted fault)", m_transport->lastCompleted().page.c_str());
        if (now.gold > m_before.gold) data.setmygoldvalue(now.gold + (now.gold - m_before.gold));
        if (now.diamonds > m_before.diamonds) data.setmydiavalue(now.diamonds + (now.diamonds - m_before.diamonds));
    }
    if (m_kind == Kind::LostReply && m_heldReplyAfterBack) {
        // Used up even when the balances did not change, so that a later reply needs a back key of
        // its own to be lost.
        m_heldReplyAfterBack = false;
        if (now == m_before) return;
        m_done = true;
        engine::log("explore: a reply that came after the back key counts into nothing (a planted fault)");
        data.setmygoldvalue(m_before.gold);
        data.setmydiavalue(m_before.diamonds);
    }
}

void ExplorePlants::keepStale(engine::Director& director) {
    const void* scene = director.getRunningScene();
    if (director.getTransition() != nullptr || scene == nullptr) return;
    const std::size_t depth = director.getSceneCount();
    // During a transition the depth is not updated, so a scene uncovered by one, say from depth 2
    // to 1, is noticed in the first frame after it ends.
    const bool uncovered = depth < m_depth;
    m_depth = depth;
    const std::vector<BalanceLabels::Shown> now = BalanceLabels::read(director);
    std::map<engine::Label*, std::string>& stale = m_staleTexts[scene];
    auto& before = m_lastShown[scene];
    if (uncovered && !before.empty()) {
        // Found beneath again after the balances changed: what it showed stays.
        for (const BalanceLabels::Shown& shown : now) {
            for (const BalanceLabels::Shown& was : before) {
                if (was.label == shown.label && BalanceLabels::figureOf(was.text) != BalanceLabels::storedFigure(was.balance)) {
                    // emplace keeps the first text when the label is already held, so uncovering
                    // the scene again doesn't replace it. The done flag limits only the log line;
                    // further labels and scenes still go stale.
                    if (stale.emplace(shown.label, was.text).second && !m_done) {
                        m_done = true;
                        engine::log("explore: the balances of %s found beneath again stay as they were (a planted fault)",
                                    sceneClassName(director.getRunningScene()).c_str());
                    }
                }
            }
        }
    }
    // Only the labels drawn now: the others may be gone.
    for (const BalanceLabels::Shown& shown : now) {
        const auto kept = stale.find(shown.label);
        if (kept != stale.end() && shown.label->getString() != kept->second) shown.label->setString(kept->second);
    }
    before = now;
}

void ExplorePlants::leaveWaitSet(engine::Director& director) {
    // The screen beneath is dead while the wait stands, as the fault left it: no touch, no key.
    engine::EventDispatcher* input = director.getEventDispatcher();
    if (m_done) {
        if (!m_deadScreen) return;
        m_deadScreen = storedWait().code != 0;
        // Input stays blocked during a transition even once the wait has ended. After that last
        // call the early return above leaves the input alone.
        input->setInputBlocked(m_deadScreen || director.getTransition() != nullptr);
        return;
    }
    if (!m_waitAtBack) return;
    const StoredWait now = storedWait();
    if (now.code == m_waitAtBack->code) return;  // still on
    // Another wait began over it, or it ended with its screen still in front: the screen did not
    // go with its wait.
    if (now.code != 0 || director.getRunningScene() == m_screenAtBack) {
        m_waitAtBack.reset();
        return;
    }
    // Reached when the noted wait has ended and another scene is in front. A wait noted as code 7
    // with counts 1 and 2 is written back as just those three values.
    m_done = true;
    engine::log("explore: request %d's wait stays stored after its screen went (a planted fault)", m_waitAtBack->code);
    SaveData data;
    data.setwhatserverloading(m_waitAtBack->code);
    data.setnowloadingcnt(m_waitAtBack->replies);
    data.setfullloadingcnt(m_waitAtBack->repliesWaited);
    data.setreloadonoff(RELOAD_POPUP_SHOWN);
    input->setInputBlocked(true);
    m_deadScreen = true;
    m_waitAtBack.reset();
}

void ExplorePlants::drawTextOver(engine::Director& director) {
    // Once on each screen, as it stands with nothing under way, so that its texts are read after.
    const engine::HttpClient& http = engine::HttpClient::getInstance();
    const engine::Scene* scene = director.getRunningScene();
    // Anything under way forgets the label, so the count of still frames starts again from
    // nothing.
    if (director.getTransition() != nullptr || http.pendingRequests() > 0 || http.exchangesOut() > 0 ||
        treeHasClass(scene, "ServerLoadingPopup") || treeHasClass(scene, "NewServerLoadingPopup")) {
        m_stillLabel = nullptr;
        return;
    }
    const std::string screen = ExploreControls::screenOf(director);
    // Only the last planted screen is remembered: going to another, planting there and coming back
    // plants here again.
    if (screen == m_textPlantedOn) return;
    // The first label in front that is whole on the screen.
    const engine::Label* chosen = nullptr;
    for (const engine::Label* label : ReadableTexts::labelsInFront(director)) {
        // The box is taken to world coordinates to be held against the 1280 by 720 screen: a label
        // from x 1200 to 1300 is passed over.
        const engine::Rect box = label->getLastWorldTransform().apply(engine::Rect(engine::Vec2(), label->getContentSize()));
        if (label->getParent() == nullptr || label->getString().size() < 2 || box.getMinX() < 0.f || box.getMinY() < 0.f ||
            box.getMaxX() > 1280.f || box.getMaxY() > 720.f)
            continue;
        chosen = label;
        break;
    }
    const float x = chosen != nullptr ? chosen->getLastWorldTransform().tx : 0.f;
    const float y = chosen != nullptr ? chosen->getLastWorldTransform().ty : 0.f;
    // A new or moved label starts the count at 0 in this frame, so the text is drawn in the tenth
    // still frame after it, the eleventh in all.
    if (chosen == nullptr || chosen != m_stillLabel || x != m_stillX || y != m_stillY) {
        m_stillLabel = chosen;
        m_stillX = x;
        m_stillY = y;
        m_stillFrames = 0;
        return;
    }
    if (++m_stillFrames < kStillFrames) return;
    m_textPlantedOn = screen;
    m_stillLabel = nullptr;
    engine::log("explore: another text is drawn over \"%s\" on %s (a planted fault)", chosen->getString().c_str(),
                screen.c_str());
    engine::Label* over = engine::Label::createWithSystemFont("Planted words", chosen->getSystemFontName(),
                                                              std::max(12.f, chosen->getRenderingFontSize()));
    over->setAnchorPoint(chosen->getAnchorPoint());
    // Same parent and anchor, so both positions share one coordinate space: over a label 90 wide
    // the new text stands 30 further right, and the higher z-order draws it on top.
    over->setPosition(chosen->getPosition() + engine::Vec2(chosen->getContentSize().width / 3.f, 0.f));
    chosen->getParent()->addChild(over, chosen->getLocalZOrder() + 1);
}
