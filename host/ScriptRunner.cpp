/*
 * Before a frame, beforeFrame() first judges the last watched tap, then runs lines from m_next for
 * as long as they are due, stopping at a wait that is not met yet or at a state other than
 * Playing. run() does one line: waits are asked through holds(), taps on drawn things go through
 * tapDrawn(), and a failure goes through fail(), which leaves the state and the message behind.
 * Log lines come in separately through noteLog() and noteLogs() and serve both the current
 * wait-log and the watch on a tap. Labels and pictures are looked up in the renderer's draw list,
 * so a script line goes by what was drawn.
 */
#include "ScriptRunner.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "NodeClassName.h"
#include "TouchHold.h"
#include "audio/AudioEngine.h"
#include "audio/RecordingAudioBackend.h"
#include "chat/ChatHub.h"
#include "host/DesktopActivity.h"
#include "host/NativeCallbacks.h"
#include "engine/base/LogCapture.h"
#include "engine/director/Director.h"
#include "engine/director/View.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/KeyCode.h"
#include "engine/render/DrawItem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Label.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Keyboard.h"
#include "engine/ui/TextField.h"
#include "engine/ui/Widget.h"

namespace {

bool hasNodeOfClass(engine::Director& director, const std::string& name) {
    return treeHasClass(director.getRunningScene(), name);
}

// The front-most label of the last frame reading `text` that a finger can reach: seen, and its
// middle inside its clip.
const engine::DrawItem* drawnLabel(engine::Director& director, const std::string& text) {
    const engine::DrawListView items = director.getRenderer()->getDrawList();
    // Searched from the back, because what is drawn later lies in front. Fully transparent labels
    // stay in the draw list and have to be passed over here.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        if (it->kind != engine::DrawKind::LABEL || it->text != text || it->opacity == 0) continue;
        const engine::Vec2 middle(it->rect.getMidX(), it->rect.getMidY());
        if (it->clipped && !it->clip.containsPoint(middle)) continue;
        return &*it;
    }
    return nullptr;
}

// The front-most picture of the last frame drawn from `path` that a finger can reach.
const engine::DrawItem* drawnPicture(engine::Director& director, const std::string& path) {
    const engine::DrawListView items = director.getRenderer()->getDrawList();
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        if (it->kind != engine::DrawKind::QUAD || it->texturePath() != path || it->opacity == 0) continue;
        const engine::Vec2 middle(it->rect.getMidX(), it->rect.getMidY());
        if (it->clipped && !it->clip.containsPoint(middle)) continue;
        return &*it;
    }
    return nullptr;
}

// Whether `wanted` is `node` or below it, compared by address only.
bool inTree(const engine::Node* node, const engine::Node* wanted) {
    if (node == nullptr || wanted == nullptr) return false;
    if (node == wanted) return true;
    for (const engine::Node* child : node->getChildren()) {
        if (inTree(child, wanted)) return true;
    }
    return false;
}

// Counts the node itself and everything below it, hidden nodes too: a scene with two children, one
// of which has a child, gives 4. No node gives 0. A tap is judged by comparing this number before
// and after.
std::size_t nodesUnder(const engine::Node* node) {
    if (node == nullptr) return 0;
    std::size_t count = 1;
    for (const engine::Node* child : node->getChildren()) count += nodesUnder(child);
    return count;
}

// Whether a control widget that takes touches (a button, a text box) lies under the point: it
// shows the press itself, so the tap reached a control whatever the game does with it. Views
// and layouts that hold a screen's parts (a scrolled town) are no control of their own.
bool widgetUnder(const engine::Node* node, const engine::Vec2& at) {
    // A hidden node hides all below it, so the search does not go down into its children.
    if (node == nullptr || !node->isVisible()) return false;
    const auto* widget = dynamic_cast<const engine::ui::Widget*>(node);
    const bool control = dynamic_cast<const engine::ui::Button*>(node) != nullptr ||
                         dynamic_cast<const engine::ui::EditBox*>(node) != nullptr ||
                         dynamic_cast<const engine::ui::TextField*>(node) != nullptr;
    if (control && widget->isTouchEnabled() && widget->isEnabled() && widget->hitTest(at)) return true;
    for (const engine::Node* child : node->getChildren()) {
        if (widgetUnder(child, at)) return true;
    }
    return false;
}

