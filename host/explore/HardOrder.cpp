/*
 * Plays a request failure and the player's answer to it as a state machine that goes from Idle
 * through Armed, Failing and Left back to Idle. Arming gives the transport a page filter and a
 * window of frames; later steps ask the transport whether a failing began, search the running
 * scene for the reload popup and return script lines to play. The frames passed to the steps must
 * come from the same count as the one given at arming, since they are compared with it. The random
 * picks come in as arguments, so nothing here draws a number.
 */
#include "HardOrder.h"

#include <cmath>
#include <utility>

#include "NodeClassName.h"
#include "core/GameManager.h"
#include "engine/director/Director.h"
#include "engine/render/DrawItem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "net/ReloadPopup.h"

namespace {

constexpr const char* kCancelKey = "globalstr463";
// A screen's own ways to close: its close button, its cross, its back button.
constexpr const char* kClosePictures[] = {"closebutton", "close_on", "Button/close.png", "xbutton", "backbutton"};
// The frames between the two back keys that take a popup and then its parent away.
constexpr long kSecondBack = 3;
// Of 100: the ways to leave the popup, in the order of Leave, and the retries after.
constexpr std::uint32_t kLeaveShares[] = {30, 20, 20, 15, 15};
constexpr std::uint32_t kRetryChance = 80;

// Searches depth first, the node before its children, and returns the first popup met. The null
// check also covers a director with no running scene.
ReloadPopup* reloadPopup(engine::Node* node) {
    if (node == nullptr) return nullptr;
    if (auto* popup = dynamic_cast<ReloadPopup*>(node)) return popup;
    for (engine::Node* child : node->getChildren()) {
        if (ReloadPopup* popup = reloadPopup(child)) return popup;
    }
    return nullptr;
}

// Begins at the node itself, so a drawing of the popup's own node counts as well as those of its
// descendants.
bool underReloadPopup(const engine::Node* node) {
    for (; node != nullptr; node = node->getParent()) {
        if (dynamic_cast<const ReloadPopup*>(node) != nullptr) return true;
    }
    return false;
}

// The front-most drawing under the popup that `wanted` names: what the player sees through the
// popup's shade and aims at.
template <typename Wanted>
std::optional<engine::Vec2> drawnUnder(engine::Director& director, Wanted wanted) {
    const engine::DrawListView items = director.getRenderer()->getDrawList();
    // Walked from the end because later items are drawn over earlier ones.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        if (it->opacity == 0 || it->node == nullptr || underReloadPopup(it->node) || !wanted(*it)) continue;
        const engine::Vec2 middle(it->rect.getMidX(), it->rect.getMidY());
        // A match whose middle is off the screen cannot be touched there, so the search goes on to
        // the ones behind it.
        if (middle.x < 0.f || middle.y < 0.f || middle.x >= 1280.f || middle.y >= 720.f) continue;
        return middle;
    }
    return std::nullopt;
}

ScriptLine line(ScriptLine::Kind kind, long after) {
    ScriptLine out;
    out.kind = kind;
    out.relative = true;
    out.frame = after;
    return out;
}

ScriptLine backKey(long after) {
    ScriptLine out = line(ScriptLine::Kind::Key, after);
    out.text = "back";
    return out;
}

ScriptLine touch(engine::Vec2 at) {
    ScriptLine out = line(ScriptLine::Kind::Touch, 0);
    out.x = std::round(at.x);
    out.y = std::round(at.y);
    return out;
}

}  // namespace

const char* HardOrder::nameOf(Leave leave) {
    switch (leave) {
        case Leave::BackKey: return "the back key";
        case Leave::Cancel: return "Cancel";
        case Leave::Close: return "the screen's own close";
        case Leave::ParentGoing: return "the back key twice, its parent going";
        case Leave::Wait: return "a wait";
    }
    return "?";
}

// The transport gets the window's last frame, while the start and length are kept here so that
// step() can tell when the window has passed. The phase is overwritten whatever it was, so arming
// in the middle of an order drops that order.
void HardOrder::arm(ExploreTransport& transport, long frame, long armed, std::function<bool(const std::string&)> which,
                    ExploreTransport::Failure failure, long late) {
    transport.failFrom(std::move(which), failure, late, frame + armed);
    m_phase = Phase::Armed;
    m_armedAt = frame;
    m_armedFor = armed;
}

