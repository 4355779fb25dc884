#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "ReadableTexts.h"
#include "SceneStackTrail.h"
#include "StoredWaitWatch.h"
#include "WayBackWatch.h"

namespace engine {
class Director;
}  // namespace engine

// The game's invariants, looked at after every frame of an explored or replayed run: no fault
// in the log, never stuck, bounded, the balances as the server holds them and as the screen in
// front shows them, every text resolved. What it looks at is the frame's state alone (never
// which step was taken), so that a replay of the same steps meets the same breach in the same
// frame.
class ExploreInvariants final {
public:
    struct Breach {
        std::string invariant;
        std::string evidence;
    };

    // Limits, in frames of 1/59 s.
    // A wait holds the screen for at most this: four re-sends 2 s apart and their replies.
    static constexpr long kStuckFrames = 900;
    // A wait with no request out (nothing sent, nothing to answer) lasts at most this: the 2 s
    // before a re-send, and a little more.
    static constexpr long kIdleWaitFrames = 240;
    // A transition between scenes ends within this.
    static constexpr long kTransitionFrames = 600;
    // One screen that stays in front this long, whatever the player does, cannot be left.
    static constexpr long kLeaveFrames = 20000;
    static constexpr std::size_t kDeepestStack = 4;
    // The town is measured once it has stood this long after being entered, settled and bare.
    static constexpr long kTownSettleFrames = 300;
    // The stored balances are compared with the server's this long after a reply's wait ended.
    static constexpr long kRecordFrames = 3;
    // A screen shows the stored balances within this after they were stored or it came in front.
    static constexpr long kShownFrames = 59;

    // A log line of the engine or the game; before the start is through only a missing text
    // counts (each is logged on its first lookup only, however often a screen looks it up).
    void noteLog(std::string_view line, bool started);
    // The player's input, before the frame that takes it: the back key, or another.
    void noteInput(bool back) { m_wayBack.noteInput(back); }
    // After each frame; the first breach (and only that) is answered, once.
    std::optional<Breach> afterFrame(engine::Director& director, long frame);

    // No wait, no transition, no request under way and no comparison due: the player can act.
    // (The comparison waits while a reload popup stands: the player is asked what comes next.)
    bool settled() const { return m_settled && (!m_recordPending || m_reloadAsked); }
    // A stored wait stands with nothing to end it: the run's end waits for its end or its breach.
    bool storedWaitStanding() const { return m_storedWait.standing(); }
    // Balances compared with the server's record so far, and labels found off the stored balance.
    long recordChecks() const { return m_recordChecks; }
    long shownChecks() const { return m_shownChecks; }
    long townVisits() const { return m_townVisits; }
    long gearListChecks() const { return m_gearListChecks; }
    // The scene on top of the stack, as the trail follows it.
    const SceneStackTrail& stack() const { return m_stack; }

    // The texts of the screen in front can be read (ReadableTexts), but for the known ones.
    static constexpr const char* kReadable = "texts readable: none cut at its frame, none over another";
    void setKnownTexts(std::vector<ReadableTexts::Known> known) { m_readable.setKnown(std::move(known)); }
    const ReadableTexts& readable() const { return m_readable; }

    // Whether a text drawn is a text key of the game's table or a placeholder left in a text.
    static bool unresolved(const std::string& text);

private:
    std::optional<Breach> checkStack();
    std::optional<Breach> checkRecord();
    // Every balance label drawn shows the stored balance, once both have stood for a second.
    std::optional<Breach> checkShown(engine::Director& director, long frame);
    std::optional<Breach> checkTown(engine::Director& director);
    std::optional<Breach> checkTexts(engine::Director& director);

    std::optional<Breach> m_logged;
    bool m_settled = false;
    bool m_answered = false;
    long m_waitSince = -1;
    long m_idleWaitSince = -1;
    StoredWaitWatch m_storedWait;
    ReadableTexts m_readable;
    WayBackWatch m_wayBack;
    long m_transitionSince = -1;
    std::string m_screen;
    long m_screenSince = 0;
    bool m_textsDue = false;
    struct StoredSince {
        double figure = 0;
        long frame = -1;
    };
    StoredSince m_stored[3];  // by balance: the stored figure and since when
    // The labels shown that differ from the stored balance, and since when.
    std::map<const void*, long> m_shownOffSince;
    // Replies handed to the game when the balances were last compared.
    long m_completionsSeen = 0;
    bool m_recordPending = false;
    bool m_reloadAsked = false;  // a reload popup stands over the scene
    long m_recordDueAt = -1;
    long m_recordChecks = 0;
    long m_recordsDeferred = 0;  // the server's level ahead of the device's
    int m_gearListCategory = 0;
    long m_gearListChecks = 0;  // the gear list the last reply brought, if it did
    long m_shownChecks = 0;
    std::size_t m_mismatchesSeen = 0;
    const void* m_scene = nullptr;
    long m_townEnteredAt = -1;
    long m_townVisits = 0;
    SceneStackTrail m_stack;
    struct TownFigures {
        std::size_t nodes = 0;
        std::size_t textures = 0;
        std::size_t residentBytes = 0;
    };
    // The first visit's figures, by whether the chat overlay was on it (it comes at stage 5).
    std::map<bool, TownFigures> m_firstTown;
};