// The game's message popups, by their class's own name: a banner that says a refusal and fades
// out (AlarmPopup), and the connection's failure with its retry (ReloadPopup).
bool isMessagePopup(const std::string& name) {
    // Cuts off the namespaces: "game::ui::AlarmPopup" becomes "AlarmPopup", the 2 stepping over
    // the colons. A name without colons is compared whole.
    const std::size_t colons = name.rfind("::");
    const std::string own = colons == std::string::npos ? name : name.substr(colons + 2);
    return own == "AlarmPopup" || own == "ReloadPopup";
}

// Appends the non-empty labels in tree order, each in quotes with a space between: labels reading
// Lost and Retry give "Lost" "Retry". The caller's string is added to, not replaced.
void collectTexts(const engine::Node* node, std::string& texts) {
    if (node == nullptr || !node->isVisible()) return;
    if (const auto* label = dynamic_cast<const engine::Label*>(node); label != nullptr && !label->getString().empty()) {
        texts += (texts.empty() ? "\"" : " \"") + label->getString() + "\"";
    }
    for (const engine::Node* child : node->getChildren()) collectTexts(child, texts);
}

// The texts of the front-most message popup shown under `node`, quoted; empty when none is.
std::string messageShown(const engine::Node* node) {
    if (node == nullptr || !node->isVisible()) return {};
    std::string shown;
    if (isMessagePopup(nodeClassName(node))) collectTexts(node, shown);
    // Later children are drawn over the earlier ones (the popups are added last, on top).
    for (const engine::Node* child : node->getChildren()) {
        // A popup found deeper down or in a later child replaces the one found so far, so a single
        // popup's texts come back and never a mix of two. A popup without any text counts as not
        // shown.
        std::string over = messageShown(child);
        if (!over.empty()) shown = std::move(over);
    }
    return shown;
}

// Rounds to whole units for messages, so 120.6 and 48.2 read "121 48", the form a touch line takes
// its X and Y in.
std::string point(float x, float y) {
    char text[48];
    std::snprintf(text, sizeof text, "%.0f %.0f", x, y);
    return text;
}

}  // namespace

// An empty script is done from the start. This keeps the rule the rest relies on: while the state
// is Playing, m_next is a valid index into m_lines.
ScriptRunner::ScriptRunner(std::vector<ScriptLine> lines) : m_lines(std::move(lines)) {
    if (m_lines.empty()) m_state = State::Done;
}

// A wait-log is the current line as soon as the line before it is done, even if its own frame has
// not come, so a match logged in between counts. Once the match is seen this returns null, and
// further log lines are not searched.
const std::string* ScriptRunner::awaitedLog() const {
    if (m_state != State::Playing || m_logSinceLastLineMatches) return nullptr;
    const ScriptLine& current = m_lines[m_next];
    return current.kind == ScriptLine::Kind::WaitLog ? &current.text : nullptr;
}

void ScriptRunner::noteLog(std::string_view line) {
    // Set for any line, whether or not a wait-log looks for it: to checkTapReached() a log line of
    // any kind is a sign that the game noticed the tap.
    m_loggedSinceTap = true;
    const std::string* text = awaitedLog();
    if (text != nullptr && line.find(*text) != std::string_view::npos) m_logSinceLastLineMatches = true;
}

void ScriptRunner::noteLogs(const engine::LogCapture& lines) {
    // An empty batch is no sign of a reaction, so the flag is left as it is.
    if (lines.size() > 0) m_loggedSinceTap = true;
    const std::string* text = awaitedLog();
    if (text == nullptr) return;
    // Line by line: the text must stand within one line, as it must for single lines.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines.line(i).find(*text) != std::string_view::npos) {
            m_logSinceLastLineMatches = true;
            return;
        }
    }
}