std::optional<HardOrder::Move> HardOrder::step(engine::Director& director, const ExploreTransport& transport, long frame,
                                               std::uint32_t leave, std::uint32_t retry) {
    if (m_phase == Phase::Armed) {
        // A failing that began before this arming belongs to an earlier order and is not taken for
        // this one. The phase change takes effect at once: the popup is looked for in this same
        // call.
        if (transport.failingFromFrame() >= m_armedAt) {
            m_phase = Phase::Failing;
            m_page = transport.failingFromPage();
        } else if (frame > m_armedAt + m_armedFor) {
            m_phase = Phase::Idle;
        }
    }
    ReloadPopup* popup = reloadPopup(director.getRunningScene());
    if (m_phase == Phase::Failing) {
        const long failingSince = transport.failingFromFrame();
        if (popup == nullptr) {
            // The phase stays Failing while the popup may still come; no move is returned, so the
            // caller is free to do something else in this step.
            if (frame - failingSince <= kLongestFailing) return std::nullopt;
            // No popup came: the request has a road of its own. The sendings fail no more.
            m_phase = Phase::Idle;
            return Move{"the hard order: no reload popup came for " + m_page + ", a wait", {line(ScriptLine::Kind::Idle, 0)}, true,
                        kWaitFrames};
        }
        Leave way = Leave::BackKey;
        // Adds the shares up until the sum passes the pick: the bounds are 30, 50, 70, 85 and 100,
        // so a pick of 55 stops at the third and gives Close. The index is cast to Leave, so the
        // shares must keep the order of that enum. A pick of 100 or more would leave the back key.
        for (std::uint32_t i = 0, share = 0; i < std::size(kLeaveShares); ++i) {
            share += kLeaveShares[i];
            if (leave < share) {
                way = static_cast<Leave>(i);
                break;
            }
        }
        Move move;
        std::optional<engine::Vec2> at;
        if (way == Leave::Cancel) {
            const std::string cancel = GameManager::getInstance()->getLanguageString(kCancelKey);
            at = drawnUnder(director, [&cancel](const engine::DrawItem& item) {
                // The check for an empty string keeps a missing Cancel text from matching a label
                // that has no text.
                return item.kind == engine::DrawKind::LABEL && !cancel.empty() && item.text == cancel;
            });
        } else if (way == Leave::Close) {
            at = drawnUnder(director, [](const engine::DrawItem& item) {
                if (item.kind != engine::DrawKind::QUAD || item.texture == nullptr) return false;
                for (const char* picture : kClosePictures) {
                    if (item.texturePath().find(picture) != std::string::npos) return true;
                }
                return false;
            });
        }
        // A way the screen does not offer is the back key.
        if ((way == Leave::Cancel || way == Leave::Close) && !at) way = Leave::BackKey;
        switch (way) {
            case Leave::Cancel:
            case Leave::Close: move.lines.push_back(touch(*at)); break;
            case Leave::ParentGoing:
                move.lines.push_back(backKey(0));
                move.lines.push_back(backKey(kSecondBack));
                break;
            case Leave::Wait:
                move.lines.push_back(line(ScriptLine::Kind::Idle, 0));
                move.waitFrames = kWaitFrames;
                break;
            case Leave::BackKey: move.lines.push_back(backKey(0)); break;
        }
        // Counted after the fallback, so the tally shows the way played and not the one picked.
        // The vector's five slots match the five values of Leave.
        ++m_leaves[static_cast<std::size_t>(way)];
        move.heading = std::string("the hard order: ") + nameOf(way) + " over the reload popup of " + m_page;
        // This move leaves endsFailing false: the popup is left while the sendings still fail, and
        // the move of the next step ends that.
        m_phase = Phase::Left;
        return move;
    }
    if (m_phase == Phase::Left) {
        // The order is over after this step whichever branch is taken, and both moves end the
        // failing.
        m_phase = Phase::Idle;
        // The popup may be gone by now, closed by the way it was left, and then there is nothing
        // to retry through. With it still there, picks 0 to 79 retry.
        if (popup != nullptr && retry < kRetryChance) {
            const engine::Sprite* button = popup->rightButton();
            // The middle of the button in its own space, brought to the screen by the transform it
            // was last drawn with.
            const engine::Vec2 middle = button->getLastWorldTransform().apply(
                engine::Vec2(button->getContentSize().width / 2.f, button->getContentSize().height / 2.f));
            return Move{"the hard order: the retry of " + m_page, {touch(middle)}, true};
        }
        return Move{"the hard order: no retry of " + m_page + ", a wait", {line(ScriptLine::Kind::Idle, 0)}, true, kWaitFrames};
    }
    return std::nullopt;
}
