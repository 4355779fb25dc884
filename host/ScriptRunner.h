#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "InputScript.h"

namespace engine {
class Director;
class LogCapture;
}  // namespace engine

namespace host {
class DesktopActivity;
}  // namespace host

// Plays a script into the running game between frames: taps and keys go to the view as a
// player's would, waits hold the script until the game is where they say.
class ScriptRunner final {
public:
    enum class State {
        Playing,   // lines are left
        Done,      // every line has run; the game goes on
        Ended,     // the script said "end"
        Failed,    // a line could not be done (a wait gave up, nothing to tap, no keyboard to type on)
        Restart,   // the script asks the process to end and start again (restartLine())
    };

    static constexpr long kDefaultWaitLimit = 6000;

    explicit ScriptRunner(std::vector<ScriptLine> lines);

    // Runs the lines due before frame `frame` (frames counted from 0), as many as are due.
    State beforeFrame(engine::Director& director, long frame);
    // Every log line written, so that wait-log sees lines written before it became current.
    void noteLog(std::string_view line);
    // A batch of log lines written at once, looked at as the same lines one by one would be.
    void noteLogs(const engine::LogCapture& lines);
    // The activity that native and answer lines speak for.
    void setActivity(host::DesktopActivity* activity) { m_activity = activity; }
    // What a shot line calls with its name: the last frame drawn as that picture; false with why.
    // Without one a shot line fails.
    using ShotTaker = std::function<bool(const engine::Director& director, const std::string& name, std::string& why)>;
    void setShotTaker(ShotTaker taker) { m_shotTaker = std::move(taker); }

    // What a wait-text-of or tap-text-of line looks a key up with: the key's text in the device's
    // language, empty when the text table has none. Without one such a line fails.
    using TextOfKey = std::function<std::string(const std::string& key)>;
    void setTextOfKey(TextOfKey textOf) { m_textOf = std::move(textOf); }

    State state() const { return m_state; }
    // Why the script failed: "line N: ...".
    const std::string& failure() const { return m_failure; }
    // The number of the line the script stands at while it plays (0 once it stopped playing).
    int currentLine() const { return m_state == State::Playing ? m_lines[m_next].number : 0; }
    // The restart line the script stopped at, and whether it asks for a reinstall.
    int restartLine() const { return m_restartLine; }
    bool reinstall() const { return m_reinstall; }

private:
    bool due(const ScriptLine& line, long frame) const;
    // Runs one line; false while a wait holds.
    bool run(engine::Director& director, const ScriptLine& line, long frame);
    bool holds(engine::Director& director, const ScriptLine& line) const;
    // A tap on the front-most label or picture the line names.
    bool tapDrawn(engine::Director& director, const ScriptLine& line, long frame);
    // The texts of a wait-text-of or tap-text-of line's keys that the text table has, key by key.
    std::vector<std::string> textsOf(const ScriptLine& line) const;
    // The texts of a wait-text-of or tap-text-of line's keys as its messages name them, in
    // brackets after the keys; empty for other lines.
    std::string keyTexts(const ScriptLine& line) const;
    // What a tap-text's tap is measured by: a sound, another scene, nodes come or gone, a log line.
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    struct Reaction {
        std::size_t line = kNone;  // the tap-text line's index, kNone when no tap is being watched
        long frame = 0;
        std::size_t sounds = 0;
        const void* scene = nullptr;
        std::size_t nodes = 0;
        float x = 0.f;
        float y = 0.f;
        std::string text;  // the label's
    };
    static Reaction reactionNow(engine::Director& director);
    // After a frame has run on a tap-text's tap: where the game showed no sign of it, the label
    // lies outside any touch area (a building's name plate below the building, say).
    void checkTapReached(engine::Director& director, long frame);
    // A native call or an answer on the activity's behalf; false (failed) without an activity.
    bool speakForActivity(const ScriptLine& line);
    void fail(const ScriptLine& line, const std::string& why);
    // The text the current wait-log looks for, while it has not been seen; null otherwise.
    const std::string* awaitedLog() const;

    std::vector<ScriptLine> m_lines;
    std::size_t m_next = 0;
    State m_state = State::Playing;
    std::string m_failure;
    long m_lastDone = 0;          // the frame in which the line before was done
    int m_restartLine = 0;
    bool m_reinstall = false;
    long m_waitSince = -1;        // the frame in which the current wait began, -1 when none
    long m_waitLimit = kDefaultWaitLimit;
    // A line logged since the last line was done holds the text of the current line, a wait-log.
    // Only the current line ever looks at those lines, so each is looked at once, when it comes.
    bool m_logSinceLastLineMatches = false;
    Reaction m_tap;
    bool m_loggedSinceTap = false;
    // The texts of the last message popup shown while the current wait held.
    std::string m_messageSeen;
    host::DesktopActivity* m_activity = nullptr;
    ShotTaker m_shotTaker;
    TextOfKey m_textOf;
};