bool ScriptRunner::due(const ScriptLine& line, long frame) const {
    // A relative line counts from the frame the line before was done in: with that at 100, a
    // relative 30 is due at 130. An absolute 30 would be due at once, since a frame already past
    // counts as due.
    return frame >= (line.relative ? m_lastDone + line.frame : line.frame);
}

ScriptRunner::State ScriptRunner::beforeFrame(engine::Director& director, long frame) {
    // Comes before any line runs: a new tap would overwrite the one being watched, and a failure
    // found here must keep the loop below from starting.
    checkTapReached(director, frame);
    while (m_state == State::Playing && due(m_lines[m_next], frame)) {
        const ScriptLine& line = m_lines[m_next];
        // A wait that is not met leaves m_next where it is, so the same line is asked again before
        // the next frame.
        if (!run(director, line, frame)) break;
        // A failed line also returns true from run(), as do end and restart, so the state has to
        // be looked at before the script moves on.
        if (m_state != State::Playing) break;
        // For a wait this is the frame it was met in, not the one it began in, so a relative line
        // after it counts from there.
        m_lastDone = frame;
        // A match belongs to one line only. Without the reset, a second wait-log would be met at
        // once by the text the first one waited for.
        m_logSinceLastLineMatches = false;
        if (++m_next == m_lines.size()) m_state = State::Done;
    }
    return m_state;
}

// Returns false only for a wait that is not met yet. A line that fails returns true like one that
// is done, and the caller tells them apart by m_state.
bool ScriptRunner::run(engine::Director& director, const ScriptLine& line, long frame) {
    using Kind = ScriptLine::Kind;
    engine::View* view = director.getView();
    // Asked before the wait begins, so a key without a text fails the line at once and does not
    // use up the whole wait limit. One key with a text is enough to go on.
    if ((line.kind == Kind::WaitTextOf || line.kind == Kind::TapTextOf) && textsOf(line).empty()) {
        fail(line, "the text table has no text under " + std::string(line.words.size() > 1 ? "any of the keys " : "the key ") +
                       line.text + " in the device's language");
        return true;
    }
    if (line.isWait()) {
        // The limit counts from the first frame the wait is asked in, and messages seen during an
        // earlier wait are forgotten.
        if (m_waitSince < 0) {
            m_waitSince = frame;
            m_messageSeen.clear();
        }
        // Asked before the limit is looked at, so a wait that is met in the very frame it would
        // give up in still succeeds. A wait begun at frame 100 with a limit of 6000 gives up at
        // frame 6100.
        if (holds(director, line)) {
            m_waitSince = -1;
            return true;
        }
        // A message the game showed while the wait held, a banner that faded since among them, is
        // most often why it waits in vain (a name taken, the connection lost).
        const std::string shown = messageShown(director.getRunningScene());
        if (!shown.empty()) m_messageSeen = shown;
        if (frame - m_waitSince >= m_waitLimit) {
            std::string why = std::string(InputScript::commandName(line.kind)) + (line.text.empty() ? "" : " ") + line.text +
                              keyTexts(line) + " gave up after " + std::to_string(m_waitLimit) + " frames";
            // A message still on the screen is named in preference to one that was seen earlier
            // and has gone.
            if (!shown.empty()) {
                why += "; the screen shows the message " + shown;
            } else if (!m_messageSeen.empty()) {
                why += "; the screen showed the message " + m_messageSeen + " while it waited";
            }
            fail(line, why);
            m_waitSince = -1;
            return true;
        }
        return false;
    }
    switch (line.kind) {
        case Kind::Touch:
            // Press and release both go out before the same frame. Down, Move and Up are separate
            // lines, so a drag or a long press can spread over frames; all of them use finger 0,
            // so they describe a single finger.
            view->touchBegan(0, engine::Vec2(line.x, line.y));
            view->touchEnded(0, engine::Vec2(line.x, line.y));
            break;
        case Kind::Down:
            view->touchBegan(0, engine::Vec2(line.x, line.y));
            break;
        case Kind::Move:
            view->touchMoved(0, engine::Vec2(line.x, line.y));
            break;
        case Kind::Up:
            view->touchEnded(0, engine::Vec2(line.x, line.y));
            break;
        case Kind::TapText:
        case Kind::TapTextOf:
        case Kind::TapPicture:
            // tapDrawn() has already recorded the failure, so there is nothing to add here.
            if (!tapDrawn(director, line, frame)) return true;
            break;
        case Kind::Type:
            if (!engine::ui::Keyboard::getInstance().typeText(line.text)) {
                fail(line, "the on-screen keyboard is not open");
                return true;
            }
            break;
        case Kind::Key:
            // "return" goes to the on-screen keyboard and needs it open. Any other key text is
            // sent to the view as the back key.
            if (line.text == "return") {
                if (!engine::ui::Keyboard::getInstance().pressReturn()) {
                    fail(line, "the on-screen keyboard is not open");
                    return true;
                }
                break;
            }
            view->keyPressed(engine::KeyCode::KEY_BACK);
            view->keyReleased(engine::KeyCode::KEY_BACK);
            break;
        case Kind::Delete:
            // Checked once for the whole line, so even a count of 0 fails when no keyboard is
            // open.
            if (!engine::ui::Keyboard::getInstance().isOpen()) {
                fail(line, "the on-screen keyboard is not open");
                return true;
            }
            for (long i = 0; i < line.count; ++i) engine::ui::Keyboard::getInstance().deleteBackward();
            break;
        case Kind::WaitLimit:
            // Holds for the waits after this line until another such line changes it.
            m_waitLimit = line.count;
            break;
        case Kind::Native:
        case Kind::Answer:
            if (!speakForActivity(line)) return true;
            break;
        case Kind::Chat:
            chat::ChatHub::shared().publishAs(ExitGames::Common::JString(line.sender),
                                              ExitGames::Common::JString(line.channel),
                                              ExitGames::Common::Object(ExitGames::Common::JString(line.text)));
            break;
        case Kind::Shot: {
            // The reason given when no shot taker is set; one that is set can put its own reason
            // in its place.
            std::string why = "no folder for shots (--shots DIR)";
            if (!m_shotTaker || !m_shotTaker(director, line.text, why)) {
                fail(line, why);
                return true;
            }
            break;
        }
        case Kind::End:
            m_state = State::Ended;
            break;
        case Kind::Restart:
            m_state = State::Restart;
            // Kept apart because currentLine() gives 0 as soon as the state is no longer Playing.
            m_restartLine = line.number;
            m_reinstall = line.text == "reinstall";
            break;
        default:
            break;
    }
    return true;
}

// Keys without a text are left out, so the result can be shorter than line.words; the order of the
// keys stays. Without a lookup function it is empty, which run() turns into a failure.
std::vector<std::string> ScriptRunner::textsOf(const ScriptLine& line) const {
    std::vector<std::string> texts;
    if (!m_textOf) return texts;
    for (const std::string& key : line.words) {
        std::string text = m_textOf(key);
        if (!text.empty()) texts.push_back(std::move(text));
    }
    return texts;
}

// Two texts OK and Yes give ("OK" or "Yes") with a space in front, ready to be put after the key
// in a message.
std::string ScriptRunner::keyTexts(const ScriptLine& line) const {
    std::string what;
    if (line.kind == ScriptLine::Kind::WaitTextOf || line.kind == ScriptLine::Kind::TapTextOf) {
        const std::vector<std::string> texts = textsOf(line);
        for (std::size_t i = 0; i < texts.size(); ++i) what += (i == 0 ? " (\"" : " or \"") + texts[i] + "\"";
        if (!texts.empty()) what += ")";
    }
    return what;
}

bool ScriptRunner::holds(engine::Director& director, const ScriptLine& line) const {
    using Kind = ScriptLine::Kind;
    switch (line.kind) {
        case Kind::WaitScene:
            // Touches are held back while a transition runs: the scene is there once it is over.
            return director.getTransition() == nullptr && sceneClassName(director.getRunningScene()) == line.text;
        case Kind::WaitNode:
            return hasNodeOfClass(director, line.text);
        case Kind::WaitGone:
            // Also true when no such node was ever there, so this wait does not show that the node
            // had appeared.
            return !hasNodeOfClass(director, line.text);
        case Kind::WaitText:
            return drawnLabel(director, line.text) != nullptr;
        case Kind::WaitTextOf:
            // The label of any one key is enough.
            for (const std::string& text : textsOf(line)) {
                if (drawnLabel(director, text) != nullptr) return true;
            }
            return false;
        case Kind::WaitPicture:
            return drawnPicture(director, line.text) != nullptr;
        case Kind::WaitLog:
            // Only reads what noteLog() and noteLogs() found; beforeFrame() clears it once the
            // line is done.
            return m_logSinceLastLineMatches;
        case Kind::WaitTouchable:
            return TouchHold::why(director).empty();
        default:
            return true;
    }
}

// Finds the drawn item, makes sure the screen takes touches, starts the watch on the tap where one
// is needed, and only then sends the press. Returns false after recording a failure.
bool ScriptRunner::tapDrawn(engine::Director& director, const ScriptLine& line, long frame) {
    const bool byKey = line.kind == ScriptLine::Kind::TapTextOf;
    const bool text = line.kind == ScriptLine::Kind::TapText || byKey;
    const engine::DrawItem* item = nullptr;
    if (byKey) {
        for (const std::string& label : textsOf(line)) {
            // The order of the keys decides: the first key whose label is drawn is tapped, even if
            // a later key's label lies further in front.
            if ((item = drawnLabel(director, label)) != nullptr) break;
        }
    } else {
        item = text ? drawnLabel(director, line.text) : drawnPicture(director, line.text);
    }
    if (item == nullptr) {
        fail(line, byKey ? "no label reading the text of " + line.text + keyTexts(line) + " was drawn"
                         : (text ? "no label reading \"" : "no picture from \"") + line.text + "\" was drawn");
        return false;
    }
    // The same middle that drawnLabel() and drawnPicture() tested against the clip, so the finger
    // lands on a part that is shown.
    const engine::Vec2 at(item->rect.getMidX(), item->rect.getMidY());
    // Put together before the touch goes out, so the failure message further down needs nothing
    // from the draw list after the game has handled the press.
    const std::string what = std::string(text ? "the label \"" : "the picture \"") + (text ? item->text : line.text) +
                             "\" (" + point(at.x, at.y) + ")";
    // A screen that takes no touches yet may still claim the finger (a scrolled town's view does)
    // and show some sign of it: the hold itself is the cause.
    // The node drawn is looked at only where it still stands: a line before this one in the same
    // frame may have taken it away.
    const engine::Node* tapped = inTree(director.getRunningScene(), item->node) ? item->node : nullptr;
    if (const std::string hold = TouchHold::why(director, tapped); !hold.empty()) {
        fail(line, "the tap on " + what + " came before the screen takes touches: " + hold +
                       "; wait-touchable waits until it does");
        return false;
    }
    // Only a tap on a label with no control under it is watched, as a name plate can be drawn away
    // from the area that takes the finger. Pictures are not watched.
    if (text && !widgetUnder(director.getRunningScene(), at)) {
        // Measured before the press, because the game may answer within touchBegan() and that
        // answer would then be missing from the difference. reactionNow() leaves the line at
        // kNone, and setting it is what starts the watch.
        m_tap = reactionNow(director);
        m_tap.line = m_next;
        m_tap.frame = frame;
        m_tap.x = at.x;
        m_tap.y = at.y;
        m_tap.text = item->text;
        // Cleared before the press too, so a line logged while the touch is handled counts as a
        // reaction.
        m_loggedSinceTap = false;
    }
    engine::EventDispatcher* dispatcher = director.getEventDispatcher();
    const std::uint64_t claimed = dispatcher->getTouchesClaimed();
    director.getView()->touchBegan(0, at);
    // The dispatcher's count is compared across the press alone: 7 before and 8 after means
    // something claimed the finger.
    const bool taken = dispatcher->getTouchesClaimed() != claimed;
    // Sent even when nothing took the press, so no finger is left down.
    director.getView()->touchEnded(0, at);
    if (!taken) {
        m_tap.line = kNone;
        fail(line, "nothing on the screen took the tap on " + what +
                       ": no part of the screen takes a finger there; touch X Y inside the control it names");
        return false;
    }
    return true;
}

ScriptRunner::Reaction ScriptRunner::reactionNow(engine::Director& director) {
    Reaction now;
    audio::RecordingAudioBackend* recording = audio::AudioEngine::getInstance()->getRecording();
    // Without a recording backend this is 0 both before and after the tap, so sounds have no say
    // and the other signs decide.
    now.sounds = recording ? recording->total() : 0;
    now.scene = director.getRunningScene();
    now.nodes = nodesUnder(director.getRunningScene());
    return now;
}

void ScriptRunner::checkTapReached(engine::Director& director, long frame) {
    // A tap made before frame 50 is judged before frame 51, when the game has had one whole frame
    // to answer.
    if (m_tap.line == kNone || frame <= m_tap.frame) return;
    const Reaction tap = m_tap;
    // Each tap is judged once. The copy above keeps its values for the comparison and the message.
    m_tap.line = kNone;
    // A log line or a running transition is proof enough, and a script that has already failed
    // keeps its first reason.
    if (m_state == State::Failed || m_loggedSinceTap || director.getTransition() != nullptr) return;
    const Reaction now = reactionNow(director);
    // One difference is enough, such as 412 nodes that have become 413.
    if (now.sounds != tap.sounds || now.scene != tap.scene || now.nodes != tap.nodes) return;
    // The script has moved past the tap by now, so the line comes from the index stored with the
    // tap and not from m_next.
    const ScriptLine& line = m_lines[tap.line];
    fail(line, "the label \"" + tap.text + "\" is drawn but outside any touch area (a tap on its middle, " +
                   point(tap.x, tap.y) + ", did nothing); touch X Y inside the control it names");
}

bool ScriptRunner::speakForActivity(const ScriptLine& line) {
    if (m_activity == nullptr) {
        fail(line, "no host activity");
        return false;
    }
    if (line.kind == ScriptLine::Kind::Answer) {
        m_activity->answerText(line.words[0], line.words[1]);
        return true;
    }
    const std::optional<host::JavaSignature> signature = host::JavaSignature::parse(line.words[1]);
    host::JavaArgs args;
    for (std::size_t i = 2; i < line.words.size(); ++i) {
        // The first two words are the method's name and its signature, so word 2 goes with
        // argument 0. An 'I' has the word read as a decimal number; for any other type it is
        // passed on as text.
        if (signature->arguments()[i - 2] == 'I') {
            args.emplace_back(static_cast<int>(std::strtol(line.words[i].c_str(), nullptr, 10)));
        } else {
            args.emplace_back(line.words[i]);
        }
    }
    if (!host::NativeCallbacks::getInstance().post(m_activity->className(), line.words[0], line.words[1], args)) {
        fail(line, "the native " + line.words[0] + " cannot be called so");
        return false;
    }
    return true;
}

void ScriptRunner::fail(const ScriptLine& line, const std::string& why) {
    m_state = State::Failed;
    m_failure = "line " + std::to_string(line.number) + ": " + why;
}
